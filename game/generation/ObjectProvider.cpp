#include "game/generation/ObjectProvider.h"
