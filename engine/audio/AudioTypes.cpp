/*
 * Registers the audio source under its content name, along with Play and Stop as methods callable
 * by name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<Engine::AudioSource>("AudioSource");
    registry.RegisterMethod<&Engine::AudioSource::Play>("Play");
    registry.RegisterMethod<&Engine::AudioSource::Stop>("Stop");
}

}  // namespace Engine
