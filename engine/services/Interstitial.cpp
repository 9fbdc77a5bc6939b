#include "engine/services/Interstitial.h"

#include "engine/services/InterstitialAdsService.h"

namespace Engine {

const std::string& Interstitial::AdUnitId() const {
    static const std::string none;
    return state ? state->AdUnitId : none;
}

Interstitial::Status Interstitial::GetStatus() const { return state ? state->CurrentStatus : Status::None; }

void Interstitial::LoadAd(const AdRequest&) {
    if (!state || !state->Service || state->CurrentStatus == Status::Destroyed) return;
    state->Service->BeginLoad(*state);
}

bool Interstitial::Show() {
    if (!state || !state->Service || state->CurrentStatus != Status::Loaded) return false;
    state->Service->RecordShown(*state);
    state->CurrentStatus = Status::Shown;
    return true;
}

void Interstitial::Destroy() {
    if (state) state->CurrentStatus = Status::Destroyed;
}

}  // namespace Engine
