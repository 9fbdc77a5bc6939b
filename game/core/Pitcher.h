#pragma once

#include "engine/core/DataAsset.h"

#include <string_view>

namespace Varidezeroz::Assistance {

// Editor tooling for making pitched copies of a sound; a running game has no use for it.
class Pitcher : public Engine::DataAsset {
public:
    // Does nothing at run time.
    void CreatePitchedCopies(std::string_view filePath, float pitchStep, int quantity);
};

}  // namespace Varidezeroz::Assistance
