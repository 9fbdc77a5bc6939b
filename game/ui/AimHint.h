#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <optional>

namespace Engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace Engine

// The first minute's lesson: a finger that makes the drag which, from where the player is now,
// presses the first row's button, ending over that button; shown on the hint's level from its start until the player's first shot, and
// again after a shot whose preview ended on no button, at most MAX_SHOWINGS times. Once a shot
// would press a button, or after the last showing, it is retired for good (stored), so a player
// who has learnt the gesture never sees it again.
class AimHint : public Engine::Behaviour {
public:
    static constexpr const char* RETIRED_SETTINGS_KEY = "AimHintRetired";
    static constexpr int MAX_SHOWINGS = 3;

    // The point of the world the gesture ends over and the drag, in inches, that presses it from
    // where the player is now; the level's player names its first row as it runs. Without a drag
    // the finger presses low on the screen and drags up to the point.
    void SetGesture(Engine::Vector3 worldPoint, std::optional<Engine::Vector2> dragInches) {
        gestureEnd = worldPoint;
        gestureDrag = dragInches;
    }
    // The finger went down: the hint steps aside while the player aims.
    void OnAimStart();
    // The finger was lifted; pressesButton when the preview ended on a button.
    void OnShot(bool pressesButton);

    bool IsShowing() const { return showing; }
    // Showings ended by a shot.
    int Showings() const { return showings; }
    bool IsRetired() const;
    // Where the finger is at this point of the gesture (0 pressing, 1 lifting), in screen pixels.
    Engine::Vector2 FingerAt(float phase);

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowIfDue();
    void Show(bool value);
    void Retire();

    Engine::Ref<Engine::RectTransform> finger;
    Engine::Ref<Engine::SceneObject> label;
    int level = 1;
    float gestureSeconds = 1.6f;
    // Where the press begins, as a share of the screen's height from its bottom.
    float pressHeight = 0.15f;

    std::optional<Engine::Vector3> gestureEnd;
    std::optional<Engine::Vector2> gestureDrag;
    Engine::Ref<Engine::Camera> camera;
    bool showing = false;
    int showings = 0;
    float elapsed = 0.0f;
};
