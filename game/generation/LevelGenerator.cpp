/*
 * Clones level templates, places each clone after the previous level object and files it under its
 * level number. The map from level number to objects is what the lookups and clears work on; the
 * collector gets each clone as well but is not consulted here. Initialize() must run before the
 * first Generate(), since it creates the positioner. Forms without a level read the current number
 * from the level manager and forward to the form that takes one.
 */
#include "game/generation/LevelGenerator.h"

#include "engine/core/MissingReferenceError.h"
#include "engine/core/NotImplementedError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <stdexcept>
#include <string>

int LevelGenerator::CurrentLevel() const { return LevelManager::Instance(GetWorld())->Level(); }

Engine::Ref<Engine::SceneObject> LevelGenerator::Generate(Engine::Ref<Engine::SceneObject> entity) {
    return Generate(entity, CurrentLevel());
}

Engine::Ref<Engine::SceneObject> LevelGenerator::Generate(const Engine::Ref<Engine::SceneObject>& entity, int level) {
    // Everything that can fail is checked before the clone exists, so a failure leaves no
    // stray level object and the chain as it was.
    const Engine::SceneObject& source = Varidezeroz::Core::Require(entity, *this, "the level template to generate");
    LevelPositioner& placer = RequiredPositioner();
    Varidezeroz::Core::DefaultCollector& recorder = RequiredCollector();
    // For the first level object there is no previous one, so the check is skipped. Later ones
    // need the previous ending point, which is lost if that object was destroyed.
    if (lastGeneratedEntity && !lastGeneratedEntity->Ending)
        throw Engine::MissingReferenceError("'" + Describe() + "': level " + std::to_string(level) +
                                            " is placed at the previous level object's ending point, which no "
                                            "longer exists");

    // Cloned where it will stand, so that the creation hooks of its parts (obstacles recording
    // where their zones are) see the placed level rather than the template's place.
    Engine::Ref<Engine::SceneObject> clone = GetWorld().Instantiate(
        source, LevelPositioner::PlacedPosition(source, lastGeneratedEntity), source.GetTransform().Rotation());
    // A template that already carries the tag gets its number rather than a second tag.
    Engine::Ref<LevelInfo> info = clone->GetComponent<LevelInfo>();
    if (!info) info = clone->AddComponent<LevelInfo>();
    info->SetLevel(level);
    try {
        // Placement comes before recording, so when it throws, destroying the clone is the only
        // undo needed: neither the map nor the collector has seen it yet.
        placer.Place(LevelPositioner::Data{*this, clone, lastGeneratedEntity});
    } catch (...) {
        GetWorld().Destroy(clone);
        throw;
    }
    // The first object of a level number creates its list here; later ones go to the end, which
    // keeps the oldest in front for GetLevel() and ClearFirst().
    level_generatedEntity_relations[level].push_back(clone);
    recorder.Collect(clone);
    return clone;
}

const LevelGenerator::LevelObjects* LevelGenerator::GetLevels() const { return GetLevels(CurrentLevel()); }

// The pointer leads into the map itself. It stays valid while other levels are added, but not
// after Clear() removes this level's entry.
const LevelGenerator::LevelObjects* LevelGenerator::GetLevels(int level) const {
    const auto found = level_generatedEntity_relations.find(level);
    return found == level_generatedEntity_relations.end() ? nullptr : &found->second;
}

Engine::Ref<Engine::SceneObject> LevelGenerator::GetLevel() const { return GetLevel(CurrentLevel()); }

Engine::Ref<Engine::SceneObject> LevelGenerator::GetLevel(int level) const {
    const LevelObjects* objects = GetLevels(level);
    if (!objects) return {};
    // An empty list remains when ClearFirst() has removed a level's last object. After
    // Clear(level) the entry itself is gone and the result is an empty reference instead.
    if (objects->empty())
        throw std::out_of_range("'" + Describe() + "': level " + std::to_string(level) + " has no level objects left");
    return objects->front();
}

void LevelGenerator::Clear() {
    // The map is emptied only after the loop, which reads the references to destroy from it.
    for (const auto& [level, objects] : level_generatedEntity_relations)
        for (const Engine::Ref<Engine::SceneObject>& object : objects) GetWorld().Destroy(object);
    level_generatedEntity_relations.clear();
}

void LevelGenerator::Clear(int level) {
    const auto found = level_generatedEntity_relations.find(level);
    if (found == level_generatedEntity_relations.end()) return;
    for (const Engine::Ref<Engine::SceneObject>& object : found->second) GetWorld().Destroy(object);
    level_generatedEntity_relations.erase(found);
}

// With two objects under level 3, two calls return true and a third returns false. The emptied
// list stays in the map.
bool LevelGenerator::ClearFirst(int level) {
    const auto found = level_generatedEntity_relations.find(level);
    if (found == level_generatedEntity_relations.end() || found->second.empty()) return false;
    GetWorld().Destroy(found->second.front());
    found->second.erase(found->second.begin());
    return true;
}

bool LevelGenerator::ClearFirst() { return ClearFirst(CurrentLevel()); }

void LevelGenerator::ResetPosition() {
    throw Engine::NotImplementedError("LevelGenerator cannot reset its position: each level follows the previous one");
}

void LevelGenerator::Initialize() {
    // The base Initialize() uses the positioner and throws std::logic_error if there is none, so
    // it has to be created first. A repeated call replaces the positioner but keeps the recorded
    // levels.
    positioner.emplace();
    Generator::Initialize();
}
