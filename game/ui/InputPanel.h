#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Panel.h"
#include "game/ui/InputEvent.h"

// The invisible panel over the whole screen through which all pointer input of the game enters.
// A contact becomes input start, a move (as a delta and as a position) every frame, input end,
// a tap when it made no swipe, and at most one swipe per axis once it has moved far enough from
// where it began. Positions are the pointer's pixels divided by the screen density: inches, so
// thresholds and drag sensitivities mean the same on every device. Gameplay listens through the
// InputManager.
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
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void PanelUpdate() override;

private:
    // The pointer in inches: the contact's own finger while it is listed, else the first touch,
    // else the mouse.
    Engine::Vector2 ReadInputPosition() const;
    void CheckSwipe();

    Engine::Vector2 startingInputPosition;
    Engine::Vector2 previousInputPosition;
    bool isInputActive = false;
    bool isSwipeDetected = false;
    // The finger that began the contact, or -1 (the mouse, or no contact). Following it keeps a
    // contact's start on the finger that made it when another one lifts in the same frame.
    int previousFingerId = -1;
};
