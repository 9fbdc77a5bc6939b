#include "game/gameplay/LevelBehaviour.h"

#include "game/level/LevelManager.h"
#include "game/services/AdMobAdsManager.h"

void LevelBehaviour::OnEnable() {
    LevelManager::Instance(GetWorld())->OnLevelComplete.Subscribe<&LevelBehaviour::OnComplete>(this);
}

void LevelBehaviour::OnDisable() {
    // The level manager may be gone first while the scene is torn down.
    if (Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelComplete.Unsubscribe<&LevelBehaviour::OnComplete>(this);
}

void LevelBehaviour::OnComplete() { AdMobAdsManager::Instance(GetWorld())->ShowInterstitialAd(); }
