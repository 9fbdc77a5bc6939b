#pragma once

#include "game/core/LogType.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Object;
}

namespace Varidezeroz::Experimental {

// Receives formatted messages and exceptions from a logger. A null context means
// the message is about no object in particular.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;

    virtual void LogFormat(LogType logType, const Engine::Object* context, std::string_view format,
                           const std::vector<std::string>& args) = 0;
    virtual void LogException(const std::exception& exception, const Engine::Object* context) = 0;
};

}  // namespace Varidezeroz::Experimental
