#include "engine/render/ParticleSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

ENGINE_REGISTER_TYPE(Engine::ParticleSystem);
ENGINE_REGISTER_METHOD(Engine::ParticleSystem, Play);
ENGINE_REGISTER_METHOD(Engine::ParticleSystem, Stop);

namespace Engine {

void ParticleSystem::Play() {
    playing = true;
    playTime = 0.0f;
    ++playCount;
}

void ParticleSystem::Stop() {
    playing = false;
    playTime = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing) return;
    playTime += GetWorld().Time().DeltaTime();
    if (!Looping && playTime >= Duration + StartLifetime) Stop();
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Looping", Looping);
    v.Field("PlayOnAwake", PlayOnAwake);
    v.Field("StartLifetime", StartLifetime);
    v.Field("StartColor", StartColor);
    v.Field("ColorOverLifetimeEnabled", ColorOverLifetimeEnabled);
    v.Field("ColorOverLifetime", ColorOverLifetime);
    v.Field("ColorBySpeedEnabled", ColorBySpeedEnabled);
    v.Field("ColorBySpeed", ColorBySpeed);
}

}  // namespace Engine
