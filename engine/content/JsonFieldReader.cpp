/*
 * Fills reflected fields from parsed JSON, checking kinds and ranges on the way and reporting a
 * problem as a ContentError that carries the field's path. A visited field calls State::Take,
 * which looks its name up in the innermost open scope, or hands over the pending list element when
 * the name is null, and records the value as used. Record, Bounds and Bindable open a scope with
 * Enter and close it with Leave, which refuses unread keys. Finish does the same for the outermost
 * object, so it belongs after the last field. Scopes and paths hold raw pointers into the document
 * and into stack frames still running.
 */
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

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

namespace {

// Worded with its article so that it fits straight after "found " in a message. Both integer kinds
// share one text, because the parser picks signed or unsigned by the sign of the number.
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

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit; 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One step of the path to the value being read: a key of an object or an index of a
// list. Steps live on the stack while their value is read and are spelled out only for
// a message, so reading costs no path text.
struct PathStep {
    // Null at the top level. The parent usually lives in a caller's frame, so a step must not
    // outlive the call that made its parent.
    const PathStep* Parent;
    const char* Key;  // null for a list index
    std::size_t Index;
};

// The links run from the innermost step outwards, so they are collected first and then spelled in
// reverse. The steps "target", 2, "calls" become "calls[2].target": an index attaches directly, a
// key gets a dot unless it comes first.
std::string Spell(const PathStep& last) {
    std::vector<const PathStep*> steps;
    for (const PathStep* step = &last; step; step = step->Parent) steps.push_back(step);
    std::string text;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (!(*step)->Key) {
            text += "[" + std::to_string((*step)->Index) + "]";
            continue;
        }
        if (!text.empty()) text += '.';
        text += (*step)->Key;
    }
    return text;
}

// A field's value (null when the key is absent and the field keeps its value) and its path.
struct Taken {
    // Null means there is nothing to read. A JSON null written in the content is different: it
    // gives a non-null pointer to a null value, which most fields refuse and Reference takes as
    // "clear".
    const Json* Value;
    PathStep Path;
};

}  // namespace

// The reading position shared by the field methods: a stack of open objects, the values read from
// them so far, and the list element waiting to be read.
struct JsonFieldReader::State {
    // An object being read; the keys read from it are used[FirstUsed..].
    struct Scope {
        const Json* Object;
        const PathStep* Path;  // null for the object the reader was given
        std::size_t FirstUsed;
    };

    State(ContentLocation location, const ProjectSettings& settings, ReferenceResolver* resolver)
        : where(std::move(location)), project(settings), references(resolver) {}

    // Opens the outermost scope. Its path is null, so paths in messages start at the keys of this
    // object.
    void Begin(const Json& object) {
        if (!object.is_object())
            throw ContentError(where, std::string("expected an object of fields, found ") + KindName(object));
        scopes.push_back({&object, nullptr, 0});
    }

    [[noreturn]] void Fail(const PathStep& at, const std::string& problem) const {
        throw ContentError(where.WithField(Spell(at)), problem);
    }
    [[noreturn]] void Expected(const PathStep& at, const std::string& expected, const Json& found) const {
        Fail(at, "expected " + expected + ", found " + KindName(found));
    }

    // Finds the value for a field in the innermost scope and marks it as read. With a null name it
    // hands over the list element instead and clears it, so an element is delivered once; a second
    // nameless read finds nothing and leaves its field as it is.
    Taken Take(const char* name) {
        if (!name) {
            const Taken taken{element, elementStep};
            element = nullptr;
            return taken;
        }
        const Scope& scope = scopes.back();
        Taken taken{nullptr, {scope.Path, name, 0}};
        auto found = scope.Object->find(name);
        if (found == scope.Object->end()) return taken;
        taken.Value = &*found;
        // Recorded before the value's kind is checked, since CheckUsed asks just whether a field
        // claimed the key.
        used.push_back(taken.Value);
        return taken;
    }
    // Looks in the outermost object but appends to the shared end of `used`. Call it while no
    // nested object is open, because Leave cuts the list back and would drop the entry.
    void Skip(std::string_view key) {
        const Json& object = *scopes.front().Object;
        if (auto found = object.find(key); found != object.end()) used.push_back(&*found);
    }

    // Keeps the address of `path`, so the caller's step must stay alive until the matching Leave.
    // The current size of `used` marks where this object's own entries begin.
    void Enter(const Json& value, const PathStep& path) {
        if (!value.is_object()) Expected(path, "an object", value);
        scopes.push_back({&value, &path, used.size()});
    }
    // Checks the object before dropping its entries. If the outer object had 2 entries and this
    // one added 3, `used` shrinks from 5 back to 2, and the outer check sees its own keys again.
    void Leave() {
        CheckUsed(scopes.back());
        used.resize(scopes.back().FirstUsed);
        scopes.pop_back();
    }
    void CheckUsed(const Scope& scope) const {
        const auto read = used.begin() + static_cast<std::ptrdiff_t>(scope.FirstUsed);
        // Values are matched by address, not by content, so two keys with equal values are told
        // apart. The JSON library keeps keys sorted, so the key reported is the first unread one
        // in sorted order, not in the order of the text.
        for (auto item = scope.Object->begin(); item != scope.Object->end(); ++item)
            if (std::find(read, used.end(), &*item) == used.end())
                Fail({scope.Path, item.key().c_str(), 0}, "unknown field");
    }

    float ReadFloat(const Json& value, const PathStep& path) const {
        // JSON has no literals for these three, so they are spelled as strings. Other strings fall
        // through to the number check and are refused there.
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
        // The bound itself is refused because a tie rounds to even, which here is infinity. The
        // limit is about 3.40282357e38: 3.4028235e38 lies slightly above the largest float, passes
        // and becomes that float, while 3.5e38 fails.
        if (std::fabs(number) >= limit) Fail(path, "the number is out of range for a float");
        return static_cast<float>(number);
    }
    long long ReadInteger(const Json& value, const PathStep& path, long long low, long long high,
                          const char* expected) const {
        // Must come before the conversion to long long: 18446744073709551615 would turn into -1
        // there and pass the range check of an int. The cast of `high` relies on it not being
        // negative, which holds for the callers' limits.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high))
            Fail(path, std::string("expected ") + expected + ", found " + value.dump());
        // A number written with a fraction or exponent is refused even when it is whole, so 3.0 is
        // not an integer here.
        if (!value.is_number_integer()) Expected(path, expected, value);
        const long long number = value.get<long long>();
        if (number < low || number > high) Fail(path, std::string("expected ") + expected + ", found " + value.dump());
        return number;
    }
    // Numbers of a list of one of the given lengths, into `numbers`; returns how many.
    std::size_t ReadFloats(const Json& value, const PathStep& path, float* numbers, std::size_t length,
                           std::size_t otherLength = 0) const {
        // `otherLength` is a second accepted length, with 0 for none. `numbers` must have room for
        // the longer one, and after the shorter one the remaining places are left unset, so
        // callers that allow both must look at the returned count.
        if (!value.is_array() || (value.size() != length && (otherLength == 0 || value.size() != otherLength))) {
            const std::string expected =
                otherLength ? "a list of " + std::to_string(otherLength) + " or " + std::to_string(length) + " numbers"
                            : "a list of " + std::to_string(length) + " numbers";
            if (!value.is_array()) Expected(path, expected, value);
            Fail(path, "expected " + expected + ", found a list of " + std::to_string(value.size()));
        }
        for (std::size_t i = 0; i < value.size(); ++i) numbers[i] = ReadFloat(value[i], {&path, nullptr, i});
        return value.size();
    }
    // "#RRGGBB" or "#RRGGBBAA".
    Color32 ReadHexColor(const std::string& text, const PathStep& path) const {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        // Alpha starts at 255, so the six-digit form is opaque.
        std::uint8_t channels[4] = {0, 0, 0, 255};
        // Takes two digits per channel, starting after the '#'. "#FF8000" runs i = 0, 2, 4 and
        // gives 255, 128, 0 with alpha 255; the nine-character form adds i = 6 for alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) Fail(path, "\"" + text + "\" is not a hexadecimal colour");
            channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    // Accepts a name from the project settings or a plain index. The index form matters for layers
    // without a name, which JsonFieldWriter writes as numbers.
    int ReadLayer(const Json& value, const PathStep& path) const {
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
    // Callers deal with JSON null first, so a value that is not a string is an error here. The
    // path is spelled even when nothing fails, because the resolver is given a complete location.
    Object& ResolveReference(const Json& value, const ReferenceSlot& slot, const PathStep& path) const {
        if (!value.is_string()) Expected(path, "a reference text or null", value);
        if (!references) Fail(path, "references to objects cannot be read here");
        return references->Resolve(value.get_ref<const std::string&>(), slot, where.WithField(Spell(path)));
    }

    // Scopes and used values point into this document, so it must not change once reading has
    // begun.
    Json parsed;  // the document of a reader made from text
    ContentLocation where;
    const ProjectSettings& project;
    ReferenceResolver* references;
    std::vector<Scope> scopes;
    // Works as a stack alongside `scopes`: the entries of a nested object sit above those of the
    // object around it.
    std::vector<const Json*> used;
    const Json* element = nullptr;  // the list element a nameless field reads
    PathStep elementStep{};
};

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, ContentLocation where, const ProjectSettings& project,
                                 ReferenceResolver* references)
    : state(std::make_unique<State>(std::move(where), project, references)) {
    state->Begin(object);
}

JsonFieldReader::JsonFieldReader(std::string_view text, ContentLocation where, const ProjectSettings& project,
                                 ReferenceResolver* references)
    : state(std::make_unique<State>(std::move(where), project, references)) {
    // Uses the location in the state, since the parameter has been moved from. The result is
    // stored before Begin, which keeps a pointer to it.
    state->parsed = JsonSyntax::Parse(text, state->where);
    state->Begin(state->parsed);
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Skip(std::string_view key) { state->Skip(key); }

// Checks the outermost object, whose entries start at index 0. Nested objects were already checked
// as they were left.
void JsonFieldReader::Finish() { state->CheckUsed(state->scopes.front()); }

// Shows the pattern of the simple fields: an absent key leaves the value alone, a wrong kind
// throws before the assignment, so a failed read does not alter the field.
void JsonFieldReader::Field(const char* name, bool& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    if (!field.Value->is_boolean()) state->Expected(field.Path, "a bool", *field.Value);
    value = field.Value->get<bool>();
}

void JsonFieldReader::Field(const char* name, int& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    value = static_cast<int>(state->ReadInteger(*field.Value, field.Path, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), "an integer"));
}

void JsonFieldReader::Field(const char* name, float& value) {
    const Taken field = state->Take(name);
    if (field.Value) value = state->ReadFloat(*field.Value, field.Path);
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    if (!field.Value->is_string()) state->Expected(field.Path, "a string", *field.Value);
    value = field.Value->get_ref<const std::string&>();
}

void JsonFieldReader::Field(const char* name, Vector2& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    // Read into a local array first, so a bad second number throws before the vector is touched.
    // The other fixed-size number lists do the same.
    float v[2];
    state->ReadFloats(*field.Value, field.Path, v, 2);
    value = {v[0], v[1]};
}

void JsonFieldReader::Field(const char* name, Vector3& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    float v[3];
    state->ReadFloats(*field.Value, field.Path, v, 3);
    value = {v[0], v[1], v[2]};
}

void JsonFieldReader::Field(const char* name, Vector4& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    float v[4];
    state->ReadFloats(*field.Value, field.Path, v, 4);
    value = {v[0], v[1], v[2], v[3]};
}

// The length decides the meaning: three numbers are Euler angles, four are the components x, y, z,
// w. With three, v[3] is unset and must not be read.
void JsonFieldReader::Field(const char* name, Quaternion& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    float v[4];
    const std::size_t count = state->ReadFloats(*field.Value, field.Path, v, 4, 3);
    value = count == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
}

// Takes a hexadecimal string or a list of 3 or 4 floats. Without a fourth number alpha is 1; the
// list values are not limited to 0..1.
void JsonFieldReader::Field(const char* name, Color& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    if (field.Value->is_string()) {
        value = Color(state->ReadHexColor(field.Value->get_ref<const std::string&>(), field.Path));
        return;
    }
    float v[4];
    const std::size_t count = state->ReadFloats(*field.Value, field.Path, v, 4, 3);
    value = Color(v[0], v[1], v[2], count == 4 ? v[3] : 1.0f);
}

void JsonFieldReader::Field(const char* name, Color32& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    const Json& json = *field.Value;
    if (json.is_string()) {
        value = state->ReadHexColor(json.get_ref<const std::string&>(), field.Path);
        return;
    }
    // Checks the length itself because the channels are integers, not floats: [1, 0.5, 0] fails on
    // its second element. The length is added to the message for lists, as in "found a list of 2".
    if (!json.is_array() || (json.size() != 3 && json.size() != 4))
        state->Fail(field.Path, std::string("expected a list of 3 or 4 bytes, found ") + KindName(json) +
                                    (json.is_array() ? " of " + std::to_string(json.size()) : std::string()));
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < json.size(); ++i)
        channels[i] =
            static_cast<std::uint8_t>(state->ReadInteger(json[i], {&field.Path, nullptr, i}, 0, 255, "a byte 0..255"));
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void JsonFieldReader::Field(const char* name, Bounds& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    state->Enter(*field.Value, field.Path);
    // Starts from the current values, so content that gives just "center" keeps the size. The
    // bounds are assigned after Leave, so an unknown key throws before they change.
    Vector3 center = value.center, size = value.Size();
    Field("center", center);
    Field("size", size);
    state->Leave();
    value = Bounds(center, size);
}

void JsonFieldReader::Field(const char* name, Rect& value) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    float v[4];
    state->ReadFloats(*field.Value, field.Path, v, 4);
    value = Rect(v[0], v[1], v[2], v[3]);
}

void JsonFieldReader::EnumField(const char* name, int& value, std::initializer_list<EnumEntry> names) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    const Json& json = *field.Value;
    // A number is taken as it is, without looking for it in `names`, so values that have no name
    // can be read back.
    if (json.is_number_integer()) {
        value = static_cast<int>(state->ReadInteger(json, field.Path, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max(), "an integer"));
        return;
    }
    if (!json.is_string()) state->Expected(field.Path, "a name", json);
    const std::string& text = json.get_ref<const std::string&>();
    // The comparison is exact, including case, and the first matching entry wins.
    for (const EnumEntry& entry : names)
        if (text == entry.Name) {
            value = entry.Value;
            return;
        }
    std::string known;
    for (const EnumEntry& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.Name);
    state->Fail(field.Path, "unknown value \"" + text + "\" (one of " + known + ")");
}

void JsonFieldReader::LayerMaskField(const char* name, std::int32_t& mask) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    const Json& json = *field.Value;
    if (!json.is_array()) state->Expected(field.Path, "a list of layer names", json);
    // Built from zero, so the list replaces the old mask and an empty list gives 0. Repeated
    // layers do no harm: 0, 5, 5 gives 1 + 32 = 33. The unsigned type lets layer 31 use the top
    // bit.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < json.size(); ++i)
        bits |= std::uint32_t{1} << state->ReadLayer(json[i], {&field.Path, nullptr, i});
    mask = static_cast<std::int32_t>(bits);
}

void JsonFieldReader::LayerField(const char* name, int& layer) {
    const Taken field = state->Take(name);
    if (field.Value) layer = state->ReadLayer(*field.Value, field.Path);
}

void JsonFieldReader::Reference(const char* name, ReferenceSlot& slot) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    // Null clears the reference, whereas an absent key leaves it as it was.
    if (field.Value->is_null()) {
        slot.Set(nullptr);
        return;
    }
    Object& target = state->ResolveReference(*field.Value, slot, field.Path);
    // The slot refuses an object of the wrong type by returning false, which becomes an error
    // naming both types.
    if (!slot.Set(&target))
        state->Fail(field.Path, "\"" + field.Value->get<std::string>() + "\" is a " + TypeDisplayName(typeid(target)) +
                                    ", not a " + TypeDisplayName(slot.TargetType()));
}

void JsonFieldReader::List(const char* name, ListAccess& list) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    const Json& json = *field.Value;
    if (!json.is_array()) state->Expected(field.Path, "a list", json);
    // Fresh elements, so a shorter list in content does not inherit old element values.
    list.Resize(0);
    list.Resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Set again for each element, since Take clears it and a nested list overwrites it.
        // VisitElement comes back into this reader with a null name to collect it. A bad element
        // throws after the list has been resized, so the old elements are gone by then.
        state->element = &json[i];
        state->elementStep = {&field.Path, nullptr, i};
        list.VisitElement(i, *this);
    }
}

// The record's own fields are looked up in the nested object until Leave, which also refuses keys
// that the record did not read.
void JsonFieldReader::Record(const char* name, RecordAccess& record) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    state->Enter(*field.Value, field.Path);
    record.VisitFields(*this);
    state->Leave();
}

// Reads the whole list of calls into a local vector, checking that each non-null target can take
// its method, and hands it to the event at the end.
void JsonFieldReader::Bindable(const char* name, BindableEventBase& event) {
    const Taken field = state->Take(name);
    if (!field.Value) return;
    const Json& json = *field.Value;
    if (!json.is_array()) state->Expected(field.Path, "a list of {\"target\", \"method\"} calls", json);
    const TypeRegistry& registry = TypeRegistry::Instance();
    const std::vector<std::type_index>& parameters = event.ParameterTypes();
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const PathStep callPath{&field.Path, nullptr, i};
        const Json& call = json[i];
        state->Enter(call, callPath);
        Ref<Object> target;
        std::string method;
        TypedReferenceSlot<Object> slot(target);
        Field("method", method);
        // Taken by hand rather than through Reference, because an absent target is an error while
        // a null one is kept, and the path is needed for resolving later.
        const Taken targetField = state->Take("target");
        if (!targetField.Value) state->Fail(callPath, "a call needs a \"target\"");
        if (method.empty()) state->Fail(callPath, "a call needs a \"method\"");
        // Closes the call object, refusing keys other than "method" and "target". The target's
        // path stays usable afterwards because its parent, callPath, lives until the end of this
        // loop pass.
        state->Leave();
        const Json* targetJson = targetField.Value;
        // A written call whose target was gone stays as it was: it calls nothing.
        if (targetJson->is_null()) {
            calls.push_back({Ref<Object>(), method});
            continue;
        }
        Object* chosen = &state->ResolveReference(*targetJson, slot, targetField.Path);
        // A method fits if it takes the event's parameters or none.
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
        // Covers both ways to fail: a scene object without a fitting component leaves null, and
        // another kind of object is still the one that did not fit.
        if (!chosen || !callable(*chosen))
            state->Fail(callPath, "\"" + targetJson->get<std::string>() + "\" has no registered method \"" + method +
                                      "\" that takes the event's arguments or nothing");
        calls.push_back({Ref<Object>(chosen), method});
    }
    // Reached once the full list has been read, so an error in a later call leaves the event's
    // previous calls in place. An empty list removes them.
    event.SetPersistentCalls(std::move(calls));
}

}  // namespace Engine
