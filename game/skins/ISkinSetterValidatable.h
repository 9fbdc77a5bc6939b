#pragma once

#include "game/skins/ISkinSetter.h"

class SkinTag;

// A skin setter that can tell whether a tag is worth writing.
class ISkinSetterValidatable : public ISkinSetter {
public:
    virtual bool ValidateSet(const SkinTag& tag) = 0;
};
