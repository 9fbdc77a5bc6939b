#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"

#include <string>

namespace Engine {

class InterstitialAdsService;
class SceneObject;
class Text;

// How a shown interstitial appears on our own ad network: a full-screen panel of the scene (its
// look is content) that opens whenever the world's ads service shows one. While it is open the
// game stands still (time scale 0) and takes no pointer; a countdown of CloseDelaySeconds of real
// time runs on CountdownText, then the close button appears. Closing restores the time scale the
// game had. The close button's OnClick calls CloseAd.
class InterstitialOverlay : public Panel {
public:
    float CloseDelaySeconds = 3.0f;
    Ref<Text> CountdownText;
    // "{0}" stands for the whole seconds left.
    std::string CountdownFormat = "Close in {0}";
    // Inactive until the countdown ends.
    Ref<SceneObject> CloseButton;

    bool IsShowing() const { return showing; }
    // Real seconds until the ad can be closed; 0 once it can.
    float SecondsLeft() const { return secondsLeft; }
    // Ignored until the countdown has ended.
    void CloseAd();

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void PanelUpdate() override;

private:
    void OnInterstitialShown();
    void ShowCountdown();
    InterstitialAdsService* Service() const;

    bool showing = false;
    double closableAt = 0.0;  // on the real clock
    float secondsLeft = 0.0f;
    float resumeTimeScale = 1.0f;
};

}  // namespace Engine
