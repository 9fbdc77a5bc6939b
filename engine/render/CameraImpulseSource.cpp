/*
 * Turns a request for a shake into an entry in the world's CameraImpulseSystem: the signal gives
 * the shape, the velocity's length the strength, and the world's game time the start.
 */
#include "engine/render/CameraImpulseSource.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CameraImpulseSystem.h"

namespace Engine {

void CameraImpulseSource::Definition::Reflect(FieldVisitor& v) { v.Field("RawSignal", RawSignal); }

void CameraImpulseSource::GenerateImpulse() { GenerateImpulse(DefaultVelocity); }

void CameraImpulseSource::GenerateImpulse(Vector3 velocity) {
    World& world = GetWorld();
    const CameraImpulseSignal* signal = ImpulseDefinition.RawSignal.TryGet();
    if (!signal) {
        world.Log().Error("CameraImpulseSource has no raw signal in its impulse definition; no shake", this,
                          GetSceneObject().GetName());
        return;
    }
    CameraImpulseSystem* impulses = CameraImpulseSystem::Find(world);
    if (!impulses) {
        world.Log().Error("CameraImpulseSource: this world has no camera impulse system; no shake", this,
                          GetSceneObject().GetName());
        return;
    }
    // The direction of the velocity is dropped: (0, -1, 0) and (1, 0, 0) both give strength 1, and
    // a zero velocity gives 0, for which Add does nothing.
    impulses->Add(*signal, velocity.Magnitude(), world.Time().GameTime());
}

void CameraImpulseSource::Reflect(FieldVisitor& v) {
    v.Field("ImpulseDefinition", ImpulseDefinition);
    v.Field("DefaultVelocity", DefaultVelocity);
}

}  // namespace Engine
