#include "app/Autopilot.h"

#include "app/ReflectedFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterstitialOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/core/KinematicEquations.h"
#include "game/examples/GameManager.h"
#include "game/gameplay/ArcAim.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/InputPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/WinPanel.h"

#include <algorithm>
#include <cmath>

namespace {

using Varidezeroz::Assistance::KinematicEquations;
using State = LevelManager::LevelStateType;

constexpr int FINGER = 0;
// Share of the screen kept clear at its edges, where a finger would slip off.
constexpr float SCREEN_MARGIN = 0.08f;

Engine::Vector2 Centre(const Engine::Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

}  // namespace

Autopilot::Autopilot(Engine::World& playedWorld, Engine::ScriptedPointerSource& pointerScript, AutoplayMode playMode,
                     std::uint32_t seed)
    : world(playedWorld),
      script(pointerScript),
      mode(playMode),
      dpi(Engine::InputService::UsableDpi(pointerScript.ReportedDpi())) {
    if (playMode == AutoplayMode::Novice) novice.emplace(seed);
}

void Autopilot::BeforeFrame() {
    FollowPlayer();
    switch (gesture) {
        case Gesture::Tap:
            Up();
            waitFrames = TAP_SETTLE_FRAMES;
            return;
        case Gesture::Drag: ContinueDrag(); return;
        case Gesture::Hold:
            if (LevelManager::Instance(world)->LevelState() != State::Playing) Up();
            return;
        case Gesture::None: break;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    if (TapFlowPanel()) return;
    const bool aims = mode == AutoplayMode::Play || mode == AutoplayMode::Novice;
    if (!aims || LevelManager::Instance(world)->LevelState() != State::Playing) return;
    // Looking for a target walks the scene, so a look that finds none waits a little, as a person would.
    const bool pressed = IsExampleGame() ? BeginHold() : BeginDrag();
    if (!pressed) waitFrames = LOOK_AGAIN_FRAMES;
}

bool Autopilot::IsExampleGame() const {
    return static_cast<bool>(world.FindObjectOfType<Varidezeroz::Examples::GameManager>());
}

bool Autopilot::BeginHold() {
    const Engine::Vector2 middle = Engine::UiSystem::Of(world).ScreenSize() / 2;
    if (!OnInputPanel(middle)) return false;
    Down(middle);
    gesture = Gesture::Hold;
    return true;
}

// The panel the level flow waits on, once it has finished opening.
bool Autopilot::TapFlowPanel() {
    Engine::PanelRegistry& panels = Engine::UiSystem::Of(world).Panels();
    // A shown ad covers everything: close it once it can be closed, as a person would.
    if (Engine::InterstitialOverlay* ad = panels.Get<Engine::InterstitialOverlay>().TryGet(); ad && ad->IsShowing()) {
        Tap(*ad);
        return true;
    }
    Engine::Panel* panel = nullptr;
    switch (LevelManager::Instance(world)->LevelState()) {
        case State::NotPlaying: panel = panels.Get<StartPanel>().TryGet(); break;
        case State::Won: panel = panels.Get<WinPanel>().TryGet(); break;
        case State::Lost: panel = panels.Get<LosePanel>().TryGet(); break;
        case State::Playing:
        case State::Paused: return false;
    }
    return panel && panel->State() == Engine::PanelState::Opened && panel->IsActiveAndEnabled() && Tap(*panel);
}

// The panel's first button that can be pressed and that a finger on its centre reaches.
bool Autopilot::Tap(Engine::Panel& panel) {
    Engine::UiSystem& ui = Engine::UiSystem::Of(world);
    found.clear();
    panel.GetSceneObject().CollectInChildren(&Engine::SceneObject::Matches<Engine::Button>, false, found);
    for (Engine::Component* component : found) {
        const auto* button = static_cast<const Engine::Button*>(component);
        if (!button->IsActiveAndEnabled() || !button->Interactable) continue;
        const std::optional<Engine::Rect> rect = ui.ScreenRect(*button);
        if (!rect) continue;
        const Engine::Vector2 centre = Centre(*rect);
        if (ui.Events().Raycast(centre).TryGet() != button) continue;
        Down(centre);
        gesture = Gesture::Tap;
        return true;
    }
    return false;
}

void Autopilot::FollowPlayer() {
    if (!player.Behaviour) return;
    const Engine::Vector3 position = player.Behaviour->GetTransform().Position();
    player.Step = position - player.LastPosition;
    player.LastPosition = position;
}

bool Autopilot::FindPlayer() {
    if (player.Behaviour) return CanSteer();
    const Engine::Ref<PlayerBehaviour> located = world.FindObjectOfType<PlayerBehaviour>();
    if (!located) return false;
    const ReflectedFields fields(*located.Get());
    player = Player{};
    player.Behaviour = located;
    player.Target = Engine::Ref<Engine::Transform>(dynamic_cast<Engine::Transform*>(fields.Reference("target")));
    player.SpawnPoint =
        Engine::Ref<Engine::Transform>(dynamic_cast<Engine::Transform*>(fields.Reference("spawnPoint")));
    player.MoveCoefficientX = fields.Float("moveCoefficientX");
    player.MoveCoefficientZ = fields.Float("moveCoefficientZ");
    player.Gravity = fields.Float("gravity");
    player.LastPosition = located->GetTransform().Position();
    return CanSteer();
}

// A drag moves the target only through positive coefficients; with others there is no aiming.
bool Autopilot::CanSteer() const {
    const auto steers = [](float coefficient) { return std::isfinite(coefficient) && coefficient > 0; };
    return player.Target && player.SpawnPoint && steers(player.MoveCoefficientX) && steers(player.MoveCoefficientZ);
}

bool Autopilot::BeginDrag() {
    if (Now() < nextShotAt || !FindPlayer()) return false;
    const PlayerBehaviour& shooter = *player.Behaviour;
    if (shooter.IsDead() || !shooter.IsInputActive()) {
        pressAt = 0;
        return false;
    }
    TargetButtonBehaviour* button = NextTarget();
    if (!button) {
        pressAt = 0;
        return false;
    }
    if (novice) {
        // A new player takes a moment between seeing the button and putting the finger down.
        if (pressAt == 0) pressAt = Now() + novice->ReactionSeconds();
        if (Now() < pressAt) return false;
        pressAt = 0;
        aimError = novice->AimError();
    }

    // Start where the whole drag stays on the screen: it goes up for a target further ahead.
    const Engine::Vector3 reset = ReflectedFields(*player.Behaviour.Get()).Vector("InitPosTraget");
    const Engine::Transform* parent = player.Target->Parent();
    const Engine::Vector3 start = parent ? parent->TransformPoint(reset) : reset;
    aimedAt = Engine::Ref<TargetButtonBehaviour>(button);
    const Engine::Vector3 aim = IntendedAim();
    const Engine::Vector2 screen = Engine::UiSystem::Of(world).ScreenSize();
    const Engine::Vector2 drag{(aim.x - start.x) / player.MoveCoefficientX * dpi,
                               (aim.z - start.z) / player.MoveCoefficientZ * dpi};
    const Engine::Vector2 low = screen * SCREEN_MARGIN;
    const Engine::Vector2 high = screen * (1 - SCREEN_MARGIN);
    const Engine::Vector2 press{std::clamp(screen.x / 2 - drag.x / 2, low.x, high.x), drag.y >= 0 ? low.y : high.y};
    if (!OnInputPanel(press)) return false;
    dragFrames = 0;
    releaseAt = 0;
    Down(press);
    gesture = Gesture::Drag;
    return true;
}

// Steers the aim target onto the aim point, allowing for the step the player makes before the
// next frame's input; lets go once it is there (the novice a moment later, the finger at rest).
void Autopilot::ContinueDrag() {
    if (!aimedAt || !player.Behaviour || !CanSteer()) {
        Up();
        return;
    }
    ++dragFrames;
    if (releaseAt > 0) {
        if (Now() >= releaseAt || dragFrames > MAX_DRAG_FRAMES) Release();
        return;
    }
    const Engine::Vector3 error = IntendedAim() - (player.Target->Position() + player.Step);
    if ((dragFrames > 1 && std::hypot(error.x, error.z) <= AIM_TOLERANCE) || dragFrames > MAX_DRAG_FRAMES) {
        if (novice && dragFrames <= MAX_DRAG_FRAMES) {
            releaseAt = Now() + novice->ReleaseLateSeconds();
            if (Now() < releaseAt) return;
        }
        Release();
        return;
    }
    MoveTo(pointer + Engine::Vector2{error.x / player.MoveCoefficientX, error.z / player.MoveCoefficientZ} * dpi);
}

void Autopilot::Release() {
    const KinematicEquations::LaunchData launch = KinematicEquations::CalculateLaunchData(
        player.SpawnPoint->Position(), player.Target->Position(), player.Behaviour->ApexHeight(), player.Gravity);
    const float flight = std::isfinite(launch.TimeToTarget) ? launch.TimeToTarget : 0.0f;
    nextShotAt = Now() + flight + SHOT_SETTLE_SECONDS;
    releaseAt = 0;
    Up();
}

Engine::Vector3 Autopilot::IntendedAim() const {
    const Engine::Vector3 aim = AimPointFor(aimedAt->GetTransform().Position());
    return novice ? Engine::Vector3{aim.x + aimError.x, aim.y, aim.z + aimError.y} : aim;
}

TargetButtonBehaviour* Autopilot::NextTarget() {
    const Engine::Vector3 here = player.Behaviour->GetTransform().Position();
    const float spawnZ = player.SpawnPoint->Position().z;
    const Engine::Vector2 screen = Engine::UiSystem::Of(world).ScreenSize();
    const float reach = screen.y * (1 - 2 * SCREEN_MARGIN) / dpi * player.MoveCoefficientZ;
    TargetButtonBehaviour* nearest = nullptr;
    float nearestDistance = 0;
    found.clear();
    world.CollectComponents(&Engine::SceneObject::Matches<TargetButtonBehaviour>, false, found);
    for (Engine::Component* component : found) {
        auto* button = static_cast<TargetButtonBehaviour*>(component);
        if (!button->isActive || button->GetSceneObject().CompareTag("Bot")) continue;
        const Engine::Vector3 at = button->GetTransform().Position();
        // A button close ahead is struck on the way to an aim point further on; one whose
        // aim point the drag cannot put that far ahead cannot be shot from here.
        if (at.z <= spawnZ || at.z - here.z > reach) continue;
        if (AimPointFor(at).z <= spawnZ + PlayerBehaviour::MIN_TARGET_LEAD) continue;
        const float distance = Engine::Vector3::Distance(here, at);
        if (!nearest || distance < nearestDistance) {
            nearest = button;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Allows for the step the player makes before the next frame's input.
Engine::Vector3 Autopilot::AimPointFor(const Engine::Vector3& button) const {
    return ArcAim::AimPointFor(player.SpawnPoint->Position() + player.Step, player.Target->Position().y, button,
                               player.Gravity);
}

bool Autopilot::OnInputPanel(Engine::Vector2 pixels) const {
    return dynamic_cast<InputPanel*>(Engine::UiSystem::Of(world).Events().Raycast(pixels).TryGet()) != nullptr;
}

void Autopilot::Down(Engine::Vector2 pixels) {
    pointer = pixels;
    script.TouchDown(Now(), FINGER, pixels);
}

void Autopilot::MoveTo(Engine::Vector2 pixels) {
    pointer = pixels;
    script.TouchMove(Now(), FINGER, pixels);
}

void Autopilot::Up() {
    script.TouchUp(Now(), FINGER, pointer);
    gesture = Gesture::None;
}

// Events at the last frame's time are due at the next frame's input step.
double Autopilot::Now() const { return world.Time().RealtimeSinceStartup(); }
