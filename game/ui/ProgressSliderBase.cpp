#include "game/ui/ProgressSliderBase.h"

#include "game/level/LevelManager.h"

void ProgressSliderBase::OnEnable() {
    LevelManager::Instance(GetWorld())->OnLevelInit.Subscribe<&ProgressSliderBase::Initialize>(this);
}

// At teardown the level manager may be gone already.
void ProgressSliderBase::OnDisable() {
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelInit.Unsubscribe<&ProgressSliderBase::Initialize>(this);
}
