#pragma once

#include <string_view>

namespace Varidezeroz::Assistance {

// Desktop tooling hook. The declared parameters select no program to run, so rather than
// start some fixed process the call fails at once.
class Processor {
public:
    static constexpr const char* NOT_SUPPORTED_MESSAGE =
        "RunCommand is not supported: its predicate, command and arguments select no process to run";

    // Throws Engine::NotImplementedError.
    [[noreturn]] static void RunCommand(std::string_view predicate, std::string_view command, std::string_view args,
                                        bool debug);
};

}  // namespace Varidezeroz::Assistance
