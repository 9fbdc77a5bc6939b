/*
 * Runs the aiming hint from level events and the player's shots, and animates it each frame. Level
 * start goes to ShowIfDue, a touch to OnAimStart and a lifted finger to OnShot, which counts the
 * showing and then retires the hint or brings it back. They all switch it through Show, which also
 * restarts the gesture. Update turns elapsed time into a phase from 0 to 1, and FingerAt turns
 * that phase into a screen point.
 */
#include "game/ui/AimHint.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace {
// Shares of the gesture: pressing at the start, dragging, holding at the end, then gone.
constexpr float PRESS_SHARE = 0.15f;
constexpr float DRAG_SHARE = 0.55f;
constexpr float HOLD_SHARE = 0.15f;
// Share of the screen's height the gesture keeps clear at the top and bottom edges.
constexpr float SCREEN_MARGIN = 0.08f;
}  // namespace

void AimHint::OnEnable() {
    // Unlike OnDisable, this needs the level manager to exist already.
    LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    levelManager.OnLevelStart.Subscribe<&AimHint::ShowIfDue>(this);
    // Win and lose reuse OnAimStart because hiding the hint is all it does.
    levelManager.OnLevelWin.Subscribe<&AimHint::OnAimStart>(this);
    levelManager.OnLevelLose.Subscribe<&AimHint::OnAimStart>(this);
}

// The level manager may be gone first while the scene is torn down.
void AimHint::OnDisable() {
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld())) {
        levelManager->OnLevelStart.Unsubscribe<&AimHint::ShowIfDue>(this);
        levelManager->OnLevelWin.Unsubscribe<&AimHint::OnAimStart>(this);
        levelManager->OnLevelLose.Unsubscribe<&AimHint::OnAimStart>(this);
    }
    Show(false);
}

bool AimHint::IsRetired() const { return GetWorld().Settings().GetInt(RETIRED_SETTINGS_KEY, 0) != 0; }

void AimHint::ShowIfDue() {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    // The count lives only in this component, while the retired flag is kept in the settings.
    Show(levelManager && levelManager->Level() == level && !IsRetired() && showings < MAX_SHOWINGS);
}

void AimHint::OnAimStart() { Show(false); }

void AimHint::OnShot(bool pressesButton) {
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    if (IsRetired() || !levelManager || levelManager->Level() != level) return;
    // Counted before the test, so with MAX_SHOWINGS at 3 the third shot retires the hint even if
    // it pressed no button. An earlier miss shows it again only while the level is still being
    // played.
    ++showings;
    if (pressesButton || showings >= MAX_SHOWINGS)
        Retire();
    else if (levelManager->LevelState() == LevelManager::LevelStateType::Playing)
        Show(true);
}

void AimHint::Retire() {
    Show(false);
    GetWorld().Settings().SetInt(RETIRED_SETTINGS_KEY, 1);
}

void AimHint::Show(bool value) {
    showing = value;
    elapsed = 0.0f;
    if (Engine::RectTransform* hand = finger.TryGet()) hand->GetSceneObject().SetActive(value);
    if (Engine::SceneObject* text = label.TryGet()) text->SetActive(value);
}

void AimHint::Update() {
    if (!showing) return;
    Engine::RectTransform& hand = *finger.Get();
    // Unscaled time keeps the gesture's pace independent of the game's time scale.
    elapsed += GetWorld().Time().UnscaledDeltaTime();
    // With gestureSeconds at 1.6 and 2.0 seconds elapsed, fmod leaves 0.4 and the phase is 0.25.
    // gestureSeconds must be above 0.
    const float phase = std::fmod(elapsed, gestureSeconds) / gestureSeconds;
    Engine::UiSystem& ui = Engine::UiSystem::Of(GetWorld());
    if (const std::optional<Engine::UiSpace> space = ui.SpaceOf(hand.GetTransform().Parent()->GetSceneObject()))
        hand.SetAnchoredPosition(space->AnchoredPositionAt(FingerAt(phase), hand));
    // Pressed a little smaller, lifted at the end, then gone until the gesture starts again.
    const float fade = phase < PRESS_SHARE + DRAG_SHARE + HOLD_SHARE ? 1.0f : 0.0f;
    // Shrinks from 1 to 0.8 over the press, so phase 0.075 gives 0.9. The three shares add up to
    // 0.85, which leaves the finger at scale 0 for the last 0.15 of each cycle.
    const float press = phase < PRESS_SHARE ? 1.0f - 0.2f * phase / PRESS_SHARE : 0.8f;
    hand.GetTransform().SetLocalScale({press * fade, press * fade, 1.0f});
}

Engine::Vector2 AimHint::FingerAt(float phase) {
    const Engine::Vector2 screen = Engine::UiSystem::Of(GetWorld()).ScreenSize();
    // Used as the end until a gesture is set, and whenever there is no camera or the point lies
    // behind it.
    Engine::Vector2 end{screen.x / 2.0f, screen.y * 0.6f};
    if (!camera) camera = GetWorld().FindObjectOfType<Engine::Camera>();
    if (const Engine::Camera* view = camera.TryGet(); view && gestureEnd) {
        const Engine::Vector3 point = view->WorldToScreenPoint(*gestureEnd, screen.x, screen.y);
        if (point.z > 0.0f) end = {point.x, point.y};
    }
    Engine::Vector2 start{end.x, screen.y * pressHeight};
    if (gestureDrag) {
        // Inches times dots per inch give pixels: a drag of 1 inch upwards at 400 dpi starts 400
        // pixels below the end.
        start = end - *gestureDrag * Engine::InputService::Of(GetWorld()).ScreenDpi();
        // Moved as a whole, the drag stays the same where the screen would cut it.
        const float low = screen.y * SCREEN_MARGIN;
        const float high = screen.y * (1.0f - SCREEN_MARGIN);
        // On a screen 1000 high the limits are 80 and 920. A lowest point at 30 moves both ends up
        // by 50, a highest point at 950 moves both down by 30, and if both happen the shift is 20.
        const float shift =
            std::max(0.0f, low - std::min(start.y, end.y)) - std::max(0.0f, std::max(start.y, end.y) - high);
        start.y += shift;
        end.y += shift;
    }
    // Stays 0 up to phase 0.15 and 1 from phase 0.7, so the finger rests while it presses and
    // while it holds.
    const float drag = Engine::Mathf::Clamp01((phase - PRESS_SHARE) / DRAG_SHARE);
    // Eases in and out: a drag of 0.25 gives about 0.16, and 0.5 gives 0.5.
    const float eased = drag * drag * (3.0f - 2.0f * drag);
    return start + (end - start) * eased;
}

void AimHint::Reflect(Engine::FieldVisitor& v) {
    v.Field("finger", finger);
    v.Field("label", label);
    v.Field("level", level);
    v.Field("gestureSeconds", gestureSeconds);
    v.Field("pressHeight", pressHeight);
}

// Update uses the finger without a test, so it is required; Show copes with an unset label.
void AimHint::CheckConfiguration(Engine::ConfigurationCheck& check) const { check.Require(finger, "finger"); }
