/*
 * Pauses the game while an interstitial is shown and lets it go once a countdown has run out. The
 * service's event starts the countdown, saves the time scale and opens the panel; PanelUpdate then
 * counts down on the unscaled clock, which the pause does not stop. CloseAd gives the saved time
 * scale back and closes the panel.
 */
#include "engine/ui/InterstitialOverlay.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/InterstitialAdsService.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Engine {

InterstitialAdsService* InterstitialOverlay::Service() const { return GetWorld().GetSystem<InterstitialAdsService>(); }

void InterstitialOverlay::OnEnable() {
    Panel::OnEnable();
    if (InterstitialAdsService* service = Service())
        service->OnInterstitialShown.Subscribe<&InterstitialOverlay::OnInterstitialShown>(this);
}

void InterstitialOverlay::OnDisable() {
    Panel::OnDisable();
    if (InterstitialAdsService* service = Service())
        service->OnInterstitialShown.Unsubscribe<&InterstitialOverlay::OnInterstitialShown>(this);
}

void InterstitialOverlay::OnInterstitialShown() {
    // Saving the scale again for a second ad would store the 0 set by the first, and closing would
    // leave the game stopped.
    Time& time = GetWorld().Time();
    // A second ad over one still open keeps the pause of the first.
    if (!showing) resumeTimeScale = time.TimeScale();
    time.SetTimeScale(0.0f);
    showing = true;
    closableAt = time.UnscaledTime() + CloseDelaySeconds;
    secondsLeft = CloseDelaySeconds;
    if (CloseButton) CloseButton->SetActive(false);
    ShowCountdown();
    Open();
}

void InterstitialOverlay::PanelUpdate() {
    if (!showing || secondsLeft <= 0) return;
    // Measured against a fixed end time, so frame times add up no error; fmax keeps a late frame
    // from going below 0.
    secondsLeft = static_cast<float>(std::fmax(0.0, closableAt - GetWorld().Time().UnscaledTime()));
    ShowCountdown();
    if (secondsLeft <= 0 && CloseButton) CloseButton->SetActive(true);
}

void InterstitialOverlay::ShowCountdown() {
    if (!CountdownText) return;
    CountdownText->GetSceneObject().SetActive(secondsLeft > 0);
    std::string text = CountdownFormat;
    // Rounded up, so 2.1 seconds left reads 3 and the text does not show 0 while time remains.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    // The search resumes behind the inserted digits, so each placeholder is replaced once.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + seconds.size()))
        text.replace(at, 3, seconds);
    CountdownText->SetText(std::move(text));
}

void InterstitialOverlay::CloseAd() {
    if (!showing || secondsLeft > 0) return;
    // Cleared first, so a repeated call does nothing. The time scale is back before Close raises
    // any closing hooks.
    showing = false;
    GetWorld().Time().SetTimeScale(resumeTimeScale);
    Close();
}

void InterstitialOverlay::Reflect(FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("CloseDelaySeconds", CloseDelaySeconds);
    v.Field("CountdownText", CountdownText);
    v.Field("CountdownFormat", CountdownFormat);
    v.Field("CloseButton", CloseButton);
}

}  // namespace Engine
