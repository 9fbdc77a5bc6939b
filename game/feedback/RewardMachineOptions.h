/*
 * Pop-up options whose templates are reward icons, with nothing added.
 */
#pragma once

#include "game/feedback/PopUpOptionsBase.h"
#include "game/feedback/RewardEntityComponents.h"

class RewardMachineOptions : public PopUpOptionsBase<RewardEntityComponents> {};
