#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingletonRecord.h"
#include "engine/core/Transform.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/generic/GenerationManager.h"

// Ties the level provider to the level generator and is reached through Instance().
// "The current level" is the level state machine's level number when the call runs. Its
// own Generate forms return the level object and raise no manager events; the evented
// ones stay available through IGenerationManager.
class LevelGenerationManager
    : public Varidezeroz::Core::Generic::GenerationManager<LevelGenerationManager, LevelProvider, LevelGenerator,
                                                           Engine::Ref<Engine::SceneObject>,
                                                           Engine::Ref<Engine::SceneObject>> {
    using Base = Varidezeroz::Core::Generic::GenerationManager<LevelGenerationManager, LevelProvider, LevelGenerator,
                                                               Engine::Ref<Engine::SceneObject>,
                                                               Engine::Ref<Engine::SceneObject>>;

public:
    // The holder slot of the current world: set by the first manager's creation step,
    // never unset.
    static Engine::SingletonRecord& S_Singleton_(Engine::World& world);
    // The world's registered manager. No search: before any manager was created it is an absent
    // reference that names this type when used. Instance() reads the current world, for code
    // outside any world.
    static Engine::Ref<LevelGenerationManager> Instance();
    static Engine::Ref<LevelGenerationManager> Instance(Engine::World& world);

    const LevelGenerator::LevelObjects* GetLevels() const;
    const LevelGenerator::LevelObjects* GetLevels(int level) const;
    Engine::Ref<Engine::SceneObject> GetLevel() const;
    Engine::Ref<Engine::SceneObject> GetLevel(int level) const;
    template <class T>
    Engine::Ref<T> GetLevel() const {
        return RequiredGenerator().template GetLevel<T>();
    }
    template <class T>
    Engine::Ref<T> GetLevel(int level) const {
        return RequiredGenerator().template GetLevel<T>(level);
    }
    // The provider's template for the current / given level, chosen and recorded if needed.
    Engine::Ref<Engine::SceneObject> GetTemplate();
    Engine::Ref<Engine::SceneObject> GetTemplate(int level);

    using IGenerationManager::Generate;
    // Clone and place the template of the current / given level; no manager events.
    Engine::Ref<Engine::SceneObject> Generate();
    Engine::Ref<Engine::SceneObject> Generate(int level);

    using Base::Clear;
    void Clear(int level);
    void Clear(float seconds, int level);
    void ClearFirst();
    void ClearFirst(int level);
    // After the delay, ClearFirst() of the level current when it fires.
    void ClearFirst(float seconds);
    void ClearFirst(float seconds, int level);

    // The collector's last level object while it is present, else this manager's transform.
    Engine::Ref<Engine::Transform> EndPoint() override;
    // Not supported: level templates cannot be dealt again. Throws Engine::NotImplementedError.
    void ResetGeneration();

protected:
    void Awake() override;
};
