#pragma once

#include "engine/core/Time.h"
#include "engine/services/HapticKind.h"
#include "engine/services/IHapticsBackend.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {

// The haptics of headless runs and tests: no device, every request kept with the world's clock.
// Room for a long session's requests is kept from the start, so recording one allocates nothing.
class RecordingHapticsBackend : public IHapticsBackend {
public:
    struct Request {
        // Empty for a plain vibration.
        std::optional<HapticKind> Kind;
        double GameTime;
        double RealTime;
    };

    // The clock is the world's; the world outlives its systems and so their backends.
    explicit RecordingHapticsBackend(const Time& worldClock) : clock(worldClock) { requests.reserve(RECORD_ROOM); }

    void Initialize() override { ++initializeCount; }
    void Release() override { ++releaseCount; }
    void Play(HapticKind kind) override { Record(kind); }
    void Vibrate() override { Record(std::nullopt); }

    const std::vector<Request>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }
    int InitializeCount() const { return initializeCount; }
    int ReleaseCount() const { return releaseCount; }

private:
    void Record(std::optional<HapticKind> kind) {
        requests.push_back({kind, clock.GameTime(), clock.RealtimeSinceStartup()});
    }

    static constexpr std::size_t RECORD_ROOM = 4096;

    const Time& clock;
    std::vector<Request> requests;
    int initializeCount = 0;
    int releaseCount = 0;
};

}  // namespace Engine
