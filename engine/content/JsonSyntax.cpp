#include "engine/content/JsonSyntax.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Engine {

namespace {

class SyntaxChecker final : public nlohmann::json_sax<nlohmann::json> {
public:
    SyntaxChecker(std::string_view text, const ContentLocation& where) : text(text), where(where) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keys.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        if (!keys.back().insert(name).second) throw ContentError(where, "the key \"" + name + "\" appears twice in one object");
        return true;
    }
    bool end_object() override {
        keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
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
    std::string_view text;
    const ContentLocation& where;
    std::vector<std::set<std::string>> keys;
};

}  // namespace

void JsonSyntax::Check(std::string_view text, const ContentLocation& where) {
    SyntaxChecker checker(text, where);
    nlohmann::json::sax_parse(text, &checker);
}

}  // namespace Engine
