/*
 * Registers a behaviour and its one method, whose empty body ignores the message it is given.
 */
#include "game/core/Debugger.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Varidezeroz::Experimental::Debugger);
ENGINE_REGISTER_METHOD(Varidezeroz::Experimental::Debugger, Debug);

namespace Varidezeroz::Experimental {

void Debugger::Debug(const std::string&) {}

}  // namespace Varidezeroz::Experimental
