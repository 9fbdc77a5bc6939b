/*
 * Builds a JSON document from visited fields, in forms that JsonFieldReader accepts. A field asks
 * State::Slot for its place, which is a key of the innermost open object or, for a null name, the
 * current list element, and assigns its value there. Record pushes a scope around its nested
 * fields, and List points the state at one prepared element at a time. Text prints what has been
 * collected so far.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/ContentError.h"
#include "engine/content/ReferenceNamer.h"
#include "engine/core/BindableEventBase.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/FloatBits.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/ShortestFloatText.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

namespace {

// The shortest decimal that reads back as the same float, so 0.1f is written "0.1"
// rather than the 17 digits of its double value.
Json FloatValue(float value) {
    // JSON has no literals for infinities and NaN, and the library would print them as null, so
    // they are stored as strings.
    if (!std::isfinite(value)) return ShortestFloatText(value);
    // Goes through text to a double: 0.1f widened directly would print as 0.10000000149011612,
    // while the double parsed from "0.1" prints as 0.1.
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

Json Floats(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float v : values) list.push_back(FloatValue(v));
    return list;
}

// Compares bits instead of values, so 0 and -0 count as different and a NaN equals itself when its
// bits match.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return FloatBits(a.x) == FloatBits(b.x) && FloatBits(a.y) == FloatBits(b.y) && FloatBits(a.z) == FloatBits(b.z) &&
           FloatBits(a.w) == FloatBits(b.w);
}

}  // namespace

struct JsonFieldWriter::State {
    State(const ProjectSettings& settings, ReferenceNamer* referenceNamer, ContentLocation location)
        : project(settings), namer(referenceNamer), where(std::move(location)) {
        // The root scope has an empty path and points at `document`. That address stays good
        // because the state is held by pointer and does not move.
        scopes.push_back({&document, ""});
    }

    struct Scope {
        Json* Object;
        std::string Path;
    };

    // Where the field's value goes: a key of the current object or the list element.
    Json& Slot(const char* name, std::string& path) {
        // Fills `path` for messages and for nested fields. Unlike the reader's Take, it leaves
        // `element` set.
        if (!name) {
            path = elementPath;
            return *element;
        }
        const Scope& scope = scopes.back();
        // Inside a record at "weapon", the field "damage" gets the path "weapon.damage"; at the
        // root it is just "damage".
        path = scope.Path.empty() ? std::string(name) : scope.Path + "." + name;
        // Creates the key with a null value if it is new. The reference remains valid while
        // further keys are added, because the object stores its entries in separate nodes.
        return (*scope.Object)[name];
    }

    // A null target becomes JSON null and needs no namer. A real target without a namer throws, so
    // a reference is not silently lost.
    Json Name(const Object* target, const std::string& path) const {
        if (!target) return nullptr;
        if (!namer)
            throw ContentError(where.WithField(path), "cannot write the reference to \"" + target->Describe() +
                                                          "\" without a reference namer");
        return namer->Name(*target, where.WithField(path));
    }

    Json document = Json::object();
    const ProjectSettings& project;
    ReferenceNamer* namer;
    ContentLocation where;
    std::vector<Scope> scopes;
    Json* element = nullptr;
    std::string elementPath;
};

JsonFieldWriter::JsonFieldWriter(const ProjectSettings& project, ReferenceNamer* namer, ContentLocation where)
    : state(std::make_unique<State>(project, namer, std::move(where))) {}

JsonFieldWriter::~JsonFieldWriter() = default;

// A negative indent gives a single line. Strings must hold valid UTF-8, or the library throws here
// rather than when the field was written.
std::string JsonFieldWriter::Text(int indent) const { return state->document.dump(indent); }

void JsonFieldWriter::Field(const char* name, bool& value) {
    std::string path;
    state->Slot(name, path) = value;
}

void JsonFieldWriter::Field(const char* name, int& value) {
    std::string path;
    state->Slot(name, path) = value;
}

void JsonFieldWriter::Field(const char* name, float& value) {
    std::string path;
    state->Slot(name, path) = FloatValue(value);
}

void JsonFieldWriter::Field(const char* name, std::string& value) {
    std::string path;
    state->Slot(name, path) = value;
}

void JsonFieldWriter::Field(const char* name, Vector2& value) {
    std::string path;
    state->Slot(name, path) = Floats({value.x, value.y});
}

void JsonFieldWriter::Field(const char* name, Vector3& value) {
    std::string path;
    state->Slot(name, path) = Floats({value.x, value.y, value.z});
}

void JsonFieldWriter::Field(const char* name, Vector4& value) {
    std::string path;
    state->Slot(name, path) = Floats({value.x, value.y, value.z, value.w});
}

// The number of values tells the reader which form it has: 3 for angles, 4 for components. The bit
// comparison keeps the shorter form from changing the rotation on a round trip.
void JsonFieldWriter::Field(const char* name, Quaternion& value) {
    std::string path;
    // Euler degrees when they give back the very same quaternion, its components otherwise.
    const Vector3 euler = value.EulerAngles();
    state->Slot(name, path) = SameBits(Quaternion::Euler(euler), value) ? Floats({euler.x, euler.y, euler.z})
                                                                        : Floats({value.x, value.y, value.z, value.w});
}

// Written as floats rather than hexadecimal, which would round channels to bytes and lose values
// outside 0..1.
void JsonFieldWriter::Field(const char* name, Color& value) {
    std::string path;
    state->Slot(name, path) = Floats({value.r, value.g, value.b, value.a});
}

void JsonFieldWriter::Field(const char* name, Color32& value) {
    std::string path;
    state->Slot(name, path) = Json::array({value.r, value.g, value.b, value.a});
}

void JsonFieldWriter::Field(const char* name, Bounds& value) {
    std::string path;
    const Vector3 size = value.Size();
    // The JSON library turns a braced list of pairs that start with a string into an object, here
    // with the two keys that the reader looks for.
    state->Slot(name, path) = Json{{"center", Floats({value.center.x, value.center.y, value.center.z})},
                                   {"size", Floats({size.x, size.y, size.z})}};
}

void JsonFieldWriter::Field(const char* name, Rect& value) {
    std::string path;
    state->Slot(name, path) = Floats({value.x, value.y, value.width, value.height});
}

void JsonFieldWriter::EnumField(const char* name, int& value, std::initializer_list<EnumEntry> names) {
    std::string path;
    Json& slot = state->Slot(name, path);
    // The first entry with the value gives the name, if several share it. A value without an entry
    // is written as a number, which the reader takes back unchecked.
    for (const EnumEntry& entry : names)
        if (entry.Value == value) {
            slot = entry.Name;
            return;
        }
    slot = value;
}

void JsonFieldWriter::LayerMaskField(const char* name, std::int32_t& mask) {
    std::string path;
    Json layers = Json::array();
    // Goes from the lowest bit up, so the order is the same for equal masks: 33 gives layers 0 and
    // 5. A layer without a name is written as its index, and an empty mask as an empty list.
    for (int layer = 0; layer < ProjectSettings::LAYER_COUNT; ++layer) {
        if ((static_cast<std::uint32_t>(mask) & (std::uint32_t{1} << layer)) == 0) continue;
        const std::string& layerName = state->project.LayerName(layer);
        if (layerName.empty())
            layers.push_back(layer);
        else
            layers.push_back(layerName);
    }
    state->Slot(name, path) = std::move(layers);
}

void JsonFieldWriter::LayerField(const char* name, int& layer) {
    std::string path;
    const std::string& layerName = state->project.LayerName(layer);
    if (layerName.empty())
        state->Slot(name, path) = layer;
    else
        state->Slot(name, path) = layerName;
}

void JsonFieldWriter::Reference(const char* name, ReferenceSlot& slot) {
    std::string path;
    // The slot comes first because it also fills the path that Name needs for its errors.
    Json& value = state->Slot(name, path);
    value = state->Name(slot.Get(), path);
}

void JsonFieldWriter::List(const char* name, ListAccess& list) {
    std::string path;
    Json& array = state->Slot(name, path);
    // Sized up front: element slots must not move while elements are written.
    array = Json::array();
    for (std::size_t i = 0; i < list.Size(); ++i) array.push_back(nullptr);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Both are set anew for each element, because a nested list replaces them while it is
        // being written.
        state->element = &array[i];
        state->elementPath = path + "[" + std::to_string(i) + "]";
        list.VisitElement(i, *this);
    }
}

void JsonFieldWriter::Record(const char* name, RecordAccess& record) {
    std::string path;
    Json& object = state->Slot(name, path);
    // Made an object before any field is visited, so a record without fields is written as {} and
    // not as null, which the reader would refuse.
    object = Json::object();
    state->scopes.push_back({&object, path});
    record.VisitFields(*this);
    state->scopes.pop_back();
}

void JsonFieldWriter::Bindable(const char* name, BindableEventBase& event) {
    std::string path;
    Json& calls = state->Slot(name, path);
    calls = Json::array();
    for (std::size_t i = 0; i < event.PersistentCalls().size(); ++i) {
        const PersistentCall& call = event.PersistentCalls()[i];
        // A target that no longer exists is written as null; the reader keeps such a call, with
        // its method, as one that calls nothing. The path given for errors looks like
        // "name[0].target".
        calls.push_back({{"target", state->Name(call.Target.TryGet(), path + "[" + std::to_string(i) + "].target")},
                         {"method", call.Method}});
    }
}

}  // namespace Engine
