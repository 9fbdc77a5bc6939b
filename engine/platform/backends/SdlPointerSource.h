#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputService.h"
#include "engine/input/PointerSource.h"

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

// The mouse and the fingers of an SDL window as pointer events: the window's event loop pushes
// each SDL event it polls, the input service takes what was pushed at its next input step.
//
// Positions become drawable pixels with the origin at the bottom-left corner: SDL gives the mouse
// in window coordinates from the top-left corner (fewer than the drawable's pixels on a high-DPI
// screen) and fingers as fractions of the window, also from the top. SDL's own mouse events made
// up from touches are dropped, and its touches made up from the mouse, so nothing is seen twice.
// Fingers get small ids, the lowest free one at each touch-down, kept until that finger lifts.
// A window that loses the focus may never hear of the buttons and fingers lifted meanwhile, so
// it lets go of them at once (ReleaseAll) rather than leave a contact that never ends.
class SdlPointerSource final : public PointerSource {
public:
    // Densities outside this range are no screen's: a display that reports one has no usable
    // physical size (virtual displays, projectors) and the fall-back is used instead.
    static constexpr float MIN_PLAUSIBLE_DPI = 50.0f;
    static constexpr float MAX_PLAUSIBLE_DPI = 2000.0f;

    explicit SdlPointerSource(float reportedDpi);

    static bool IsPlausibleDpi(float dpi);

    // The window's size in window coordinates and its drawable's in pixels; both positive.
    void SetWindowMetrics(Vector2 windowSize, Vector2 drawablePixels);
    // Queues the event when it is pointer input; anything else is ignored.
    void Push(const SDL_Event& event);
    // Queues the lifting of every button and finger that is down, where each was last.
    void ReleaseAll();

    void Poll(double realTime, std::vector<PointerEvent>& due) override;
    float ReportedDpi() const override { return reportedDpi; }
    void SetReportedDpi(float dpi) { reportedDpi = dpi; }

private:
    struct Finger {
        std::int64_t TouchDevice;
        std::int64_t SdlFinger;
        int Id;
        Vector2 Position;
    };

    Vector2 MousePixels(int x, int y) const;
    Vector2 FingerPixels(float x, float y) const;
    // The id of a finger that is down, or -1.
    int FindFinger(std::int64_t device, std::int64_t finger) const;
    int AddFinger(std::int64_t device, std::int64_t finger, Vector2 position);
    void RemoveFinger(int id);

    float reportedDpi;
    Vector2 windowSize{1, 1};
    Vector2 drawablePixels{1, 1};
    std::vector<Finger> fingers;
    Vector2 mousePosition;
    std::array<bool, InputService::MOUSE_BUTTON_COUNT> buttonsHeld{};
    std::vector<PointerEvent> queued;
};

}  // namespace Engine
