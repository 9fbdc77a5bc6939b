/*
 * Fills the given TypeRegistry with render types, pairing each C++ type with a string, and adds
 * the few methods that are registered by name too. It keeps no state: everything goes into the
 * registry passed in. A method's entry follows directly after the entry of its class, and a new
 * type or method needs its own line here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraImpulseSignal.h"
#include "engine/render/CameraImpulseSource.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelMeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

// The strings are literals, separate from the C++ identifiers, so renaming a class leaves its
// registered name as it was.
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Engine::Camera>("Camera");
    registry.Register<Engine::CameraImpulseSignal>("CameraImpulseSignal");
    registry.Register<Engine::CameraImpulseSource>("CameraImpulseSource");
    // The cast picks the overload that takes no arguments; the bare address of an overloaded
    // method would be ambiguous.
    registry.RegisterMethod<static_cast<void (Engine::CameraImpulseSource::*)()>(
        &Engine::CameraImpulseSource::GenerateImpulse)>("GenerateImpulse");
    registry.Register<Engine::CameraRig>("CameraRig");
    registry.Register<Engine::Light>("Light");
    registry.Register<Engine::Material>("Material");
    registry.Register<Engine::MeshRenderer>("MeshRenderer");
    registry.Register<Engine::ModelInstance>("ModelInstance");
    registry.Register<Engine::ModelMeshRenderer>("ModelMeshRenderer");
    registry.Register<Engine::ParticleSystem>("ParticleSystem");
    registry.RegisterMethod<&Engine::ParticleSystem::Play>("Play");
    registry.RegisterMethod<&Engine::ParticleSystem::Stop>("Stop");
    registry.Register<Engine::ParticleSystemRenderer>("ParticleSystemRenderer");
    // The base class has a protected constructor, so outside code can construct only the renderers
    // derived from it.
    registry.Register<Engine::Renderer>("Renderer");
    registry.Register<Engine::Sprite>("Sprite");
    registry.Register<Engine::SpriteRenderer>("SpriteRenderer");
    registry.Register<Engine::TrailRenderer>("TrailRenderer");
    registry.RegisterMethod<&Engine::TrailRenderer::Clear>("Clear");
}

}  // namespace Engine
