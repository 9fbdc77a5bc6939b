#include "engine/content/JsonFieldReader.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonSyntax.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/core/BindableEventBase.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

namespace {

const char* KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

struct JsonFieldReader::State {
    struct Scope {
        const Json* Object;
        std::string Path;
        std::set<std::string> Used;
    };

    State(std::string_view text, ContentLocation location, const ProjectSettings& settings, ReferenceResolver* resolver)
        : where(std::move(location)), project(settings), references(resolver) {
        JsonSyntax::Check(text, where);
        document = Json::parse(text);
        if (!document.is_object()) Fail("", std::string("expected an object of fields, found ") + KindName(document));
        scopes.push_back({&document, "", {}});
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw ContentError(where.WithField(path), problem);
    }
    [[noreturn]] void Expected(const std::string& path, const std::string& expected, const Json& found) const {
        Fail(path, "expected " + expected + ", found " + KindName(found));
    }

    // The value for a field, or null when the key is absent and the field keeps its value.
    const Json* Take(const char* name, std::string& path) {
        if (!name) {
            path = elementPath;
            const Json* value = element;
            element = nullptr;
            return value;
        }
        Scope& scope = scopes.back();
        path = scope.Path.empty() ? std::string(name) : scope.Path + "." + name;
        auto found = scope.Object->find(name);
        if (found == scope.Object->end()) return nullptr;
        scope.Used.insert(name);
        return &*found;
    }

    void Enter(const Json& value, const std::string& path) {
        if (!value.is_object()) Expected(path, "an object", value);
        scopes.push_back({&value, path, {}});
    }
    void Leave() {
        CheckUsed(scopes.back());
        scopes.pop_back();
    }
    void CheckUsed(const Scope& scope) const {
        for (const auto& [key, value] : scope.Object->items())
            if (!scope.Used.contains(key)) {
                const std::string path = scope.Path.empty() ? key : scope.Path + "." + key;
                Fail(path, "unknown field");
            }
    }

    float ReadFloat(const Json& value, const std::string& path) const {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (text == "Infinity") return std::numeric_limits<float>::infinity();
            if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        }
        if (!value.is_number()) Expected(path, "a number", value);
        const double number = value.get<double>();
        // Half a unit in the last place above the largest float still rounds down to it.
        const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (std::fabs(number) >= limit) Fail(path, "the number is out of range for a float");
        return static_cast<float>(number);
    }
    long long ReadInteger(const Json& value, const std::string& path, long long low, long long high,
                          const char* expected) const {
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high))
            Fail(path, std::string("expected ") + expected + ", found " + value.dump());
        if (!value.is_number_integer()) Expected(path, expected, value);
        const long long number = value.get<long long>();
        if (number < low || number > high) Fail(path, std::string("expected ") + expected + ", found " + value.dump());
        return number;
    }
    // Numbers of a list of one of the given lengths.
    std::vector<float> ReadFloats(const Json& value, const std::string& path, std::size_t length,
                                  std::size_t otherLength = 0) const {
        const std::string expected = otherLength ? "a list of " + std::to_string(otherLength) + " or " +
                                                       std::to_string(length) + " numbers"
                                                 : "a list of " + std::to_string(length) + " numbers";
        if (!value.is_array()) Expected(path, expected, value);
        if (value.size() != length && (otherLength == 0 || value.size() != otherLength))
            Fail(path, "expected " + expected + ", found a list of " + std::to_string(value.size()));
        std::vector<float> numbers;
        for (std::size_t i = 0; i < value.size(); ++i)
            numbers.push_back(ReadFloat(value[i], path + "[" + std::to_string(i) + "]"));
        return numbers;
    }
    // "#RRGGBB" or "#RRGGBBAA".
    Color32 ReadHexColor(const std::string& text, const std::string& path) const {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) Fail(path, "\"" + text + "\" is not a hexadecimal colour");
            channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    int ReadLayer(const Json& value, const std::string& path) const {
        if (value.is_string()) {
            const std::string& name = value.get_ref<const std::string&>();
            const int layer = project.LayerIndex(name);
            if (layer < 0) Fail(path, "unknown layer \"" + name + "\"");
            return layer;
        }
        if (value.is_number_integer())
            return static_cast<int>(ReadInteger(value, path, 0, ProjectSettings::LAYER_COUNT - 1, "a layer 0..31"));
        Expected(path, "a layer name", value);
    }
    Object& ResolveReference(const Json& value, const ReferenceSlot& slot, const std::string& path) const {
        if (!value.is_string()) Expected(path, "a reference text or null", value);
        if (!references) Fail(path, "references to objects cannot be read here");
        return references->Resolve(value.get_ref<const std::string&>(), slot, where.WithField(path));
    }

    Json document;
    ContentLocation where;
    const ProjectSettings& project;
    ReferenceResolver* references;
    std::vector<Scope> scopes;
    const Json* element = nullptr;  // the list element a nameless field reads
    std::string elementPath;
};

JsonFieldReader::JsonFieldReader(std::string_view text, ContentLocation where, const ProjectSettings& project,
                                 ReferenceResolver* references)
    : state(std::make_unique<State>(text, std::move(where), project, references)) {}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Finish() { state->CheckUsed(state->scopes.front()); }

void JsonFieldReader::Field(const char* name, bool& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (!json->is_boolean()) state->Expected(path, "a bool", *json);
    value = json->get<bool>();
}

void JsonFieldReader::Field(const char* name, int& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    value = static_cast<int>(state->ReadInteger(*json, path, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), "an integer"));
}

void JsonFieldReader::Field(const char* name, float& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (json) value = state->ReadFloat(*json, path);
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (!json->is_string()) state->Expected(path, "a string", *json);
    value = json->get<std::string>();
}

void JsonFieldReader::Field(const char* name, Vector2& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    const std::vector<float> v = state->ReadFloats(*json, path, 2);
    value = {v[0], v[1]};
}

void JsonFieldReader::Field(const char* name, Vector3& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    const std::vector<float> v = state->ReadFloats(*json, path, 3);
    value = {v[0], v[1], v[2]};
}

void JsonFieldReader::Field(const char* name, Vector4& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    const std::vector<float> v = state->ReadFloats(*json, path, 4);
    value = {v[0], v[1], v[2], v[3]};
}

void JsonFieldReader::Field(const char* name, Quaternion& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    const std::vector<float> v = state->ReadFloats(*json, path, 4, 3);
    value = v.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
}

void JsonFieldReader::Field(const char* name, Color& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (json->is_string()) {
        value = Color(state->ReadHexColor(json->get<std::string>(), path));
        return;
    }
    const std::vector<float> v = state->ReadFloats(*json, path, 4, 3);
    value = Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
}

void JsonFieldReader::Field(const char* name, Color32& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (json->is_string()) {
        value = state->ReadHexColor(json->get<std::string>(), path);
        return;
    }
    if (!json->is_array() || (json->size() != 3 && json->size() != 4))
        state->Fail(path, std::string("expected a list of 3 or 4 bytes, found ") + KindName(*json) +
                              (json->is_array() ? " of " + std::to_string(json->size()) : std::string()));
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < json->size(); ++i)
        channels[i] = static_cast<std::uint8_t>(
            state->ReadInteger((*json)[i], path + "[" + std::to_string(i) + "]", 0, 255, "a byte 0..255"));
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void JsonFieldReader::Field(const char* name, Bounds& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    state->Enter(*json, path);
    Vector3 center = value.center, size = value.Size();
    Field("center", center);
    Field("size", size);
    state->Leave();
    value = Bounds(center, size);
}

void JsonFieldReader::Field(const char* name, Rect& value) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    const std::vector<float> v = state->ReadFloats(*json, path, 4);
    value = Rect(v[0], v[1], v[2], v[3]);
}

void JsonFieldReader::EnumField(const char* name, int& value, std::initializer_list<EnumEntry> names) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (json->is_number_integer()) {
        value = static_cast<int>(state->ReadInteger(*json, path, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max(), "an integer"));
        return;
    }
    if (!json->is_string()) state->Expected(path, "a name", *json);
    const std::string& text = json->get_ref<const std::string&>();
    std::string known;
    for (const EnumEntry& entry : names) {
        if (text == entry.Name) {
            value = entry.Value;
            return;
        }
        known += (known.empty() ? "" : ", ") + std::string(entry.Name);
    }
    state->Fail(path, "unknown value \"" + text + "\" (one of " + known + ")");
}

void JsonFieldReader::LayerMaskField(const char* name, std::int32_t& mask) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (!json->is_array()) state->Expected(path, "a list of layer names", *json);
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < json->size(); ++i)
        bits |= std::uint32_t{1} << state->ReadLayer((*json)[i], path + "[" + std::to_string(i) + "]");
    mask = static_cast<std::int32_t>(bits);
}

void JsonFieldReader::LayerField(const char* name, int& layer) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (json) layer = state->ReadLayer(*json, path);
}

void JsonFieldReader::Reference(const char* name, ReferenceSlot& slot) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (json->is_null()) {
        slot.Set(nullptr);
        return;
    }
    Object& target = state->ResolveReference(*json, slot, path);
    if (!slot.Set(&target))
        state->Fail(path, "\"" + json->get<std::string>() + "\" is a " + TypeDisplayName(typeid(target)) +
                              ", not a " + TypeDisplayName(slot.TargetType()));
}

void JsonFieldReader::List(const char* name, ListAccess& list) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (!json->is_array()) state->Expected(path, "a list", *json);
    // Fresh elements, so a shorter list in content does not inherit old element values.
    list.Resize(0);
    list.Resize(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        state->element = &(*json)[i];
        state->elementPath = path + "[" + std::to_string(i) + "]";
        list.VisitElement(i, *this);
    }
}

void JsonFieldReader::Record(const char* name, RecordAccess& record) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    state->Enter(*json, path);
    record.VisitFields(*this);
    state->Leave();
}

void JsonFieldReader::Bindable(const char* name, BindableEventBase& event) {
    std::string path;
    const Json* json = state->Take(name, path);
    if (!json) return;
    if (!json->is_array()) state->Expected(path, "a list of {\"target\", \"method\"} calls", *json);
    const TypeRegistry& registry = TypeRegistry::Instance();
    const std::vector<std::type_index>& parameters = event.ParameterTypes();
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const std::string callPath = path + "[" + std::to_string(i) + "]";
        const Json& call = (*json)[i];
        state->Enter(call, callPath);
        Ref<Object> target;
        std::string method;
        TypedReferenceSlot<Object> slot(target);
        Field("method", method);
        std::string targetPath;
        const Json* targetJson = state->Take("target", targetPath);
        if (!targetJson) state->Fail(callPath, "a call needs a \"target\"");
        if (method.empty()) state->Fail(callPath, "a call needs a \"method\"");
        state->Leave();
        // A written call whose target was gone stays as it was: it calls nothing.
        if (targetJson->is_null()) {
            calls.push_back({Ref<Object>(), method});
            continue;
        }
        Object* chosen = &state->ResolveReference(*targetJson, slot, targetPath);
        auto callable = [&](const Object& candidate) {
            return registry.FindMethod(candidate, method, parameters) || registry.FindMethod(candidate, method, {});
        };
        // An object names the first of its components that has the method.
        if (!callable(*chosen))
            if (auto* object = dynamic_cast<SceneObject*>(chosen)) {
                chosen = nullptr;
                for (const auto& component : object->Components())
                    if (callable(*component)) {
                        chosen = component.get();
                        break;
                    }
            }
        if (!chosen || !callable(*chosen))
            state->Fail(callPath, "\"" + targetJson->get<std::string>() + "\" has no registered method \"" + method +
                                      "\" that takes the event's arguments or nothing");
        calls.push_back({Ref<Object>(chosen), method});
    }
    event.SetPersistentCalls(std::move(calls));
}

}  // namespace Engine
