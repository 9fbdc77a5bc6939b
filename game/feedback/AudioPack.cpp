/*
 * Steps a cursor through a list of clips and hands out the clip under it. Each access goes through
 * Count, which throws on an empty list before an index or a remainder is computed.
 */
#include "game/feedback/AudioPack.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>

int AudioPack::Count() const {
    if (audioClips.empty())
        throw std::logic_error("The audio pack '" + GetName() + "' holds no clips (audioClips is empty)");
    return static_cast<int>(audioClips.size());
}

const Engine::Ref<Engine::AudioClip>& AudioPack::SelectedAudioClip() const {
    const int count = Count();
    if (selectedAudioClipIndex < 0 || selectedAudioClipIndex >= count)
        throw std::logic_error("The audio pack '" + GetName() + "' has its cursor at " +
                               std::to_string(selectedAudioClipIndex) + ", outside its " + std::to_string(count) +
                               " clips");
    return audioClips[static_cast<std::size_t>(selectedAudioClipIndex)];
}

const Engine::Ref<Engine::AudioClip>& AudioPack::Step(int by, bool loop) {
    const int count = Count();
    const int index = selectedAudioClipIndex + by;
    // C++ keeps the sign of a negative remainder, hence the added count. With 4 clips and the
    // cursor at 0, a step of -1 gives (-1 + 4) % 4 = 3 with loop, while the clamp keeps it at 0
    // without.
    selectedAudioClipIndex = loop ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
    return SelectedAudioClip();
}

const Engine::Ref<Engine::AudioClip>& AudioPack::Next(bool loop) { return Step(1, loop); }

const Engine::Ref<Engine::AudioClip>& AudioPack::Previous(bool loop) { return Step(-1, loop); }

const Engine::Ref<Engine::AudioClip>& AudioPack::GetRandom() const {
    const int count = Count();
    // Counting first turns an empty pack into the named error instead of a draw from an empty
    // range.
    return audioClips[static_cast<std::size_t>(Engine::World::Current().Random().Range(0, count))];
}

void AudioPack::Reflect(Engine::FieldVisitor& v) {
    v.Field("defaultAudioClip", defaultAudioClip);
    v.Field("audioClips", audioClips);
    v.Field("selectedAudioClipIndex", selectedAudioClipIndex);
}
