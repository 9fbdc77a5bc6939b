/*
 * Sends messages to the current world's log at three levels, through one shared helper that adds a
 * description of the context object.
 */
#include "game/core/Debug.h"

#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>

namespace Varidezeroz::Experimental {

namespace {
void Write(Engine::LogLevel level, std::string_view message, const Engine::Object* context) {
    // The context may be null; the description is then an empty string, and Describe is not
    // called.
    Engine::World::Current().Log().Write(level, message, context, context ? context->Describe() : std::string());
}
}  // namespace

void Debug::Log(std::string_view message, const Engine::Object* context) {
    Write(Engine::LogLevel::Info, message, context);
}

void Debug::LogWarning(std::string_view message, const Engine::Object* context) {
    Write(Engine::LogLevel::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Engine::Object* context) {
    Write(Engine::LogLevel::Error, message, context);
}

}  // namespace Varidezeroz::Experimental
