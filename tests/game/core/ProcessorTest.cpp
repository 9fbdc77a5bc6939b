#include "game/core/Processor.h"

#include "engine/core/NotImplementedError.h"

#include <gtest/gtest.h>

namespace {

// Nothing may look as if a process ran: the call fails whatever it is given.
TEST(ProcessorTest, RunCommandFailsAsNotImplemented) {
    EXPECT_THROW(Varidezeroz::Assistance::Processor::RunCommand("predicate", "ls", "-l", false),
                 Engine::NotImplementedError);
    EXPECT_THROW(Varidezeroz::Assistance::Processor::RunCommand("", "", "", true), Engine::NotImplementedError);
}

}  // namespace
