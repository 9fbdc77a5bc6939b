#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/ComponentSingleton.h"

// Names the camera in use; effects and pop-ups project world points through it.
class CameraManager : public Varidezeroz::Core::ComponentSingleton<CameraManager> {
public:
    Engine::Ref<Engine::Camera> ActiveCamera;

    void Reflect(Engine::FieldVisitor& visitor) override;
};
