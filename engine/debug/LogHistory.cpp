#include "engine/debug/LogHistory.h"

namespace Engine {

void LogHistory::Write(const LogEntry& entry) {
    ++written;
    if (lines.size() < CAPACITY) {
        lines.push_back(entry);
        ++count;
        return;
    }
    // Full: the oldest slot takes the new line, reusing its string's storage.
    lines[first] = entry;
    first = (first + 1) % CAPACITY;
}

void LogHistory::Clear() {
    lines.clear();
    first = 0;
    count = 0;
}

}  // namespace Engine
