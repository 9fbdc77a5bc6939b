#pragma once

#include "game/skins/SkinSetterGroup.h"
#include "game/skins/SkinTag.h"

// Switches the UI graphics of its setters between two colour tags.
class SkinSetterGroupGraphic : public SkinSetterGroup {
public:
    SkinTag skinColorTypeOne = SkinTag::NotSetColor;
    SkinTag skinColorTypeTwo = SkinTag::NotSetColor;

    // A graphic on the second tag goes to the first; any other to the second.
    void Toggle() override;

    void Reflect(Engine::FieldVisitor& visitor) override;
};
