/*
 * Handle operations check the shared state first and leave the work to the service, through which
 * the status changes for as long as it lives.
 */
#include "engine/services/Interstitial.h"

#include "engine/services/InterstitialAdsService.h"

namespace Engine {

const std::string& Interstitial::AdUnitId() const {
    // Static because a reference is returned, which has to outlive the call.
    static const std::string none;
    return state ? state->AdUnitId : none;
}

Interstitial::Status Interstitial::GetStatus() const { return state ? state->CurrentStatus : Status::None; }

void Interstitial::LoadAd(const AdRequest& request) {
    if (!state || !state->Service || state->CurrentStatus == Status::Destroyed) return;
    state->Service->BeginLoad(state, request);
}

bool Interstitial::Show() {
    if (!state || !state->Service || state->CurrentStatus != Status::Loaded) return false;
    state->Service->Show(*state);
    return true;
}

void Interstitial::Destroy() {
    if (!state) return;
    // Without a service there is no backend to tell, so only the status changes.
    if (state->Service)
        state->Service->Destroy(*state);
    else
        state->CurrentStatus = Status::Destroyed;
}

}  // namespace Engine
