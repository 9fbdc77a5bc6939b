#pragma once

#include "app/AutoplayMode.h"
#include "app/NoviceHand.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Component;
class Panel;
class ScriptedPointerSource;
class Transform;
class World;
}  // namespace Engine

class PlayerBehaviour;
class TargetButtonBehaviour;

// Plays the game as a person would, through nothing but pointer events: it taps the button of
// the panel the level flow waits on (the start panel before a level, the win or lose panel after
// it), and while a level runs it presses on the input panel and drags until the player's aim
// target lies where an arrow strikes the next target button that matters, then lets go.
//
// The player's buttons are the target buttons not tagged "Bot" that are active (not yet
// pressed), ahead of the player and within a drag's reach, nearest first. A drag of d inches moves
// the aim target by d times the player's moveCoefficientX (sideways) and moveCoefficientZ (ahead)
// in world units; the press first puts the target back at its starting place (InitPosTraget);
// pixels are inches times the screen density. The drag is steered from what each frame shows,
// so a player running on during the drag is followed.
//
// As a novice (AutoplayMode::Novice) it plays like that with a first-time player's hand: it waits
// before each press, aims with an error and lets go late, all drawn from NoviceHand.
//
// In the example game (a scene with its GameManager) there is nothing to aim at: the cube slides
// while a finger is held, so it holds one down on the input panel for as long as the level runs.
//
// It reads the world only as the last frame left it and queues its events for the next frame,
// so a run it plays is the same every time and a recording of it replays exactly.
class Autopilot {
public:
    // The world and the script (the world's input source, or the inner one of a recording)
    // outlive the autopilot. The seed draws the novice's hand.
    Autopilot(Engine::World& world, Engine::ScriptedPointerSource& script, AutoplayMode mode, std::uint32_t seed = 1);

    // Before each frame: decides what the finger does in it.
    void BeforeFrame();

    // Seconds after a shot before the next one, besides the arrow's flight.
    static constexpr float SHOT_SETTLE_SECONDS = 0.25f;
    // Frames to wait after a tap, so the panel it closed is gone before the next look.
    static constexpr int TAP_SETTLE_FRAMES = 6;
    // How close the aim must come, in world units, before the release.
    static constexpr float AIM_TOLERANCE = 0.1f;
    // A drag that cannot get there in this many frames is released where it is.
    static constexpr int MAX_DRAG_FRAMES = 40;
    // Frames between looks for a target when the last look found none.
    static constexpr int LOOK_AGAIN_FRAMES = 6;

private:
    enum class Gesture { None, Tap, Drag, Hold };

    struct Player {
        Engine::Ref<PlayerBehaviour> Behaviour;
        Engine::Ref<Engine::Transform> Target;
        Engine::Ref<Engine::Transform> SpawnPoint;
        float MoveCoefficientX = 0;
        float MoveCoefficientZ = 0;
        float Gravity = 0;
        Engine::Vector3 AimReset;  // where a press puts the target back, in its parent's space
        Engine::Vector3 LastPosition;
        Engine::Vector3 Step;  // the player's movement in the last frame
    };

    bool TapFlowPanel();
    bool Tap(Engine::Panel& panel);
    bool IsExampleGame() const;
    // False when the middle of the screen is not on the input panel.
    bool BeginHold();
    void ContinueDrag();
    // False when there is nothing to aim at now.
    bool BeginDrag();
    bool FindPlayer();
    bool CanSteer() const;
    void FollowPlayer();
    TargetButtonBehaviour* NextTarget();
    // Where the aim target must be so that the shot passes through the button's centre.
    Engine::Vector3 AimPointFor(const Engine::Vector3& button) const;
    // The aim point of the button being aimed at, with the novice's error for this shot.
    Engine::Vector3 IntendedAim() const;
    void Release();
    bool OnInputPanel(Engine::Vector2 pixels) const;
    void Down(Engine::Vector2 pixels);
    void MoveTo(Engine::Vector2 pixels);
    void Up();
    double Now() const;

    Engine::World& world;
    Engine::ScriptedPointerSource& script;
    AutoplayMode mode;
    float dpi;
    Gesture gesture = Gesture::None;
    Engine::Vector2 pointer;
    int waitFrames = 0;
    int dragFrames = 0;
    double nextShotAt = 0;
    Player player;
    Engine::Ref<TargetButtonBehaviour> aimedAt;
    std::optional<NoviceHand> novice;
    // The novice's press waits until then; 0: no press is being thought of.
    double pressAt = 0;
    // The novice's finger rests on the aim until then; 0: it is still steering.
    double releaseAt = 0;
    Engine::Vector2 aimError;
    // Reused by every look at the scene (buttons to tap, targets), so looks allocate nothing.
    std::vector<Engine::Component*> found;
};
