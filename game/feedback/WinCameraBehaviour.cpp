/*
 * Waits for the level manager's win event, then gives the camera rig a new offset and tweens its
 * rotation. The subscription lasts only while this behaviour is enabled, so OnEnable and OnDisable
 * must stay a matching pair.
 */
#include "game/feedback/WinCameraBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"

void WinCameraBehaviour::OnEnable() {
    LevelManager::Instance(GetWorld())->OnLevelWin.Subscribe<&WinCameraBehaviour::FrameTheWin>(this);
}

// The level manager may be gone first while the scene is torn down.
void WinCameraBehaviour::OnDisable() {
    // The reference is tested here but not in OnEnable, which needs a manager to be present
    // already.
    if (const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld()))
        levelManager->OnLevelWin.Unsubscribe<&WinCameraBehaviour::FrameTheWin>(this);
}

void WinCameraBehaviour::FrameTheWin() {
    Engine::CameraRig& camera = Varidezeroz::Core::Require(rig, *this, "rig");
    // The offset is set in one step and the rig eases towards it; only the rotation is tweened,
    // over turnSeconds.
    camera.Offset = winOffset;
    Engine::TweenService::Of(GetWorld())
        .Rotate(camera.GetTransform(), Engine::Quaternion::Euler(winRotation), turnSeconds);
}

void WinCameraBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("rig", rig);
    v.Field("winOffset", winOffset);
    v.Field("winRotation", winRotation);
    v.Field("turnSeconds", turnSeconds);
}

void WinCameraBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const { check.Require(rig, "rig"); }
