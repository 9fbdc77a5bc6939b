/*
 * Breaks a flask and opens the stop zone behind it. Awake records the zone's position, from which
 * ActivationStopZone computes each move. Action shatters the flask, releases the stones and opens
 * the zone; it keeps no open or closed state, so nothing here closes the zone again.
 */
#include "game/gameplay/FlaskWithStonesBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Require.h"
#include "game/gameplay/TargetButtonBehaviour.h"

using Varidezeroz::Core::Require;

void FlaskWithStonesBehaviour::Awake() {
    stopZoneInitPOsition = Require(stopZone, *this, "stopZone").GetTransform().Position();
    FindPlayer();
}

void FlaskWithStonesBehaviour::Action() {
    Shatter(Require(renderer, *this, "renderer"), parts, true, "parts");
    // The stones are held as kinematic bodies until now; clearing the flag hands them to the
    // physics simulation.
    for (const Engine::Ref<Engine::RigidBody>& stone : balls) Require(stone, *this, "balls").SetIsKinematic(false);
    // False opens: ActivationStopZone inverts it, so StopZonePosition receives true.
    ActivationStopZone(false);
}

void FlaskWithStonesBehaviour::ActivationStopZone(bool value) {
    Require(stopZone, *this, "stopZone").GetTransform().SetPosition(StopZonePosition(stopZoneInitPOsition, !value));
}

void FlaskWithStonesBehaviour::ReflectBeforeFade(Engine::FieldVisitor& v) {
    v.Field("renderer", renderer);
    v.Field("collider", collider);
    v.Field("stopZone", stopZone);
    v.Field("parts", parts);
    v.Field("balls", balls);
}

void FlaskWithStonesBehaviour::ReflectAfterFade(Engine::FieldVisitor& v) {
    v.Field("stopZoneInitPOsition", stopZoneInitPOsition);
}

void FlaskWithStonesBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    FadingObstacleBehaviour::CheckConfiguration(check);
    check.Require(renderer, "renderer");
    RequireZone(check, stopZone, "stopZone");
    // Shards and stones are checked entry by entry, since Action goes through both lists.
    check.RequireEach(parts, "parts");
    check.RequireEach(balls, "balls");
}
