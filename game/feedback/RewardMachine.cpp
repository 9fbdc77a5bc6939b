/*
 * Flies pooled reward icons from a spawn point out to random scatter points and on to a target,
 * adding score as each one lands. Control runs through tween completions: ShowRewardBurst starts
 * the scatter, FlyToFinal the flight, and Arrive calls Land. The inFlight list is the shared
 * state: an icon is on it from spawn to landing, and leaving it is what makes its score count
 * once. LandAll takes the same path at once, without waiting for the tweens.
 */
#include "game/feedback/RewardMachine.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Require.h"
#include "game/feedback/RewardEntityComponents.h"
#include "game/level/ScoreManager.h"

#include <algorithm>

using Varidezeroz::Core::Require;

namespace {

// The tween is registered on the rectangle itself, so PutAway's KillAll on that rectangle stops
// it. The setter works through a raw pointer to the same rectangle.
Engine::Tween TweenAnchoredPosition(Engine::RectTransform& rect, Engine::Vector2 end, float duration) {
    Engine::RectTransform* target = &rect;
    return Engine::TweenService::Of(rect.GetWorld())
        .To(
            rect, [target] { return target->AnchoredPosition(); },
            [target](Engine::Vector2 value) { target->SetAnchoredPosition(value); }, end, duration);
}

}  // namespace

void RewardMachine::ShowRewardBurst(PopUpSpace space, const RewardEntityComponents& entityTemplate,
                                    Engine::Vector2 spawnPoint, int count,
                                    std::optional<Engine::Vector2> destinationPoint) {
    if (count <= 0) return;
    Engine::World& world = GetWorld();
    Engine::RectTransform& parent = Require(container, *this, "container");
    // Resolved once per burst, so all its icons share one end point even if the default target
    // moves later. The default target is required only when no destination is given.
    const Engine::Vector2 final = destinationPoint
                                      ? *destinationPoint
                                      : Require(defaultTargetRect, *this, "defaultTargetRect").AnchoredPosition();
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(world);
    const Engine::Transform& under = parent.GetTransform();
    for (int i = 0; i < count; ++i) {
        const Engine::Ref<Engine::SceneObject> copy =
            pool.Spawn(entityTemplate.GetSceneObject(), under.Position(), under.Rotation(), &parent.GetTransform());
        const Engine::Ref<RewardEntityComponents> icon = copy->GetComponent<RewardEntityComponents>();
        // Listed before any tween starts, because Land ignores an icon it cannot find here. The
        // flag records whether this landing should pulse the default target.
        inFlight.push_back({icon, !destinationPoint});
        Engine::RectTransform& rect = Require(icon->RectTransform(), *icon, "_rectTransform");
        const RewardEntitySettings& settings = Require(icon->Settings(), *icon, "_settings");
        // A world-space burst arrives as a screen point and is converted for this icon's
        // rectangle; a screen-space one is already an anchored position.
        rect.SetAnchoredPosition(space == PopUpSpace::Screen ? spawnPoint : AnchoredPositionOf(spawnPoint, rect));
        const Engine::Vector2 direction = world.Random().InsideUnitCircle();
        const float reach = settings.BurstRadiusMultiplier.GetRandom(world.Random());
        // From (100, 50), a direction of (0.5, 0) and a reach of 80 give a scatter point of (140,
        // 50).
        const Engine::Vector2 scatter = rect.AnchoredPosition() + direction * reach;
        const float scatterTime = settings.TimeToScatterPoint.GetRandom(world.Random());
        TweenAnchoredPosition(rect, scatter, scatterTime)
            .OnComplete([icon = Engine::Ref<RewardEntityComponents>(icon), final] { FlyToFinal(icon, final); });
    }
    // The icons are the player's from now on: the best score is kept at once, not when they land.
    if (scorePerReward != 0) {
        // PendingScore covers this burst and icons still flying from earlier ones. With a score of
        // 100 and ten icons worth 5 each, the best score is set to 150; each landing then moves 5
        // from pending to score, leaving the sum unchanged.
        if (const Engine::Ref<ScoreManager> score = ScoreManager::Instance(GetWorld()))
            score->SetBestScore(score->Score() + PendingScore());
    }
}

// The icon may have been removed during the scatter, hence the test. The flight time is drawn only
// now, separately for each icon, so icons of one burst can arrive at different moments.
void RewardMachine::FlyToFinal(const Engine::Ref<RewardEntityComponents>& icon, Engine::Vector2 final) {
    if (!icon) return;
    Engine::RectTransform& rect = *icon->RectTransform();
    const float flightTime = icon->Settings()->TimeToFinalPoint.GetRandom(icon->GetWorld().Random());
    TweenAnchoredPosition(rect, final, flightTime).OnComplete([icon = Engine::Ref<RewardEntityComponents>(icon)] {
        Arrive(icon);
    });
}

// The machine is looked up again on arrival instead of being captured at launch, so an icon that
// outlasts it finds none and does nothing.
void RewardMachine::Arrive(const Engine::Ref<RewardEntityComponents>& icon) {
    if (!icon) return;
    const Engine::Ref<RewardMachine> machine = Instance(icon->GetWorld());
    if (machine && machine->Land(*icon)) machine->PulseTarget();
}

// Takes the icon off the list, schedules its removal, adds its score and raises OnRewardArrived.
// Returns true only for an icon that was bound for the default target, which Arrive uses to decide
// on the pulse.
bool RewardMachine::Land(RewardEntityComponents& icon) {
    const auto found = std::find_if(inFlight.begin(), inFlight.end(),
                                    [&icon](const Flight& each) { return each.Icon.TryGet() == &icon; });
    if (found == inFlight.end()) return false;  // landed already
    // Copied out first, since erasing invalidates the iterator.
    const bool toDefaultTarget = found->ToDefaultTarget;
    inFlight.erase(found);
    Engine::TweenService::Of(GetWorld())
        .DelayedCall(icon, icon.Settings()->DisableAfterSeconds, Engine::TweenClock::Game,
                     [landed = Engine::Ref<RewardEntityComponents>(&icon)] {
                         if (landed) PutAway(*landed);
                     });
    if (scorePerReward != 0) {
        if (const Engine::Ref<ScoreManager> score = ScoreManager::Instance(GetWorld()))
            score->SetScore(score->Score() + scorePerReward);
    }
    OnRewardArrived.Raise();
    return toDefaultTarget;
}

// Stops the tweens held by the rectangle and the delayed removal held by the icon before the copy
// returns to the pool. A removal left running could despawn the same object after the pool has
// handed it out again.
void RewardMachine::PutAway(RewardEntityComponents& icon) {
    Engine::TweenService& tweens = Engine::TweenService::Of(icon.GetWorld());
    if (Engine::RectTransform* rect = icon.RectTransform().TryGet()) tweens.KillAll(*rect);
    tweens.KillAll(icon);
    Engine::ObjectPool::Install(icon.GetWorld()).Despawn(icon.GetSceneObject());
}

void RewardMachine::Reserve(const RewardEntityComponents& entityTemplate) const {
    // Also keeps a negative size from becoming a huge unsigned number in the cast below.
    if (rewardsPoolMaxSize <= 0) return;
    Engine::ObjectPool::Install(GetWorld())
        .Reserve(entityTemplate.GetSceneObject(), static_cast<std::size_t>(rewardsPoolMaxSize));
}

void RewardMachine::PulseTarget() {
    Engine::RectTransform* target = defaultTargetRect.TryGet();
    if (!target || arrivalPulse == 0.0f) return;
    // A landing mid-pulse starts the next pulse from where this one is; the scale recorded
    // before the first is the one every pulse ends on.
    if (!pulse.IsActive()) targetScale = target->GetTransform().LocalScale();
    pulse.Kill();
    pulse = Engine::TweenService::Of(GetWorld())
                .PunchScale(target->GetTransform(), {arrivalPulse, arrivalPulse, arrivalPulse}, arrivalPulseSeconds, 0,
                            0.5f)
                .OnComplete([machine = Engine::Ref<RewardMachine>(this)] {
                    // The machine or its target may be gone by the time the pulse ends, so both
                    // are tested before the scale is restored.
                    RewardMachine* alive = machine.TryGet();
                    Engine::RectTransform* rect = alive ? alive->defaultTargetRect.TryGet() : nullptr;
                    if (rect) rect->GetTransform().SetLocalScale(alive->targetScale);
                });
}

void RewardMachine::LandAll() {
    // Landing takes an icon off the list: land from the back so nothing is visited twice.
    while (!inFlight.empty()) {
        // A copy of the reference, because Land erases the list entry it came from.
        const Engine::Ref<RewardEntityComponents> icon = inFlight.back().Icon;
        // An icon destroyed in flight is dropped without score or event.
        if (!icon) {
            inFlight.pop_back();
            continue;
        }
        // The result is ignored, so landing everything at once adds score and raises events but
        // does not pulse the target.
        Land(*icon);
        // Its tweens stop with it, so nothing flies on after it landed.
        PutAway(*icon);
    }
}

// Entries whose icon no longer exists are left out: three entries with one gone, at 5 each, give
// 10.
int RewardMachine::PendingScore() const {
    const auto flying = std::count_if(inFlight.begin(), inFlight.end(),
                                      [](const Flight& flight) { return static_cast<bool>(flight.Icon); });
    return static_cast<int>(flying) * scorePerReward;
}

Engine::Vector2 RewardMachine::AnchoredPositionOf(Engine::Vector2 screenPoint,
                                                  const Engine::RectTransform& icon) const {
    // Without a UI space for the container, the screen point is used unchanged as the anchored
    // position.
    const std::optional<Engine::UiSpace> space = Engine::UiSystem::Of(GetWorld()).SpaceOf(container->GetSceneObject());
    return space ? space->AnchoredPositionAt(screenPoint, icon) : screenPoint;
}

// Only the configured values are visited; the flight list, the running pulse and the recorded
// scale belong to the current run.
void RewardMachine::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("defaultTargetRect", defaultTargetRect);
    visitor.Field("container", container);
    visitor.Field("rewardsPoolMaxSize", rewardsPoolMaxSize);
    visitor.Field("scorePerReward", scorePerReward);
    visitor.Field("arrivalPulse", arrivalPulse);
    visitor.Field("arrivalPulseSeconds", arrivalPulseSeconds);
    visitor.Field("OnRewardArrived", OnRewardArrived);
}

void RewardMachine::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(defaultTargetRect, "defaultTargetRect");
    check.Require(container, "container");
}
