/*
 * Declares a concrete class that overrides the logging calls, the queries and the settings of
 * ILogger, so it can stand wherever an ILogger is expected. It declares no fields of its own, so
 * no handler, switch or filter is kept here between calls.
 */
#pragma once

#include "game/core/ILogger.h"

namespace Varidezeroz::Experimental {

// The logger interface without a logger behind it: the filtering logger it announces
// is not defined yet, so every operation throws Engine::NotImplementedError and has
// no other effect.
class UnavailableLogger : public ILogger {
public:
    ILogHandler* logHandler() const override;
    // The argument types choose among the Log overloads: after a log type and a text, a pointer is
    // the context, while a second text makes the first one the tag.
    void Log(LogType logType, std::string_view message) override;
    void Log(LogType logType, std::string_view message, const Engine::Object* context) override;
    void LogFormat(LogType logType, std::string_view format, const std::vector<std::string>& args) override;
    // Here the context comes before the format, whereas in the Log overloads it comes last.
    void LogFormat(LogType logType, const Engine::Object* context, std::string_view format,
                   const std::vector<std::string>& args) override;
    void LogException(const std::exception& exception, const Engine::Object* context) override;
    // The queries throw as well, so a caller cannot ask first whether logging is possible.
    bool IsLogTypeAllowed(LogType logType) const override;
    void Log(LogType logType, std::string_view tag, std::string_view message) override;
    void Log(LogType logType, std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void Log(std::string_view message) override;
    void Log(std::string_view tag, std::string_view message) override;
    void Log(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogWarning(std::string_view tag, std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogError(std::string_view tag, std::string_view message) override;
    void LogError(std::string_view tag, std::string_view message, const Engine::Object* context) override;
    void LogException(const std::exception& exception) override;
    void SetLogHandler(ILogHandler* handler) override;
    bool logEnabled() const override;
    void SetLogEnabled(bool enabled) override;
    LogType filterLogType() const override;
    void SetFilterLogType(LogType logType) override;
};

}  // namespace Varidezeroz::Experimental
