/*
 * Flips one channel's mute through the audio manager and then redraws the label and icon from the
 * manager's flags. No copy of the state is kept here, so what is shown comes from the manager at
 * each refresh.
 */
#include "game/feedback/AudioMuteToggle.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/ui/AudioIcon.h"

void AudioMuteToggle::Toggle() {
    AudioManager::Instance(GetWorld())->ToggleMute(audioType);
    Refresh();
}

void AudioMuteToggle::Refresh() {
    const AudioManager& manager = *AudioManager::Instance(GetWorld());
    const bool muted = audioType == AudioManager::AudioType::Music ? manager.MusicMuted() : manager.SFXMuted();
    label->SetText(muted ? offText : onText);
    // The icon is optional, unlike the label, which CheckConfiguration requires.
    if (AudioIcon* shown = icon.TryGet()) shown->SetMuted(muted);
}

void AudioMuteToggle::Reflect(Engine::FieldVisitor& v) {
    v.Enum("audioType", audioType, {{"Music", 0}, {"SFX", 1}});
    v.Field("label", label);
    v.Field("icon", icon);
    v.Field("onText", onText);
    v.Field("offText", offText);
}

void AudioMuteToggle::CheckConfiguration(Engine::ConfigurationCheck& check) const { check.Require(label, "label"); }
