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
    registry.Register<Varidezeroz::Core::AmountGenerationModifier>("Varidezeroz::Core::AmountGenerationModifier");
    registry.RegisterMethod<&Varidezeroz::Core::AmountGenerationModifier::Generate>("Generate");
    registry.Register<Varidezeroz::Core::CountBasedCollectorModifier>("Varidezeroz::Core::CountBasedCollectorModifier");
    registry.Register<Varidezeroz::Core::DefaultCollector>("Varidezeroz::Core::DefaultCollector");
    registry.Register<Varidezeroz::Core::DefaultGenerator>("Varidezeroz::Core::DefaultGenerator");
    registry.Register<Varidezeroz::Core::DefaultProvider>("Varidezeroz::Core::DefaultProvider");
    registry.Register<Varidezeroz::Core::DestructionGenerationManagerModifier>("Varidezeroz::Core::DestructionGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::DistanceBasedCollectorModifier>("Varidezeroz::Core::DistanceBasedCollectorModifier");
    registry.Register<Varidezeroz::Core::DoublePointIntervalComponent>("Varidezeroz::Core::DoublePointIntervalComponent");
    registry.Register<Varidezeroz::Core::EndlessGenerationManagerModifier>("Varidezeroz::Core::EndlessGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::FinishObjectGenerationManagerModifier>("Varidezeroz::Core::FinishObjectGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::GenerationManager>("Varidezeroz::Core::GenerationManager");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::GenerateFinish>("GenerateFinish");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ClearFirst>("ClearFirst");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ClearLast>("ClearLast");
    registry.RegisterMethod<&Varidezeroz::Core::GenerationManager::ResetGeneration>("ResetGeneration");
    registry.Register<Varidezeroz::Core::IGenerationManager>("Varidezeroz::Core::IGenerationManager");
    registry.RegisterMethod<static_cast<void(Varidezeroz::Core::IGenerationManager::*)()>(&Varidezeroz::Core::IGenerationManager::Generate)>("Generate");
    registry.RegisterMethod<static_cast<void(Varidezeroz::Core::IGenerationManager::*)()>(&Varidezeroz::Core::IGenerationManager::Clear)>("Clear");
    registry.Register<LevelController>("LevelController");
    registry.Register<LevelGenerationManager>("LevelGenerationManager");
    registry.Register<LevelGenerator>("LevelGenerator");
    registry.Register<LevelProvider>("LevelProvider");
    registry.Register<LevelSelectorAdapter>("LevelSelectorAdapter");
    registry.Register<Varidezeroz::Core::ObjectGenerationManagerModifier>("Varidezeroz::Core::ObjectGenerationManagerModifier");
    registry.RegisterMethod<&Varidezeroz::Core::ObjectGenerationManagerModifier::Generate>("Generate");
    registry.RegisterMethod<&Varidezeroz::Core::ObjectGenerationManagerModifier::Clear>("Clear");
    registry.Register<Varidezeroz::Core::ObjectProvider>("Varidezeroz::Core::ObjectProvider");
    registry.Register<Varidezeroz::Core::PixelarObjectGenerator>("Varidezeroz::Core::PixelarObjectGenerator");
    registry.RegisterMethod<static_cast<void(Varidezeroz::Core::PixelarObjectGenerator::*)()>(&Varidezeroz::Core::PixelarObjectGenerator::Generate)>("Generate");
    registry.RegisterMethod<static_cast<void(Varidezeroz::Core::PixelarObjectGenerator::*)()>(&Varidezeroz::Core::PixelarObjectGenerator::Clear)>("Clear");
    registry.Register<Varidezeroz::Core::StartObjectGenerationManagerModifier>("Varidezeroz::Core::StartObjectGenerationManagerModifier");
    registry.Register<Varidezeroz::Core::TemplateBoundedFieldInstantiator>("Varidezeroz::Core::TemplateBoundedFieldInstantiator");
    registry.RegisterMethod<&Varidezeroz::Core::TemplateBoundedFieldInstantiator::Populate>("Populate");
}
