#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace Varidezeroz::Experimental {

// A target for scene-bound events that want somewhere to send a message; it drops it.
class Debugger : public Engine::Behaviour {
public:
    void Debug(const std::string& message);
};

}  // namespace Varidezeroz::Experimental
