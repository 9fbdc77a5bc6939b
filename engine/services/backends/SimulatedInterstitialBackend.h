#pragma once

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/AdRequest.h"
#include "engine/services/IInterstitialBackend.h"

#include <string>
#include <vector>

namespace Engine {

// Our own ad network for headless runs and tests. A load ends once LoadLatencySeconds of real time
// have passed since it began and fails with probability FailureRate, drawn from the backend's own
// seeded generator so runs repeat and the game's shared generator is untouched. It records what it
// was asked: how many loads began and every interstitial shown. What the player sees of a shown one
// is the scene's InterstitialOverlay, which the service's OnInterstitialShown opens.
class SimulatedInterstitialBackend final : public IInterstitialBackend {
public:
    struct Options {
        float LoadLatencySeconds = 2.0f;
        float FailureRate = 0.0f;  // 0 never fails, 1 always fails
        int Seed = 0;
    };

    struct ShownInterstitial {
        std::string AdUnitId;
        double RealTime;  // seconds since start-up when it was shown
    };

    // Throws std::invalid_argument for a negative latency or a failure rate outside 0..1.
    // The clock is the world's; the world outlives its systems and so their backends.
    explicit SimulatedInterstitialBackend(const Time& clock);
    SimulatedInterstitialBackend(const Time& clock, Options options);

    float LoadLatencySeconds() const { return options.LoadLatencySeconds; }
    // Applies to loads begun from now on. Same checks as the constructor.
    void SetLoadLatencySeconds(float seconds);
    float FailureRate() const { return options.FailureRate; }
    void SetFailureRate(float rate);

    const std::vector<ShownInterstitial>& Shown() const { return shown; }
    int LoadsStarted() const { return loadsStarted; }

    void BeginLoad(LoadId id, const std::string& adUnitId, const AdRequest& request) override;
    void CollectFinished(std::vector<FinishedLoad>& finished) override;
    void Show(LoadId id, const std::string& adUnitId) override;
    void Discard(LoadId id) override;

private:
    struct PendingLoad {
        LoadId Id;
        double EndsAt;  // real time
        bool WillFail;
    };

    const Time& clock;
    Options options;
    Random random;
    std::vector<PendingLoad> pending;  // in the order begun
    std::vector<ShownInterstitial> shown;
    int loadsStarted = 0;
};

}  // namespace Engine
