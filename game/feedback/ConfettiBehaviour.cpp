/*
 * Places a confetti copy when it is enabled, if asked to, and then watches its particle system
 * each frame until the copy can be given back to the pool.
 */
#include "game/feedback/ConfettiBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/CameraManager.h"

void ConfettiBehaviour::OnEnable() {
    if (!placeBeforeCamera) return;
    Engine::Ref<Engine::Camera> camera;
    if (const Engine::Ref<CameraManager> cameras = CameraManager::Instance(GetWorld())) camera = cameras->ActiveCamera;
    if (!camera) camera = GetWorld().FindObjectOfType<Engine::Camera>();
    if (!camera) return;
    const Engine::Transform& view = camera->GetTransform();
    // The offset turns with the camera: an unrotated camera at (0, 1, 0) with the default offset
    // puts the confetti at (0, 3, 10).
    GetTransform().SetPosition(view.Position() + view.Rotation() * cameraOffset);
}

void ConfettiBehaviour::Update() {
    const Engine::ParticleSystem* system = particle.TryGet();
    // The play count keeps a system that has not started yet from being taken for a finished one.
    // Without a system the copy goes back at once.
    if (!system || (system->PlayCount() > 0 && !system->IsPlaying()))
        Engine::ObjectPool::Install(GetWorld()).Despawn(GetSceneObject());
}

void ConfettiBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("particle", particle);
    visitor.Field("placeBeforeCamera", placeBeforeCamera);
    visitor.Field("cameraOffset", cameraOffset);
}

void ConfettiBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(particle, "particle");
}
