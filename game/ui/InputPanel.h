#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Panel.h"
#include "game/ui/InputEvent.h"

// The invisible panel over the whole screen through which all pointer input of the game enters.
// A contact becomes input start, a move (as a delta and as a position) every frame, input end,
// a tap when it made no swipe, and at most one swipe per axis once it has moved far enough from
// where it began. Positions are the pointer's pixels divided by the screen density: inches, so
// thresholds and drag sensitivities mean the same on every device. The contact's positions are
// those of the UI's pointer events (its press, drags and release), so the panel follows the
// finger that pressed it; the per-frame events report the latest of them. Gameplay listens
// through the InputManager.
class InputPanel : public Engine::Panel {
public:
    // Inches from the start of a contact, on one axis, that make a swipe; the test is strict.
    static constexpr float SWIPE_DISTANCE = 0.1f;

    // At release when the contact raised no swipe: the release position.
    InputEvent OnTap;
    // At pointer-down: the position.
    InputEvent OnInputStart;
    // At pointer-up: the position.
    InputEvent OnInputEnd;
    // Every frame of a contact: the movement since the previous frame.
    InputEvent OnInputMove;
    // Every frame of a contact, right after OnInputMove: the position.
    InputEvent OnInputMovePosition;
    Engine::BindableEvent<> OnSwipeLeft;
    Engine::BindableEvent<> OnSwipeRight;
    Engine::BindableEvent<> OnSwipeUp;
    Engine::BindableEvent<> OnSwipeDown;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerDrag(const Engine::PointerEventData& data) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void PanelUpdate() override;

private:
    // An event's position in inches.
    Engine::Vector2 Inches(const Engine::PointerEventData& data) const;
    void CheckSwipe();

    Engine::Vector2 startingInputPosition;
    Engine::Vector2 previousInputPosition;
    // Where the latest pointer event of the contact put it.
    Engine::Vector2 inputPosition;
    bool isInputActive = false;
    bool isSwipeDetected = false;
};
