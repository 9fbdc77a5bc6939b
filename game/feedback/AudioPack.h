#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

#include <vector>

// A list of clips with a selection cursor, shared by everyone who plays the pack.
class AudioPack : public Engine::DataAsset {
public:
    const Engine::Ref<Engine::AudioClip>& DefaultAudioClip() const { return defaultAudioClip; }
    const std::vector<Engine::Ref<Engine::AudioClip>>& Clips() const { return audioClips; }
    // The clip under the cursor. An empty pack, or a cursor outside it, is a std::logic_error
    // naming the pack.
    const Engine::Ref<Engine::AudioClip>& SelectedAudioClip() const;
    int SelectedAudioClipIndex() const { return selectedAudioClipIndex; }

    // Moves the cursor one clip on (or back) and returns the clip under it: round from the last
    // to the first with loop, else held at the ends.
    const Engine::Ref<Engine::AudioClip>& Next(bool loop);
    const Engine::Ref<Engine::AudioClip>& Previous(bool loop);
    // A clip drawn with the shared random generator; the cursor stays.
    const Engine::Ref<Engine::AudioClip>& GetRandom() const;
    void Reset() { selectedAudioClipIndex = 0; }

    void Reflect(Engine::FieldVisitor& v) override;
    void OnLoaded() override { Reset(); }

private:
    const Engine::Ref<Engine::AudioClip>& Step(int by, bool loop);
    int Count() const;

    Engine::Ref<Engine::AudioClip> defaultAudioClip;
    std::vector<Engine::Ref<Engine::AudioClip>> audioClips;
    int selectedAudioClipIndex = 0;
};
