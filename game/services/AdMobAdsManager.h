#pragma once

#include "engine/services/Interstitial.h"
#include "game/core/ComponentSingleton.h"
#include "game/services/PlatformSettings.h"

#include <optional>
#include <string>
#include <utility>

namespace Engine {
class InterstitialAdsService;
}

// Requests a fresh interstitial whenever a level starts and, when a level is
// completed, shows the loaded one at the configured frequency. This build uses the
// Android settings. It needs an InterstitialAdsService installed in its world.
class AdMobAdsManager : public Varidezeroz::Core::ComponentSingleton<AdMobAdsManager> {
public:
    // Destroys the current interstitial and loads a new one for the ad unit.
    void RequestAndLoadInterstitialAd();
    // Shows the loaded interstitial on every InterstitialFrequency-th completion that
    // finds one loaded and may show one, counting from the first; a frequency below 1 never
    // shows. A completion may show one from the first-ad level on once the cooldown has passed
    // since the last one shown; one that may not, or finds none loaded, requests again, shows
    // nothing and is not counted.
    void ShowInterstitialAd();
    // The handle stays; it then names a destroyed interstitial.
    void DestroyInterstitialAd();

    const std::string& GetAdUnitID() const { return androidSettings.AdUnitId(); }
    int GetInterstitialFrequency() const { return androidSettings.InterstitialFrequency(); }

    const PlatformSettings& AndroidSettings() const { return androidSettings; }
    void SetAndroidSettings(PlatformSettings settings) { androidSettings = std::move(settings); }
    // Completions that found a loaded interstitial and might show it; not stored between runs.
    int ShowedAdsCount() const { return showedAdsCount; }
    // Interstitials shown by this manager.
    int AdsShown() const { return adsShown; }
    const Engine::Interstitial& InterstitialAd() const { return interstitialAd; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Throws MissingReferenceError naming this manager when the world has no service.
    Engine::InterstitialAdsService& AdsService() const;
    // The level just completed is past the first-ad level and the cooldown is over.
    bool MayShowNow() const;

    int editorInterstitialFrequncy = 0;  // editor runs only; kept for the scene's data
    PlatformSettings androidSettings;
    PlatformSettings iOSSettings;  // the other platform's build; kept for the scene's data
    Engine::Interstitial interstitialAd;
    int showedAdsCount = 0;
    int adsShown = 0;
    // On the game clock.
    std::optional<double> lastShownAt;
};
