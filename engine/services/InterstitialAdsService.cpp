#include "engine/services/InterstitialAdsService.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

void CheckLatency(float seconds) {
    if (!(seconds >= 0) || std::isinf(seconds))
        throw std::invalid_argument("InterstitialAdsService: LoadLatencySeconds must be a finite number of 0 or more, got " +
                                    std::to_string(seconds));
}

void CheckFailureRate(float rate) {
    if (!(rate >= 0 && rate <= 1))
        throw std::invalid_argument("InterstitialAdsService: FailureRate must be between 0 and 1, got " +
                                    std::to_string(rate));
}

}  // namespace

InterstitialAdsService::InterstitialAdsService(const Time& worldClock) : InterstitialAdsService(worldClock, Options{}) {}

InterstitialAdsService::InterstitialAdsService(const Time& worldClock, Options serviceOptions)
    : clock(worldClock), options(serviceOptions) {
    CheckLatency(options.LoadLatencySeconds);
    CheckFailureRate(options.FailureRate);
    random.InitState(options.Seed);
}

InterstitialAdsService::~InterstitialAdsService() {
    // Handles may outlive the service; they must not reach back into it.
    for (const auto& weak : interstitials)
        if (auto state = weak.lock()) state->Service = nullptr;
}

Interstitial InterstitialAdsService::CreateInterstitial(std::string adUnitId) {
    auto state = std::make_shared<Interstitial::State>();
    state->AdUnitId = std::move(adUnitId);
    state->Service = this;
    interstitials.push_back(state);
    return Interstitial(std::move(state));
}

void InterstitialAdsService::SetLoadLatencySeconds(float seconds) {
    CheckLatency(seconds);
    options.LoadLatencySeconds = seconds;
}

void InterstitialAdsService::SetFailureRate(float rate) {
    CheckFailureRate(rate);
    options.FailureRate = rate;
}

void InterstitialAdsService::BeginLoad(Interstitial::State& state) {
    state.CurrentStatus = Interstitial::Status::Loading;
    state.CompletesAt = clock.RealtimeSinceStartup() + options.LoadLatencySeconds;
    // A draw in [0, 1) so a rate of 0 never fails and a rate of 1 always does.
    state.WillFail = static_cast<double>(random.NextUInt()) / 4294967296.0 < options.FailureRate;
    ++loadsStarted;
}

void InterstitialAdsService::RecordShown(const Interstitial::State& state) { shown.push_back({state.AdUnitId, clock.RealtimeSinceStartup()}); }

void InterstitialAdsService::Input(World&) {
    const double now = clock.RealtimeSinceStartup();
    std::erase_if(interstitials, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : interstitials) {
        const auto state = weak.lock();
        if (state->CurrentStatus != Interstitial::Status::Loading || now < state->CompletesAt) continue;
        state->CurrentStatus = state->WillFail ? Interstitial::Status::Failed : Interstitial::Status::Loaded;
    }
}

}  // namespace Engine
