/*
 * Breaks a pane on a button hit: the shared shatter step hides the whole and shrinks the shards,
 * then the stop zone drops. Awake records the zone's place and ActivationStopZone works from that
 * record, so Awake has to run before the first hit.
 */
#include "game/gameplay/GlassBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void GlassBehaviour::Awake() { stopZoneInitPOsition = Require(stopZone, *this, "stopZone").GetTransform().Position(); }

void GlassBehaviour::Action() {
    Shatter(Require(renderer, *this, "renderer"), parts, false, "parts");
    // False reaches StopZonePosition as open = true, so a zone recorded at y = 0 goes to y = -10.
    ActivationStopZone(false);
}

void GlassBehaviour::ActivationStopZone(bool value) {
    Require(stopZone, *this, "stopZone").GetTransform().SetPosition(StopZonePosition(stopZoneInitPOsition, !value));
}

void GlassBehaviour::ReflectObstacle(Engine::FieldVisitor& v) {
    v.Field("renderer", renderer);
    v.Field("stopZone", stopZone);
    v.Field("parts", parts);
    v.Field("stopZoneInitPOsition", stopZoneInitPOsition);
}

void GlassBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    ObstacleBehaviour::CheckConfiguration(check);
    check.Require(renderer, "renderer");
    RequireZone(check, stopZone, "stopZone");
    check.RequireEach(parts, "parts");
}
