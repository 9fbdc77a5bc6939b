#pragma once

#include "engine/animation/AnimatorState.h"
#include "engine/animation/CharacterPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/LocalPose.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
class ModelInstance;
class Transform;

// Plays procedural poses on the parts of a blocky character, switched by named triggers.
//
// Parts are found by path under the animator's object when it starts (defaults "Body", "Head",
// "ArmL", "ArmR", "LegL", "LegR"); a part that is missing is skipped. Poses are applied on top
// of each part's placement at start (its rest pose), so any model layout works.
//
// Triggers wait until the next frame, where the pending ones are taken in the order "Stop",
// "Run", "StandUp", "PushBack", "Disappointed", "Dance" (an action sent in the same frame as a
// locomotion trigger wins). "Run" and "Stop" do not interrupt a push-back or a stand-up; a
// trigger for the state already playing does not restart it; a trigger the state does not take
// is dropped, never kept for later. A state change cross-fades from the pose shown at that
// moment. Time is game time; a disabled animator holds its pose.
//
// When a ModelInstance stands at or below the animator's object, the animator also plays the
// model's clip for each state on the instance's nodes (by default "Idle", "Run", "KnockDown",
// "StandUp", "Dance" and "Lose"), with the same cross-fades: idle, run and dance loop (the run
// clip stretched to one run cycle), the others hold their last key. A state whose clip the model
// lacks leaves the nodes at their rest pose.
//
// "Shoot" changes no state: taken after the others, while standing or running, it plays the
// model's shoot clip once over the nodes that clip moves, faded in and out over the cross-fade
// time, with the legs going on underneath; another state ends it.
class Animator final : public Behaviour {
public:
    static constexpr std::size_t TRIGGER_COUNT = 7;
    // In the order pending triggers are taken.
    static constexpr std::array<std::string_view, TRIGGER_COUNT> TRIGGER_NAMES{
        "Stop", "Run", "StandUp", "PushBack", "Disappointed", "Dance", "Shoot"};

    // Unknown names log one warning per name and are otherwise ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // How many times the trigger was set (0 for unknown names).
    int TriggerCount(std::string_view name) const;

    AnimatorState CurrentState() const { return state; }
    // Seconds spent in the current state.
    float StateTime() const { return stateTime; }
    // The shoot clip is playing over the current state.
    bool IsShooting() const { return shooting; }

    float CrossFadeTime() const { return crossFadeTime; }
    void SetCrossFadeTime(float seconds) { crossFadeTime = seconds; }
    // Seconds of one full run stride (left and right leg).
    float RunCycle() const { return runCycle; }
    void SetRunCycle(float seconds) { runCycle = seconds; }
    const std::string& PartPath(BodyPart part) const { return partPaths[static_cast<std::size_t>(part)]; }
    // The model clip a state plays.
    const std::string& ClipName(AnimatorState clipState) const {
        return clipNames[static_cast<std::size_t>(clipState)];
    }
    void SetClipName(AnimatorState state, std::string name);
    // Takes the part's current placement as its rest pose when already started.
    void SetPartPath(BodyPart part, std::string path);

    void Start() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct RestPart {
        Ref<Transform> Part;
        Vector3 Position{0, 0, 0};
        Quaternion Rotation = Quaternion::Identity();
    };

    static int TriggerIndex(std::string_view name);
    void FindPart(std::size_t index);
    void TakePendingTriggers();
    void Enter(AnimatorState next);
    void Apply(const CharacterPose& pose);
    void FindClips();
    // The model pose of the current state, cross-faded, onto the instance's nodes.
    void ApplyClip();
    // The shoot clip's pose blended over shownPoses.
    void OverlayShot();

    std::array<std::string, CharacterPose::PART_COUNT> partPaths{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    float crossFadeTime = 0.15f;
    float runCycle = 0.6f;

    std::array<RestPart, CharacterPose::PART_COUNT> parts;
    std::array<bool, TRIGGER_COUNT> pending{};
    std::array<int, TRIGGER_COUNT> received{};
    std::vector<std::string> warnedNames;
    AnimatorState state = AnimatorState::Stand;
    float stateTime = 0.0f;
    float fadeTime = 0.0f;
    bool fading = false;
    CharacterPose fadeFrom;
    CharacterPose shown;

    static constexpr std::size_t STATE_COUNT = 6;
    std::array<std::string, STATE_COUNT> clipNames{"Idle", "Run", "KnockDown", "StandUp", "Dance", "Lose"};
    std::string shootClipName = "Shoot";
    bool shooting = false;
    float shotTime = 0.0f;
    Ref<ModelInstance> model;
    std::array<const AnimationClip*, STATE_COUNT> clips{};
    const AnimationClip* shootClip = nullptr;
    // Per node of the model; sized once when the animator starts.
    std::vector<LocalPose> restPoses;
    std::vector<LocalPose> clipPoses;
    std::vector<LocalPose> fadeFromPoses;
    std::vector<LocalPose> shownPoses;
    std::vector<LocalPose> shotPoses;
};

}  // namespace Engine
