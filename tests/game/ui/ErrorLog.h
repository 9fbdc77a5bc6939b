#pragma once

#include "support/TestWorld.h"

namespace GameUiTesting {

// A failure for every error line of the world's log: hooks that throw are only logged.
void ExpectNoErrorLogged(Testing::TestWorld& test);

}  // namespace GameUiTesting
