#include "game/gameplay/FinishBehaviour.h"
