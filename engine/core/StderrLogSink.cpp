#include "engine/core/StderrLogSink.h"

#include <string>

namespace Engine {
namespace {

std::string FormatLine(const LogEntry& entry) {
    std::string line;
    if (entry.Level == LogLevel::Warning) {
        line = "warning: ";
    } else if (entry.Level == LogLevel::Error) {
        line = "error: ";
    }
    line += entry.Message;
    if (!entry.ContextName.empty()) {
        line += " (";
        line += entry.ContextName;
        line += ')';
    }
    line += '\n';
    return line;
}

}  // namespace

StderrLogSink::StderrLogSink(std::FILE* output) : stream(output) {}

void StderrLogSink::Write(const LogEntry& entry) {
    // One write per line so lines from this sink never interleave mid-line with other output.
    const std::string line = FormatLine(entry);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}  // namespace Engine
