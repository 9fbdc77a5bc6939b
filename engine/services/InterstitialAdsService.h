#pragma once

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/AdRequest.h"
#include "engine/services/Interstitial.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The interstitial ads service of the platform layer. Loads are asynchronous: one
// completes in the service's first frame hook once LoadLatencySeconds of real time
// have passed since it began (never within the call that began it), and fails with
// probability FailureRate, drawn from the service's own seeded generator so runs
// repeat and the game's shared generator is untouched.
//
// Showing records the interstitial in Shown(). A render backend, once there is a
// window, is what draws the most recent entry as an overlay; headless runs only record.
class InterstitialAdsService : public WorldSystem {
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
    // The clock is the world's; the world outlives its systems.
    explicit InterstitialAdsService(const Time& clock);
    InterstitialAdsService(const Time& clock, Options options);
    ~InterstitialAdsService() override;
    InterstitialAdsService(const InterstitialAdsService&) = delete;
    InterstitialAdsService& operator=(const InterstitialAdsService&) = delete;

    Interstitial CreateInterstitial(std::string adUnitId);
    AdRequest BuildDefaultRequest() const { return {}; }

    float LoadLatencySeconds() const { return options.LoadLatencySeconds; }
    // Applies to loads begun from now on. Same checks as the constructor.
    void SetLoadLatencySeconds(float seconds);
    float FailureRate() const { return options.FailureRate; }
    void SetFailureRate(float rate);

    const std::vector<ShownInterstitial>& Shown() const { return shown; }
    int LoadsStarted() const { return loadsStarted; }

    // Completes the loads that are due.
    void Input(World& world) override;

private:
    friend class Interstitial;

    void BeginLoad(Interstitial::State& state);
    void RecordShown(const Interstitial::State& state);

    const Time& clock;
    Options options;
    Random random;
    std::vector<std::weak_ptr<Interstitial::State>> interstitials;
    std::vector<ShownInterstitial> shown;
    int loadsStarted = 0;
};

}  // namespace Engine
