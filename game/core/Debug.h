#pragma once

#include "game/core/UnavailableLogger.h"

#include <string_view>

namespace Engine {
class Object;
}

namespace Varidezeroz::Experimental {

// Writes straight to the log of the context's world (the current world without a context),
// without prefix, filter or switch; a context links the line to the object it is about. These
// hide the inherited logger operations of the same names, which stay reachable through ILogger
// and, with the rest of that interface, are not available yet (see UnavailableLogger).
class Debug : public UnavailableLogger {
public:
    static void Log(std::string_view message, const Engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
    static void LogError(std::string_view message, const Engine::Object* context = nullptr);
};

}  // namespace Varidezeroz::Experimental
