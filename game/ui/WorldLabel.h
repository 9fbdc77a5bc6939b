#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace Engine

// Keeps a UI element over a point of the world (an object's position plus an offset) as the
// first camera of the world sees it, and hides it while that point is behind the camera.
class WorldLabel : public Engine::Behaviour {
public:
    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 worldOffset{0.0f, 1.0f, 0.0f};
    Engine::Ref<Engine::Camera> camera;
};
