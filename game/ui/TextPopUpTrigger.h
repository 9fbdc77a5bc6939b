#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/ui/PopUpSpace.h"

#include <string>

class TextPopUp;

// Lets a scene event show a text pop-up: bind Show to a button's, a panel's or a target's event.
// In world space the position is an offset from this object's own position.
class TextPopUpTrigger : public Engine::Behaviour {
public:
    std::string Text;
    PopUpSpace Space = PopUpSpace::Screen;
    Engine::Vector3 Position;
    Engine::Ref<TextPopUp> Template;
    bool UseColor = false;
    Engine::Color Color = Engine::Color::White();

    void Show();

    void Reflect(Engine::FieldVisitor& visitor) override;
};
