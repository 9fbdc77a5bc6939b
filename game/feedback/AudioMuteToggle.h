#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/feedback/AudioManager.h"

#include <string>

namespace Engine {
class Text;
}
class AudioIcon;

// A button's switch for one channel's mute: Toggle flips it through the audio manager (which
// stores it), and the label (and the icon, when there is one) says the channel's state whenever
// it changes or the object appears.
class AudioMuteToggle : public Engine::Behaviour {
public:
    void Toggle();
    // Shows the manager's state in the label.
    void Refresh();

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override { Refresh(); }

private:
    AudioManager::AudioType audioType = AudioManager::AudioType::Music;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<AudioIcon> icon;
    std::string onText = "On";
    std::string offText = "Off";
};
