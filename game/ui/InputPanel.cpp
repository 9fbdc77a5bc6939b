#include "game/ui/InputPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/InputService.h"
#include "engine/input/Touch.h"

namespace {

// The finger whose touch went down in this frame; -1 when none did (a mouse press).
int FingerThatBegan(const Engine::InputService& input) {
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).Phase == Engine::TouchPhase::Began) return input.GetTouch(i).FingerId;
    return -1;
}

}  // namespace

// The pointer state is fixed for the whole frame, so one reading serves the event and the
// contact's start alike.
void InputPanel::OnPointerDown(const Engine::PointerEventData& data) {
    Panel::OnPointerDown(data);
    previousFingerId = FingerThatBegan(Engine::InputService::Of(GetWorld()));
    const Engine::Vector2 position = ReadInputPosition();
    OnInputStart.Raise(position);
    startingInputPosition = position;
    previousInputPosition = position;
    isInputActive = true;
    isSwipeDetected = false;
}

void InputPanel::OnPointerUp(const Engine::PointerEventData& data) {
    Panel::OnPointerUp(data);
    isInputActive = false;
    const Engine::Vector2 position = ReadInputPosition();
    previousFingerId = -1;
    OnInputEnd.Raise(position);
    if (!isSwipeDetected) OnTap.Raise(position);
}

void InputPanel::PanelUpdate() {
    if (!isInputActive) return;
    const Engine::Vector2 position = ReadInputPosition();
    const Engine::Vector2 movement = position - previousInputPosition;
    previousInputPosition = position;
    OnInputMove.Raise(movement);
    OnInputMovePosition.Raise(position);
    CheckSwipe();
}

// The flag is tested once, so the frame in which a diagonal contact passes the distance on both
// axes raises a horizontal and then a vertical swipe.
void InputPanel::CheckSwipe() {
    if (isSwipeDetected) return;
    const float dx = previousInputPosition.x - startingInputPosition.x;
    if (dx > SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeRight.Raise();
    }
    if (dx < -SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeLeft.Raise();
    }
    const float dy = previousInputPosition.y - startingInputPosition.y;
    if (dy > SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeUp.Raise();
    }
    if (dy < -SWIPE_DISTANCE) {
        isSwipeDetected = true;
        OnSwipeDown.Raise();
    }
}

// The input service never reports a density of 0 or less (it falls back to a usual phone
// density), so the inches are always finite.
Engine::Vector2 InputPanel::ReadInputPosition() const {
    const Engine::InputService& input = Engine::InputService::Of(GetWorld());
    Engine::Vector2 pixels = input.MousePosition();
    if (input.TouchCount() >= 1) {
        pixels = input.GetTouch(0).Position;
        for (int i = 0; i < input.TouchCount(); ++i)
            if (input.GetTouch(i).FingerId == previousFingerId) {
                pixels = input.GetTouch(i).Position;
                break;
            }
    }
    return pixels / input.ScreenDpi();
}

void InputPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("OnTap", OnTap);
    v.Field("OnInputStart", OnInputStart);
    v.Field("OnInputEnd", OnInputEnd);
    v.Field("OnInputMove", OnInputMove);
    v.Field("OnInputMovePosition", OnInputMovePosition);
    v.Field("OnSwipeLeft", OnSwipeLeft);
    v.Field("OnSwipeRight", OnSwipeRight);
    v.Field("OnSwipeUp", OnSwipeUp);
    v.Field("OnSwipeDown", OnSwipeDown);
}
