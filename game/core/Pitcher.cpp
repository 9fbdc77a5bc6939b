/*
 * Registers Pitcher with the type registry and gives CreatePitchedCopies an empty body that
 * ignores its arguments.
 */
#include "game/core/Pitcher.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Varidezeroz::Assistance::Pitcher);

namespace Varidezeroz::Assistance {

void Pitcher::CreatePitchedCopies(std::string_view, float, int) {}

}  // namespace Varidezeroz::Assistance
