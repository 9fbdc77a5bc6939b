/*
 * Turns pointer events into a count of pointers holding the button, from which the tint follows,
 * and into press and click events raised only while it is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Color Button::CurrentTint() const {
    if (!Interactable) return DisabledColor;
    return IsPressed() ? PressedColor : NormalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!Interactable) return;
    ++pressCount;
    OnPress.Raise();
}

void Button::OnPointerUp(const PointerEventData&) {
    // A press refused while not interactable was not counted, so its release must not push the
    // count below zero.
    if (pressCount > 0) --pressCount;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (Interactable) OnClick.Raise();
}

// A disabled button hears no release, so it forgets its presses.
void Button::OnDisable() { pressCount = 0; }

void Button::Reflect(FieldVisitor& v) {
    v.Field("Interactable", Interactable);
    v.Field("TargetGraphic", TargetGraphic);
    v.Field("NormalColor", NormalColor);
    v.Field("PressedColor", PressedColor);
    v.Field("DisabledColor", DisabledColor);
    v.Field("OnClick", OnClick);
    v.Field("OnPress", OnPress);
}

}  // namespace Engine
