/*
 * Fills the type registry with the generation classes, one Register call per class, followed
 * directly by the RegisterMethod calls for the methods content may call. The strings leave out the
 * namespace, so Varidezeroz::Core::GenerationManager and the global LevelController are listed
 * side by side. A method is passed as a member pointer, which carries its class, so "Generate" can
 * be listed for several classes. Content refers to these strings, so they must stay as they are
 * when a C++ class is renamed.
 */
#include "game/generation/GameGenerationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/CountBasedCollectorModifier.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "game/generation/DistanceBasedCollectorModifier.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/FinishObjectGenerationManagerModifier.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/IGenerationManager.h"
#include "game/generation/LevelController.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/generation/ObjectGenerationManagerModifier.h"
#include "game/generation/ObjectProvider.h"
#include "game/generation/PixelarObjectGenerator.h"
#include "game/generation/StartObjectGenerationManagerModifier.h"
#include "game/generation/TemplateBoundedFieldInstantiator.h"

void RegisterGameGenerationTypes(Engine::TypeRegistry& registry) {
    registry.Register<Varidezeroz::Core::AmountGenerationModifier>("AmountGenerationModifier");
    // The bare address is enough while it names a single function; a second overload of Generate
    // in this class would make the line ambiguous and call for a cast as used further down.
    registry.RegisterMethod<&Varidezeroz::Core::AmountGenerationModifier::Generate>("Generate");
    registry.Register<Varidezeroz::Core::CountBasedCollectorModifier>("CountBasedCollectorModifier");
    registry.Register<Varidezeroz::Core::DefaultCollector>("DefaultCollector");
    registry.Register<Varidezeroz::Core::DefaultGenerator>("DefaultGenerator");
    registry.Register<Varidezeroz::Core::DefaultProvider>("DefaultProvider");
    registry.Register<Varidezeroz::Core::DestructionGenerationManagerModifier>("DestructionGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::DistanceBasedCollectorModifier>("DistanceBasedCollectorModifier");
    registry.Register<Varidezeroz::Core::DoublePointIntervalComponent>("DoublePointIntervalComponent");
    registry.Register<Varidezeroz::Core::EndlessGenerationManagerModifier>("EndlessGenerationManagerModifier");
    // No method is listed although this class overrides Generate(): the pointer registered for
    // ObjectGenerationManagerModifier::Generate is to a virtual method and reaches the override.
    registry.Register<Varidezeroz::Core::FinishObjectGenerationManagerModifier>(
        "FinishObjectGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::GenerationManager>("GenerationManager");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::GenerateFinish>("GenerateFinish");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ClearFirst>("ClearFirst");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ClearLast>("ClearLast");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ResetGeneration>("ResetGeneration");
    registry.Register<Varidezeroz::Core::IGenerationManager>("IGenerationManager");
    // The cast picks one of three overloads, since Generate also takes a quantity or a template.
    // This form is not virtual itself but calls the virtual GenerateWithEvents(), so one entry
    // serves the concrete managers.
    registry.RegisterMethod<static_cast<void (Varidezeroz::Core::IGenerationManager::*)()>(
        &Varidezeroz::Core::IGenerationManager::Generate)>("Generate");
    // Clear is overloaded too, for a delay and for an object. The form chosen is pure virtual, so
    // the call runs the concrete manager's own Clear().
    registry.RegisterMethod<static_cast<void (Varidezeroz::Core::IGenerationManager::*)()>(
        &Varidezeroz::Core::IGenerationManager::Clear)>("Clear");
    registry.Register<LevelController>("LevelController");
    // Its own Generate() is not listed. A call by name goes through the IGenerationManager entry
    // and therefore raises the manager's events.
    registry.Register<LevelGenerationManager>("LevelGenerationManager");
    registry.Register<LevelGenerator>("LevelGenerator");
    registry.Register<LevelProvider>("LevelProvider");
    registry.Register<LevelSelectorAdapter>("LevelSelectorAdapter");
    registry.Register<Varidezeroz::Core::ObjectGenerationManagerModifier>("ObjectGenerationManagerModifier");
    registry.RegisterMethod<&Varidezeroz::Core::ObjectGenerationManagerModifier::Generate>("Generate");
    registry.RegisterMethod<&Varidezeroz::Core::ObjectGenerationManagerModifier::Clear>("Clear");
    registry.Register<Varidezeroz::Core::ObjectProvider>("ObjectProvider");
    registry.Register<Varidezeroz::Core::PixelarObjectGenerator>("PixelarObjectGenerator");
    registry.RegisterMethod<static_cast<void (Varidezeroz::Core::PixelarObjectGenerator::*)()>(
        &Varidezeroz::Core::PixelarObjectGenerator::Generate)>("Generate");
    registry.RegisterMethod<static_cast<void (Varidezeroz::Core::PixelarObjectGenerator::*)()>(
        &Varidezeroz::Core::PixelarObjectGenerator::Clear)>("Clear");
    registry.Register<Varidezeroz::Core::StartObjectGenerationManagerModifier>("StartObjectGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::TemplateBoundedFieldInstantiator>("TemplateBoundedFieldInstantiator");
    registry.RegisterMethod<&Varidezeroz::Core::TemplateBoundedFieldInstantiator::Populate>("Populate");
}
