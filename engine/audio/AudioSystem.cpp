/*
 * Links the live sources of a world to one backend. A source is listed and attached as it goes
 * live, then detached and unlisted when it stops being live; AfterUpdate tidies the backend and
 * the listed sources.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> output) : backend(std::move(output)) {
    // Tests the member, because the parameter is already empty after the move.
    if (!backend) throw std::invalid_argument("AudioSystem needs a backend, got none");
    Manage<AudioSource>();
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system in a world being torn down; they must not reach back into it.
    for (AudioSource* source : sources) source->system = nullptr;
}

AudioSystem& AudioSystem::Install(World& world, std::unique_ptr<IAudioBackend> backend) {
    if (world.GetSystem<AudioSystem>()) throw std::logic_error("This world already has an audio system");
    auto system = std::make_unique<AudioSystem>(std::move(backend));
    // Taken before the pointer is moved away; the system itself stays where it is.
    AudioSystem& installed = *system;
    world.AddSystem(std::move(system));
    return installed;
}

AudioSystem* AudioSystem::Find(World& world) { return world.GetSystem<AudioSystem>(); }

void AudioSystem::AfterUpdate(World&) {
    // Goes before the pruning, so voices the backend ends here are forgotten by their sources in
    // the same frame.
    backend->Update();
    for (AudioSource* source : sources) source->Prune();
}

void AudioSystem::OnComponentLive(Component& component) {
    auto& source = static_cast<AudioSource&>(component);
    sources.push_back(&source);
    source.Attach(*this);
}

void AudioSystem::OnComponentNotLive(Component& component) {
    auto& source = static_cast<AudioSource&>(component);
    // Detaching still needs the backend to stop the source's voices.
    source.Detach();
    std::erase(sources, &source);
}

}  // namespace Engine
