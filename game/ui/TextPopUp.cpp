/*
 * Runs a pop-up from Show to its return to the pool. Show places the text, starts the motion and
 * fade its settings ask for and sets a deadline; LateUpdate watches that deadline and calls
 * PutAway. Since Show changes position, scale and colour, a reused copy needs LookLike before the
 * next Show.
 */
#include "game/ui/TextPopUp.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/TextPopUpSettings.h"

using Varidezeroz::Core::Require;

namespace {

void SetOpacity(Engine::Text& text, float alpha) {
    Engine::Color color = text.GetColor();
    color.a = alpha;
    text.SetColor(color);
}

}  // namespace

void TextPopUp::Awake() { textField = GetComponent<Engine::Text>(); }

void TextPopUp::Show(const std::string& text, Engine::Color color) {
    // The colour is set first, because the other Show may start the fade, which writes its alpha
    // into this same colour.
    Require(textField, *this, "textField").SetColor(color);
    Show(text);
}

void TextPopUp::Show(const std::string& text) {
    Engine::Text& field = Require(textField, *this, "textField");
    const TextPopUpSettings& s = Require(settings, *this, "settings");
    field.SetText(text);

    // A pop-up's local position is its place in the container: its rectangle's anchored position.
    Engine::RectTransform& rect = Require(GetComponent<Engine::RectTransform>(), *this, "RectTransform");
    // The offset is added to the current place, so a second Show without LookLike in between would
    // shift the text again. From (10, 20) with an offset of (0, 30) and an UpDistance of 500, it
    // starts at (10, 50) and rises to (10, 550).
    const Engine::Vector2 start = rect.AnchoredPosition() + Engine::Vector2{s._localOffset.x, s._localOffset.y};
    rect.SetAnchoredPosition(start);

    Engine::TweenService& tweens = Engine::TweenService::Of(GetWorld());
    if (s.applyMoveUp) {
        Engine::RectTransform* moved = &rect;
        tweens.To<Engine::Vector2>(
            rect, [moved] { return moved->AnchoredPosition(); },
            [moved](Engine::Vector2 value) { moved->SetAnchoredPosition(value); },
            start + Engine::Vector2{0, s.UpDistance}, s.MoveUpDuration);
    }
    switch (s.scaleType) {
        case TextPopUpSettings::ScaleType::Linear:
            tweens.Scale(GetTransform(), Engine::Vector3::One() * s.LinearScaleFactor, s.ScaleDuration);
            break;
        case TextPopUpSettings::ScaleType::Punch:
            tweens.PunchScale(GetTransform(), Engine::Vector3::One() * s.PunchScaleFactor, s.ScaleDuration,
                              s.PunchVibrationsCount, 1.0f);
            break;
        case TextPopUpSettings::ScaleType::None: break;
    }
    if (s.applyFade) StartRoutine(FadeRoutine());
    // The deadline ends the pop-up even if a tween or the fade is unfinished. With the default
    // settings the move takes 2 seconds and the fade 2.25, both within the 2.5.
    putAwayAt = GetWorld().Time().GameTime() + s.DestroyAfterSeconds;
}

// After the updates, as a removal at the same game time would be.
void TextPopUp::LateUpdate() {
    if (putAwayAt && GetWorld().Time().GameTime() >= *putAwayAt) PutAway();
}

void TextPopUp::LookLike(const TextPopUp& original) {
    const Engine::Transform& from = original.GetTransform();
    Engine::Transform& to = GetTransform();
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Place and colour are copied only when both objects have the component; otherwise the copy
    // keeps its own.
    const Engine::RectTransform* fromRect = original.GetComponent<Engine::RectTransform>().TryGet();
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>().TryGet(); rect && fromRect)
        rect->SetAnchoredPosition(fromRect->AnchoredPosition());
    const Engine::Text* fromText = original.GetComponent<Engine::Text>().TryGet();
    if (Engine::Text* field = textField.TryGet(); field && fromText) field->SetColor(fromText->GetColor());
}

void TextPopUp::PutAway() {
    // Clearing the deadline keeps LateUpdate from putting the object away twice.
    putAwayAt.reset();
    StopAllRoutines();
    Engine::TweenService& tweens = Engine::TweenService::Of(GetWorld());
    // Tweens are killed per target: Show puts the scale on the transform and the move on the
    // rectangle. Left running, they would still move the object after the pool hands it out again.
    tweens.KillAll(*this);
    tweens.KillAll(GetTransform());
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>().TryGet()) tweens.KillAll(*rect);
    Engine::ObjectPool::Install(GetWorld()).Despawn(GetSceneObject());
}

Engine::Routine TextPopUp::FadeRoutine() {
    const Engine::Ref<PopUpManager> manager = PopUpManager::Instance(GetWorld());
    const float duration = settings->FadeDuration;
    // With a duration of 2, half a second in, t is 1.5 and the fraction 0.75. A duration of zero
    // skips the loop, and with it the division, and goes straight to transparent.
    for (float t = duration; t > 0; t -= GetWorld().Time().DeltaTime()) {
        SetOpacity(*textField, manager ? manager->FadeOut(t / duration) : t / duration);
        co_await Engine::Wait::NextFrame();
    }
    // The loop stops before drawing t at or below 0, so the last step is written here.
    SetOpacity(*textField, 0.0f);
}

void TextPopUp::Reflect(Engine::FieldVisitor& v) { v.Field("settings", settings); }
