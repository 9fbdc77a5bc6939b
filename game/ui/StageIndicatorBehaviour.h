#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
}

// One stage mark of the progress strip: a background and a completion mark that fills.
class StageIndicatorBehaviour : public Engine::Behaviour {
public:
    // Whether the completion mark image is enabled.
    bool IsComplete() const;
    // Enables the completion mark and tweens its fill amount from where it is to fillValue over
    // timeToFill seconds of game time, with the tween service's default easing. A fill still
    // running is replaced.
    void UpdateFillValue(float fillValue, float timeToFill);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Empties the completion mark and disables its image.
    void OnEnable() override;

private:
    Engine::Ref<Engine::Image> stageBackGround;
    Engine::Ref<Engine::Image> stageCompletionMark;
    Engine::Tween fillTween;
};
