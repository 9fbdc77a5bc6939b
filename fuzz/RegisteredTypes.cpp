// Linked into every fuzz target, whose inputs name types: registers the engine's and the game's
// types before the first input, under the corpus driver and libFuzzer alike.
#include "game/GameTypes.h"

namespace {

[[maybe_unused]] const bool registered = (RegisterGameTypes(), true);

}  // namespace
