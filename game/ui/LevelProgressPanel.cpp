/*
 * Keeps one of three progress sliders and two level-number texts in step with the level manager.
 * Awake puts the panel in the world's slot and shows the slider that progressSliderType picks.
 * OnEnable draws the current state once and then subscribes, so later changes arrive as events,
 * and OnDisable takes the same subscriptions back. Fill and SetFill choose the slider again at
 * each call, so the style field is the one state that decides where a value goes. Race marks and
 * the two debug buttons are served apart from that flow.
 */
#include "game/ui/LevelProgressPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/ui/DevelopmentBuild.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/StageProgressSlider.h"

#include <string>

using Varidezeroz::Core::Require;

namespace {

// The world's slot for the panel created last.
const char INSTANCE_KEY = 0;

}  // namespace

Engine::Ref<LevelProgressPanel> LevelProgressPanel::Instance() { return Instance(Engine::World::Current()); }

// The slot is found by the address of INSTANCE_KEY, not by a name. That constant is local to this
// source file, so other code cannot reach the slot through it.
Engine::Ref<LevelProgressPanel> LevelProgressPanel::Instance(Engine::World& world) {
    const Engine::Ref<Engine::Component>& last = world.Singleton(&INSTANCE_KEY).Instance;
    // Before the first Awake the slot is unset; the caller then gets an absent reference that
    // carries this reason, not an exception from here.
    if (!last.IsSet()) return Engine::Ref<LevelProgressPanel>::Missing("no level progress panel was created yet");
    // The downcast holds because Awake is the one place that writes under this key, and it stores
    // a LevelProgressPanel. Storing another component type there would break it.
    return last.StaticAs<LevelProgressPanel>();
}

void LevelProgressPanel::Awake() {
    // Written without looking at what the slot holds, so a second panel in the same world replaces
    // the first.
    GetWorld().Singleton(&INSTANCE_KEY).Instance = Engine::Ref<Engine::Component>(this);
    // Only the chosen style's slider is asked for through Require; the scene may leave the other
    // two out. A value outside the three styles leaves the sliders' visibility as it was.
    switch (progressSliderType) {
        case ProgressSliderType::Stage: ShowOnly(Stage()); break;
        case ProgressSliderType::Fill: ShowOnly(FillSlider()); break;
        case ProgressSliderType::Race: ShowOnly(Race()); break;
    }
}

void LevelProgressPanel::ShowOnly(Engine::Behaviour& chosen) const {
    // Absent sliders come back as null and are skipped below. In the race style with no fill
    // slider, the stage slider is hidden, the null is passed over and the race slider is shown.
    const Engine::Behaviour* sliders[] = {stageProgressSlider.TryGet(), fillProgressSlider.TryGet(),
                                          raceProgressSlider.TryGet()};
    // The chosen slider is told apart by address and left alone here, so it is not switched off
    // just to be switched on again.
    for (const Engine::Behaviour* slider : sliders)
        if (slider && slider != &chosen) slider->GetSceneObject().SetActive(false);
    chosen.GetSceneObject().SetActive(true);
}

// Draws first because the events only tell of later changes; without these two calls the strip
// would show stale numbers until the next event. The level manager has to exist by now, unlike in
// OnDisable.
void LevelProgressPanel::OnEnable() {
    ResetIndicators();
    FillFromLevelManager();
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.OnProgressChange.Subscribe<&LevelProgressPanel::FillFromLevelManager>(this);
    // A level change alters both the number and the progress, hence two handlers on the one event.
    levelManager.OnLevelChange.Subscribe<&LevelProgressPanel::FillFromLevelManager>(this);
    levelManager.OnLevelChange.Subscribe<&LevelProgressPanel::ResetIndicators>(this);
    levelManager.OnLevelInit.Subscribe<&LevelProgressPanel::ResetIndicators>(this);
    // The debug buttons are optional: a scene without them simply has no stepping.
    if (Engine::Button* previous = previousLevelButtonDEBUG.TryGet())
        previous->OnClick.Subscribe<&LevelProgressPanel::OnPreviousLevelClick>(this);
    if (Engine::Button* next = nextLevelButtonDEBUG.TryGet())
        next->OnClick.Subscribe<&LevelProgressPanel::OnNextLevelClick>(this);
}

// At teardown the level manager and the buttons may be gone already.
void LevelProgressPanel::OnDisable() {
    // These lines mirror OnEnable one for one. A subscription added there needs its partner here,
    // or the manager would go on calling a disabled panel.
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld())) {
        levelManager->OnProgressChange.Unsubscribe<&LevelProgressPanel::FillFromLevelManager>(this);
        levelManager->OnLevelChange.Unsubscribe<&LevelProgressPanel::FillFromLevelManager>(this);
        levelManager->OnLevelChange.Unsubscribe<&LevelProgressPanel::ResetIndicators>(this);
        levelManager->OnLevelInit.Unsubscribe<&LevelProgressPanel::ResetIndicators>(this);
    }
    if (Engine::Button* previous = previousLevelButtonDEBUG.TryGet())
        previous->OnClick.Unsubscribe<&LevelProgressPanel::OnPreviousLevelClick>(this);
    if (Engine::Button* next = nextLevelButtonDEBUG.TryGet())
        next->OnClick.Unsubscribe<&LevelProgressPanel::OnNextLevelClick>(this);
}

// The unit depends on the style, so a caller that compares or stores the result has to look at
// _ProgressSliderType() too.
float LevelProgressPanel::Fill() const {
    switch (progressSliderType) {
        case ProgressSliderType::Stage: return Stage().Fill();
        case ProgressSliderType::Fill: return FillSlider().Fill();
        case ProgressSliderType::Race: return Race().Fill();
    }
    return 0.0f;  // a value outside the styles shows no fill
}

// A value outside the styles is dropped without a sound, matching the zero that Fill gives for it.
void LevelProgressPanel::SetFill(float value) {
    switch (progressSliderType) {
        case ProgressSliderType::Stage: Stage().SetFill(value); break;
        case ProgressSliderType::Fill: FillSlider().SetFill(value); break;
        case ProgressSliderType::Race: Race().SetFill(value); break;
    }
}

// Takes no argument and reads the progress afresh, so it can serve both the progress and the level
// event. In the race style the value goes to the slider's own fill; the runners' marks move
// through UpdateRaceIndicatorProgress.
void LevelProgressPanel::FillFromLevelManager() { SetFill(LevelManager::Instance(GetWorld())->Progress()); }

// A hand-edited store may hold the largest level; the next one is still written out.
void LevelProgressPanel::ResetIndicators() {
    const int level = LevelManager::Instance(GetWorld())->Level();
    Require(currentLevelIndicator, *this, "currentLevelIndicator").SetText(std::to_string(level));
    // Widened before the addition, since adding 1 to the largest int is undefined. With a 32-bit
    // int, level 2147483647 gives 2147483648 here.
    Require(nextLevelIndicator, *this, "nextLevelIndicator").SetText(std::to_string(static_cast<long long>(level) + 1));
}

// The style is tested before Race() is called, so a scene without a race slider can take this call
// in the other styles.
void LevelProgressPanel::RegisterRaceIndicator(int playerIndex, Engine::Color playerColor, float progress) {
    if (progressSliderType == ProgressSliderType::Race) Race().RegisterIndicator(playerIndex, playerColor, progress);
}

// Tests for the slider and not for the style, so it needs no Require. An index beyond the slider's
// list is dropped by the slider itself.
void LevelProgressPanel::UpdateRaceIndicatorProgress(int playerIndex, float progress) {
    if (RaceProgressSlider* race = raceProgressSlider.TryGet()) race->UpdateIndicatorProgress(playerIndex, progress);
}

void LevelProgressPanel::OnNextLevelClick() {
    // OnEnable subscribes the buttons in every build, so this test is what keeps a click from
    // changing the level outside development.
    if (!DevelopmentBuild::IsOn(GetWorld())) return;
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    // The step comes before the restart so that the restart applies to the new level.
    levelManager.GoToNextLevelImmediate();
    levelManager.RestartLevel();
}

// Same order as OnNextLevelClick. No lower bound is tested here; what happens below the first
// level is up to the manager.
void LevelProgressPanel::OnPreviousLevelClick() {
    if (!DevelopmentBuild::IsOn(GetWorld())) return;
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.GoToPreviousLevelImmediate();
    levelManager.RestartLevel();
}

// The three accessors pass the field's name to Require; keep it equal to the name used in Reflect.
StageProgressSlider& LevelProgressPanel::Stage() const {
    return Require(stageProgressSlider, *this, "stageProgressSlider");
}

FillProgressSlider& LevelProgressPanel::FillSlider() const {
    return Require(fillProgressSlider, *this, "fillProgressSlider");
}

RaceProgressSlider& LevelProgressPanel::Race() const {
    return Require(raceProgressSlider, *this, "raceProgressSlider");
}

void LevelProgressPanel::Reflect(Engine::FieldVisitor& v) {
    // Ties each style's name to its number. A new style needs a row here and a case in Awake, Fill
    // and SetFill.
    v.Enum("progressSliderType", progressSliderType,
           {{"Stage", static_cast<int>(ProgressSliderType::Stage)},
            {"Fill", static_cast<int>(ProgressSliderType::Fill)},
            {"Race", static_cast<int>(ProgressSliderType::Race)}});
    v.Field("stageProgressSlider", stageProgressSlider);
    v.Field("fillProgressSlider", fillProgressSlider);
    v.Field("raceProgressSlider", raceProgressSlider);
    v.Field("currentLevelIndicator", currentLevelIndicator);
    v.Field("nextLevelIndicator", nextLevelIndicator);
    v.Field("previousLevelButtonDEBUG", previousLevelButtonDEBUG);
    v.Field("nextLevelButtonDEBUG", nextLevelButtonDEBUG);
}
