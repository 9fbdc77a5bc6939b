#pragma once

#include "engine/services/AdRequest.h"
#include "engine/services/IInterstitialBackend.h"

#include <memory>
#include <string>

namespace Engine {

class InterstitialAdsService;

// Handle of one full-screen ad placement, made by InterstitialAdsService::CreateInterstitial.
// Copies name the same interstitial. A default handle names none; operations on it,
// on a destroyed one or on one whose service is gone do nothing.
class Interstitial {
public:
    enum class Status {
        None,  // created, never loaded
        Loading,
        Loaded,
        Failed,  // the last load failed; load again to retry
        Shown,   // used up by being shown; load again for another
        Destroyed,
    };

    Interstitial() = default;

    explicit operator bool() const { return state != nullptr; }
    bool operator==(const Interstitial& other) const { return state == other.state; }

    // Empty for a default handle.
    const std::string& AdUnitId() const;
    Status GetStatus() const;
    bool IsLoaded() const { return GetStatus() == Status::Loaded; }

    // Starts an asynchronous load that the service completes on a later frame;
    // replaces a load in progress and a loaded ad not yet shown.
    void LoadAd(const AdRequest& request);
    // Shows a loaded interstitial, which uses it up. Returns false, showing
    // nothing, when it is not loaded.
    bool Show();
    void Destroy();

private:
    friend class InterstitialAdsService;

    struct State {
        std::string AdUnitId;
        InterstitialAdsService* Service = nullptr;  // cleared when the service goes
        Status CurrentStatus = Status::None;
        IInterstitialBackend::LoadId CurrentLoad = 0;  // the latest load begun, 0 before any
    };

    explicit Interstitial(std::shared_ptr<State> shared) : state(std::move(shared)) {}

    std::shared_ptr<State> state;
};

}  // namespace Engine
