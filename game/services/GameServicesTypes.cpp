/*
 * Binds two service components and three AdMobAdsManager methods to string names in the registry
 * it is given. The strings are separate from the C++ identifiers, so renaming a class or method
 * leaves its registered name unchanged.
 */
#include "game/services/GameServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdMobAdsManager.h"
#include "game/services/AnalyticsManager.h"

void RegisterGameServicesTypes(Engine::TypeRegistry& registry) {
    registry.Register<AdMobAdsManager>("AdMobAdsManager");
    registry.RegisterMethod<&AdMobAdsManager::RequestAndLoadInterstitialAd>("RequestAndLoadInterstitialAd");
    registry.RegisterMethod<&AdMobAdsManager::ShowInterstitialAd>("ShowInterstitialAd");
    registry.RegisterMethod<&AdMobAdsManager::DestroyInterstitialAd>("DestroyInterstitialAd");
    registry.Register<AnalyticsManager>("AnalyticsManager");
}
