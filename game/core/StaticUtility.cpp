/*
 * Throws NotImplementedError with the fixed message on every call, leaving both arguments unread.
 */
#include "game/core/StaticUtility.h"

#include "engine/core/NotImplementedError.h"

namespace Varidezeroz::Core {

void StaticUtility::InvokeStaticConstructor(const std::type_info&, const std::vector<std::any>&) {
    throw Engine::NotImplementedError(NOT_SUPPORTED_MESSAGE);
}

}  // namespace Varidezeroz::Core
