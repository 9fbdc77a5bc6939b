/*
 * Copies each message into one entry and delivers it to the default sink, then to the added sinks
 * in the order they were added. The level methods all go through Write. Write and RemoveSink share
 * writeDepth, which tells whether a delivery loop is still walking the list.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Engine {

void Log::Debug(std::string_view message, const void* context, std::string_view contextName) {
    Write(LogLevel::Debug, message, context, contextName);
}

void Log::Info(std::string_view message, const void* context, std::string_view contextName) {
    Write(LogLevel::Info, message, context, contextName);
}

void Log::Warning(std::string_view message, const void* context, std::string_view contextName) {
    Write(LogLevel::Warning, message, context, contextName);
}

void Log::Error(std::string_view message, const void* context, std::string_view contextName) {
    Write(LogLevel::Error, message, context, contextName);
}

void Log::Write(LogLevel level, std::string_view message, const void* context, std::string_view contextName) {
    const LogEntry entry{level, std::string(message), context, std::string(contextName)};
    if (defaultSinkEnabled && level != LogLevel::Debug) {
        defaultSink.Write(entry);
    }
    // Indexed, and removals during delivery only blank their slot, so a sink may add or remove
    // sinks while it writes without another sink missing the line.
    ++writeDepth;
    // The size is read again on each turn, so a sink added during delivery gets this line too.
    for (std::size_t i = 0; i < sinks.size(); ++i) {
        if (sinks[i] != nullptr) {
            sinks[i]->Write(entry);
        }
    }
    // A sink that logs from its own Write nests this call. Erasing at the inner level would shift
    // slots under the outer loop, so the outermost call does it.
    if (--writeDepth == 0) {
        std::erase(sinks, nullptr);
    }
}

void Log::AddSink(LogSink& sink) {
    // A sink removed during delivery no longer matches its blanked slot, so adding it again puts
    // it at the end.
    if (std::find(sinks.begin(), sinks.end(), &sink) == sinks.end()) {
        sinks.push_back(&sink);
    }
}

void Log::RemoveSink(LogSink& sink) {
    if (writeDepth > 0) {
        std::replace(sinks.begin(), sinks.end(), &sink, static_cast<LogSink*>(nullptr));
    } else {
        std::erase(sinks, &sink);
    }
}

void Log::SetDefaultSinkEnabled(bool enabled) { defaultSinkEnabled = enabled; }

bool Log::DefaultSinkEnabled() const { return defaultSinkEnabled; }

}  // namespace Engine
