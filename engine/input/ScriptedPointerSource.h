#pragma once

#include "engine/input/PointerSource.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Pointer input from a script: a queue of events, each at a real time in seconds since
// start-up, handed out at the first input step whose real time has reached it. Events of
// equal time keep the order they were added in, whatever order the times were added in.
class ScriptedPointerSource final : public PointerSource {
public:
    explicit ScriptedPointerSource(float reportedDpi);

    void MouseDown(double at, Vector2 position, int button = 0);
    void MouseMove(double at, Vector2 position);
    void MouseUp(double at, Vector2 position, int button = 0);
    void TouchDown(double at, int fingerId, Vector2 position);
    void TouchMove(double at, int fingerId, Vector2 position);
    void TouchUp(double at, int fingerId, Vector2 position);
    // Throws std::invalid_argument for a time that is not finite.
    void Add(double at, const PointerEvent& event);

    std::size_t PendingCount() const { return events.size() - next; }
    void SetReportedDpi(float dpi) { reportedDpi = dpi; }

    void Poll(double realTime, std::vector<PointerEvent>& due) override;
    float ReportedDpi() const override { return reportedDpi; }

private:
    static constexpr std::size_t COMPACT_AFTER = 64;

    struct Timed {
        double At;
        PointerEvent Event;
    };

    std::vector<Timed> events;  // sorted by time; those before next are handed out
    std::size_t next = 0;
    float reportedDpi;
};

}  // namespace Engine
