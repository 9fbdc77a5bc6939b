/*
 * Keeps one mark per runner, with the runner's index as the position in indicators. Initialize
 * gathers the marks, hides and resets them; RegisterIndicator then shows an existing mark or
 * clones the template, and UpdateIndicatorProgress moves it along the track. Start and OnDestroy
 * tie Initialize to the level manager's set-up event.
 */
#include "game/ui/RaceProgressSlider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/ui/RaceIndicatorBehaviour.h"

#include <cstddef>
#include <stdexcept>
#include <string>

using Varidezeroz::Core::Require;

void RaceProgressSlider::RegisterIndicator(int playerIndex, Engine::Color playerColor, float progress) {
    // Tested before the cast below, where -1 would turn into a huge unsigned number and pass for a
    // new runner.
    if (playerIndex < 0)
        throw std::invalid_argument("'" + Describe() + "': runner index " + std::to_string(playerIndex) +
                                    " is negative");
    const Engine::Vector2 position = GetPositionFromProgress(progress);
    // A mark left from an earlier level is recoloured, moved and shown again instead of cloning
    // another.
    if (static_cast<std::size_t>(playerIndex) < indicators.size()) {
        RaceIndicatorBehaviour& mark = Require(indicators[static_cast<std::size_t>(playerIndex)], *this, "indicators");
        mark.SetColorAndPosition(playerColor, position);
        mark.GetSceneObject().SetActive(true);
        return;
    }
    const RaceIndicatorBehaviour& original = Require(indicatorTemplate, *this, "indicatorTemplate");
    Engine::Transform& parent = Require(indicatorsParent, *this, "indicatorsParent").GetTransform();
    const Engine::Ref<RaceIndicatorBehaviour> mark = GetWorld().Instantiate(original, &parent);
    mark->SetColorAndPosition(playerColor, position);
    // A template kept hidden would give a runner a mark nobody sees.
    mark->GetSceneObject().SetActive(true);
    // The mark goes to the end of the list, so index and slot agree when runners register in
    // order: with two marks present, runner 2 takes slot 2.
    indicators.push_back(mark);
}

void RaceProgressSlider::UpdateIndicatorProgress(int playerIndex, float progress) {
    // Unlike registration, a bad index is ignored here, even a negative one.
    if (playerIndex < 0 || static_cast<std::size_t>(playerIndex) >= indicators.size()) return;
    Require(indicators[static_cast<std::size_t>(playerIndex)], *this, "indicators")
        .SetPosition(GetPositionFromProgress(progress));
}

// Scales the track's width by the progress: at width 400, 0.25 gives x = 100. There is no clamp,
// so 1.5 gives 600, past the end.
Engine::Vector2 RaceProgressSlider::GetPositionFromProgress(float progress) const {
    return {Require(indicatorsParent, *this, "indicatorsParent").SizeDelta().x * progress, 0.0f};
}

void RaceProgressSlider::Initialize() {
    // The finish line has to be set even when it is switched off, since it is reached in both
    // cases.
    Require(finishLine, *this, "finishLine").SetActive(finishLineEnabled);
    GetSceneObject().GetComponentsInChildren(indicators, true);
    for (std::size_t i = indicators.size(); i-- > 0;) {
        RaceIndicatorBehaviour& mark = *indicators[i].Get();
        // Hidden, not destroyed, so that the next registrations can reuse the marks. A runner that
        // does not register again stays out of sight.
        mark.GetSceneObject().SetActive(false);
        mark.SetColorAndPosition(defaultColor, Engine::Vector2::Zero());
    }
}

void RaceProgressSlider::Start() {
    // Names the base class's method, but the call is virtual and lands in the Initialize above.
    // OnDestroy must name the same method to remove it.
    LevelManager::Instance(GetWorld())->OnLevelInit.Subscribe<&ProgressSliderBase::Initialize>(this);
    followsLevelsSinceStart = true;
}

void RaceProgressSlider::OnDestroy() {
    // A slider destroyed before its Start never subscribed here, so there is nothing to take back.
    if (!followsLevelsSinceStart) return;
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelInit.Unsubscribe<&ProgressSliderBase::Initialize>(this);
}

// The flag followsLevelsSinceStart is left out, as it describes the running object and not its
// set-up.
void RaceProgressSlider::Reflect(Engine::FieldVisitor& v) {
    v.Field("indicatorTemplate", indicatorTemplate);
    v.Field("indicatorsParent", indicatorsParent);
    v.Field("defaultColor", defaultColor);
    v.Field("finishLineEnabled", finishLineEnabled);
    v.Field("finishLine", finishLine);
    v.Field("onFilled", onFilled);
    v.Field("fill", fill);
    v.Field("indicators", indicators);
}
