/*
 * Turns queued pointer events into state that stays fixed between input steps. Input first ages
 * the last frame's state, then polls the source, applies the events in the order they came, and
 * raises OnInputApplied. Buttons and touches each keep both what is held and what changed, so a
 * press and release within one frame are both still seen. Bad arguments from callers throw, while
 * bad events from the source are logged and leave the buttons and the touch list as they were.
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

// Phones track ten fingers; reserving that keeps a busy frame from allocating.
constexpr std::size_t TYPICAL_TOUCHES = 10;
constexpr std::size_t TYPICAL_EVENTS_PER_FRAME = 32;

// Guards the array index in the button queries; events with a bad button number are only logged,
// in ApplyMouseButton.
void CheckButton(int button) {
    if (button < 0 || button >= InputService::MOUSE_BUTTON_COUNT)
        throw std::out_of_range("Mouse button " + std::to_string(button) +
                                " is not one of 0 (left), 1 (right), 2 (middle)");
}

}  // namespace

InputService::InputService(Log& log) : log(log) {
    due.reserve(TYPICAL_EVENTS_PER_FRAME);
    touches.reserve(TYPICAL_TOUCHES);
}

InputService::~InputService() = default;

InputService& InputService::Install(World& world) {
    if (auto* existing = world.GetSystem<InputService>()) return *existing;
    auto service = std::make_unique<InputService>(world.Log());
    // Taken before the move, which empties the pointer; the object itself stays at the same
    // address.
    InputService& installed = *service;
    world.AddSystem(std::move(service));
    return installed;
}

InputService& InputService::Of(World& world) {
    if (auto* service = world.GetSystem<InputService>()) return *service;
    throw std::logic_error("This world has no input service; install one with InputService::Install");
}

void InputService::SetSource(std::unique_ptr<PointerSource> newSource) {
    source = std::move(newSource);
    // A new source may warn once about its own density.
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

const Touch& InputService::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is outside the " +
                                std::to_string(TouchCount()) + " touches of this frame");
    return touches[static_cast<std::size_t>(index)];
}

// The front touch is the one that went down earliest among those listed, and may have been lifted
// this frame.
Vector2 InputService::PointerPosition() const { return touches.empty() ? mousePosition : touches.front().Position; }

bool InputService::PointerHeld() const {
    // Ended touches do not count, so a tap that starts and ends within one frame reports went down
    // and went up, but not held.
    const bool touchHeld = std::any_of(touches.begin(), touches.end(),
                                       [](const Touch& touch) { return touch.Phase != TouchPhase::Ended; });
    return touchHeld || buttonHeld[0];
}

float InputService::ScreenDpi() const { return UsableDpi(source ? source->ReportedDpi() : 0.0f); }

float InputService::UsableDpi(float reportedDpi) {
    // Zero, negative, infinite and NaN densities all become 160; 420 stays 420.
    return std::isfinite(reportedDpi) && reportedDpi > 0.0f ? reportedDpi : FALLBACK_DPI;
}

void InputService::Input(World& world) {
    // Runs even without a source, so that changes from the last frame do not linger.
    BeginFrame();
    if (source) {
        WarnAboutDensity();
        // Emptied but not freed, so the reserved storage serves every frame.
        due.clear();
        source->Poll(world.Time().RealtimeSinceStartup(), due);
        for (const PointerEvent& event : due) Apply(event);
    }
    OnInputApplied.Raise();
}

void InputService::BeginFrame() {
    // Lifted touches are dropped here, one step after they ended, so the frame between could still
    // read them. Only then do the rest become Stationary; the other way round, the Ended mark
    // would be lost and the touch would stay.
    std::erase_if(touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : touches) touch.Phase = TouchPhase::Stationary;
    buttonWentDown.fill(false);
    buttonWentUp.fill(false);
    pointerWentDown = false;
    pointerWentUp = false;
}

void InputService::Apply(const PointerEvent& event) {
    switch (event.EventKind) {
        case PointerEvent::Kind::MouseMove: mousePosition = event.Position; return;
        case PointerEvent::Kind::MouseDown: ApplyMouseButton(event, true); return;
        case PointerEvent::Kind::MouseUp: ApplyMouseButton(event, false); return;
        case PointerEvent::Kind::TouchDown: {
            if (Touch* held = FindTouch(event.FingerId)) {
                log.Warning("Input: finger " + std::to_string(event.FingerId) +
                            " went down while it was already down; taken as a move");
                held->Position = event.Position;
                // A touch that began this frame stays Began even if it moves, so its start is not
                // hidden from readers.
                if (held->Phase == TouchPhase::Stationary) held->Phase = TouchPhase::Moved;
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
                log.Warning("Input: finger " + std::to_string(event.FingerId) + (up ? " was lifted" : " moved") +
                            " but is not down; ignored");
                return;
            }
            touch->Position = event.Position;
            if (up) {
                // Overrides Began as well: a touch put down and lifted in one frame is listed only
                // as Ended, while pointerWentDown still tells of its start.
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
    // The position is taken even when the button is unknown or the report is a repeat.
    mousePosition = event.Position;
    if (event.Button < 0 || event.Button >= MOUSE_BUTTON_COUNT) {
        log.Warning("Input: mouse button " + std::to_string(event.Button) + " is not one of 0..2; ignored");
        return;
    }
    const auto button = static_cast<std::size_t>(event.Button);
    if (buttonHeld[button] == down) return;  // a repeated report changes nothing
    buttonHeld[button] = down;
    (down ? buttonWentDown : buttonWentUp)[button] = true;
    // Only the left button counts as the pointer, matching PointerHeld.
    if (button == 0) (down ? pointerWentDown : pointerWentUp) = true;
}

Touch* InputService::FindTouch(int fingerId) {
    // Skips lifted touches, so a finger number that comes down again in the same frame gets a new
    // entry beside its Ended one. The pointer returned holds only until the list next grows or
    // shrinks.
    for (Touch& touch : touches)
        if (touch.FingerId == fingerId && touch.Phase != TouchPhase::Ended) return &touch;
    return nullptr;
}

void InputService::WarnAboutDensity() {
    const float reported = source->ReportedDpi();
    // A usable density comes back unchanged. NaN is caught too, as it is replaced by the fallback
    // and equals nothing. The caller has already checked that there is a source.
    if (densityWarned || UsableDpi(reported) == reported) return;
    densityWarned = true;
    log.Warning("Input: the screen density was reported as " + std::to_string(reported) + " dpi; using " +
                std::to_string(FALLBACK_DPI) + " dpi instead");
}

}  // namespace Engine
