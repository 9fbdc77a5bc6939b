#include "engine/core/LogSink.h"

namespace Engine {

LogSink::~LogSink() = default;

}  // namespace Engine
