/*
 * Rejects each call by throwing with the fixed message; the arguments are unnamed and never read.
 */
#include "game/core/Processor.h"

#include "engine/core/NotImplementedError.h"

namespace Varidezeroz::Assistance {

void Processor::RunCommand(std::string_view, std::string_view, std::string_view, bool) {
    throw Engine::NotImplementedError(NOT_SUPPORTED_MESSAGE);
}

}  // namespace Varidezeroz::Assistance
