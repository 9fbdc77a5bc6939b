#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"

namespace Engine {

class Graphic;

// Clicks when a press on it is released over it. A button that is not interactable
// still covers what lies below it but neither presses nor clicks. The target graphic, on
// the button's object or below it, is drawn tinted by CurrentTint() (its own colour is
// left alone, so skins may write it).
class Button : public PointerTarget {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    BindableEvent<> OnClick;
    // Raised as a press lands on it, before any release: for "hold to ..." buttons.
    BindableEvent<> OnPress;

    bool IsPressed() const { return pressCount > 0; }
    Color CurrentTint() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    // Pointers holding the button down.
    int pressCount = 0;
};

}  // namespace Engine
