/*
 * Gathers the game's feedback behind one manager: text pop-ups, reward bursts, camera shakes and
 * confetti. Awake turns the confetti list into a lookup by type, and Start uses that lookup to
 * reserve copies in the object pool. Text and reward calls pick a template by index and hand over
 * to their own managers, while shakes travel as an event held by the world. Played confetti copies
 * are remembered so that EndCelebration can clear them away together with the rewards and pop-ups.
 */
#include "game/feedback/EffectsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Debug.h"
#include "game/core/Require.h"
#include "game/feedback/RewardEntityComponents.h"
#include "game/feedback/RewardMachine.h"
#include "game/ui/CameraManager.h"
#include "game/ui/PopUpManager.h"

#include <fmt/format.h>

using Varidezeroz::Core::Require;
using Varidezeroz::Experimental::Debug;

// Shared by the components that hold a confetti type, so that they all use the same names and
// numbers for it.
void EffectsManager::ConfettiTypeField(Engine::FieldVisitor& visitor, const char* name, ConfettiType& value) {
    visitor.Enum(name, value, {{"Confetti_1", 0}, {"Confetti_2", 1}, {"Confetti_3", 2}, {"Confetti_4", 3}});
}

void EffectsManager::CameraImpulseTypeField(Engine::FieldVisitor& visitor, const char* name, CameraImpulseType& value) {
    visitor.Enum(name, value, {{"Light", 0}, {"Medium", 1}, {"Heavy", 2}});
}

void EffectsManager::Confetti::Reflect(Engine::FieldVisitor& visitor) {
    ConfettiTypeField(visitor, "confettiType", confettiType);
    // The field is called "template", a name the member itself cannot have because it is a C++
    // keyword.
    visitor.Field("template", confettiTemplate);
}

void EffectsManager::Awake() {
    ComponentSingleton::Awake();
    for (const Confetti& confetti : confettis) {
        const int type = static_cast<int>(confetti.confettiType);
        // The first entry of a type wins, and a repeat ends the registration. A list of types 0,
        // 1, 0, 2 registers 0 and 1 and then stops, so type 2 is not found later.
        if (!confettiTemplateByConfettiType.emplace(type, confetti.confettiTemplate).second) {
            Debug::LogError(fmt::format("EffectsManager: confettis lists Confetti_{} more than once; it and the "
                                        "entries after it are not registered",
                                        type + 1),
                            this);
            break;
        }
    }
}

// Reserves copies ahead of the first burst or win. It relies on Awake having filled the confetti
// lookup, and it skips the reward machine or the pop-up manager when there is none.
void EffectsManager::Start() {
    if (const Engine::Ref<RewardMachine> rewards = RewardMachine::Instance(GetWorld())) {
        if (const RewardEntityComponents* chosen = rewardMachineOptions.defaultTemplate.TryGet())
            rewards->Reserve(*chosen);
        for (const Engine::Ref<RewardEntityComponents>& custom : rewardMachineOptions.customTemplates)
            if (custom) rewards->Reserve(*custom);
    }
    // One copy of each confetti: a win plays one.
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(GetWorld());
    for (const auto& [type, confettiTemplate] : confettiTemplateByConfettiType)
        if (confettiTemplate) pool.Reserve(*confettiTemplate, 1);
    if (const Engine::Ref<PopUpManager> popUps = PopUpManager::Instance(GetWorld()))
        popUps->SetFadeOutCurve([effects = Engine::Ref<EffectsManager>(this)](float time) {
            return effects ? effects->textPopUpOptions.FadeOutCurve().Evaluate(time) : time;
        });
}

// The text overloads differ in what they leave out: a missing position is passed as a default
// vector and a missing colour as nullopt, so ShowText can tell that no tint was asked for.
void EffectsManager::ShowTextScreenSpace(const std::string& text, int index) {
    ShowText(PopUpSpace::Screen, text, {}, index, std::nullopt);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, Engine::Color color, int index) {
    ShowText(PopUpSpace::Screen, text, {}, index, color);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, Engine::Vector2 position, int index) {
    // A screen position travels in x and y of the shared three-part vector, with z held at 0.
    ShowText(PopUpSpace::Screen, text, {position.x, position.y, 0.0f}, index, std::nullopt);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, Engine::Color color, Engine::Vector2 position,
                                         int index) {
    ShowText(PopUpSpace::Screen, text, {position.x, position.y, 0.0f}, index, color);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, Engine::Vector3 worldposition, int index) {
    ShowText(PopUpSpace::World, text, worldposition, index, std::nullopt);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, Engine::Vector3 worldposition, Engine::Color color,
                                        int index) {
    ShowText(PopUpSpace::World, text, worldposition, index, color);
}

void EffectsManager::ShowText(PopUpSpace space, const std::string& text, Engine::Vector3 position, int index,
                              std::optional<Engine::Color> color) {
    const Engine::Ref<TextPopUp> chosen = TryGetPopUpTemplate(index, textPopUpOptions);
    // Require stops here with the field's name when no template was found, so the pop-up manager
    // receives an existing one.
    PopUpManager::Instance(GetWorld())
        ->PopUp(space, text, position, Require(chosen, *this, "textPopUpOptions.defaultTemplate"), color);
}

void EffectsManager::WarnMissingTemplate() { Debug::LogWarning(MISSING_TEMPLATE_WARNING); }

// The event is reached through a world and not through a manager instance, so subscribers and
// callers have to name the same world to meet.
Engine::Event<CameraImpulseType>& EffectsManager::_cameraShake(Engine::World& world) {
    return world.Local<Engine::Event<CameraImpulseType>>();
}

void EffectsManager::ShakeCamera(Engine::World& world, CameraImpulseType type) {
    Engine::Event<CameraImpulseType>& shake = _cameraShake(world);
    // With no listener the shake is dropped; nothing is kept for a controller that subscribes
    // later.
    if (shake.Count() > 0) shake.Raise(type);
}

// For callers without a world at hand; the current one is used.
void EffectsManager::ShakeCamera(CameraImpulseType type) { ShakeCamera(Engine::World::Current(), type); }

void EffectsManager::ShowRewardBurstScreenSpace(int count, std::optional<Engine::Vector2> spawnPoint,
                                                std::optional<Engine::Vector2> destination, int index) {
    ShowRewardBurst(PopUpSpace::Screen, spawnPoint.value_or(Engine::Vector2{}), count, destination, index);
}

// The spawn point is turned into screen coordinates here, because ShowRewardBurst takes a two-part
// position for both spaces. Without a spawn point no active camera is needed, and the default
// vector is passed on.
void EffectsManager::ShowRewardBurstWorldSpace(int count, std::optional<Engine::Vector3> spawnPoint,
                                               std::optional<Engine::Vector2> destination, int index) {
    Engine::Vector3 spawn;
    if (spawnPoint) {
        const Engine::Camera& camera =
            Require(CameraManager::Instance(GetWorld())->ActiveCamera, *this, "the camera manager's ActiveCamera");
        const Engine::Vector2 screen = Engine::UiSystem::Of(GetWorld()).ScreenSize();
        spawn = camera.WorldToScreenPoint(*spawnPoint, screen.x, screen.y);
    }
    // The depth from the projection is dropped; x and y alone place the burst.
    ShowRewardBurst(PopUpSpace::World, {spawn.x, spawn.y}, count, destination, index);
}

void EffectsManager::ShowRewardBurst(PopUpSpace space, Engine::Vector2 spawn, int count,
                                     std::optional<Engine::Vector2> destination, int index) {
    const Engine::Ref<RewardEntityComponents> chosen = TryGetPopUpTemplate(index, rewardMachineOptions);
    RewardMachine::Instance(GetWorld())
        ->ShowRewardBurst(space, Require(chosen, *this, "rewardMachineOptions.defaultTemplate"), spawn, count,
                          destination);
}

// Returns the spawned copy, or an empty reference after logging an error when the type has no
// template.
Engine::Ref<Engine::SceneObject> EffectsManager::PlayConfetti(ConfettiType type) {
    const auto found = confettiTemplateByConfettiType.find(static_cast<int>(type));
    // An unregistered type and an entry whose template is absent both end up as null, so one check
    // covers the two.
    const Engine::SceneObject* confettiTemplate =
        found == confettiTemplateByConfettiType.end() ? nullptr : found->second.TryGet();
    if (!confettiTemplate) {
        Debug::LogError(fmt::format("EffectsManager: no confetti template for Confetti_{}; nothing is played",
                                    static_cast<int>(type) + 1),
                        this);
        return {};
    }
    const Engine::Transform& placement = confettiTemplate->GetTransform();
    // A copy put back in the pool is inactive, and may be the one spawned now.
    std::erase_if(playedConfetti,
                  [](const Engine::Ref<Engine::SceneObject>& clone) { return !clone || !clone->ActiveSelf(); });
    // The copy starts at the template's own position and rotation; a ConfettiBehaviour on it may
    // move it when it is enabled.
    Engine::Ref<Engine::SceneObject> clone =
        Engine::ObjectPool::Install(GetWorld()).Spawn(*confettiTemplate, placement.Position(), placement.Rotation());
    // With returned copies removed first, a reused copy is listed once. Otherwise its old entry
    // would look active again and EndCelebration would despawn it twice.
    playedConfetti.push_back(clone);
    return clone;
}

// Ends the running effects in turn: rewards are landed, confetti goes back to the pool and pop-ups
// are cleared. A missing reward machine or pop-up manager skips just its own step.
void EffectsManager::EndCelebration() {
    if (const Engine::Ref<RewardMachine> rewards = RewardMachine::Instance(GetWorld())) rewards->LandAll();
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(GetWorld());
    for (const Engine::Ref<Engine::SceneObject>& clone : playedConfetti)
        if (clone) pool.Despawn(*clone);
    // Emptying the list keeps a second call from despawning copies that the pool may have handed
    // out again.
    playedConfetti.clear();
    if (const Engine::Ref<PopUpManager> popUps = PopUpManager::Instance(GetWorld())) popUps->ClearPopUps();
}

// The confetti lookup and the list of played copies are left out, as both are built while the game
// runs.
void EffectsManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("textPopUpOptions", textPopUpOptions);
    visitor.Field("rewardMachineOptions", rewardMachineOptions);
    visitor.Field("confettis", confettis);
}
