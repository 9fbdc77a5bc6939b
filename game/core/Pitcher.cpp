/*
 * Gives the declared call an empty body, so its arguments are ignored.
 */
#include "game/core/Pitcher.h"

namespace Varidezeroz::Assistance {

void Pitcher::CreatePitchedCopies(std::string_view, float, int) {}

}  // namespace Varidezeroz::Assistance
