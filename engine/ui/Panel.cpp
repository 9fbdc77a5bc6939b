/*
 * Runs a panel's life as a state machine: closed, opening, opened, dragged, closing, and two
 * waiting states that remember an opposite request until the running animation ends. Open, Close,
 * Toggle, the first OnEnable and Update make their changes through Transition, which afterwards
 * finishes whatever has run its full duration. Update advances the elapsed time and then calls
 * PanelUpdate if the panel is open or opening. Dragging switches between Opened and BeingDragged
 * directly, as it has no animation.
 */
#include "engine/ui/Panel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PanelRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <optional>
#include <vector>

namespace Engine {

namespace {

// A parent scaled to nothing on an axis cannot be dragged along it.
float PerUnit(float pixels, float scale) { return scale != 0.0f ? pixels / scale : 0.0f; }

}  // namespace

bool Panel::IsOpenOrOpening() const {
    return state == PanelState::Opened || state == PanelState::Opening || state == PanelState::WaitingToClose ||
           state == PanelState::BeingDragged;
}

bool Panel::InTransition() const {
    return state == PanelState::Opening || state == PanelState::Closing || state == PanelState::WaitingToOpen ||
           state == PanelState::WaitingToClose;
}

float Panel::Visibility() const {
    // With a duration of 0.5 and 0.2 elapsed, progress is 0.4: an opening panel shows 0.4 and a
    // closing one 0.6. A waiting state follows the animation still running, not the one requested.
    const float progress = AnimationDuration > 0.0f ? Mathf::Clamp01(elapsed / AnimationDuration) : 1.0f;
    switch (state) {
        case PanelState::Opened:
        case PanelState::BeingDragged: return 1.0f;
        case PanelState::Opening:
        case PanelState::WaitingToClose: return progress;
        case PanelState::Closing:
        case PanelState::WaitingToOpen: return 1.0f - progress;
        default: return 0.0f;
    }
}

template <class F>
void Panel::Transition(F&& change) {
    // A call from within a hook only makes its change; the loop of the outermost call picks up
    // what became due.
    if (transitioning) {
        change();
        return;
    }
    transitioning = true;
    try {
        change();
        FinishDueTransitions();
    } catch (...) {
        // Without this reset, later calls would take themselves for nested ones and never finish a
        // transition.
        transitioning = false;
        throw;
    }
    transitioning = false;
}

void Panel::FinishDueTransitions() {
    // A loop, because finishing one transition can start another that is due at once. With a
    // duration of 0, a waiting close goes through Opened, Closing and Closed in a single call.
    while (InTransition() && elapsed >= AnimationDuration) {
        // Kept in a local, since the state is overwritten before the hooks run and the waiting
        // case must still be recognised after them.
        const PanelState finishing = state;
        if (finishing == PanelState::Opening || finishing == PanelState::WaitingToClose) {
            state = PanelState::Opened;
            OnOpenEnd();
            OnOpened.Raise();
            // The hooks may have moved the panel on already.
            if (finishing == PanelState::WaitingToClose && state == PanelState::Opened) BeginClosing();
        } else {
            state = PanelState::Closed;
            OnCloseEnd();
            OnClosed.Raise();
            if (finishing == PanelState::WaitingToOpen && state == PanelState::Closed) BeginOpening();
        }
    }
}

void Panel::EnsureInitialized() {
    if (state != PanelState::NotYetDefined) return;
    // Set before OnInit, so that opening or closing the panel from that hook does not initialise
    // it a second time.
    state = PanelState::Closed;
    OnInit();
}

void Panel::BeginOpening() {
    // State and time are set before the hooks, so a Close called from OnOpen finds the panel
    // opening and is queued as a waiting close.
    state = PanelState::Opening;
    elapsed = 0.0f;
    transitionFrame = GetWorld().FrameCount();
    OnOpen();
    OnOpening.Raise();
}

void Panel::BeginClosing() {
    state = PanelState::Closing;
    elapsed = 0.0f;
    transitionFrame = GetWorld().FrameCount();
    dragPointer = -1;
    OnClose();
    OnClosing.Raise();
}

void Panel::Open() {
    Transition([this] {
        EnsureInitialized();
        switch (state) {
            case PanelState::Closed: BeginOpening(); break;
            case PanelState::Closing: state = PanelState::WaitingToOpen; break;
            // The opening animation never stopped, so dropping the waiting close is enough;
            // elapsed time is kept and no hook runs again.
            case PanelState::WaitingToClose: state = PanelState::Opening; break;
            default: break;
        }
    });
}

void Panel::Close() {
    Transition([this] {
        EnsureInitialized();
        switch (state) {
            case PanelState::Opened:
            case PanelState::BeingDragged: BeginClosing(); break;
            case PanelState::Opening: state = PanelState::WaitingToClose; break;
            case PanelState::WaitingToOpen: state = PanelState::Closing; break;
            default: break;
        }
    });
}

void Panel::Toggle() {
    Transition([this] {
        EnsureInitialized();
        // Judged by where the panel will end up: one waiting to open counts as open, one waiting
        // to close does not.
        const bool headingOpen = state == PanelState::Opened || state == PanelState::Opening ||
                                 state == PanelState::BeingDragged || state == PanelState::WaitingToOpen;
        if (headingOpen)
            Close();
        else
            Open();
    });
}

void Panel::OnPointerDown(const PointerEventData& data) {
    // A second pointer pressed during a drag fails this check, so the first one keeps the panel.
    if (!Draggable || state != PanelState::Opened) return;
    state = PanelState::BeingDragged;
    dragPointer = data.PointerId;
    if (Ref<RectTransform> rect = GetComponent<RectTransform>()) dragStartPosition = rect->AnchoredPosition();
}

void Panel::OnPointerDrag(const PointerEventData& data) {
    if (state != PanelState::BeingDragged || data.PointerId != dragPointer) return;
    Ref<RectTransform> rect = GetComponent<RectTransform>();
    Transform* parent = GetTransform().Parent();
    if (!rect || !parent) return;
    const std::optional<UiSpace> parentSpace = UiSystem::Of(GetWorld()).SpaceOf(parent->GetSceneObject());
    if (!parentSpace) return;
    // The whole distance since the press is applied to the position saved then, so no rounding
    // builds up over the drag. Screen pixels are divided by the parent's scale: 30 pixels at scale
    // 2 move the panel 15 units.
    const Vector2 moved = data.Position - data.PressPosition;
    rect->SetAnchoredPosition(dragStartPosition +
                              Vector2(PerUnit(moved.x, parentSpace->Scale.x), PerUnit(moved.y, parentSpace->Scale.y)));
}

void Panel::OnPointerUp(const PointerEventData& data) {
    if (state != PanelState::BeingDragged || data.PointerId != dragPointer) return;
    state = PanelState::Opened;
    dragPointer = -1;
}

// Its texts wait to be shown: baking their glyphs as the panel is made keeps that work out of the
// frame it first opens in.
void Panel::Awake() {
    UiSystem::Of(GetWorld()).Panels().Add(*this);
    std::vector<Ref<Text>> texts;
    GetSceneObject().GetComponentsInChildren(texts, true);
    for (const Ref<Text>& text : texts) text->BakeGlyphs();
}

void Panel::OnEnable() {
    // Only the first enabling counts. A panel disabled halfway through an animation keeps its
    // state and continues when updates resume.
    if (state != PanelState::NotYetDefined) return;
    Transition([this] {
        EnsureInitialized();
        // OnInit may have opened the panel already, hence the check of the state.
        if (StartOpened && state == PanelState::Closed) BeginOpening();
    });
}

void Panel::OnDisable() {
    if (state != PanelState::BeingDragged) return;
    state = PanelState::Opened;
    dragPointer = -1;
}

void Panel::Update() {
    const float frameTime = GetWorld().Time().UnscaledDeltaTime();
    Transition([&] {
        // The frame in which a transition began is skipped, since its frame time is not part of
        // the animation.
        if (InTransition() && transitionFrame != GetWorld().FrameCount()) elapsed += frameTime;
    });
    // Comes after the transition step, so a panel that finished closing in this frame gets no
    // further update.
    if (IsOpenOrOpening()) PanelUpdate();
}

void Panel::OnDestroy() { UiSystem::Of(GetWorld()).Panels().Remove(*this); }

void Panel::Reflect(FieldVisitor& v) {
    v.Field("StartOpened", StartOpened);
    v.Field("AnimationDuration", AnimationDuration);
    v.Field("Draggable", Draggable);
    v.Field("OnOpening", OnOpening);
    v.Field("OnOpened", OnOpened);
    v.Field("OnClosing", OnClosing);
    v.Field("OnClosed", OnClosed);
}

}  // namespace Engine
