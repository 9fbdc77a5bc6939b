#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComponentSingleton.h"
#include "game/ui/PopUpSpace.h"

#include <optional>
#include <vector>

class RewardEntityComponents;

// Reward bursts: a number of icons placed under the container scatter from a point, then fly to
// a target of the UI and are put away a little after they arrive. Each arriving icon adds
// scorePerReward to the score (0 adds nothing) and raises OnRewardArrived, so a panel can show
// the score counting up as the icons land; the best score takes in the whole burst as it starts.
// An icon that flies to defaultTargetRect punches its scale by arrivalPulse as it lands, so the
// counter swells as the coins pour in and settles on its own scale. Icons come from the world's
// object pool, which keeps rewardsPoolMaxSize of each template from the scene's start, so a
// burst that size allocates no icon.
class RewardMachine : public Varidezeroz::Core::ComponentSingleton<RewardMachine> {
public:
    // Raised as each icon arrives, after its score was added.
    Engine::BindableEvent<> OnRewardArrived;

    // Screen places the icons at spawnPoint as an anchored position under the container; World
    // takes it as a screen point in pixels. Without a destination they fly to the anchored
    // position of defaultTargetRect, read once for the whole burst.
    void ShowRewardBurst(PopUpSpace space, const RewardEntityComponents& entityTemplate, Engine::Vector2 spawnPoint,
                         int count, std::optional<Engine::Vector2> destinationPoint = std::nullopt);

    // Puts rewardsPoolMaxSize copies of the template away for the bursts to come.
    void Reserve(const RewardEntityComponents& entityTemplate) const;

    // Lands every icon still on its way at once (its score added, OnRewardArrived raised), so a
    // celebration cut short pays out what it showed.
    void LandAll();
    // The score the icons on their way will add when they land.
    int PendingScore() const;
    const Engine::Ref<Engine::RectTransform>& Container() const { return container; }
    const Engine::Ref<Engine::RectTransform>& DefaultTargetRect() const { return defaultTargetRect; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

private:
    struct Flight {
        Engine::Ref<RewardEntityComponents> Icon;
        bool ToDefaultTarget = false;
    };

    static void FlyToFinal(const Engine::Ref<RewardEntityComponents>& icon, Engine::Vector2 final);
    static void Arrive(const Engine::Ref<RewardEntityComponents>& icon);
    // Stops the icon's tweens and puts it back in the pool.
    static void PutAway(RewardEntityComponents& icon);
    // Returns whether the icon was on its way to the default target.
    bool Land(RewardEntityComponents& icon);
    void PulseTarget();
    // Where a screen point in pixels lies as an anchored position of a child of the container.
    Engine::Vector2 AnchoredPositionOf(Engine::Vector2 screenPoint, const Engine::RectTransform& icon) const;

    Engine::Ref<Engine::RectTransform> defaultTargetRect;
    Engine::Ref<Engine::RectTransform> container;
    int rewardsPoolMaxSize = 0;
    int scorePerReward = 0;
    // Added to the target's scale at the punch's height (0 leaves it alone).
    float arrivalPulse = 0.25f;
    float arrivalPulseSeconds = 0.2f;
    // Icons not yet landed; a destroyed one (its scene gone) drops out when it is looked at.
    std::vector<Flight> inFlight;
    Engine::Tween pulse;
    // The target's scale before its first pulse; every pulse ends on it.
    Engine::Vector3 targetScale{1, 1, 1};
};
