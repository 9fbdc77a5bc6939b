/*
 * Drives one mark's completion image: enabling the behaviour resets it to empty and hidden, and
 * each fill request shows it and starts a tween from its current amount.
 */
#include "game/ui/StageIndicatorBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "game/core/Require.h"

using Varidezeroz::Core::Require;

bool StageIndicatorBehaviour::IsComplete() const {
    return Require(stageCompletionMark, *this, "stageCompletionMark").Enabled();
}

void StageIndicatorBehaviour::OnEnable() {
    Engine::Image& mark = Require(stageCompletionMark, *this, "stageCompletionMark");
    mark.SetFillAmount(0.0f);
    mark.SetEnabled(false);
}

void StageIndicatorBehaviour::UpdateFillValue(float fillValue, float timeToFill) {
    Engine::Image& mark = Require(stageCompletionMark, *this, "stageCompletionMark");
    if (!mark.Enabled()) mark.SetEnabled(true);
    // The old tween goes first, or two would write the same fill amount. The new one reads the
    // amount the old one reached, so the fill continues without a jump.
    fillTween.Kill();
    const auto read = [&mark] { return mark.FillAmount(); };
    const auto write = [&mark](float value) { mark.SetFillAmount(value); };
    fillTween = Engine::TweenService::Of(GetWorld()).To(mark, read, write, fillValue, timeToFill);
}

void StageIndicatorBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("stageBackGround", stageBackGround);
    v.Field("stageCompletionMark", stageCompletionMark);
}
