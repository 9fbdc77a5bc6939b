/*
 * Carries out an agent's plan across frames. Update fetches a plan, and for each step Begin checks
 * the preconditions, Walk brings the agent to the target, the duration runs and End applies the
 * effects. The plan, step index, running and arrived flags and elapsed time hold the progress
 * between frames. A step that can no longer run discards the plan, so the next Update asks for a
 * new one; having no plan to follow or no steps left sets finished, after which Update returns at
 * once.
 */
#include "game/planning/GoapNavigatorBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "game/planning/GoapAgentBehaviour.h"

#include <cmath>
#include <string>

namespace Varidezeroz::Experimental {

void GoapNavigatorBehaviour::Update() {
    if (finished) return;
    GoapAgentBehaviour& planner = *agent.Get();
    if (!plan) {
        plan = planner.MakePlan();
        step = 0;
        if (!plan) {
            finished = true;
            return;
        }
    }
    // Also true at once for a plan without steps. After the last step's End, this is reached on
    // the following update.
    if (step >= plan->Steps.size()) {
        GetWorld().Log().Info(planner.GetName() + ": goal reached: " + planner.State().Text());
        finished = true;
        return;
    }
    if (!running) Begin();
    // Begin may have discarded the plan, leaving running false. That must be tested before Walk,
    // which reads the plan.
    if (!running || !Walk(GetWorld().Time().DeltaTime())) return;
    elapsed += GetWorld().Time().DeltaTime();
    // With a duration of 0.5 and frames of 0.2 seconds, elapsed goes 0.2, 0.4, 0.6, so the action
    // ends on the third frame after arrival.
    if (elapsed >= planner.Action(plan->Steps[step]).Duration) End();
}

void GoapNavigatorBehaviour::Begin() {
    GoapAgentBehaviour& planner = *agent.Get();
    const GoapActionDefinition& action = planner.Action(plan->Steps[step]);
    // Tested against the current beliefs, since SetBelief may have changed them after the plan was
    // made.
    if (!planner.State().Satisfies(WorldStateEntry::ToState(action.Preconditions))) {
        GetWorld().Log().Info(planner.GetName() + ": " + action.Name + " cannot run from " + planner.State().Text() +
                              "; planning again");
        // Running is still false here, and Update resets the step index when it fetches the next
        // plan.
        plan.reset();
        return;
    }
    GetWorld().Log().Info(planner.GetName() + ": start: " + action.Name);
    running = true;
    arrived = false;
    elapsed = 0;
}

// Returns true only from the frame after arrival. An action without a target arrives on its first
// frame.
bool GoapNavigatorBehaviour::Walk(float deltaTime) {
    if (arrived) return true;
    const GoapActionDefinition& action = agent->Action(plan->Steps[step]);
    Engine::Transform& self = agent->GetTransform();
    if (action.Target) {
        const Engine::Vector3 here = self.Position();
        Engine::Vector3 there = action.Target->Position();
        // Takes the agent's own height, so it moves horizontally and a target above or below it
        // can still be reached.
        there.y = here.y;
        // Speed times frame time caps the move: at speed 2, a frame of 0.5 seconds covers at most
        // 1 unit.
        self.SetPosition(Engine::Vector3::MoveTowards(here, there, speed * deltaTime));
        if (Engine::Vector3::Distance(self.Position(), there) > reachDistance) return false;
    }
    arrived = true;
    // The frame it arrives counts no running time yet.
    return false;
}

void GoapNavigatorBehaviour::End() {
    GoapAgentBehaviour& planner = *agent.Get();
    const std::size_t index = plan->Steps[step];
    planner.Complete(index);
    GetWorld().Log().Info(planner.GetName() + ": end: " + planner.Action(index).Name);
    // Makes the next Update call Begin for the following step, which resets the arrival flag and
    // elapsed time.
    running = false;
    ++step;
}

void GoapNavigatorBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("agent", agent);
    visitor.Field("speed", speed);
    visitor.Field("reachDistance", reachDistance);
}

void GoapNavigatorBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(agent, "agent");
    // NaN fails no comparison with 0, so the finite test is what catches it.
    if (!std::isfinite(speed) || speed <= 0)
        check.Fail("speed", "the agent walks at a speed above 0, got " + std::to_string(speed));
    if (!std::isfinite(reachDistance) || reachDistance < 0)
        check.Fail("reachDistance", "a distance is a finite number of 0 or more, got " + std::to_string(reachDistance));
}

}  // namespace Varidezeroz::Experimental
