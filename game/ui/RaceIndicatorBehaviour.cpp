/*
 * Passes a colour to the mark's image and a position to its rect, each reference being asked for
 * at the moment of use.
 */
#include "game/ui/RaceIndicatorBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Require.h"

void RaceIndicatorBehaviour::SetColor(Engine::Color color) {
    Varidezeroz::Core::Require(MarkImage, *this, "MarkImage").SetColor(color);
}

void RaceIndicatorBehaviour::SetPosition(Engine::Vector2 position) {
    Varidezeroz::Core::Require(MarkRect, *this, "MarkRect").SetAnchoredPosition(position);
}

// RaceProgressSlider calls this to register or reset a mark; progress updates use SetPosition
// alone, leaving the colour untouched.
void RaceIndicatorBehaviour::SetColorAndPosition(Engine::Color color, Engine::Vector2 position) {
    SetColor(color);
    SetPosition(position);
}

void RaceIndicatorBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("MarkImage", MarkImage);
    v.Field("MarkRect", MarkRect);
}
