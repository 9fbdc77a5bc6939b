/*
 * Sets the layer once, when the component starts; a layer set on the object afterwards stays.
 */
#include "game/gameplay/RopeIgnoreLayerResetter.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RopeIgnoreLayerResetter);

void RopeIgnoreLayerResetter::Start() { GetSceneObject().SetLayer(Engine::ProjectSettings::IGNORE_RAYCAST_LAYER); }
