#pragma once

#include "engine/core/Ref.h"

class Skin;

// Something that shows a skin.
class ISkinSetter {
public:
    virtual ~ISkinSetter() = default;
    virtual void SetSkin(const Engine::Ref<Skin>& skin) = 0;
};
