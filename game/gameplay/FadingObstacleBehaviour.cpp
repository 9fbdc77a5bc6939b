/*
 * Fades an obstacle once the player has passed it. A derived class calls FindPlayer from its Awake
 * to set the transform that Update compares against, and supplies the fields reflected before and
 * after the shared ones.
 */
#include "game/gameplay/FadingObstacleBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Require.h"
#include "game/gameplay/PlayerBehaviour.h"

void FadingObstacleBehaviour::ReflectObstacle(Engine::FieldVisitor& v) {
    ReflectBeforeFade(v);
    v.Field("transperent", transperent);
    v.Field("renderers", renderers);
    v.Field("player", player);
    v.Field("isTransparent", isTransparent);
    ReflectAfterFade(v);
}

void FadingObstacleBehaviour::FindPlayer() {
    const Engine::Ref<PlayerBehaviour> found = GetWorld().FindObjectOfType<PlayerBehaviour>();
    player = found ? Engine::Ref<Engine::Transform>(found->GetTransform()) : Engine::Ref<Engine::Transform>();
}

// Without a player in the scene there is nobody to get out of the way of.
void FadingObstacleBehaviour::Update() {
    const Engine::Transform* runner = player.TryGet();
    // Only z counts, and the limit itself does not fade: for an obstacle at z 10 a player at 13
    // changes nothing, one at 13.1 does.
    if (runner && runner->Position().z - GetTransform().Position().z > FADE_DISTANCE) SetTransparent();
}

void FadingObstacleBehaviour::SetTransparent() {
    // Update keeps calling once the player is past, so this guard limits the material switch to
    // one pass.
    if (isTransparent) return;
    for (const Engine::Ref<Engine::Renderer>& renderer : renderers)
        Varidezeroz::Core::Require(renderer, *this, "renderers").SetSharedMaterial(transperent);
    isTransparent = true;
}

void FadingObstacleBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    ObstacleBehaviour::CheckConfiguration(check);
    check.RequireEach(renderers, "renderers");
    // An obstacle without renderers has nothing to switch, so it may leave the material unset.
    if (!renderers.empty()) check.Require(transperent, "transperent");
}
