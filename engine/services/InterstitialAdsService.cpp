/*
 * Keeps the status of interstitial ads in step with a backend that loads and shows them. The state
 * shared by the handles moves to Loading in BeginLoad, to Loaded or Failed when Input collects the
 * backend's outcome, and to Shown in Show. The service holds these states weakly, so the handles
 * decide how long they live and Input can notice when they are gone. Each load gets a fresh id,
 * and the map from id to state decides whether an outcome still counts.
 */
#include "engine/services/InterstitialAdsService.h"

#include <stdexcept>

namespace Engine {

InterstitialAdsService::InterstitialAdsService(std::unique_ptr<IInterstitialBackend> adsBackend)
    : backend(std::move(adsBackend)) {
    if (!backend) throw std::invalid_argument("InterstitialAdsService needs a backend, got none");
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

void InterstitialAdsService::DiscardLoad(Interstitial::State& state) {
    if (state.CurrentStatus != Interstitial::Status::Loading && state.CurrentStatus != Interstitial::Status::Loaded)
        return;
    loads.erase(state.CurrentLoad);
    backend->Discard(state.CurrentLoad);
}

void InterstitialAdsService::BeginLoad(const std::shared_ptr<Interstitial::State>& state, const AdRequest& request) {
    // Must run while CurrentLoad still holds the old id; the new id is one higher, so a late
    // outcome of the old load matches nothing.
    DiscardLoad(*state);
    state->CurrentLoad = ++lastLoadId;
    state->CurrentStatus = Interstitial::Status::Loading;
    loads.emplace(state->CurrentLoad, state);
    backend->BeginLoad(state->CurrentLoad, state->AdUnitId, request);
}

void InterstitialAdsService::Show(Interstitial::State& state) {
    // Out of the map first, so Input does not discard this ad at the backend if its handles are
    // dropped after it was shown.
    loads.erase(state.CurrentLoad);
    state.CurrentStatus = Interstitial::Status::Shown;
    backend->Show(state.CurrentLoad, state.AdUnitId);
    OnInterstitialShown.Raise();
}

void InterstitialAdsService::Destroy(Interstitial::State& state) {
    DiscardLoad(state);
    state.CurrentStatus = Interstitial::Status::Destroyed;
}

void InterstitialAdsService::Input(World&) {
    std::erase_if(interstitials, [](const auto& weak) { return weak.expired(); });
    for (auto it = loads.begin(); it != loads.end();) {
        if (!it->second.expired()) {
            ++it;
            continue;
        }
        backend->Discard(it->first);
        it = loads.erase(it);
    }

    finished.clear();
    backend->CollectFinished(finished);
    for (const IInterstitialBackend::FinishedLoad& outcome : finished) {
        const auto it = loads.find(outcome.Id);
        if (it == loads.end()) continue;       // discarded after the backend had finished it
        const auto state = it->second.lock();  // live: expired ones were swept above
        if (state->CurrentStatus != Interstitial::Status::Loading) continue;  // a repeated report
        state->CurrentStatus = outcome.Succeeded ? Interstitial::Status::Loaded : Interstitial::Status::Failed;
        // A loaded entry stays in the map, so dropping its handles before it is shown still
        // discards it at the backend.
        if (!outcome.Succeeded) loads.erase(it);
    }
}

}  // namespace Engine
