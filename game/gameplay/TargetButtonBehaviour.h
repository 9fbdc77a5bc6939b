#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class Renderer;
}  // namespace Engine

// The target an arrow presses: each hit plays the effect, punches the button's scale, flips
// it between its two colours and tells the obstacles that listen to OnHited.
class TargetButtonBehaviour : public Engine::Behaviour {
    // The fields keep the order in which content and the inspector list them.
    Engine::Ref<Engine::ParticleSystem> effect;
    std::vector<Engine::Ref<Engine::Renderer>> parts;

public:
    // Shown while isActive is true.
    Engine::Color Red;
    // Shown while isActive is false.
    Engine::Color Green;

private:
    // The local scale before the first frame; every punch ends on it.
    Engine::Vector3 scale{1, 1, 1};
    bool highlighted = false;

public:
    bool isActive = false;
    // Raised after each hit, once the state and colour have changed.
    Engine::BindableEvent<> OnHited;
    // An arrow that presses this button vanishes at once.
    bool isEmptyButton = false;

    // A hit; the arrow calls it.
    void Action();
    // Paints every part with the colour of the current state, lightened while highlighted.
    void SetColor();
    // Shown while the player's aim preview ends on this button.
    void SetHighlighted(bool value);
    bool IsHighlighted() const { return highlighted; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    // How far a highlighted button's colour goes towards white.
    static constexpr float HIGHLIGHT_LIGHTENING = 0.55f;
    static constexpr float PUNCH_STRENGTH = 0.1f;
    static constexpr float PUNCH_DURATION = 0.1f;
    static constexpr float PUNCH_ELASTICITY = 0.4f;

    Engine::Tween punch;
};
