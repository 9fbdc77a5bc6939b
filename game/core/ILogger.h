/*
 * Declares the logger as a handler in its own right, so a logger can stand wherever an ILogHandler
 * is expected. The shorter Log, LogWarning and LogError forms, the filter state and the wrapped
 * handler are added on top. The using declarations keep the inherited LogFormat and LogException
 * visible, since the overloads declared here would otherwise hide them.
 */
#pragma once

#include "game/core/ILogHandler.h"

namespace Varidezeroz::Experimental {

// A filtering logger: typed and tagged messages, formats and exceptions passed to a
// handler, with an enabled switch and a lowest message type let through.
class ILogger : public ILogHandler {
public:
    using ILogHandler::LogException;
    using ILogHandler::LogFormat;

    virtual ILogHandler* logHandler() const = 0;
    virtual void Log(LogType logType, std::string_view message) = 0;
    virtual void Log(LogType logType, std::string_view message, const Engine::Object* context) = 0;
    virtual void LogFormat(LogType logType, std::string_view format, const std::vector<std::string>& args) = 0;
    // LogType's numbers don't run by severity: Exception is 4, past Log at 3, so a plain numeric
    // comparison would rank exceptions beyond ordinary messages.
    virtual bool IsLogTypeAllowed(LogType logType) const = 0;
    // With a type and two more arguments, the last one picks the overload: a string makes the
    // middle argument a tag, an object pointer makes it the message.
    virtual void Log(LogType logType, std::string_view tag, std::string_view message) = 0;
    virtual void Log(LogType logType, std::string_view tag, std::string_view message,
                     const Engine::Object* context) = 0;
    virtual void Log(std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message, const Engine::Object* context) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message, const Engine::Object* context) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message, const Engine::Object* context) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetLogHandler(ILogHandler* handler) = 0;
    virtual bool logEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual LogType filterLogType() const = 0;
    virtual void SetFilterLogType(LogType logType) = 0;
};

}  // namespace Varidezeroz::Experimental
