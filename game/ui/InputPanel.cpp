#include "game/ui/InputPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/InputService.h"
#include "engine/ui/PointerEventData.h"

void InputPanel::OnPointerDown(const Engine::PointerEventData& data) {
    Panel::OnPointerDown(data);
    const Engine::Vector2 position = Inches(data);
    OnInputStart.Raise(position);
    startingInputPosition = position;
    previousInputPosition = position;
    inputPosition = position;
    isInputActive = true;
    isSwipeDetected = false;
}

void InputPanel::OnPointerDrag(const Engine::PointerEventData& data) {
    Panel::OnPointerDrag(data);
    inputPosition = Inches(data);
}

void InputPanel::OnPointerUp(const Engine::PointerEventData& data) {
    Panel::OnPointerUp(data);
    isInputActive = false;
    const Engine::Vector2 position = Inches(data);
    OnInputEnd.Raise(position);
    if (!isSwipeDetected) OnTap.Raise(position);
}

void InputPanel::PanelUpdate() {
    if (!isInputActive) return;
    const Engine::Vector2 movement = inputPosition - previousInputPosition;
    previousInputPosition = inputPosition;
    OnInputMove.Raise(movement);
    OnInputMovePosition.Raise(inputPosition);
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
Engine::Vector2 InputPanel::Inches(const Engine::PointerEventData& data) const {
    return data.Position / Engine::InputService::Of(GetWorld()).ScreenDpi();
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
