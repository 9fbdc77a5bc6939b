/*
 * Queues scripted pointer events and hands them out by time. The named methods build an event and
 * pass it to Add, which sorts it into the part not yet handed out; Poll moves next forward over
 * what is due and now and then cuts off the front.
 */
#include "engine/input/ScriptedPointerSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

ScriptedPointerSource::ScriptedPointerSource(float claimedDpi) : reportedDpi(claimedDpi) {}

void ScriptedPointerSource::MouseDown(double at, Vector2 position, int button) {
    Add(at, {PointerEvent::Kind::MouseDown, position, button, 0});
}

void ScriptedPointerSource::MouseMove(double at, Vector2 position) {
    Add(at, {PointerEvent::Kind::MouseMove, position, 0, 0});
}

void ScriptedPointerSource::MouseUp(double at, Vector2 position, int button) {
    Add(at, {PointerEvent::Kind::MouseUp, position, button, 0});
}

void ScriptedPointerSource::TouchDown(double at, int fingerId, Vector2 position) {
    Add(at, {PointerEvent::Kind::TouchDown, position, 0, fingerId});
}

void ScriptedPointerSource::TouchMove(double at, int fingerId, Vector2 position) {
    Add(at, {PointerEvent::Kind::TouchMove, position, 0, fingerId});
}

void ScriptedPointerSource::TouchUp(double at, int fingerId, Vector2 position) {
    Add(at, {PointerEvent::Kind::TouchUp, position, 0, fingerId});
}

void ScriptedPointerSource::Add(double at, const PointerEvent& event) {
    // A NaN time would break the sorted order that the search below and Poll rely on.
    if (!std::isfinite(at))
        throw std::invalid_argument("A scripted pointer event needs a finite time, not " + std::to_string(at));
    // The search starts at next, so an event dated in the past still joins the pending ones and
    // goes out at the next poll. Adding time 2 to pending 1, 2, 3 puts it just before 3, behind
    // its equal.
    const auto position = std::upper_bound(events.begin() + static_cast<std::ptrdiff_t>(next), events.end(), at,
                                           [](double time, const Timed& timed) { return time < timed.At; });
    events.insert(position, Timed{at, event});
}

void ScriptedPointerSource::Poll(double realTime, std::vector<PointerEvent>& due) {
    while (next < events.size() && events[next].At <= realTime) due.push_back(events[next++].Event);
    // Drop what was handed out once it is most of the queue, so a script that is always a step
    // ahead (the autoplay driver) does not grow it for ever; the storage is kept.
    if (next == events.size() || (next >= COMPACT_AFTER && 2 * next >= events.size())) {
        // With 200 events and next at 100, half is spent, so 100 are erased.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(next));
        next = 0;
    }
}

}  // namespace Engine
