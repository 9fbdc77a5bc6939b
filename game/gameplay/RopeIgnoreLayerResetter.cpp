/*
 * Moves its object to the ignore-raycast layer once, when Start runs.
 */
#include "game/gameplay/RopeIgnoreLayerResetter.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"

void RopeIgnoreLayerResetter::Start() { GetSceneObject().SetLayer(Engine::ProjectSettings::IGNORE_RAYCAST_LAYER); }
