/*
 * Finds the input panel on first use, keeps it, and follows with one flag whether a contact is on.
 * OnEnable subscribes through the manager's own events, OnDisable unsubscribes on the panel
 * directly.
 */
#include "game/ui/InputManager.h"

#include "engine/ui/UiSystem.h"

Engine::Ref<::InputPanel> InputManager::InputPanel() {
    if (!_inputPanel) _inputPanel = Engine::UiSystem::Of(GetWorld()).Panels().Get<::InputPanel>();
    return _inputPanel;
}

void InputManager::OnEnable() {
    OnInputStart.Subscribe<&InputManager::MarkInputStarted>(this);
    OnInputEnd.Subscribe<&InputManager::MarkInputEnded>(this);
}

void InputManager::OnDisable() {
    ::InputPanel* panel = _inputPanel.TryGet();
    // The listeners belong to the panel's events, so without a panel none are left to remove.
    if (!panel) return;
    panel->OnInputStart.Unsubscribe<&InputManager::MarkInputStarted>(this);
    panel->OnInputEnd.Unsubscribe<&InputManager::MarkInputEnded>(this);
}

void InputManager::MarkInputStarted(Engine::Vector2) { _hasInputStarted = true; }

void InputManager::MarkInputEnded(Engine::Vector2) { _hasInputStarted = false; }
