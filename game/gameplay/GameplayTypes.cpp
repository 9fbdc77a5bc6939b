/*
 * Enters the gameplay behaviours in the type registry under text names, along with the methods
 * that can be reached by name. Each type is registered first and its methods follow directly. The
 * names are plain strings beside compile-time references, so renaming a class or method in C++
 * does not change its registered name.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/AimingBehaviour.h"
#include "game/gameplay/AimingZoneBehaviour.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/DoorTargetFromAboveBehaviour.h"
#include "game/gameplay/DoorTargetFromSideBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/FadingObstacleBehaviour.h"
#include "game/gameplay/FinishBehaviour.h"
#include "game/gameplay/FinishParticleBehaviour.h"
#include "game/gameplay/FlaskWithStonesBehaviour.h"
#include "game/gameplay/GlassBehaviour.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/gameplay/LogsOnRopesBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/ObstacleBehaviour.h"
#include "game/gameplay/ObstaclesDoor180Behaviour.h"
#include "game/gameplay/OutDestroyer.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/RopeIgnoreLayerResetter.h"
#include "game/gameplay/TargetButtonBehaviour.h"
#include "game/gameplay/TreadmillBehaviour.h"

// Types stand in alphabetical order, which puts derived classes such as the doors ahead of
// FadingObstacleBehaviour and ObstacleBehaviour.
void RegisterGameplayTypes(Engine::TypeRegistry& registry) {
    registry.Register<AimingBehaviour>("AimingBehaviour");
    // The member pointer carries the class, so the string needs only the method name. Such a
    // method must be public and not overloaded, or the pointer would not compile here.
    registry.RegisterMethod<&AimingBehaviour::AimingOwnTargets>("AimingOwnTargets");
    registry.RegisterMethod<&AimingBehaviour::AimingOtherTargets>("AimingOtherTargets");
    registry.RegisterMethod<&AimingBehaviour::ZoneActivator>("ZoneActivator");
    registry.Register<AimingZoneBehaviour>("AimingZoneBehaviour");
    registry.Register<ArrowBehaviour>("ArrowBehaviour");
    // The doors list no methods of their own: Action and ActivationStopZone are registered once,
    // on ObstacleBehaviour.
    registry.Register<DoorTargetFromAboveBehaviour>("DoorTargetFromAboveBehaviour");
    registry.Register<DoorTargetFromSideBehaviour>("DoorTargetFromSideBehaviour");
    registry.Register<EnemyBehaviour>("EnemyBehaviour");
    // Dance, Disappointed, Dead, Launch and SetProgress recur under other types below, so a method
    // name identifies a method only together with its class.
    registry.RegisterMethod<&EnemyBehaviour::Dance>("Dance");
    registry.RegisterMethod<&EnemyBehaviour::Disappointed>("Disappointed");
    registry.RegisterMethod<&EnemyBehaviour::Dead>("Dead");
    // A call by name still passes the three flags Launch checks, but it skips the aiming timer and
    // does not reset it.
    registry.RegisterMethod<&EnemyBehaviour::Launch>("Launch");
    registry.RegisterMethod<&EnemyBehaviour::SetProgress>("SetProgress");
    registry.RegisterMethod<&EnemyBehaviour::PushBackEnable>("PushBackEnable");
    registry.RegisterMethod<&EnemyBehaviour::PushBackDisable>("PushBackDisable");
    registry.RegisterMethod<&EnemyBehaviour::ShootEnable>("ShootEnable");
    // Lasts only until the bot stays in or leaves an own-target zone, since both callbacks enable
    // shooting again.
    registry.RegisterMethod<&EnemyBehaviour::ShootDisable>("ShootDisable");
    // This class has pure virtual methods, so an object of exactly this type cannot exist; scenes
    // hold its derived classes.
    registry.Register<FadingObstacleBehaviour>("FadingObstacleBehaviour");
    // Can be called before the player has passed, and repeated calls change nothing after the
    // first.
    registry.RegisterMethod<&FadingObstacleBehaviour::SetTransparent>("SetTransparent");
    registry.Register<FinishBehaviour>("FinishBehaviour");
    registry.Register<FinishParticleBehaviour>("FinishParticleBehaviour");
    // Calling this by name plays the effect without a win having been raised.
    registry.RegisterMethod<&FinishParticleBehaviour::OnLevelWin>("OnLevelWin");
    registry.Register<FlaskWithStonesBehaviour>("FlaskWithStonesBehaviour");
    registry.Register<GlassBehaviour>("GlassBehaviour");
    registry.Register<LevelBehaviour>("LevelBehaviour");
    registry.RegisterMethod<&LevelBehaviour::OnComplete>("OnComplete");
    registry.Register<LogsOnRopesBehaviour>("LogsOnRopesBehaviour");
    registry.Register<MovePlayerBehaviour>("MovePlayerBehaviour");
    registry.RegisterMethod<&MovePlayerBehaviour::Freeze>("Freeze");
    registry.RegisterMethod<&MovePlayerBehaviour::Unfreeze>("Unfreeze");
    registry.RegisterMethod<&MovePlayerBehaviour::Stop>("Stop");
    registry.RegisterMethod<&MovePlayerBehaviour::SetSpeed>("SetSpeed");
    registry.RegisterMethod<&MovePlayerBehaviour::StuffActivator>("StuffActivator");
    registry.RegisterMethod<&MovePlayerBehaviour::PushBack>("PushBack");
    registry.RegisterMethod<&MovePlayerBehaviour::Dance>("Dance");
    registry.RegisterMethod<&MovePlayerBehaviour::Disappointed>("Disappointed");
    registry.RegisterMethod<&MovePlayerBehaviour::OnLevelStart>("OnLevelStart");
    registry.Register<ObstacleBehaviour>("ObstacleBehaviour");
    // Action is virtual, so calling through this pointer runs the override of the actual object,
    // such as a door or the flask.
    registry.RegisterMethod<&ObstacleBehaviour::Action>("Action");
    // The meaning of the argument depends on the object: true opens the zone of
    // DoorTargetFromAboveBehaviour but closes that of DoorTargetFromSideBehaviour and
    // FlaskWithStonesBehaviour.
    registry.RegisterMethod<&ObstacleBehaviour::ActivationStopZone>("ActivationStopZone");
    registry.Register<ObstaclesDoor180Behaviour>("ObstaclesDoor180Behaviour");
    registry.Register<OutDestroyer>("OutDestroyer");
    registry.Register<PlayerBehaviour>("PlayerBehaviour");
    registry.RegisterMethod<&PlayerBehaviour::OnInputStart>("OnInputStart");
    registry.RegisterMethod<&PlayerBehaviour::OnInputEnd>("OnInputEnd");
    registry.RegisterMethod<&PlayerBehaviour::OnInputMove>("OnInputMove");
    registry.RegisterMethod<&PlayerBehaviour::Dead>("Dead");
    registry.RegisterMethod<&PlayerBehaviour::Dance>("Dance");
    registry.RegisterMethod<&PlayerBehaviour::Disappointed>("Disappointed");
    registry.RegisterMethod<&PlayerBehaviour::Launch>("Launch");
    registry.RegisterMethod<&PlayerBehaviour::DrawPath>("DrawPath");
    registry.RegisterMethod<&PlayerBehaviour::ShowPath>("ShowPath");
    registry.RegisterMethod<&PlayerBehaviour::HidePath>("HidePath");
    registry.RegisterMethod<&PlayerBehaviour::SetProgress>("SetProgress");
    registry.Register<RopeIgnoreLayerResetter>("RopeIgnoreLayerResetter");
    registry.Register<TargetButtonBehaviour>("TargetButtonBehaviour");
    // A separate entry from the Action of ObstacleBehaviour, registered through its own class.
    registry.RegisterMethod<&TargetButtonBehaviour::Action>("Action");
    registry.RegisterMethod<&TargetButtonBehaviour::SetColor>("SetColor");
    registry.Register<TreadmillBehaviour>("TreadmillBehaviour");
}
