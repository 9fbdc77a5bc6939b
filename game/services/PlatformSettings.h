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
    PlatformSettings(int frequency, std::string adUnit, int firstLevel = 1, float cooldown = 0.0f)
        : interstitialFrequency(frequency),
          adUnitId(std::move(adUnit)),
          firstAdLevel(firstLevel),
          adCooldownSeconds(cooldown) {}

    int InterstitialFrequency() const { return interstitialFrequency; }
    // The first level whose end may show an interstitial: a new player meets the game first.
    int FirstAdLevel() const { return firstAdLevel; }
    // Seconds of play (the game's own clock, which stands still while an ad shows) that must
    // pass after one interstitial before the next.
    float AdCooldownSeconds() const { return adCooldownSeconds; }
    // The ads service's identifier of the interstitial placement.
    const std::string& AdUnitId() const { return adUnitId; }

    void Reflect(Engine::FieldVisitor& visitor);

private:
    int interstitialFrequency = 0;
    std::string adUnitId;
    int firstAdLevel = 1;
    float adCooldownSeconds = 0.0f;
};
