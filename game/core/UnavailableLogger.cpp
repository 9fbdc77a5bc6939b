/*
 * Refuses every logging call: each method hands an operation name to Unavailable, which throws
 * NotImplementedError. The arguments are left unread and no state changes, so a caller must either
 * catch the error or not log through this object.
 */
#include "game/core/UnavailableLogger.h"

#include "engine/core/NotImplementedError.h"

#include <string>

namespace Varidezeroz::Experimental {

namespace {
// Being noreturn, it lets the methods with a result type end without a return statement. If it
// ever returned, those methods would run off their end, which is undefined behaviour.
[[noreturn]] void Unavailable(const char* operation) {
    throw Engine::NotImplementedError(std::string("ILogger.") + operation +
                                      " is not implemented: no filtering logger stands behind the logging facade yet");
}
}  // namespace

ILogHandler* UnavailableLogger::logHandler() const { Unavailable("logHandler"); }
// Overloads pass the same name, so the message does not tell which one was called.
void UnavailableLogger::Log(LogType, std::string_view) { Unavailable("Log"); }
void UnavailableLogger::Log(LogType, std::string_view, const Engine::Object*) { Unavailable("Log"); }
void UnavailableLogger::LogFormat(LogType, std::string_view, const std::vector<std::string>&) {
    Unavailable("LogFormat");
}
void UnavailableLogger::LogFormat(LogType, const Engine::Object*, std::string_view, const std::vector<std::string>&) {
    Unavailable("LogFormat");
}
// Called from a catch block, this throws a new exception that leaves the block in place of the one
// being handled, unless caught there.
void UnavailableLogger::LogException(const std::exception&, const Engine::Object*) { Unavailable("LogException"); }
bool UnavailableLogger::IsLogTypeAllowed(LogType) const { Unavailable("IsLogTypeAllowed"); }
void UnavailableLogger::Log(LogType, std::string_view, std::string_view) { Unavailable("Log"); }
void UnavailableLogger::Log(LogType, std::string_view, std::string_view, const Engine::Object*) { Unavailable("Log"); }
void UnavailableLogger::Log(std::string_view) { Unavailable("Log"); }
void UnavailableLogger::Log(std::string_view, std::string_view) { Unavailable("Log"); }
void UnavailableLogger::Log(std::string_view, std::string_view, const Engine::Object*) { Unavailable("Log"); }
void UnavailableLogger::LogWarning(std::string_view, std::string_view) { Unavailable("LogWarning"); }
void UnavailableLogger::LogWarning(std::string_view, std::string_view, const Engine::Object*) {
    Unavailable("LogWarning");
}
void UnavailableLogger::LogError(std::string_view, std::string_view) { Unavailable("LogError"); }
void UnavailableLogger::LogError(std::string_view, std::string_view, const Engine::Object*) { Unavailable("LogError"); }
void UnavailableLogger::LogException(const std::exception&) { Unavailable("LogException"); }
// Setters report the same property name as their getter, so this message begins with
// "ILogger.logHandler" and not with the method's own name.
void UnavailableLogger::SetLogHandler(ILogHandler*) { Unavailable("logHandler"); }
bool UnavailableLogger::logEnabled() const { Unavailable("logEnabled"); }
void UnavailableLogger::SetLogEnabled(bool) { Unavailable("logEnabled"); }
LogType UnavailableLogger::filterLogType() const { Unavailable("filterLogType"); }
void UnavailableLogger::SetFilterLogType(LogType) { Unavailable("filterLogType"); }

}  // namespace Varidezeroz::Experimental
