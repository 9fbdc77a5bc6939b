/*
 * Tests the log console and the statistics monitor together with the system that tracks and draws
 * them. The fixture installs the platform systems with ImGui drawing on and creates both tools
 * inactive; a test shows one by activating its object. Log lines collect in a history reached
 * through the tools system, and a console picks from it the lines that match its filter. The tests
 * fill the overlay themselves, which also moves the GUI on by a frame. The last test uses the
 * default options and checks the null GUI used when no frames are shown.
 */
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugToolsSystem.h"
#include "engine/debug/LogConsole.h"
#include "engine/debug/LogHistory.h"
#include "engine/debug/StatsMonitor.h"
#include "engine/debug/backends/NullDebugGuiBackend.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/platform/PlatformSystems.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Heights run upwards from the bottom: the tests look for the console near y = 960 and for
// uncovered UI at y = 20.
constexpr Engine::Vector2 SCREEN{540, 960};

// A world with the platform systems as a run that shows frames has them (the tools drawn with
// Dear ImGui), a log console and a statistics monitor on objects of their own, both inactive as
// a scene keeps them.
class DebugToolsTest : public ::testing::Test {
protected:
    DebugToolsTest() {
        Engine::World& world = test.World();
        Engine::PlatformSystems::Options drawn;
        drawn.DrawDebugTools = true;
        Engine::PlatformSystems::Install(world, drawn);
        consoleObject = world.CreateObject("Log Console");
        // The raw component pointers stay usable because the tests only deactivate the two objects
        // and never destroy them.
        console = consoleObject->AddComponent<Engine::LogConsole>().Get();
        consoleObject->SetActive(false);
        monitorObject = world.CreateObject("Stats Monitor");
        monitor = monitorObject->AddComponent<Engine::StatsMonitor>().Get();
        monitorObject->SetActive(false);
    }
    Engine::DebugToolsSystem& Tools() { return *Engine::DebugToolsSystem::Find(test.World()); }
    std::vector<std::string> Visible() {
        std::vector<const Engine::LogEntry*> lines;
        // The console hands out pointers to log entries; the texts are copied so that a result
        // does not depend on what is logged later.
        console->VisibleLines(Tools().History(), lines);
        std::vector<std::string> texts;
        for (const Engine::LogEntry* line : lines) texts.push_back(line->Message);
        return texts;
    }
    // One overlay as the render system would fill it for a frame.
    Engine::OverlayDrawList Draw() {
        Engine::OverlayDrawList list;
        list.ScreenSize = SCREEN;
        Tools().FillOverlay(list, SCREEN);
        return list;
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    Engine::Ref<Engine::SceneObject> consoleObject;
    Engine::Ref<Engine::SceneObject> monitorObject;
    Engine::LogConsole* console = nullptr;
    Engine::StatsMonitor* monitor = nullptr;
};

TEST_F(DebugToolsTest, TheConsoleHasEveryLogLineWithItsLevelIncludingThoseFromBeforeItWasShown) {
    test.World().Log().Info("Level 3 started");
    test.World().Log().Warning("Pop up was not assigned in the inspector. Default prefab will be used");
    consoleObject->SetActive(true);
    test.World().Log().Error("Texture missing");

    const Engine::LogHistory& history = Tools().History();
    // Lines logged while the console was inactive count too, and a total of exactly three means
    // the fixture's own setup has logged nothing.
    ASSERT_EQ(history.Count(), 3u);
    EXPECT_EQ(history.Line(0).Level, Engine::LogLevel::Info);
    EXPECT_EQ(history.Line(1).Level, Engine::LogLevel::Warning);
    EXPECT_EQ(history.Line(2).Level, Engine::LogLevel::Error);
    EXPECT_EQ(history.Line(2).Message, "Texture missing");
    EXPECT_EQ(Visible().size(), 3u);
}

TEST_F(DebugToolsTest, TheFilterKeepsLinesContainingItsTextWhateverTheCase) {
    test.World().Log().Info("Level 3 started");
    test.World().Log().Warning("Level 3 lost");
    test.World().Log().Info("Score 12");
    console->Filter = "level";
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Level 3 started", "Level 3 lost"}));
    // Found inside "Score 12": the text may stand anywhere in the line, and case is ignored.
    console->Filter = "SCORE 1";
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Score 12"}));
    console->Filter = "nothing like it";
    EXPECT_TRUE(Visible().empty());
    console->Filter.clear();
    EXPECT_EQ(Visible().size(), 3u);
}

TEST_F(DebugToolsTest, TheHistoryKeepsTheLatestLinesOnceFull) {
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < Engine::LogHistory::CAPACITY + extra; ++i)
        test.World().Log().Info("line " + std::to_string(i));
    const Engine::LogHistory& history = Tools().History();
    EXPECT_EQ(history.Count(), Engine::LogHistory::CAPACITY);
    EXPECT_EQ(history.Written(), Engine::LogHistory::CAPACITY + extra);
    EXPECT_EQ(history.Line(0).Message, "line 5");
    EXPECT_EQ(history.Line(history.Count() - 1).Message, "line " + std::to_string(Engine::LogHistory::CAPACITY + 4));
}

TEST_F(DebugToolsTest, AToolIsShownExactlyWhileItsObjectIsActive) {
    EXPECT_FALSE(Tools().AnyToolShown());
    consoleObject->SetActive(true);
    // No frame runs between SetActive and the check, so the lists have to follow activation at
    // once.
    EXPECT_EQ(Tools().Consoles(), (std::vector<Engine::LogConsole*>{console}));
    monitorObject->SetActive(true);
    EXPECT_EQ(Tools().Monitors(), (std::vector<Engine::StatsMonitor*>{monitor}));
    consoleObject->SetActive(false);
    EXPECT_TRUE(Tools().Consoles().empty());
    monitorObject->SetActive(false);
    EXPECT_FALSE(Tools().AnyToolShown());
}

TEST_F(DebugToolsTest, HiddenToolsDrawNothingAndAllocateNothing) {
    test.World().Log().Info("Level 1 started");
    // Runs before the counting starts, so that anything allocated once in the first frames is not
    // charged to the hidden tools.
    test.Frames(2);
    Engine::OverlayDrawList list;
    list.ScreenSize = SCREEN;
    Engine::DebugToolsSystem& tools = Tools();
    const long allocations = Testing::AllocationCounter::During([&] {
        tools.FillOverlay(list, SCREEN);
        test.Frames(10);
    });
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(monitor->SampleCount(), 0u) << "a hidden monitor samples nothing";
}

TEST_F(DebugToolsTest, ShownToolsDrawTheirWindowsWithTheFontAtlasAndClipToTheScreen) {
    // A long log gives the console more rows to lay out and clip than a few lines would.
    for (int i = 0; i < 200; ++i) test.World().Log().Info("line " + std::to_string(i));
    consoleObject->SetActive(true);
    monitorObject->SetActive(true);
    test.Frames(3);
    Draw();  // ImGui lays its windows out in the first frame and shows them from the second
    const Engine::OverlayDrawList list = Draw();
    ASSERT_FALSE(list.Empty());
    // The overlay is a plain list of triangles, three vertices to each.
    EXPECT_EQ(list.Vertices().size() % 3, 0u);
    for (const Engine::OverlayDrawList::Batch& batch : list.Batches()) EXPECT_NE(batch.Texture, nullptr);
    for (const Engine::UiVertex& vertex : list.Vertices()) {
        // Half a unit of slack allows for edges drawn across the border. ASSERT stops at the first
        // stray vertex instead of reporting each one.
        ASSERT_GE(vertex.Position.x, -0.5f);
        ASSERT_LE(vertex.Position.x, SCREEN.x + 0.5f);
        ASSERT_GE(vertex.Position.y, -0.5f);
        ASSERT_LE(vertex.Position.y, SCREEN.y + 0.5f);
    }
}

TEST_F(DebugToolsTest, APressOnAShownToolsWindowReachesNoUiElementBeneath) {
    Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
    ui.SetScreenSize(SCREEN);
    Engine::Ref<Engine::SceneObject> canvas = test.World().CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::Ref<Engine::SceneObject> buttonObject = test.World().CreateObject("Button", &canvas->GetTransform());
    Engine::Ref<Engine::RectTransform> rect = buttonObject->AddComponent<Engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the button over the whole canvas, so
    // it is hit at both test points unless a tool is in the way.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    Engine::Button* button = buttonObject->AddComponent<Engine::Button>().Get();
    // This is (100, 860), near the top where the console lies; the other point is near the bottom
    // and clear of it.
    const Engine::Vector2 onConsole{100, SCREEN.y - 100};
    const Engine::Vector2 belowIt{100, 20};

    EXPECT_EQ(ui.Events().Raycast(onConsole).TryGet(), button);
    consoleObject->SetActive(true);
    // Lays out the console's window before the tools are asked what they cover.
    Draw();
    EXPECT_TRUE(Tools().CoversPoint(onConsole));
    EXPECT_EQ(ui.Events().Raycast(onConsole).TryGet(), nullptr) << "the console takes the press";
    EXPECT_EQ(ui.Events().Raycast(belowIt).TryGet(), button);
    // Nothing is drawn after hiding, so the press must pass through at once and not wait for the
    // next layout.
    consoleObject->SetActive(false);
    EXPECT_EQ(ui.Events().Raycast(onConsole).TryGet(), button) << "a hidden console takes nothing";
}

// The parameter is the time in seconds between press and release.
class FilterTapTest : public DebugToolsTest, public ::testing::WithParamInterface<double> {};

// Held for a few frames, or pressed and released within one frame as a quick click is.
TEST_P(FilterTapTest, TextTypedAfterTappingTheFilterFieldNarrowsTheConsole) {
    auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
    // Taken before the source moves into the input service, so the test can go on scripting it.
    Engine::ScriptedPointerSource& script = *source;
    Engine::InputService::Of(test.World()).SetSource(std::move(source));
    test.World().Log().Info("Level 3 started");
    test.World().Log().Info("Score 12");
    consoleObject->SetActive(true);
    // One step of the world and one drawn overlay, so that pointer input and the GUI advance
    // together.
    const auto frame = [&] {
        test.Frames(1);
        Draw();
    };
    frame();
    // The filter field is the console's first row, under its title bar.
    const Engine::Vector2 field{100, SCREEN.y - SCREEN.y * 0.1f - 45};
    // Event times are on the unscaled clock, so they are offset from its current value. At 60
    // frames a second a hold of 0.05 s spans three frames, while 0.0 puts press and release at the
    // same moment and must still count as a tap.
    const double now = test.World().Time().UnscaledTime();
    script.MouseDown(now, field);
    script.MouseUp(now + GetParam(), field);
    frame();
    frame();
    frame();
    Tools().TypeText("lev");
    frame();
    EXPECT_EQ(console->Filter, "lev");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Level 3 started"}));
    // One press takes one character, "lev" to "le", even though two frames follow it.
    Tools().EraseKey();
    frame();
    frame();
    EXPECT_EQ(console->Filter, "le");
}

INSTANTIATE_TEST_SUITE_P(Holds, FilterTapTest, ::testing::Values(0.05, 0.0),
                         [](const ::testing::TestParamInfo<double>& test) {
                             // The cases are named in words because a test name cannot contain the
                             // dot of 0.05.
                             return test.param > 0 ? "Held" : "Instant";
                         });

TEST_F(DebugToolsTest, TheMonitorSamplesRealFrameTimesTheObjectCountAndTheHeap) {
    monitorObject->SetActive(true);
    // World time stands still, yet samples must keep coming, which shows that the monitor measures
    // unscaled frame times.
    test.World().Time().SetTimeScale(0.0f);
    test.Frames(30, 1.0f / 60.0f);
    test.Frames(30, 1.0f / 30.0f);
    EXPECT_EQ(monitor->SampleCount(), 60u);
    // Frames divided by total time: 60 / (0.5 + 1.0) = 40. Averaging the two rates would give 45
    // instead.
    EXPECT_NEAR(monitor->FramesPerSecond(), 60.0f / (30.0f / 60.0f + 30.0f / 30.0f), 0.01f);
    EXPECT_NEAR(monitor->LatestFrameTime(), 1.0f / 30.0f, 1e-6f);
    EXPECT_EQ(monitor->ObjectCount(), test.World().ObjectCount());
#ifndef __SANITIZE_ADDRESS__
    EXPECT_GT(monitor->HeapBytes(), 0);  // the sanitizer's allocator keeps books of its own
#endif
    EXPECT_EQ(monitor->DrawCalls(), 0) << "headless, nothing is drawn";

    // Runs as many frames as the history holds, so the earlier, slower samples are pushed out and
    // the rate becomes 1 / 0.01 = 100.
    test.Frames(static_cast<int>(Engine::StatsMonitor::HISTORY), 0.01f);
    EXPECT_EQ(monitor->SampleCount(), Engine::StatsMonitor::HISTORY);
    EXPECT_NEAR(monitor->FramesPerSecond(), 100.0f, 0.01f) << "only the latest frames count";
}

// Headless, the tools are kept (the history, the shown list) but drawn by the null GUI: it
// hears every frame and keystroke a window would, and takes no press from the UI.
TEST(HeadlessDebugToolsTest, TheNullGuiHearsWhatAWindowWouldAndCoversNothing) {
    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    Engine::World& world = test.World();
    const Engine::NullDebugGuiBackend* gui = Engine::PlatformSystems::Install(world).HiddenDebugGui;
    ASSERT_NE(gui, nullptr) << "a run that shows no frames draws no ImGui";
    Engine::Ref<Engine::SceneObject> consoleObject = world.CreateObject("Log Console");
    // Both objects are left active, unlike in the fixture, so both tools count as shown from the
    // start.
    consoleObject->AddComponent<Engine::LogConsole>();
    Engine::Ref<Engine::SceneObject> monitorObject = world.CreateObject("Stats Monitor");
    monitorObject->AddComponent<Engine::StatsMonitor>();
    Engine::DebugToolsSystem& tools = *Engine::DebugToolsSystem::Find(world);
    Engine::OverlayDrawList list;
    list.ScreenSize = SCREEN;

    tools.FillOverlay(list, SCREEN);
    tools.TypeText("lev");
    tools.EraseKey();
    // The frame count below shows that the fill reached the GUI, yet it added nothing to the
    // overlay.
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(gui->DrawnFrames(), 1);
    EXPECT_EQ(gui->LatestConsoles(), 1u);
    EXPECT_EQ(gui->LatestMonitors(), 1u);
    EXPECT_EQ(gui->TypedText(), "lev");
    EXPECT_EQ(gui->ErasePresses(), 1);
    // With ImGui drawing, a shown console covers this same point.
    EXPECT_FALSE(tools.CoversPoint({100, SCREEN.y - 100}));

    consoleObject->SetActive(false);
    tools.FillOverlay(list, SCREEN);
    EXPECT_EQ(gui->DrawnFrames(), 2);
    EXPECT_EQ(gui->LatestConsoles(), 0u);
    EXPECT_EQ(gui->LatestMonitors(), 1u);
    monitorObject->SetActive(false);
    // With no tool shown the system does not pass the frame or the text on, so the counts from
    // before must stand.
    tools.FillOverlay(list, SCREEN);
    tools.TypeText("x");
    EXPECT_EQ(gui->DrawnFrames(), 2) << "with every tool hidden nothing is drawn";
    EXPECT_EQ(gui->TypedText(), "lev") << "nor typed into";
}

}  // namespace
