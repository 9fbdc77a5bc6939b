#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

// The lane door: a door that swings between two lanes, blocking one at a time. Each hit swings it
// to the other side and swaps the lanes' stop zones, which glide into place.
class ObstaclesDoor180Behaviour : public FadingObstacleBehaviour {
public:
    void Action() override;
    // True closes the right zone and opens the left one; false the other way round.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    void Awake() override;
    // Swings the door to its starting side.
    void Start() override;

private:
    void Glide(const Engine::Ref<Engine::SceneObject>& zone, const char* field, const Engine::Vector3& recorded,
               bool open);

    Engine::Ref<Engine::SceneObject> stopZoneLeft;
    Engine::Ref<Engine::SceneObject> stopZoneRight;
    Engine::Ref<Engine::Transform> door;
    // Whether the next swing goes to the right-hand side.
    bool isRight = true;
    Engine::Vector3 stopZoneInitPOsitionLeft;
    Engine::Vector3 stopZoneInitPOsitionRight;
};
