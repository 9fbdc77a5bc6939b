#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/planning/GoapPlan.h"

#include <cstddef>
#include <optional>

namespace Varidezeroz::Experimental {

class GoapAgentBehaviour;

// Carries an agent's plans out: for each action in turn it walks the agent's object to the
// action's target at `speed` (along the ground: the height stays), runs the action there for
// its duration in game seconds and hands its effects to the agent. It plans on its first frame
// and plans again when an action's preconditions no longer hold as the action begins. Logs each
// action as it starts and ends, and the goal once reached.
class GoapNavigatorBehaviour : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_SPEED = 3;
    static constexpr float DEFAULT_REACH_DISTANCE = 0.05f;

    // The plan being carried out, if any.
    const std::optional<GoapPlan>& CurrentPlan() const { return plan; }
    // No plan runs any more: the goal was reached or none reaches it.
    bool Finished() const { return finished; }

    void Update() override;
    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

private:
    // Walks toward the current action's target; true once there.
    bool Walk(float deltaTime);
    void Begin();
    void End();

    Engine::Ref<GoapAgentBehaviour> agent;
    float speed = DEFAULT_SPEED;
    float reachDistance = DEFAULT_REACH_DISTANCE;

    std::optional<GoapPlan> plan;
    std::size_t step = 0;
    bool running = false;  // the current action has begun
    float elapsed = 0;     // game seconds since it arrived at its target
    bool arrived = false;
    bool finished = false;
};

}  // namespace Varidezeroz::Experimental
