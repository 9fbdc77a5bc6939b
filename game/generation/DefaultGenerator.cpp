/*
 * Builds a track by cloning templates under a root, letting the positioner place each clone and
 * then recording it with the collector. Awake creates the root and an end-point marker, and
 * Initialize creates the positioner; both must have run before Generate. The positioner writes
 * lastGeneratedEntity directly, and Generate reads it back to move the end of the track.
 */
#include "game/generation/DefaultGenerator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"

namespace Varidezeroz::Core {

void DefaultGenerator::Awake() {
    Engine::World& world = GetWorld();
    const std::string& name = GetSceneObject().GetName();
    // A root assigned beforehand is kept; otherwise a new one is created at the generator's
    // position.
    if (!_root) {
        Engine::Ref<Engine::SceneObject> root = world.CreateObject("[Root] " + name);
        root->GetTransform().SetPosition(GetTransform().Position());
        _root = Engine::Ref<Engine::Transform>(root->GetTransform());
    }
    _temporaryEndPoint = Engine::Ref<Engine::Transform>(world.CreateObject("[End Point] " + name)->GetTransform());
}

void DefaultGenerator::Initialize() {
    positioner.emplace();
    Generator::Initialize();
}

Engine::Ref<Engine::SceneObject> DefaultGenerator::Generate(Engine::Ref<Engine::SceneObject> entity) {
    // The level number serves as the key under which the clone is filed, so pieces of one level
    // share an entry.
    return Generate(entity, LevelManager::Instance(GetWorld())->Level());
}

Engine::Ref<Engine::SceneObject> DefaultGenerator::Generate(const Engine::Ref<Engine::SceneObject>& entity,
                                                            int entityNumber) {
    // Everything that can fail is checked before the clone exists, so a failure leaves no stray piece.
    const Engine::SceneObject& source = Require(entity, *this, "the template to generate");
    Engine::Transform& root = Require(_root, *this, "_root");
    DefaultPositioner& placer = RequiredPositioner();
    DefaultCollector& recorder = RequiredCollector();

    const Engine::Transform& sourceTransform = source.GetTransform();
    Engine::Ref<Engine::SceneObject> clone =
        GetWorld().Instantiate(source, sourceTransform.Position(), sourceTransform.Rotation(), &root);
    try {
        // The previous interval is copied into Data, so Place can still read it while replacing
        // the generator's own.
        placer.Place(DefaultPositioner::Data{*this, clone, lastGeneratedEntity});
    } catch (...) {
        GetWorld().Destroy(clone);
        throw;
    }
    entityNumber_generatedEntity_relations[entityNumber].push_back(clone);
    recorder.Collect(clone);
    // Place has just set lastGeneratedEntity to the new clone's interval, so it holds a value
    // here.
    _endPoint = lastGeneratedEntity->Ending;
    // The marker copies the ending's position after each piece, so the place is still known once
    // that piece is destroyed.
    _temporaryEndPoint->SetPosition(_endPoint->Position());
    return clone;
}

Engine::Ref<Engine::Transform> DefaultGenerator::EndPoint() {
    // An ending point destroyed with its piece tests as absent, which also covers the time before
    // the first piece.
    if (!_endPoint) _endPoint = _temporaryEndPoint;
    return _endPoint;
}

// The end point is left on the marker rather than moving the last piece's own ending
// point, which belongs to a piece that may still be in the scene.
void DefaultGenerator::ResetPosition() {
    lastGeneratedEntity.reset();
    _endPoint = _temporaryEndPoint;
    _temporaryEndPoint->SetPosition(Engine::Vector3::Zero());
}

void DefaultGenerator::Reflect(Engine::FieldVisitor& visitor) {
    Generator::Reflect(visitor);
    visitor.Field("_root", _root);
}

}  // namespace Varidezeroz::Core
