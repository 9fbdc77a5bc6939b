/*
 * Sends each message, with its level, to the log of one world. The three public calls differ only
 * in level and share one helper, which picks the world from the context object and adds that
 * object's description to the line.
 */
#include "game/core/Debug.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <string>

namespace Varidezeroz::Experimental {

namespace {
// A line about an object of a world goes to that world's log.
Engine::World& WorldOf(const Engine::Object* context) {
    // dynamic_cast of a null pointer gives null, so a call without a context falls through both
    // tests to the current world. So does an object that is neither a component nor a scene
    // object.
    if (const auto* component = dynamic_cast<const Engine::Component*>(context)) return component->GetWorld();
    if (const auto* object = dynamic_cast<const Engine::SceneObject*>(context)) return object->GetWorld();
    return Engine::World::Current();
}

void Write(Engine::LogLevel level, std::string_view message, const Engine::Object* context) {
    WorldOf(context).Log().Write(level, message, context, context ? context->Describe() : std::string());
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
