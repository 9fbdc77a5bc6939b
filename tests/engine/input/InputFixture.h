#pragma once

#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

// A world whose input comes from a script, in frames of a tenth of a second.
class InputFixture : public ::testing::Test {
public:
    static constexpr float STEP = 0.1f;
    static constexpr float SCRIPT_DPI = 200.0f;

    InputFixture() : input(Engine::InputService::Install(test.World())) {
        auto source = std::make_unique<Engine::ScriptedPointerSource>(SCRIPT_DPI);
        script = source.get();
        input.SetSource(std::move(source));
    }

    // A script time that the given frame (counting from 1) is the first to reach.
    static double AtFrame(int frame) { return frame * 0.1 - 0.01; }
    void Frames(int count) { test.Frames(count, STEP); }

    TestWorld test{TestWorld::Systems::None};  // the input service alone
    Engine::InputService& input;
    Engine::ScriptedPointerSource* script = nullptr;
};

}  // namespace Testing
