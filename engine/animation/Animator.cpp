/*
 * Runs a character's animation as a state machine driven by named triggers, in two layers:
 * computed poses offset body parts found by path, and a model's clips pose its nodes. SetTrigger
 * only marks a trigger as pending; the next Update advances the clocks, takes the pending triggers
 * and writes both layers. One fade clock serves both, while a shot is blended over the clip layer
 * alone. Start looks up parts and clips and sizes the pose buffers that Update then reuses.
 */
#include "engine/animation/Animator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"

#include <cmath>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// The last trigger starts an overlay instead of entering a state, so the target table has one
// entry fewer than there are triggers.
constexpr std::size_t SHOOT_TRIGGER = Animator::TRIGGER_COUNT - 1;

// Entries follow the order of the trigger indices, so the two lists must change together. The
// shoot index lies past the end of the table and must be handled before calling this.
AnimatorState TargetOf(std::size_t trigger) {
    constexpr std::array<AnimatorState, Animator::TRIGGER_COUNT - 1> TARGETS{
        AnimatorState::Stand,    AnimatorState::Run,          AnimatorState::StandUp,
        AnimatorState::PushBack, AnimatorState::Disappointed, AnimatorState::Dance};
    return TARGETS[trigger];
}

bool IsLocomotion(AnimatorState state) { return state == AnimatorState::Stand || state == AnimatorState::Run; }
bool Loops(AnimatorState state) {
    return state == AnimatorState::Stand || state == AnimatorState::Run || state == AnimatorState::Dance;
}
// While one of these states lasts, stand and run triggers are dropped.
bool IsGettingUp(AnimatorState state) { return state == AnimatorState::PushBack || state == AnimatorState::StandUp; }

}  // namespace

int Animator::TriggerIndex(std::string_view name) {
    const auto found = std::find(TRIGGER_NAMES.begin(), TRIGGER_NAMES.end(), name);
    return found == TRIGGER_NAMES.end() ? -1 : static_cast<int>(found - TRIGGER_NAMES.begin());
}

// Several sends before the next Update collapse into one pending flag, yet each is counted in
// received. An unknown name is logged once and then ignored silently.
void Animator::SetTrigger(const std::string& name) {
    const int index = TriggerIndex(name);
    if (index < 0) {
        if (std::find(warnedNames.begin(), warnedNames.end(), name) != warnedNames.end()) return;
        warnedNames.push_back(name);
        GetWorld().Log().Warning("Ignored the unknown animation trigger \"" + name + "\" sent to " + Describe(), this,
                                 Describe());
        return;
    }
    pending[index] = true;
    ++received[index];
}

void Animator::ResetTrigger(const std::string& name) {
    const int index = TriggerIndex(name);
    if (index >= 0) pending[index] = false;
}

int Animator::TriggerCount(std::string_view name) const {
    const int index = TriggerIndex(name);
    return index < 0 ? 0 : received[index];
}

void Animator::SetPartPath(BodyPart part, std::string path) {
    const auto index = static_cast<std::size_t>(part);
    partPaths[index] = std::move(path);
    if (HasStarted()) FindPart(index);
}

// The part's current local placement is kept as its rest, which Apply adds the pose to, so poses
// are offsets and do not build up from frame to frame.
void Animator::FindPart(std::size_t index) {
    RestPart& rest = parts[index];
    Transform* found = partPaths[index].empty() ? nullptr : GetTransform().Find(partPaths[index]);
    rest.Part = found;
    if (!found) return;
    rest.Position = found->LocalPosition();
    rest.Rotation = found->LocalRotation();
}

void Animator::SetClipName(AnimatorState target, std::string name) {
    clipNames[static_cast<std::size_t>(target)] = std::move(name);
    if (HasStarted()) FindClips();
}

void Animator::FindClips() {
    const Model* source = model ? model->GetModel().TryGet() : nullptr;
    for (std::size_t i = 0; i < STATE_COUNT; ++i) clips[i] = source ? source->FindClip(clipNames[i]) : nullptr;
    shootClip = source ? source->FindClip(shootClipName) : nullptr;
}

void Animator::Start() {
    for (std::size_t i = 0; i < parts.size(); ++i) FindPart(i);
    shown = CharacterPose::Of(state, stateTime, runCycle);
    model = GetSceneObject().GetComponentInChildren<ModelInstance>(true);
    const Model* source = model ? model->GetModel().TryGet() : nullptr;
    // Without a model the pose buffers stay empty, but the parts found above are still animated.
    if (!source) return;
    restPoses = source->RestPoses();
    clipPoses = restPoses;
    fadeFromPoses = restPoses;
    shownPoses = restPoses;
    shotPoses = restPoses;
    FindClips();
}

void Animator::Update() {
    const float delta = GetWorld().Time().DeltaTime();
    stateTime += delta;
    fadeTime += delta;
    shotTime += delta;
    // Leaving StandUp comes before the triggers are taken, so a run trigger pending in the same
    // frame is obeyed rather than dropped.
    if (state == AnimatorState::StandUp && stateTime >= CharacterPose::STAND_UP_TIME) Enter(AnimatorState::Stand);
    TakePendingTriggers();

    const CharacterPose target = CharacterPose::Of(state, stateTime, runCycle);
    if (fading && fadeTime < crossFadeTime) {
        shown = CharacterPose::Blend(fadeFrom, target, fadeTime / crossFadeTime);
    } else {
        fading = false;
        shown = target;
    }
    Apply(shown);
    // Written after the computed pose, so a node that is also a body part ends up with the clip's
    // placement.
    if (model) ApplyClip();
}

void Animator::ApplyClip() {
    // Starting from the rest poses keeps the previous state's values out of nodes that the current
    // clip does not move, and shows the rest pose when the state has no clip.
    std::copy(restPoses.begin(), restPoses.end(), clipPoses.begin());
    if (const AnimationClip* clip = clips[static_cast<std::size_t>(state)]) {
        float time = stateTime;
        // Stretches one pass of the clip over runCycle seconds: with a 0.8 s clip and a runCycle
        // of 0.4, a stateTime of 0.5 gives 1.0, which wraps to 0.2.
        if (state == AnimatorState::Run && runCycle > 0.0f) time *= clip->Length() / runCycle;
        if (Loops(state) && clip->Length() > 0.0f) time = std::fmod(time, clip->Length());
        clip->Sample(time, clipPoses);
    }
    const float weight = fading && crossFadeTime > 0.0f ? std::min(fadeTime / crossFadeTime, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < shownPoses.size(); ++i)
        shownPoses[i] = weight < 1.0f ? LocalPose::Blend(fadeFromPoses[i], clipPoses[i], weight) : clipPoses[i];
    if (shooting) OverlayShot();
    for (std::size_t i = 0; i < shownPoses.size(); ++i) {
        Transform* node = model->Node(static_cast<int>(i)).TryGet();
        if (!node) continue;
        node->SetLocalPosition(shownPoses[i].Translation);
        node->SetLocalRotation(shownPoses[i].Rotation);
        node->SetLocalScale(shownPoses[i].Scale);
    }
}

void Animator::OverlayShot() {
    const float length = shootClip ? shootClip->Length() : 0.0f;
    // A missing clip counts as length 0, so this also returns before shootClip is dereferenced.
    if (shotTime >= length) {
        shooting = false;
        return;
    }
    std::copy(shownPoses.begin(), shownPoses.end(), shotPoses.begin());
    shootClip->Sample(shotTime, shotPoses);
    // Capping the fade at half the clip lets the fade in and the fade out meet without
    // overlapping. For a 1 s clip and a 0.25 s cross-fade the weight is 0.4 at 0.1 s, 1 in the
    // middle and 0.4 again at 0.9 s.
    const float fade = std::min(crossFadeTime, length * 0.5f);
    const float weight = fade > 0.0f ? std::min({shotTime / fade, (length - shotTime) / fade, 1.0f}) : 1.0f;
    for (std::size_t i = 0; i < shownPoses.size(); ++i)
        shownPoses[i] = LocalPose::Blend(shownPoses[i], shotPoses[i], weight);
}

void Animator::TakePendingTriggers() {
    for (std::size_t i = 0; i < TRIGGER_COUNT; ++i) {
        if (!pending[i]) continue;
        // Cleared before the checks below, so a trigger refused in this state is used up and does
        // not fire later.
        pending[i] = false;
        if (i == SHOOT_TRIGGER) {
            // A shot during another shot starts it again from the raise.
            if (!IsLocomotion(state) || !shootClip) continue;
            shooting = true;
            shotTime = 0.0f;
            continue;
        }
        const AnimatorState next = TargetOf(i);
        if (next == state || (IsLocomotion(next) && IsGettingUp(state))) continue;
        Enter(next);
    }
}

// Fades from the poses last shown, not from the old state's own pose, so a change in the middle of
// a fade starts without a jump. A zero crossFadeTime leaves fading off, which also avoids dividing
// by it.
void Animator::Enter(AnimatorState next) {
    state = next;
    if (!IsLocomotion(next)) shooting = false;
    stateTime = 0.0f;
    fadeTime = 0.0f;
    fadeFrom = shown;
    std::copy(shownPoses.begin(), shownPoses.end(), fadeFromPoses.begin());
    fading = crossFadeTime > 0.0f;
}

void Animator::Apply(const CharacterPose& pose) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Transform* part = parts[i].Part.TryGet();
        if (!part) continue;
        // The rest rotation stands on the left, so the pose's angles turn the part about its own
        // rested axes.
        part->SetLocalRotation(parts[i].Rotation * Quaternion::Euler(pose.Parts[i].Angles));
        part->SetLocalPosition(parts[i].Position + pose.Parts[i].Offset);
    }
}

// Start turns these paths and names into parts and clips. A later write through a visitor does not
// look them up again, unlike SetPartPath and SetClipName.
void Animator::Reflect(FieldVisitor& v) {
    v.Field("crossFadeTime", crossFadeTime);
    v.Field("runCycle", runCycle);
    v.Field("bodyPart", partPaths[static_cast<std::size_t>(BodyPart::Body)]);
    v.Field("headPart", partPaths[static_cast<std::size_t>(BodyPart::Head)]);
    v.Field("armLPart", partPaths[static_cast<std::size_t>(BodyPart::ArmL)]);
    v.Field("armRPart", partPaths[static_cast<std::size_t>(BodyPart::ArmR)]);
    v.Field("legLPart", partPaths[static_cast<std::size_t>(BodyPart::LegL)]);
    v.Field("legRPart", partPaths[static_cast<std::size_t>(BodyPart::LegR)]);
    v.Field("standClip", clipNames[static_cast<std::size_t>(AnimatorState::Stand)]);
    v.Field("runClip", clipNames[static_cast<std::size_t>(AnimatorState::Run)]);
    v.Field("pushBackClip", clipNames[static_cast<std::size_t>(AnimatorState::PushBack)]);
    v.Field("standUpClip", clipNames[static_cast<std::size_t>(AnimatorState::StandUp)]);
    v.Field("danceClip", clipNames[static_cast<std::size_t>(AnimatorState::Dance)]);
    v.Field("disappointedClip", clipNames[static_cast<std::size_t>(AnimatorState::Disappointed)]);
    v.Field("shootClip", shootClipName);
}

}  // namespace Engine
