/*
 * Ties names given as text to the classes of the game's interface and to some of their methods.
 * RegisterGameUiTypes goes through the classes once, in alphabetical order, and the entries for a
 * class's methods come directly after the class itself.
 */
#include "game/ui/GameUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AdvancedContentSizeFitter.h"
#include "game/ui/AimHint.h"
#include "game/ui/AudioIcon.h"
#include "game/ui/CameraManager.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/LevelResultPanel.h"
#include "game/ui/LogConsoleActivationPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/ProgressSliderBase.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StageIndicatorBehaviour.h"
#include "game/ui/StageProgressSlider.h"
#include "game/ui/StartPanel.h"
#include "game/ui/StatsMonitorActivationPanel.h"
#include "game/ui/TextPopUp.h"
#include "game/ui/TextPopUpSettings.h"
#include "game/ui/TextPopUpTrigger.h"
#include "game/ui/WinPanel.h"
#include "game/ui/WorldLabel.h"

// The names are plain strings, so renaming a class or method in C++ does not change them. Content
// that refers to a name depends on its text staying the same.
void RegisterGameUiTypes(Engine::TypeRegistry& registry) {
    registry.Register<AdvancedContentSizeFitter>("AdvancedContentSizeFitter");
    // The hint's level handlers are subscribed in code through member pointers, so they need no
    // entries by name.
    registry.Register<AimHint>("AimHint");
    registry.Register<AudioIcon>("AudioIcon");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<FillProgressSlider>("FillProgressSlider");
    registry.Register<InputManager>("InputManager");
    registry.Register<InputPanel>("InputPanel");
    registry.Register<LevelProgressPanel>("LevelProgressPanel");
    // The template argument carries the class and the method, while the text holds only the
    // method's name. That is why UpdateLayout, Initialize and ToggleActive can each appear under
    // several classes.
    registry.RegisterMethod<&LevelProgressPanel::FillFromLevelManager>("FillFromLevelManager");
    registry.RegisterMethod<&LevelProgressPanel::ResetIndicators>("ResetIndicators");
    // Both step handlers are registered whatever the build, since nothing here depends on NDEBUG.
    // A name bound to them is therefore known in a release build too.
    registry.RegisterMethod<&LevelProgressPanel::OnNextLevelClick>("OnNextLevelClick");
    registry.RegisterMethod<&LevelProgressPanel::OnPreviousLevelClick>("OnPreviousLevelClick");
    registry.Register<LevelResultPanel>("LevelResultPanel");
    registry.RegisterMethod<&LevelResultPanel::OnCloseClick>("OnCloseClick");
    registry.RegisterMethod<&LevelResultPanel::UpdateLayout>("UpdateLayout");
    registry.Register<LogConsoleActivationPanel>("LogConsoleActivationPanel");
    registry.RegisterMethod<&LogConsoleActivationPanel::ToggleActive>("ToggleActive");
    registry.Register<LosePanel>("LosePanel");
    registry.Register<PopUpManager>("PopUpManager");
    registry.Register<ProgressSliderBase>("ProgressSliderBase");
    registry.RegisterMethod<&ProgressSliderBase::Initialize>("Initialize");
    registry.Register<RaceIndicatorBehaviour>("RaceIndicatorBehaviour");
    registry.Register<RaceProgressSlider>("RaceProgressSlider");
    // Initialize has an entry here as well as under ProgressSliderBase and StageProgressSlider,
    // each made from its own class's member pointer.
    registry.RegisterMethod<&RaceProgressSlider::Initialize>("Initialize");
    registry.Register<ScorePanel>("ScorePanel");
    registry.RegisterMethod<&ScorePanel::UpdateLayout>("UpdateLayout");
    registry.Register<StageIndicatorBehaviour>("StageIndicatorBehaviour");
    registry.RegisterMethod<&StageIndicatorBehaviour::UpdateFillValue>("UpdateFillValue");
    registry.Register<StageProgressSlider>("StageProgressSlider");
    registry.RegisterMethod<&StageProgressSlider::SetStages>("SetStages");
    registry.RegisterMethod<&StageProgressSlider::Initialize>("Initialize");
    registry.Register<StartPanel>("StartPanel");
    registry.RegisterMethod<&StartPanel::OnClick>("OnClick");
    registry.RegisterMethod<&StartPanel::UpdateLayout>("UpdateLayout");
    registry.Register<StatsMonitorActivationPanel>("StatsMonitorActivationPanel");
    registry.RegisterMethod<&StatsMonitorActivationPanel::ToggleActive>("ToggleActive");
    registry.Register<TextPopUp>("TextPopUp");
    registry.Register<TextPopUpSettings>("TextPopUpSettings");
    registry.Register<TextPopUpTrigger>("TextPopUpTrigger");
    registry.RegisterMethod<&TextPopUpTrigger::Show>("Show");
    registry.Register<WinPanel>("WinPanel");
    registry.Register<WorldLabel>("WorldLabel");
}
