#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/ScriptedPointerSource.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameUiTesting {

// "(3.00, 5.00)": inches to the hundredth.
std::string Inches(Engine::Vector2 value);

// An open input panel over the whole screen, under a canvas of its own.
InputPanel& AddFullScreenInputPanel(Engine::World& world);

// A 1080 x 1920 screen of 100 dots per inch under one canvas, an open input panel over all of
// it and the input manager, with pointer input from a script and frames of a tenth of a
// second. Unless recording is off, everything the manager's nine events carry is written down as
// "start (3.00, 5.00)", "move ...", "position ...", "end ...", "tap ...", "swipe right" and so on.
class InputFixture : public ::testing::Test {
public:
    static constexpr float DPI = 100.0f;
    static constexpr float STEP = 0.1f;

protected:
    enum class Recording { On, Off };
    explicit InputFixture(Recording recording = Recording::On);
    // Hooks that fail only log; a test passes only without such errors.
    void TearDown() override;

    // A script time that the next frame is the first to reach.
    double Next() const { return (frame + 1) * 0.1 - 0.01; }
    // Runs one frame; what the events carried in it.
    std::vector<std::string> Frame();
    // The same without the move and position lines of a contact.
    std::vector<std::string> FrameWithoutMoves();

    Testing::TestWorld test;
    Engine::ScriptedPointerSource* script = nullptr;
    InputPanel* panel = nullptr;
    InputManager* manager = nullptr;
    std::vector<std::string> events;

private:
    void FollowManagerEvents();

    int frame = 0;
};

}  // namespace GameUiTesting
