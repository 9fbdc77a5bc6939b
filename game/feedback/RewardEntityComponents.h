#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/RewardEntitySettings.h"

// What the reward machine needs of a reward icon template: the icon's rectangle and how it flies.
class RewardEntityComponents : public Engine::Component {
public:
    const Engine::Ref<Engine::RectTransform>& RectTransform() const { return _rectTransform; }
    const Engine::Ref<RewardEntitySettings>& Settings() const { return _settings; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<RewardEntitySettings> _settings;
};
