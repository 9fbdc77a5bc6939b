#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/Generator.h"
#include "game/generation/LevelPositioner.h"

#include <map>
#include <optional>
#include <vector>

// Clones level templates at the top of the scene, tags each clone with its level
// number (LevelInfo) and places it where the previous level object ended. Owns the
// level objects through its record by level number and destroys them through it.
class LevelGenerator
    : public Varidezeroz::Core::Generator<LevelGenerator, Varidezeroz::Core::DefaultCollector, LevelPositioner,
                                          LevelPositioner::Data, Engine::Ref<Engine::SceneObject>> {
public:
    using LevelObjects = std::vector<Engine::Ref<Engine::SceneObject>>;

    // Generate(entity, the current level number).
    Engine::Ref<Engine::SceneObject> Generate(Engine::Ref<Engine::SceneObject> entity) override;
    // Clone, tag, place and record; returns the level object.
    Engine::Ref<Engine::SceneObject> Generate(const Engine::Ref<Engine::SceneObject>& entity, int level);

    // The level objects of the current / given level number, oldest first, or null.
    const LevelObjects* GetLevels() const;
    const LevelObjects* GetLevels(int level) const;
    // The first level object of that list; none without a list. Throws std::out_of_range
    // when the list exists but is empty.
    Engine::Ref<Engine::SceneObject> GetLevel() const;
    Engine::Ref<Engine::SceneObject> GetLevel(int level) const;
    template <class T>
    Engine::Ref<T> GetLevel() const {
        const Engine::Ref<Engine::SceneObject> first = GetLevel();
        return first ? first->GetComponent<T>() : Engine::Ref<T>();
    }
    template <class T>
    Engine::Ref<T> GetLevel(int level) const {
        const Engine::Ref<Engine::SceneObject> first = GetLevel(level);
        return first ? first->GetComponent<T>() : Engine::Ref<T>();
    }

    // Destruction of every level object of every level number; the collector's list is
    // left as it is.
    void Clear() override;
    using Generator::Clear;
    virtual void Clear(int level);
    // Destroys the oldest object of the level number; false when there was none.
    bool ClearFirst(int level);
    bool ClearFirst();
    // Not supported: throws Engine::NotImplementedError.
    void ResetPosition() override;
    void Initialize() override;

private:
    friend class LevelPositioner;

    int CurrentLevel() const;

    std::map<int, LevelObjects> level_generatedEntity_relations;
    std::optional<Varidezeroz::Core::DoublePointInterval> lastGeneratedEntity;
};
