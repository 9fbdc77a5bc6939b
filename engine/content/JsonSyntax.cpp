/*
 * Turns JSON text into an nlohmann document from the parser's events, placing each value as it
 * arrives. The stack `open` holds the containers not yet closed, and its last entry receives the
 * next value. Inside an object a key event comes first and sets `member`, the place that value
 * will go. Refusals are thrown from within the event handlers, so the parse ends at the first one.
 */
#include "engine/content/JsonSyntax.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events. The parser itself never recurses, so
// the depth check here comes before anything could.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    DocumentBuilder(std::string_view sourceText, const ContentLocation& location, Json& target)
        : text(sourceText), where(location), document(target) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool key(string_t& name) override {
        // try_emplace inserts a null under the new key and leaves an existing entry alone, so
        // `added` is false exactly when the object already has the key.
        auto [slot, added] = open.back()->get_ref<Json::object_t&>().try_emplace(name);
        if (!added) throw ContentError(where, "the key \"" + name + "\" appears twice in one object");
        member = &slot->second;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        std::size_t line = 1, column = 1;
        const std::size_t end = std::min(position == 0 ? 0 : position - 1, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The library's message repeats the position before ": "; keep only the reason.
        std::string reason = error.what();
        if (const std::size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        throw ContentError(where, "malformed JSON at line " + std::to_string(line) + ", column " +
                                      std::to_string(column) + ": " + reason);
    }

private:
    // Places a value in the open list, under the key just read, or as the document.
    Json& Place(Json&& value) {
        if (open.empty()) {
            document = std::move(value);
            return document;
        }
        Json& container = *open.back();
        if (container.is_array()) return container.get_ref<Json::array_t&>().emplace_back(std::move(value));
        *member = std::move(value);
        return *member;
    }
    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json::value_t kind) {
        // Tested before the push: with 128 containers open, a 129th is refused, while 128 levels
        // pass.
        if (open.size() >= static_cast<std::size_t>(JsonSyntax::MAX_DEPTH))
            throw ContentError(
                where, "objects and lists nest more than " + std::to_string(JsonSyntax::MAX_DEPTH) + " levels deep");
        // Only the innermost open value grows, so the pointers to the outer ones stay valid.
        open.push_back(&Place(Json(kind)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    std::string_view text;
    const ContentLocation& where;
    Json& document;
    std::vector<Json*> open;
    // Set by key() and used by the next Place() into an object. After a nested container closes it
    // still points at that container's entry, but the next key replaces it before another value
    // arrives.
    Json* member = nullptr;
};

}  // namespace

Json JsonSyntax::Parse(std::string_view text, const ContentLocation& where) {
    if (text.size() > MAX_BYTES)
        throw ContentError(where, "the text holds " + std::to_string(text.size()) + " bytes, more than the " +
                                      std::to_string(MAX_BYTES >> 20) + " MiB a content file may hold");
    Json document;
    DocumentBuilder builder(text, where, document);
    // The result needs no test, because the handlers either return true or throw.
    Json::sax_parse(text, &builder);
    return document;
}

}  // namespace Engine
