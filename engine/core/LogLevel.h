#pragma once

namespace Engine {

// Debug lines go to the sinks a program adds, not to the default one.
enum class LogLevel { Debug, Info, Warning, Error };

}  // namespace Engine
