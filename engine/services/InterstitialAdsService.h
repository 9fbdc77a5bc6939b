#pragma once

#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/AdRequest.h"
#include "engine/services/IInterstitialBackend.h"
#include "engine/services/Interstitial.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The interstitial ads service the game talks to: it hands out Interstitial handles and keeps their
// status, while a backend does the loading and presenting. The app picks the backend when it installs
// the service; headless runs and tests use SimulatedInterstitialBackend.
//
// A load reaches its handle in the service's first frame hook after the backend reports it, never
// within the call that began it. A load that is begun again, destroyed or whose handles are all
// dropped is discarded at the backend, and an outcome for it that still arrives is ignored.
class InterstitialAdsService : public WorldSystem {
public:
    // Throws std::invalid_argument for a null backend.
    explicit InterstitialAdsService(std::unique_ptr<IInterstitialBackend> backend);
    ~InterstitialAdsService() override;
    InterstitialAdsService(const InterstitialAdsService&) = delete;
    InterstitialAdsService& operator=(const InterstitialAdsService&) = delete;

    // Raised once an interstitial has been handed to the backend to present, so an on-screen
    // presentation (InterstitialOverlay) can cover the game until the ad is closed.
    Event<> OnInterstitialShown;

    Interstitial CreateInterstitial(std::string adUnitId);
    AdRequest BuildDefaultRequest() const { return {}; }

    // Hands the backend's finished loads to their interstitials.
    void Input(World& world) override;

private:
    friend class Interstitial;

    void BeginLoad(const std::shared_ptr<Interstitial::State>& state, const AdRequest& request);
    void Show(Interstitial::State& state);
    void Destroy(Interstitial::State& state);
    // Tells the backend to drop the state's current load, if it has one in progress or loaded.
    void DiscardLoad(Interstitial::State& state);

    std::unique_ptr<IInterstitialBackend> backend;
    std::vector<std::weak_ptr<Interstitial::State>> interstitials;
    // Loads in progress or loaded and not shown, by id, so outcomes and discards find their handle.
    std::map<IInterstitialBackend::LoadId, std::weak_ptr<Interstitial::State>> loads;
    std::vector<IInterstitialBackend::FinishedLoad> finished;  // reused every frame
    IInterstitialBackend::LoadId lastLoadId = 0;
};

}  // namespace Engine
