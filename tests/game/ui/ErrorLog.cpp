/*
 * Walks the world's whole log and adds a non-fatal failure, with its message, for each error
 * entry.
 */
#include "ErrorLog.h"

#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"

#include <gtest/gtest.h>

namespace GameUiTesting {

void ExpectNoErrorLogged(Testing::TestWorld& test) {
    for (const Engine::LogEntry& entry : test.LogLines().Entries)
        EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
}

}  // namespace GameUiTesting
