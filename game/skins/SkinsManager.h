#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentSingleton.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsTagManager.h"

#include <cstdint>
#include <memory>
#include <vector>

// Owns the game's skins, maps level numbers to them (a new skin every LevelsPerSkin levels,
// cycling) and carries the scene from one skin to the next: OnLerpingSkinChange with every blended
// skin, then OnActiveSkinChange once the active skin is replaced.
class SkinsManager : public Varidezeroz::Core::ComponentSingleton<SkinsManager> {
public:
    enum class SkinChangeProcessType : std::int32_t { Incremental = 0, Random = 1, Decremental = 2 };

    // Raised with the new active skin after it replaced the old one.
    Engine::Event<const Engine::Ref<Skin>&> OnActiveSkinChange;
    // Raised with each blended skin, which lives until the next blend step: use it, don't keep it.
    Engine::Event<const Engine::Ref<Skin>&> OnLerpingSkinChange;

    SkinsManager();

    const Engine::Ref<Skin>& ActiveSkin() const { return activeSkin; }
    const std::vector<Engine::Ref<Skin>>& Skins() const { return skins; }
    // Replaces the list, then changes to skin 0.
    void SetSkins(std::vector<Engine::Ref<Skin>> value);
    // Persistence edits the list in place, which changes no skin.
    std::vector<Engine::Ref<Skin>>& EditSkins() { return skins; }
    // Keeps a skin made at run time (a loaded one) alive for as long as the manager lives.
    Engine::Ref<Skin> Adopt(std::unique_ptr<Skin> skin);

    float LerpTime() const { return lerpTime; }
    void SetLerpTime(float value) { lerpTime = value; }
    Engine::Ref<Skin> LerpingSkin() const;
    void SetLerpingSkin(std::unique_ptr<Skin> value) { lerpingSkin = std::move(value); }
    int LevelsPerSkin() const { return levelsPerSkin; }
    void SetLevelsPerSkin(int value) { levelsPerSkin = value; }
    const Engine::Ref<::SkinsTagManager>& SkinsTagManager() const { return skinsTagManager; }
    void SetSkinsTagManager(Engine::Ref<::SkinsTagManager> value) { skinsTagManager = std::move(value); }
    int SelectedSkinIndex() const { return selectedSkinIndex; }
    bool IsLerping() const { return lerpRunning; }

    void ChangeSkin(int index);
    void ChangeSkin(const Engine::Ref<Skin>& skin, float time);
    void ChangeSkin(const Engine::Ref<Skin>& skin) { ChangeSkin(skin, lerpTime); }
    void ChangeSkin(SkinChangeProcessType type);

    int GetSkinIndexForLevel(int level) const;
    // Needs at least one skin.
    Engine::Ref<Skin> GetSkinForLevel(int level) const;

    // Nothing without a previous skin; otherwise replaces any running blend.
    void StartSkinLerpProcess(const Engine::Ref<Skin>& previousSkin, float time);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine SkinLerpProcess(Engine::Ref<Skin> previousSkin, float time);
    // One blend step: the blend at t, announced.
    void RaiseLerp(const Skin& previousSkin, float t);
    void FollowLevel();

    Engine::Ref<Skin> activeSkin;
    int selectedSkinIndex = 0;
    std::vector<Engine::Ref<Skin>> skins;
    float lerpTime = 0.0f;
    std::unique_ptr<Skin> lerpingSkin;
    Engine::RoutineHandle skinLerpProcess;
    int levelsPerSkin = 1;
    Engine::Ref<::SkinsTagManager> skinsTagManager;
    std::vector<std::unique_ptr<Skin>> adoptedSkins;
    bool followsLevels = false;
    bool lerpRunning = false;
};
