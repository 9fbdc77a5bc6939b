#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/render/AnimationCurve.h"
#include "game/feedback/PopUpOptionsBase.h"
#include "game/ui/TextPopUp.h"

// The text pop-up templates and the curve their texts fade by: from 0..1, read from 1 down.
class TextPopUpOptions : public PopUpOptionsBase<TextPopUp> {
public:
    Engine::AnimationCurve fadeOutCurve = Engine::AnimationCurve::Linear01();

    const Engine::AnimationCurve& FadeOutCurve() const { return fadeOutCurve; }

    void Reflect(Engine::FieldVisitor& visitor) {
        PopUpOptionsBase::Reflect(visitor);
        visitor.Field("fadeOutCurve", fadeOutCurve);
    }
};
