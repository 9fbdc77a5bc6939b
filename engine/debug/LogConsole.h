#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LogSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class LogHistory;

// The in-game log console: while its object is active it shows the world's log lines over the
// game, coloured by level, scrollable and narrowed by a text filter. Inactive, it costs nothing.
class LogConsole : public Behaviour {
public:
    // Lines containing this text, ignoring case; every line when empty.
    std::string Filter;
    // Follows new lines while the view is at its bottom.
    bool AutoScroll = true;

    bool Matches(const LogEntry& entry) const;
    // The kept lines that pass the filter, oldest first.
    void VisibleLines(const LogHistory& history, std::vector<const LogEntry*>& lines) const;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace Engine
