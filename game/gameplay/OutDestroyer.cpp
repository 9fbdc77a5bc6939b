/*
 * Destroys its object once its world height falls below the limit.
 */
#include "game/gameplay/OutDestroyer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void OutDestroyer::Update() {
    if (GetTransform().Position().y < MIN_Y) GetWorld().Destroy(GetSceneObject());
}
