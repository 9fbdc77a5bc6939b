#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PanelState.h"
#include "engine/ui/PointerTarget.h"

#include <cstddef>

namespace Engine {

// A screen of the UI that opens and closes: it occupies its rectangle, takes the pointer
// while open or opening, and is found by type through the world's panel registry
// (UiSystem::Of(world).Panels()) from its creation until it is destroyed.
//
// Game panels derive from it and define the hooks they need. A panel that overrides
// OnEnable, OnDisable, OnPointerDown or OnPointerUp calls the base's first; Reflect calls
// Panel::Reflect first. Panels do their per-frame work in PanelUpdate.
//
// Opening and closing take AnimationDuration seconds of real time (0: at once), counted
// from the frame after the request, so a panel paused by the game's time scale still
// opens. The animation advances only while the panel is live.
class Panel : public PointerTarget {
public:
    // Opened when the panel first goes live, unless it was asked to open or close before.
    bool StartOpened = false;
    float AnimationDuration = 0.0f;
    // Follows a pointer pressed on it while open.
    bool Draggable = false;
    // Raised right after the hooks of the same moments.
    BindableEvent<> OnOpening;
    BindableEvent<> OnOpened;
    BindableEvent<> OnClosing;
    BindableEvent<> OnClosed;

    PanelState State() const { return state; }
    // Opened, opening (also with a close waiting) or being dragged.
    bool IsOpenOrOpening() const;
    // How far the panel is shown, 0 closed to 1 open, following the animation.
    float Visibility() const;

    // Requests that come while an animation runs in the other direction wait for it.
    void Open();
    void Close();
    // Closes a panel that is open or on its way to open, opens any other.
    void Toggle();

    bool ReceivesPointer() const override { return IsOpenOrOpening(); }
    // Start and end the dragging of a draggable panel.
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    // Ends a drag: a panel that is not live hears no release.
    void OnDisable() override;
    void Update() final;
    void OnDestroy() override;
    void Reflect(FieldVisitor& v) override;

protected:
    // Once, before anything else: when the panel first goes live or is first asked to
    // open or close.
    virtual void OnInit() {}
    virtual void OnOpen() {}
    virtual void OnOpenEnd() {}
    virtual void OnClose() {}
    virtual void OnCloseEnd() {}
    // Every frame while open or opening.
    virtual void PanelUpdate() {}

private:
    void EnsureInitialized();
    bool InTransition() const;
    void BeginOpening();
    void BeginClosing();
    // Runs a state change; the outermost one then finishes every transition that is due,
    // so a hook that opens or closes the panel never runs inside another hook.
    template <class F>
    void Transition(F&& change);
    void FinishDueTransitions();

    PanelState state = PanelState::NotYetDefined;
    float elapsed = 0.0f;
    std::size_t transitionFrame = 0;  // the world frame the running transition began in
    bool transitioning = false;
    int dragPointer = -1;
    Vector2 dragStartPosition;  // the anchored position when the drag began
};

}  // namespace Engine
