#pragma once

#include "game/feedback/PopUpOptionsBase.h"
#include "game/ui/TextPopUp.h"

class TextPopUpOptions : public PopUpOptionsBase<TextPopUp> {};
