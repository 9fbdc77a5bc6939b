#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Vector3.h"

// How a text pop-up moves, scales and fades; shared by the pop-up templates that name it.
class TextPopUpSettings : public Engine::DataAsset {
public:
    enum class ScaleType { None = 0, Linear = 1, Punch = 2 };

    Engine::Vector3 _localOffset;
    bool applyMoveUp = true;
    // Canvas units.
    float UpDistance = 500.0f;
    float MoveUpDuration = 2.0f;
    ScaleType scaleType = ScaleType::Punch;
    float PunchScaleFactor = 0.1f;
    float LinearScaleFactor = 1.5f;
    float ScaleDuration = 1.0f;
    int PunchVibrationsCount = 6;
    bool applyFade = true;
    float FadeDuration = 2.25f;
    // The pop-up's lifetime from Show.
    float DestroyAfterSeconds = 2.5f;

    void Reflect(Engine::FieldVisitor& visitor) override;
};
