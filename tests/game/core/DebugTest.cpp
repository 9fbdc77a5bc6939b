/*
 * Checks two sides of the game's logging: the static Debug operations write one entry to the
 * world's log, while the same operations on a Debug object, called through ILogger, throw and
 * write nothing. The fixture's TestWorld collects the log lines that the tests read back. The last
 * test finds a Debugger method through the type registry and invokes it with untyped arguments,
 * the way a call bound by name has to.
 */
#include "engine/core/NotImplementedError.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Debug.h"
#include "game/core/Debugger.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

using Engine::LogLevel;
using Varidezeroz::Experimental::Debug;
using Varidezeroz::Experimental::ILogger;
using Varidezeroz::Experimental::LogType;

namespace {

// Googletest builds a new fixture object for each test, so each test has its own world.
class DebugTest : public ::testing::Test {
protected:
    Testing::TestWorld test;
};

TEST_F(DebugTest, StaticOperationsWriteThePlainMessageAtTheirLevel) {
    // The variable is used twice: the second CreateObject reads the transform of "Level" as the
    // parent before the assignment replaces it with "Door". That parent is what makes the context
    // name "Level/Door".
    Engine::Ref<Engine::SceneObject> door = test.World().CreateObject("Level");
    door = test.World().CreateObject("Door", &door->GetTransform());
    struct Case {
        std::function<void(const Engine::Object*)> Write;
        LogLevel Level;
    };
    const std::vector<Case> cases{
        {[](const Engine::Object* c) { Debug::Log("message", c); }, LogLevel::Info},
        {[](const Engine::Object* c) { Debug::LogWarning("message", c); }, LogLevel::Warning},
        {[](const Engine::Object* c) { Debug::LogError("message", c); }, LogLevel::Error},
    };
    for (const Case& c : cases) {
        // The casts give both elements the same type, without which the braced list could not be
        // deduced.
        for (const Engine::Object* context :
             {static_cast<const Engine::Object*>(nullptr), static_cast<const Engine::Object*>(door.Get())}) {
            // Clearing before each write lets the size check prove that one call makes exactly one
            // entry. That check is an ASSERT because the next line indexes the entry.
            test.LogLines().Clear();
            c.Write(context);
            ASSERT_EQ(test.LogLines().Entries.size(), 1u);
            const Engine::LogEntry& entry = test.LogLines().Entries[0];
            EXPECT_EQ(entry.Level, c.Level);
            EXPECT_EQ(entry.Message, "message");
            EXPECT_EQ(entry.Context, context);
            // The name is the object's path from the root, and empty when no context is given.
            EXPECT_EQ(entry.ContextName, context ? "Level/Door" : "");
        }
    }
}

TEST_F(DebugTest, EveryLoggerOperationIsNotImplementedAndHasNoEffect) {
    Debug debug;
    // Calling through the interface picks the overloads from ILogger's declarations, not from
    // those of Debug.
    ILogger& logger = debug;
    const std::runtime_error failure("x");
    const std::vector<std::string> args{"a"};
    // Each entry pairs a label for the failure message with a call. The lambdas capture by
    // reference, so debug, failure and args must live as long as the table.
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"read logHandler", [&] { (void)logger.logHandler(); }},
        {"Log(type, message)", [&] { logger.Log(LogType::Log, "m"); }},
        {"Log(type, message, context)", [&] { logger.Log(LogType::Log, "m", nullptr); }},
        {"LogFormat(type, format, args)", [&] { logger.LogFormat(LogType::Log, "{0}", args); }},
        {"LogFormat(type, context, format, args)", [&] { logger.LogFormat(LogType::Log, nullptr, "{0}", args); }},
        {"LogException(exception, context)", [&] { logger.LogException(failure, nullptr); }},
        {"IsLogTypeAllowed", [&] { (void)logger.IsLogTypeAllowed(LogType::Error); }},
        {"Log(type, tag, message)", [&] { logger.Log(LogType::Log, "tag", "m"); }},
        {"Log(type, tag, message, context)", [&] { logger.Log(LogType::Log, "tag", "m", nullptr); }},
        {"Log(message)", [&] { logger.Log("m"); }},
        {"Log(tag, message)", [&] { logger.Log("tag", "m"); }},
        {"Log(tag, message, context)", [&] { logger.Log("tag", "m", nullptr); }},
        {"LogWarning(tag, message)", [&] { logger.LogWarning("tag", "m"); }},
        {"LogWarning(tag, message, context)", [&] { logger.LogWarning("tag", "m", nullptr); }},
        {"LogError(tag, message)", [&] { logger.LogError("tag", "m"); }},
        {"LogError(tag, message, context)", [&] { logger.LogError("tag", "m", nullptr); }},
        {"LogException(exception)", [&] { logger.LogException(failure); }},
        {"write logHandler", [&] { logger.SetLogHandler(&debug); }},
        {"read logEnabled", [&] { (void)logger.logEnabled(); }},
        {"write logEnabled", [&] { logger.SetLogEnabled(false); }},
        {"read filterLogType", [&] { (void)logger.filterLogType(); }},
        {"write filterLogType", [&] { logger.SetFilterLogType(LogType::Error); }},
    };
    // EXPECT goes on after a failure, so one run names every operation that does not throw.
    for (const auto& [name, operation] : operations) EXPECT_THROW(operation(), Engine::NotImplementedError) << name;
    // Checked after the whole table has run, so a line written before any of the throws would show
    // here.
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

TEST_F(DebugTest, IsLogTypeAllowedAnswersForNoType) {
    Debug debug;
    // The type is printed as its number if a case fails.
    for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
        EXPECT_THROW((void)debug.IsLogTypeAllowed(type), Engine::NotImplementedError) << static_cast<int>(type);
}

TEST_F(DebugTest, DebuggerCanBeBoundFromContentAndDropsTheMessage) {
    Engine::Ref<Varidezeroz::Experimental::Debugger> debugger =
        test.World().CreateObject("Debugger")->AddComponent<Varidezeroz::Experimental::Debugger>();
    // The lookup takes the parameter types as well as the name, so it asks for the overload with a
    // single std::string.
    const Engine::MethodInfo* method =
        Engine::TypeRegistry::Instance().FindMethod(*debugger, "Debug", {std::type_index(typeid(std::string))});
    // Stops the test before the call below would go through a null pointer.
    ASSERT_NE(method, nullptr);
    std::string message = "hello";
    // Invoke receives pointers without types, so each must point at an object of exactly the
    // parameter type, here a std::string, that lives until the call returns.
    void* arguments[] = {&message};
    method->Invoke(*debugger, arguments);
    EXPECT_TRUE(test.LogLines().Entries.empty());
}

}  // namespace
