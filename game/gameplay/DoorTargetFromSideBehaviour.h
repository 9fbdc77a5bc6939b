#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/gameplay/FadingObstacleBehaviour.h"

#include <vector>

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

// The double doors: each hit swings both doors to 90 degrees and opens the stop zone, or swings
// them back (the first to 0, the second to 180) and closes it.
class DoorTargetFromSideBehaviour : public FadingObstacleBehaviour {
public:
    void Action() override;
    // True closes the zone.
    void ActivationStopZone(bool value) override;

    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void ReflectBeforeFade(Engine::FieldVisitor& v) override;
    void ReflectAfterFade(Engine::FieldVisitor& v) override;
    void Awake() override;

private:
    Engine::Transform& Door(std::size_t index) const;

    Engine::Ref<Engine::SceneObject> stopZone;
    // The first two swing.
    std::vector<Engine::Ref<Engine::Transform>> doors;
    bool isOpen = false;
    Engine::Vector3 stopZoneInitPOsition;
};
