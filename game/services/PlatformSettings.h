#pragma once

#include <string>
#include <utility>

namespace Engine {
class FieldVisitor;
}

// The interstitial settings of one mobile platform's build.
class PlatformSettings {
public:
    PlatformSettings() = default;
    PlatformSettings(int frequency, std::string adUnit)
        : interstitialFrequency(frequency), adUnitId(std::move(adUnit)) {}

    int InterstitialFrequency() const { return interstitialFrequency; }
    // The ads service's identifier of the interstitial placement.
    const std::string& AdUnitId() const { return adUnitId; }

    void Reflect(Engine::FieldVisitor& visitor);

private:
    int interstitialFrequency = 0;
    std::string adUnitId;
};
