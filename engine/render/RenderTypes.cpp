#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraImpulseSignal.h"
#include "engine/render/CameraImpulseSource.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Engine::Camera>("Engine::Camera");
    registry.Register<Engine::CameraImpulseSignal>("Engine::CameraImpulseSignal");
    registry.Register<Engine::CameraImpulseSource>("Engine::CameraImpulseSource");
    registry.RegisterMethod<static_cast<void(Engine::CameraImpulseSource::*)()>(&Engine::CameraImpulseSource::GenerateImpulse)>("GenerateImpulse");
    registry.Register<Engine::CameraRig>("Engine::CameraRig");
    registry.Register<Engine::Light>("Engine::Light");
    registry.Register<Engine::Material>("Engine::Material");
    registry.Register<Engine::MeshRenderer>("Engine::MeshRenderer");
    registry.Register<Engine::ParticleSystem>("Engine::ParticleSystem");
    registry.RegisterMethod<&Engine::ParticleSystem::Play>("Play");
    registry.RegisterMethod<&Engine::ParticleSystem::Stop>("Stop");
    registry.Register<Engine::ParticleSystemRenderer>("Engine::ParticleSystemRenderer");
    registry.Register<Engine::Renderer>("Engine::Renderer");
    registry.Register<Engine::Sprite>("Engine::Sprite");
    registry.Register<Engine::SpriteRenderer>("Engine::SpriteRenderer");
    registry.Register<Engine::TrailRenderer>("Engine::TrailRenderer");
    registry.RegisterMethod<&Engine::TrailRenderer::Clear>("Clear");
}

}  // namespace Engine
