#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerSource.h"
#include "engine/input/Touch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Log;
class World;

// The pointer state of one world: the mouse, the touch list and the screen density. At the
// frame's input step it takes the events its source has due and applies them, so the whole
// frame after that step (first-frame and per-frame hooks, tweens, late hooks) reads the same
// state, including what went down or up in this frame. What turns that state into events at
// the input step listens to OnInputApplied rather than relying on the order of installation.
//
// Positions are pixels with the origin at the bottom-left corner of the screen, y up.
class InputService final : public WorldSystem {
public:
    // Used when the platform reports a density of 0 or less, or one that is not finite: the
    // baseline density of phone screens, at which one density-independent pixel is one pixel.
    static constexpr float FALLBACK_DPI = 160.0f;
    static constexpr int MOUSE_BUTTON_COUNT = 3;
    // The most touches tracked at once, a lifted one counting until its frame ends. Android's
    // input framework carries at most 16 pointers in a motion event (its MAX_POINTERS), above
    // what phones and tablets track (10 to 11 fingers); only a damaged or hostile recording puts
    // down more. A finger beyond it is dropped with its moves and lift, so every lookup walks at
    // most this many touches and a frame costs the same however many fingers a recording holds.
    static constexpr int MAX_TOUCHES = 16;

    explicit InputService(Log& log);
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // Raised at the end of every input step, once the frame's events are applied (also without
    // a source): the place where pointer state becomes events, such as the UI's pointer routing,
    // which then never reads a stale frame whatever order the systems were installed in.
    Event<> OnInputApplied;

    // Adds the service to the world unless it has one; returns the world's service.
    static InputService& Install(World& world);
    // The world's service; throws std::logic_error when none is installed.
    static InputService& Of(World& world);

    // Without a source nothing happens: no touches, the mouse at the origin, no button down.
    // Faulty events of the source (a finger lifted that is not down, one beyond MAX_TOUCHES, ...)
    // are warned about once each kind, in full; how many of each came in all is said when the
    // source is replaced or the service goes.
    void SetSource(std::unique_ptr<PointerSource> source);
    PointerSource* Source() const { return source.get(); }

    Vector2 MousePosition() const { return mousePosition; }
    // Buttons 0 (left), 1 (right), 2 (middle); others throw std::out_of_range.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame

    // Touches in the order they went down; one lifted this frame is still listed, as Ended.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Throws std::out_of_range outside 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;

    // The first touch of the list, or the mouse when there is no touch.
    Vector2 PointerPosition() const;
    // A touch went down, or the left mouse button, in this frame.
    bool PointerWentDown() const { return pointerWentDown; }
    // A touch was lifted, or the left mouse button, in this frame.
    bool PointerWentUp() const { return pointerWentUp; }
    // A touch is down (not yet lifted), or the left mouse button.
    bool PointerHeld() const;

    // The source's density, or FALLBACK_DPI when that is unusable; always finite and above 0.
    float ScreenDpi() const;
    static float UsableDpi(float reportedDpi);

    void Input(World& world) override;

private:
    // One kind of faulty event: the first is told in full, the rest only counted.
    struct FaultTally {
        const char* Kind;
        std::uint64_t Count = 0;
    };

    void BeginFrame();
    void Apply(const PointerEvent& event);
    void ApplyMouseButton(const PointerEvent& event, bool down);
    Touch* FindTouch(int fingerId);
    void WarnAboutDensity();
    // `describe` makes the first one's message, so the rest cost a count.
    template <class Describe>
    void Fault(FaultTally& tally, const Describe& describe);
    void ReportFaultCounts();

    Log& log;
    std::unique_ptr<PointerSource> source;
    std::vector<PointerEvent> due;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    std::array<bool, MOUSE_BUTTON_COUNT> buttonHeld{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttonWentDown{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttonWentUp{};
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    bool densityWarned = false;
    FaultTally repeatedDowns{"touches that went down while already down"};
    FaultTally touchesBeyondTheMost{"touches beyond the most tracked at once, dropped"};
    FaultTally movesNotDown{"moves of fingers that were not down, ignored"};
    FaultTally liftsNotDown{"lifts of fingers that were not down, ignored"};
    FaultTally unknownButtons{"events of mouse buttons other than 0..2, ignored"};
};

}  // namespace Engine
