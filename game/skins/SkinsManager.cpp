/*
 * Holds the active skin and moves from one to the next by a blend that runs as a routine over
 * several frames. The ways to pick a skin (index, step, random, level) end in the ChangeSkin
 * overload that takes a skin and a time. It replaces activeSkin, starts the blend from the
 * previous skin and then announces the new one. The blend reads activeSkin at every step, so the
 * replacement has to come first. Once started with skins and a level manager present, the manager
 * also follows level changes.
 */
#include "game/skins/SkinsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"

namespace {

void Nothing(const Engine::Ref<Skin>&) {}

}  // namespace

SkinsManager::SkinsManager() {
    // Raising then never meets an empty list.
    OnActiveSkinChange.Subscribe(Engine::Event<const Engine::Ref<Skin>&>::Handler::Free<&Nothing>());
    OnLerpingSkinChange.Subscribe(Engine::Event<const Engine::Ref<Skin>&>::Handler::Free<&Nothing>());
}

// With an empty list the active skin stays as it was, since ChangeSkin(0) then does nothing.
void SkinsManager::SetSkins(std::vector<Engine::Ref<Skin>> value) {
    skins = std::move(value);
    ChangeSkin(0);
}

Engine::Ref<Skin> SkinsManager::Adopt(std::unique_ptr<Skin> skin) {
    adoptedSkins.push_back(std::move(skin));
    // The reference is to the skin itself, which stays put when the vector of owners grows.
    return Engine::Ref<Skin>(*adoptedSkins.back());
}

Engine::Ref<Skin> SkinsManager::LerpingSkin() const {
    return lerpingSkin ? Engine::Ref<Skin>(*lerpingSkin) : Engine::Ref<Skin>();
}

void SkinsManager::ChangeSkin(int index) {
    if (skins.empty()) return;
    // Wraps past the end: index 7 of 3 skins selects 1. The index must not be negative, because %
    // keeps the sign.
    const int i = index % static_cast<int>(skins.size());
    selectedSkinIndex = i;
    ChangeSkin(skins[static_cast<std::size_t>(i)], lerpTime);
}

// The previous skin is copied before activeSkin is overwritten. Without one, as for the first
// skin, there is no blend and only OnActiveSkinChange is raised. The selected index is not touched
// here, so a skin passed directly leaves it at the last one picked by index.
void SkinsManager::ChangeSkin(const Engine::Ref<Skin>& skin, float time) {
    const Engine::Ref<Skin> previousSkin = activeSkin;
    activeSkin = skin;
    StartSkinLerpProcess(previousSkin, time);
    OnActiveSkinChange.Raise(activeSkin);
}

void SkinsManager::ChangeSkin(SkinChangeProcessType type) {
    const int count = static_cast<int>(skins.size());
    switch (type) {
        case SkinChangeProcessType::Incremental:
            ++selectedSkinIndex;
            if (count > 0) ChangeSkin(selectedSkinIndex % count);
            break;
        case SkinChangeProcessType::Decremental:
            --selectedSkinIndex;
            // Adding count keeps the step below 0 in range: with 3 skins, 0 becomes -1 and then (3
            // - 1) % 3 = 2. ChangeSkin stores the wrapped index back.
            if (count > 0) ChangeSkin((count + selectedSkinIndex) % count);
            break;
        case SkinChangeProcessType::Random:
            if (count > 0) ChangeSkin(GetWorld().Random().Range(0, count));
            break;
    }
}

int SkinsManager::GetSkinIndexForLevel(int level) const {
    // A levelsPerSkin below 1 is a configuration slip: every level then shares the first skin.
    if (levelsPerSkin < 1) return 0;
    // Levels count from 1 and the list must not be empty. With 5 levels per skin and 3 skins,
    // levels 1 to 5 give 0, 6 to 10 give 1, and 16 gives 3 % 3 = 0.
    return ((level - 1) / levelsPerSkin) % static_cast<int>(skins.size());
}

Engine::Ref<Skin> SkinsManager::GetSkinForLevel(int level) const {
    return skins.at(static_cast<std::size_t>(GetSkinIndexForLevel(level)));
}

void SkinsManager::StartSkinLerpProcess(const Engine::Ref<Skin>& previousSkin, float time) {
    if (!previousSkin) return;
    if (skinLerpProcess) StopRoutine(skinLerpProcess);
    skinLerpProcess = {};
    lerpRunning = false;
    // There is nothing to blend into once the active skin is cleared.
    if (!activeSkin) return;
    // Set before the start, because a blend of no time clears it again before StartRoutine
    // returns.
    lerpRunning = true;
    const Engine::RoutineHandle lerpRoutine = StartRoutine(SkinLerpProcess(previousSkin, time));
    // A blend of no time ends inside its start and leaves no routine to stop.
    skinLerpProcess = lerpRunning ? lerpRoutine : Engine::RoutineHandle{};
}

void SkinsManager::RaiseLerp(const Skin& previousSkin, float t) {
    // The blend of the last frame is blended again in place, so a cross-fade does not make a skin
    // per frame; a blend from or into the blend itself is made anew before the old one goes, so a
    // listener never sees a freed skin.
    const bool blendsItself =
        lerpingSkin && (&previousSkin == lerpingSkin.get() || activeSkin.Get() == lerpingSkin.get());
    if (lerpingSkin && !blendsItself) {
        Skin::LerpInto(previousSkin, *activeSkin, t, *lerpingSkin);
    } else {
        std::unique_ptr<Skin> blend = Skin::Lerp(previousSkin, *activeSkin, t);
        lerpingSkin = std::move(blend);
    }
    OnLerpingSkinChange.Raise(LerpingSkin());
}

// Takes the previous skin by value, since the routine outlives the call that started it. A blend
// over 0.5 s with frames of 0.2 s raises progress 0, 0.4, 0.8 and 1.2, then ends.
Engine::Routine SkinsManager::SkinLerpProcess(Engine::Ref<Skin> previousSkin, float time) {
    // Written as a negation so that NaN also takes the instant path, along with zero and negative
    // times.
    if (!(time > 0.0f)) {
        RaiseLerp(*previousSkin, 1.0f);
        lerpRunning = false;
        co_return;
    }
    float progress = 0.0f;
    RaiseLerp(*previousSkin, progress);
    while (true) {
        co_await Engine::Wait::NextFrame();
        // Either skin may have gone or been cleared during the wait, and RaiseLerp dereferences
        // both.
        if (!previousSkin || !activeSkin) break;
        progress += GetWorld().Time().DeltaTime() / time;
        RaiseLerp(*previousSkin, progress);
        // Tested after raising, so listeners still get the step that reaches the end.
        if (progress >= 1.0f) break;
    }
    lerpRunning = false;
    // Forgets the finished routine so that the next change doesn't try to stop it.
    skinLerpProcess = {};
}

void SkinsManager::Start() {
    if (skins.empty()) return;
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    if (!levelManager) return;
    ChangeSkin(GetSkinIndexForLevel(levelManager->Level()));
    // Both early returns above also skip this subscription; followsLevels records that it was
    // made, for OnDestroy.
    levelManager->OnLevelChange.Subscribe<&SkinsManager::FollowLevel>(this);
    followsLevels = true;
}

void SkinsManager::FollowLevel() {
    const int level = LevelManager::Instance(GetWorld())->Level();
    // Runs even when the new level maps to the same skin, which restarts the blend and raises the
    // events again.
    ChangeSkin(GetSkinIndexForLevel(level));
    if (activeSkin) GetWorld().Log().Info("Level " + std::to_string(level) + " shows skin " + activeSkin->GetName());
}

void SkinsManager::OnDestroy() {
    ComponentSingleton::OnDestroy();
    if (!followsLevels) return;
    // The level manager may be gone first when the world closes, and then there is nothing to
    // unsubscribe from.
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelChange.Unsubscribe<&SkinsManager::FollowLevel>(this);
}

void SkinsManager::Reflect(Engine::FieldVisitor& visitor) {
    // The field is visited directly, so loading it starts no blend and raises no event.
    visitor.Field("activeSkin", activeSkin);
    visitor.Field("skins", skins);
    visitor.Field("lerpTime", lerpTime);
    visitor.Field("levelsPerSkin", levelsPerSkin);
    visitor.Field("skinsTagManager", skinsTagManager);
}
