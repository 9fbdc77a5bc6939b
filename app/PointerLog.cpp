/*
 * Turns pointer events into one-line JSON objects and back. Writing goes through Line; reading
 * goes from Read to Parse to ParseLine, where a LineReader fetches each key and remembers which
 * ones were asked for. The kind of event decides which keys a line has, and both directions ask
 * IsTouch and HasButton for that, so a change there changes writer and reader together. Errors
 * from a single line carry only their message; Parse puts the source and line number in front and
 * rethrows them as PointerLog::Error.
 */
#include "app/PointerLog.h"

#include "engine/core/JsonErrorText.h"
#include "engine/core/RegularFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace {

using Kind = Engine::PointerEvent::Kind;
using Json = nlohmann::json;

// Writing (NameOf) and reading (EventKind) share this table, so renaming an entry makes recordings
// written with the old name unreadable. The error text in EventKind spells the names out
// separately and has to be kept in step.
constexpr std::array<std::pair<Kind, std::string_view>, 6> KIND_NAMES{{
    {Kind::MouseDown, "MouseDown"},
    {Kind::MouseMove, "MouseMove"},
    {Kind::MouseUp, "MouseUp"},
    {Kind::TouchDown, "TouchDown"},
    {Kind::TouchMove, "TouchMove"},
    {Kind::TouchUp, "TouchUp"},
}};

bool IsTouch(Kind kind) { return kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp; }
bool HasButton(Kind kind) { return kind == Kind::MouseDown || kind == Kind::MouseUp; }

std::string_view NameOf(Kind kind) {
    for (const auto& [k, name] : KIND_NAMES)
        if (k == kind) return name;
    // Reached only for a kind that has no entry in the table; EventKind would refuse this name
    // when the line is read back.
    return "?";
}

// Reads one line's object; throws the message without the file and line.
class LineReader {
public:
    // Keeps a reference, so the parsed object has to outlive the reader.
    explicit LineReader(const Json& lineObject) : object(lineObject) {}

    // Both bounds are inclusive, and high must not be negative because it is also compared as an
    // unsigned number. A number written as 12.0 is refused: the library holds it as floating
    // point.
    std::int64_t WholeNumber(const char* key, std::int64_t low, std::int64_t high) {
        const Json& value = Need(key);
        if (!value.is_number_integer()) throw std::runtime_error(Quoted(key) + " must be a whole number");
        // Numbers too large for a signed 64-bit integer are held unsigned, and converting them
        // first would wrap. 18446744073709551615 would turn into -1 and pass as a finger, so the
        // upper bound is checked before the conversion.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
            throw OutOfRange(key, low, high);
        const std::int64_t number = value.get<std::int64_t>();
        if (number < low || number > high) throw OutOfRange(key, low, high);
        return number;
    }

    float Coordinate(const char* key) {
        const Json& value = Need(key);
        if (!value.is_number()) throw std::runtime_error(Quoted(key) + " must be a number");
        const double number = value.get<double>();
        // The comparison is negated so that NaN fails it too. 1e39 is a fine double but lies above
        // the largest float, about 3.4e38, and the cast below would be undefined for it.
        if (!(std::abs(number) <= std::numeric_limits<float>::max()))
            throw std::runtime_error(Quoted(key) + " is out of range");
        return static_cast<float>(number);
    }

    // The match is exact, including case. A value that is not a string skips the search and ends
    // in the same error, which shows it as it stood in the line.
    Kind EventKind() {
        const Json& value = Need("event");
        if (value.is_string())
            for (const auto& [kind, name] : KIND_NAMES)
                if (value.get_ref<const std::string&>() == name) return kind;
        throw std::runtime_error(
            "\"event\" must be one of MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, "
            "TouchUp, got " +
            value.dump());
    }

    // After every key was read: refuses what was not.
    void NoOtherKeys() const {
        // Catches keys that are known but do not belong to this event, such as "button" on a
        // TouchDown, because ParseLine never asked for them. The list holds at most five names, so
        // a linear search is enough.
        for (const auto& [key, value] : object.items())
            if (std::find(read.begin(), read.end(), key) == read.end())
                throw std::runtime_error("unknown key " + Quoted(key.c_str()) + " for this event");
    }

private:
    // Every key is fetched through here, which is what makes NoOtherKeys reliable: a key read
    // straight from the object would be reported as unknown.
    const Json& Need(const char* key) {
        const auto found = object.find(key);
        if (found == object.end()) throw std::runtime_error("missing " + Quoted(key));
        read.emplace_back(key);
        return *found;
    }
    static std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }
    static std::runtime_error OutOfRange(const char* key, std::int64_t low, std::int64_t high) {
        return std::runtime_error(Quoted(key) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    }

    const Json& object;
    std::vector<std::string> read;
};

// The event kind is read before "finger" and "button" because it decides which of them is
// required; NoOtherKeys has to come last, once all wanted keys are noted.
PointerLog::Entry ParseLine(std::string_view line) {
    // A line is one flat object; refusing anything nested as it is read keeps a hostile line
    // from building a deep document.
    const auto flat = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost object starts at depth 0 and passes; {"x":[1]} opens its array at depth 1
        // and is refused. The exception is not a Json::exception, so it passes the catch below
        // with its text unchanged.
        if (depth > 0 && opens) throw std::runtime_error("values nest inside each other; each line is one flat object");
        return true;
    };
    Json object;
    try {
        object = Json::parse(line.begin(), line.end(), flat);
    } catch (const Json::exception& error) {
        throw std::runtime_error("not JSON: " + Engine::JsonErrorText::Of(error, line));
    }
    // A bare number or a flat array such as [1,2] is valid JSON and gets past the callback, so it
    // is turned away here.
    if (!object.is_object()) throw std::runtime_error("not a JSON object, but " + std::string(object.type_name()));
    LineReader reader(object);
    PointerLog::Entry entry;
    entry.Frame = reader.WholeNumber("frame", 1, std::numeric_limits<std::int64_t>::max());
    entry.Event.EventKind = reader.EventKind();
    if (IsTouch(entry.Event.EventKind))
        entry.Event.FingerId = static_cast<int>(
            reader.WholeNumber("finger", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (HasButton(entry.Event.EventKind)) entry.Event.Button = static_cast<int>(reader.WholeNumber("button", 0, 2));
    // Braces evaluate from left to right, so when both coordinates are missing the message names
    // "x".
    entry.Event.Position = {reader.Coordinate("x"), reader.Coordinate("y")};
    reader.NoOtherKeys();
    return entry;
}

}  // namespace

// A float fits exactly in the double the library stores, and dump prints enough digits to restore
// that double, so the cast in Coordinate gives back the same float.
std::string PointerLog::Line(const Entry& entry) {
    const Engine::PointerEvent& event = entry.Event;
    // An ordered object keeps the keys in the documented order.
    nlohmann::ordered_json line;
    line["frame"] = entry.Frame;
    line["event"] = NameOf(event.EventKind);
    if (IsTouch(event.EventKind)) line["finger"] = event.FingerId;
    if (HasButton(event.EventKind)) line["button"] = event.Button;
    line["x"] = event.Position.x;
    line["y"] = event.Position.y;
    return line.dump();
}

std::vector<PointerLog::Entry> PointerLog::Parse(const std::string& text, const std::string& source) {
    std::vector<Entry> entries;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // Steps over the line break. For a last line without one, start lands past the end of the
        // text and the loop stops; a final line break adds no extra empty line.
        start = end + 1;
        ++lineNumber;
        // Blank lines are already counted at this point, so the numbers in messages match the
        // file. A carriage return counts as blank, which lets CRLF files through.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        try {
            Entry entry = ParseLine(line);
            // Equal frames are allowed, since several events can arrive in one frame.
            // ReplayPointerSource stops at the first entry of a later frame and so depends on this
            // order.
            if (!entries.empty() && entry.Frame < entries.back().Frame)
                throw std::runtime_error("frame " + std::to_string(entry.Frame) + " comes after frame " +
                                         std::to_string(entries.back().Frame));
            entries.push_back(entry);
        } catch (const std::exception& error) {
            throw Error(source + " line " + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return entries;
}

std::vector<PointerLog::Entry> PointerLog::Read(const std::filesystem::path& file) {
    const Engine::RegularFile::Contents contents = Engine::RegularFile::TryRead(file, MAX_BYTES);
    if (contents.Missing) throw Error("cannot read the recording " + file.string() + ": file not found");
    if (!contents.Problem.empty()) throw Error("cannot read the recording " + file.string() + ": " + contents.Problem);
    return Parse(contents.Bytes, file.string());
}
