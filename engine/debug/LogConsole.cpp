/*
 * Narrows a log history to the lines whose message contains the filter text, and exposes the
 * filter and follow settings to a field visitor.
 */
#include "engine/debug/LogConsole.h"

#include "engine/core/FieldVisitor.h"
#include "engine/debug/LogHistory.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool LogConsole::Matches(const LogEntry& entry) const {
    if (Filter.empty()) return true;
    const std::string& text = entry.Message;
    return std::search(text.begin(), text.end(), Filter.begin(), Filter.end(), SameLetter) != text.end();
}

// The pointers refer into the history's own storage, so they hold only until it is next written or
// cleared.
void LogConsole::VisibleLines(const LogHistory& history, std::vector<const LogEntry*>& lines) const {
    lines.clear();
    for (std::size_t i = 0; i < history.Count(); ++i)
        if (Matches(history.Line(i))) lines.push_back(&history.Line(i));
}

void LogConsole::Reflect(FieldVisitor& v) {
    v.Field("Filter", Filter);
    v.Field("AutoScroll", AutoScroll);
}

}  // namespace Engine
