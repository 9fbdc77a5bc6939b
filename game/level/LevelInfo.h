#pragma once

#include "engine/core/Component.h"

// Tags a generated level object with the level number it was generated for.
class LevelInfo : public Engine::Component {
public:
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    int level = 0;
};
