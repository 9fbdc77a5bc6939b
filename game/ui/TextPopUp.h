#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
}
class TextPopUpSettings;

// A short-lived text that rises, pulses and fades as its settings say, then puts its object back
// in the world's object pool (a copy the pool did not make is destroyed). It lives on a template
// whose copies PopUpManager takes from the pool.
class TextPopUp : public Engine::Behaviour {
public:
    // The text on the pop-up's own object, found when the pop-up is created.
    const Engine::Ref<Engine::Text>& TextField() const { return textField; }
    const Engine::Ref<TextPopUpSettings>& Settings() const { return settings; }
    void SetSettings(Engine::Ref<TextPopUpSettings> value) { settings = std::move(value); }

    void Show(const std::string& text);
    void Show(const std::string& text, Engine::Color color);
    // Opacity from the pop-up manager's fade-out curve, read from 1 down towards 0, then 0.
    Engine::Routine FadeRoutine();
    // Gives a reused copy the original's place, size, turn and colour before it shows again.
    void LookLike(const TextPopUp& original);
    // Stops its motion and fade and puts the object away.
    void PutAway();

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Text> textField;
    Engine::Ref<TextPopUpSettings> settings;
    // Game time at which the shown pop-up goes; none while it is not showing.
    std::optional<double> putAwayAt;
};
