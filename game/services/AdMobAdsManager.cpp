/*
 * Ties interstitial loading to level starts through a subscription held from OnEnable to
 * OnDisable, and decides on each show request whether an ad appears. ShowInterstitialAd checks in
 * turn that one is loaded, that level and cooldown allow it, and that the frequency matches. A
 * request that shows nothing ends by loading afresh, and only one that gets as far as the
 * frequency check moves showedAdsCount.
 */
#include "game/services/AdMobAdsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/InterstitialAdsService.h"
#include "game/level/LevelManager.h"

void AdMobAdsManager::OnEnable() {
    AdsService();  // a scene without the service is reported when it loads, not at the first level start
    LevelManager::Instance(GetWorld())->OnLevelStart.Subscribe<&AdMobAdsManager::RequestAndLoadInterstitialAd>(this);
}

void AdMobAdsManager::OnDisable() {
    // The level manager may be gone first while the scene is torn down.
    if (Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelStart.Unsubscribe<&AdMobAdsManager::RequestAndLoadInterstitialAd>(this);
}

void AdMobAdsManager::RequestAndLoadInterstitialAd() {
    // Looked up before anything is destroyed, so a missing service throws while the old
    // interstitial is still in place.
    Engine::InterstitialAdsService& service = AdsService();
    const std::string& id = androidSettings.AdUnitId();
    DestroyInterstitialAd();
    interstitialAd = service.CreateInterstitial(id);
    interstitialAd.LoadAd(service.BuildDefaultRequest());
}

void AdMobAdsManager::ShowInterstitialAd() {
    if (!interstitialAd.IsLoaded() || !MayShowNow()) {
        RequestAndLoadInterstitialAd();
        return;
    }
    const int frequency = androidSettings.InterstitialFrequency();
    // With a frequency of 3, counts 0, 3 and 6 show an ad and those between load a new one.
    // Testing for at least 1 first keeps a frequency of 0 out of the modulo.
    if (frequency >= 1 && showedAdsCount % frequency == 0) {
        interstitialAd.Show();
        ++adsShown;
        lastShownAt = GetWorld().Time().GameTime();
    } else {
        RequestAndLoadInterstitialAd();
    }
    ++showedAdsCount;
}

bool AdMobAdsManager::MayShowNow() const {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    // Without a level manager the level test is skipped and the cooldown alone decides.
    if (levelManager && levelManager->Level() < androidSettings.FirstAdLevel()) return false;
    // An empty lastShownAt means no ad has been shown yet, so the first never waits. With a
    // cooldown of 30 and an ad shown at 100, 129 is refused and 130 passes.
    return !lastShownAt || GetWorld().Time().GameTime() - *lastShownAt >= androidSettings.AdCooldownSeconds();
}

void AdMobAdsManager::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd.Destroy();
}

Engine::InterstitialAdsService& AdMobAdsManager::AdsService() const {
    auto* service = GetWorld().GetSystem<Engine::InterstitialAdsService>();
    if (!service)
        Engine::ThrowMissingReference(typeid(Engine::InterstitialAdsService),
                                      Describe() + " needs one installed in its world (World::AddSystem)");
    return *service;
}

void AdMobAdsManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("editorInterstitialFrequncy", editorInterstitialFrequncy);
    visitor.Field("androidSettings", androidSettings);
    visitor.Field("iOSSettings", iOSSettings);
}
