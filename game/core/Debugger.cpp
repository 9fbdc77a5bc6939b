/*
 * Gives the message target an empty body, so a call returns without effect.
 */
#include "game/core/Debugger.h"

namespace Varidezeroz::Experimental {

void Debugger::Debug(const std::string&) {}

}  // namespace Varidezeroz::Experimental
