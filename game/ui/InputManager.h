#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/core/ComponentSingleton.h"
#include "game/ui/InputEvent.h"
#include "game/ui/InputManagerEvent.h"
#include "game/ui/InputPanel.h"

// The scene's front to pointer input: gameplay subscribes to its events and never touches the
// input panel. Each event is a window onto the panel's event of the same name, so a listener
// added here is called by the panel; the manager itself only follows whether a contact is on.
class InputManager : public Varidezeroz::Core::ComponentSingleton<InputManager> {
public:
    using PositionEvent = InputManagerEvent<InputManager, InputEvent>;
    using SwipeEvent = InputManagerEvent<InputManager, Engine::BindableEvent<>>;

    PositionEvent OnTap{*this, &::InputPanel::OnTap, "OnTap"};
    PositionEvent OnInputStart{*this, &::InputPanel::OnInputStart, "OnInputStart"};
    PositionEvent OnInputEnd{*this, &::InputPanel::OnInputEnd, "OnInputEnd"};
    PositionEvent OnInputMove{*this, &::InputPanel::OnInputMove, "OnInputMove"};
    PositionEvent OnInputMovePosition{*this, &::InputPanel::OnInputMovePosition, "OnInputMovePosition"};
    SwipeEvent OnSwipeLeft{*this, &::InputPanel::OnSwipeLeft, "OnSwipeLeft"};
    SwipeEvent OnSwipeRight{*this, &::InputPanel::OnSwipeRight, "OnSwipeRight"};
    SwipeEvent OnSwipeUp{*this, &::InputPanel::OnSwipeUp, "OnSwipeUp"};
    SwipeEvent OnSwipeDown{*this, &::InputPanel::OnSwipeDown, "OnSwipeDown"};

    // The scene's input panel from the panel registry, kept once found; none while the scene
    // has none, in which case the next use asks again.
    Engine::Ref<::InputPanel> InputPanel();
    // From an input start until the next input end.
    bool HasInputStarted() const { return _hasInputStarted; }

protected:
    // Follows input start and end through the panel; without a panel that is an error.
    void OnEnable() override;
    // Only from a panel found before: it looks for none.
    void OnDisable() override;

private:
    void MarkInputStarted(Engine::Vector2 position);
    void MarkInputEnded(Engine::Vector2 position);

    Engine::Ref<::InputPanel> _inputPanel;
    bool _hasInputStarted = false;
};
