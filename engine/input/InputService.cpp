/*
 * Turns the events of a replaceable pointer source into state that holds for a frame: the touches,
 * the mouse buttons and one pointer merged from both. Input first ages the previous frame's state,
 * then polls the source, applies the due events in order and tells the listeners. A touch begins,
 * rests or moves, and ends; it stays listed as ended for one frame before it is dropped. Events
 * that make no sense are tolerated: the first of a kind is logged and the rest are counted until
 * the source is replaced or the service destroyed.
 */
#include "engine/input/InputService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// A starting capacity, not a limit: a busier frame lets the list grow.
constexpr std::size_t TYPICAL_EVENTS_PER_FRAME = 32;

// A bad button in a query is the caller's mistake and throws; one in an event is merely counted by
// ApplyMouseButton.
void CheckButton(int button) {
    if (button < 0 || button >= InputService::MOUSE_BUTTON_COUNT)
        throw std::out_of_range("Mouse button " + std::to_string(button) +
                                " is not one of 0 (left), 1 (right), 2 (middle)");
}

}  // namespace

InputService::InputService(Log& sharedLog) : log(sharedLog) {
    due.reserve(TYPICAL_EVENTS_PER_FRAME);
    // The whole bound up front: touching never allocates.
    touches.reserve(MAX_TOUCHES);
}

// Writes to the log a last time, so the log must still be alive here.
InputService::~InputService() { ReportFaultCounts(); }

InputService& InputService::Install(World& world) {
    if (auto* existing = world.GetSystem<InputService>()) return *existing;
    auto service = std::make_unique<InputService>(world.Log());
    // Taken before the pointer is moved away; the service itself stays where it is, so the
    // reference remains good.
    InputService& installed = *service;
    world.AddSystem(std::move(service));
    return installed;
}

InputService& InputService::Of(World& world) {
    if (auto* service = world.GetSystem<InputService>()) return *service;
    throw std::logic_error("This world has no input service; install one with InputService::Install");
}

void InputService::SetSource(std::unique_ptr<PointerSource> newSource) {
    // Reported before the swap, so the counts belong to the source that caused them. A null source
    // is allowed: Input then polls nothing and ScreenDpi gives the fallback.
    ReportFaultCounts();
    source = std::move(newSource);
    densityWarned = false;
}

bool InputService::GetMouseButton(int button) const {
    CheckButton(button);
    return buttonHeld[static_cast<std::size_t>(button)];
}

bool InputService::GetMouseButtonDown(int button) const {
    CheckButton(button);
    return buttonWentDown[static_cast<std::size_t>(button)];
}

bool InputService::GetMouseButtonUp(int button) const {
    CheckButton(button);
    return buttonWentUp[static_cast<std::size_t>(button)];
}

// Touches are in the order they went down. The reference is good until the next Input, which may
// remove or shift entries.
const Touch& InputService::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is outside the " +
                                std::to_string(TouchCount()) + " touches of this frame");
    return touches[static_cast<std::size_t>(index)];
}

// The earliest touch still listed wins over the mouse, even in the frame it ended, so the place of
// a lift can be read.
Vector2 InputService::PointerPosition() const { return touches.empty() ? mousePosition : touches.front().Position; }

bool InputService::PointerHeld() const {
    const bool touchHeld = std::any_of(touches.begin(), touches.end(),
                                       [](const Touch& touch) { return touch.Phase != TouchPhase::Ended; });
    return touchHeld || buttonHeld[0];
}

float InputService::ScreenDpi() const { return UsableDpi(source ? source->ReportedDpi() : 0.0f); }

// Zero, negative, infinite and NaN densities all give the fallback.
float InputService::UsableDpi(float reportedDpi) {
    return std::isfinite(reportedDpi) && reportedDpi > 0.0f ? reportedDpi : FALLBACK_DPI;
}

void InputService::Input(World& world) {
    BeginFrame();
    if (source) {
        WarnAboutDensity();
        due.clear();
        source->Poll(world.Time().RealtimeSinceStartup(), due);
        for (const PointerEvent& event : due) Apply(event);
    }
    // Raised even without a source, and after the last event, so listeners see the frame's
    // finished state.
    OnInputApplied.Raise();
}

void InputService::BeginFrame() {
    // Ended touches go before the phases are reset; otherwise a lifted finger would become
    // stationary and stay down. Held buttons and the mouse position carry over.
    std::erase_if(touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : touches) touch.Phase = TouchPhase::Stationary;
    buttonWentDown.fill(false);
    buttonWentUp.fill(false);
    pointerWentDown = false;
    pointerWentUp = false;
}

// The description is a callable so that its text is built only for the one fault that gets
// printed.
template <class Describe>
void InputService::Fault(FaultTally& tally, const Describe& describe) {
    // A recording of millions of faulty events must not print millions of lines.
    if (tally.Count++ == 0) log.Warning(describe() + " (the first of its kind; the rest are counted)");
}

void InputService::Apply(const PointerEvent& event) {
    switch (event.EventKind) {
        case PointerEvent::Kind::MouseMove: mousePosition = event.Position; return;
        case PointerEvent::Kind::MouseDown: ApplyMouseButton(event, true); return;
        case PointerEvent::Kind::MouseUp: ApplyMouseButton(event, false); return;
        case PointerEvent::Kind::TouchDown: {
            if (Touch* held = FindTouch(event.FingerId)) {
                Fault(repeatedDowns, [&] {
                    return "Input: finger " + std::to_string(event.FingerId) +
                           " went down while it was already down; taken as a move";
                });
                held->Position = event.Position;
                // A touch that began this frame keeps that phase when it moves, so its start is
                // not lost to readers.
                if (held->Phase == TouchPhase::Stationary) held->Phase = TouchPhase::Moved;
                return;
            }
            if (touches.size() >= static_cast<std::size_t>(MAX_TOUCHES)) {
                Fault(touchesBeyondTheMost, [&] {
                    return "Input: finger " + std::to_string(event.FingerId) + " went down while " +
                           std::to_string(MAX_TOUCHES) + " touches, the most tracked at once, were down; dropped it";
                });
                return;
            }
            touches.push_back(Touch{event.FingerId, event.Position, TouchPhase::Began});
            pointerWentDown = true;
            return;
        }
        case PointerEvent::Kind::TouchMove:
        case PointerEvent::Kind::TouchUp: {
            const bool up = event.EventKind == PointerEvent::Kind::TouchUp;
            Touch* touch = FindTouch(event.FingerId);
            if (!touch) {
                Fault(up ? liftsNotDown : movesNotDown, [&] {
                    return "Input: finger " + std::to_string(event.FingerId) + (up ? " was lifted" : " moved") +
                           " but is not down; ignored";
                });
                return;
            }
            touch->Position = event.Position;
            if (up) {
                // Ended replaces even Began: a tap within one frame shows only as ended, while
                // pointerWentDown and pointerWentUp are both set.
                touch->Phase = TouchPhase::Ended;
                pointerWentUp = true;
            } else if (touch->Phase == TouchPhase::Stationary) {
                touch->Phase = TouchPhase::Moved;
            }
            return;
        }
    }
}

void InputService::ApplyMouseButton(const PointerEvent& event, bool down) {
    // Taken before the button is checked, so an event with an unknown button still moves the
    // mouse.
    mousePosition = event.Position;
    if (event.Button < 0 || event.Button >= MOUSE_BUTTON_COUNT) {
        Fault(unknownButtons,
              [&] { return "Input: mouse button " + std::to_string(event.Button) + " is not one of 0..2; ignored"; });
        return;
    }
    const auto button = static_cast<std::size_t>(event.Button);
    if (buttonHeld[button] == down) return;  // a repeated report changes nothing
    buttonHeld[button] = down;
    (down ? buttonWentDown : buttonWentUp)[button] = true;
    // Only the left button acts as the pointer, next to touches.
    if (button == 0) (down ? pointerWentDown : pointerWentUp) = true;
}

void InputService::ReportFaultCounts() {
    for (FaultTally* tally : {&repeatedDowns, &touchesBeyondTheMost, &movesNotDown, &liftsNotDown, &unknownButtons}) {
        // A single fault was already printed in full. With three, the total of 3 includes that
        // first one. Zeroing the count lets the next fault of the kind be printed again.
        if (tally->Count > 1) log.Warning("Input: " + std::to_string(tally->Count) + " " + tally->Kind + " in all");
        tally->Count = 0;
    }
}

// Walks at most MAX_TOUCHES touches.
Touch* InputService::FindTouch(int fingerId) {
    // An ended touch does not match, so a finger that lifts and lands again within a frame gets a
    // new entry.
    for (Touch& touch : touches)
        if (touch.FingerId == fingerId && touch.Phase != TouchPhase::Ended) return &touch;
    return nullptr;
}

void InputService::WarnAboutDensity() {
    const float reported = source->ReportedDpi();
    // A usable density comes back unchanged, so inequality means the fallback was taken; NaN
    // equals nothing and is caught too. Input calls this each frame, and the flag keeps it to one
    // warning per source.
    if (densityWarned || UsableDpi(reported) == reported) return;
    densityWarned = true;
    log.Warning("Input: the screen density was reported as " + std::to_string(reported) + " dpi; using " +
                std::to_string(FALLBACK_DPI) + " dpi instead");
}

}  // namespace Engine
