#include "game/gameplay/TargetButtonBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/Require.h"

using Varidezeroz::Core::Require;

void TargetButtonBehaviour::Start() {
    scale = GetTransform().LocalScale();
    SetColor();
}

void TargetButtonBehaviour::Action() {
    Require(effect, *this, "effect").Play();
    // A hit during a punch starts the next one from the scale it has reached, so two punches
    // never write the scale at once; the last one to end puts the recorded scale back.
    punch.Kill();
    Engine::Transform& transform = GetTransform();
    punch = Engine::TweenService::Of(GetWorld())
                .PunchScale(transform, {PUNCH_STRENGTH, PUNCH_STRENGTH, PUNCH_STRENGTH}, PUNCH_DURATION, 0,
                            PUNCH_ELASTICITY)
                // The transform may outlive the button: a button removed mid-punch puts nothing back.
                .OnComplete([button = Engine::Ref<TargetButtonBehaviour>(this)] {
                    if (TargetButtonBehaviour* alive = button.TryGet())
                        alive->GetTransform().SetLocalScale(alive->scale);
                });
    isActive = !isActive;
    SetColor();
    OnHited.Raise();
}

void TargetButtonBehaviour::SetColor() {
    const Engine::Color state = isActive ? Red : Green;
    const Engine::Color color =
        highlighted ? Engine::Color::Lerp(state, Engine::Color::White(), HIGHLIGHT_LIGHTENING) : state;
    for (const Engine::Ref<Engine::Renderer>& part : parts)
        Require(part, *this, "parts").Material().SetColor("_BaseColor", color);
}

void TargetButtonBehaviour::SetHighlighted(bool value) {
    if (highlighted == value) return;
    highlighted = value;
    SetColor();
}

void TargetButtonBehaviour::Reflect(Engine::FieldVisitor& v) {
    v.Field("effect", effect);
    v.Field("parts", parts);
    v.Field("Red", Red);
    v.Field("Green", Green);
    v.Field("scale", scale);
    v.Field("isActive", isActive);
    v.Field("OnHited", OnHited);
    v.Field("isEmptyButton", isEmptyButton);
}
