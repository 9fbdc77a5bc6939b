#pragma once

#include "engine/audio/IAudioBackend.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioSource;
class World;

// The world's sound output: hands the live audio sources to a backend (a device, or the silent
// null backend) and, once per frame after the per-frame hooks, lets both forget what ended. Once
// a sound plays, nothing here allocates.
class AudioSystem final : public WorldSystem {
public:
    // Throws std::invalid_argument for a null backend.
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Adds the system to the world; a world that has one already is refused (std::logic_error).
    static AudioSystem& Install(World& world, std::unique_ptr<IAudioBackend> backend);
    // The world's system, or null.
    static AudioSystem* Find(World& world);

    IAudioBackend& Backend() { return *backend; }
    const IAudioBackend& Backend() const { return *backend; }

    void AfterUpdate(World& world) override;
    void OnComponentLive(Component& component) override;
    void OnComponentNotLive(Component& component) override;

private:
    std::unique_ptr<IAudioBackend> backend;
    std::vector<AudioSource*> sources;  // live, in the order they went live
};

}  // namespace Engine
