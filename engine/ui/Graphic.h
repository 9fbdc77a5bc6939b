#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace Engine {

// A UI element drawn in its rectangle with a colour: images and texts.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void Reflect(FieldVisitor& v) override;

protected:
    Graphic() = default;

private:
    Color color = Color::White();
};

}  // namespace Engine
