/*
 * Stores log entries in arrival order and searches them by level and message text.
 */
#include "engine/core/CaptureLogSink.h"

#include <algorithm>

namespace Engine {

void CaptureLogSink::Write(const LogEntry& entry) { Entries.push_back(entry); }

std::size_t CaptureLogSink::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(Entries.begin(), Entries.end(), [level](const LogEntry& e) { return e.Level == level; }));
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view substring) const {
    return std::any_of(Entries.begin(), Entries.end(), [&](const LogEntry& e) {
        // Level and text must match in the same entry; an empty substring matches any message of
        // that level.
        return e.Level == level && e.Message.find(substring) != std::string::npos;
    });
}

void CaptureLogSink::Clear() { Entries.clear(); }

}  // namespace Engine
