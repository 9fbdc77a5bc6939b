#pragma once

#include "engine/services/AdRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// What InterstitialAdsService needs from an ad network: begin loads, hear how they ended, present
// and drop ads. Every call returns at once; outcomes arrive through CollectFinished on a later frame.
// Implementations live in engine/services/backends/; only they may include a network's SDK headers.
class IInterstitialBackend {
public:
    // Chosen by the service, unique for its lifetime and never 0.
    using LoadId = std::uint64_t;

    struct FinishedLoad {
        LoadId Id;
        bool Succeeded;
    };

    virtual ~IInterstitialBackend() = default;

    // Starts loading an ad for the unit. Never reports the outcome from inside this call.
    virtual void BeginLoad(LoadId id, const std::string& adUnitId, const AdRequest& request) = 0;
    // Appends the loads that ended since the last call; the service calls it once per frame.
    // A discarded load is never reported.
    virtual void CollectFinished(std::vector<FinishedLoad>& finished) = 0;
    // Presents a load that succeeded, which uses its ad up.
    virtual void Show(LoadId id, const std::string& adUnitId) = 0;
    // The service no longer wants the load, whether still in progress or loaded and not shown.
    virtual void Discard(LoadId id) = 0;
};

}  // namespace Engine
