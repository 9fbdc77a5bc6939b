/*
 * Checks the text form of recorded pointer events: entries written as lines must parse back
 * unchanged, and bad input must raise an error that tells the user where it is. The round trip
 * goes through Line and Parse in memory. The damaged lines form a table run through one
 * parameterised test, each placed after the same two good lines. Only the last test goes to disk,
 * to see how Read reports paths it cannot load.
 */
#include "app/PointerLog.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using Kind = Engine::PointerEvent::Kind;

// Builds an event in one expression; a kind that uses no button or finger leaves that argument at
// 0.
Engine::PointerEvent Event(Kind kind, Engine::Vector2 position, int button = 0, int finger = 0) {
    Engine::PointerEvent event;
    event.EventKind = kind;
    event.Position = position;
    event.Button = button;
    event.FingerId = finger;
    return event;
}

TEST(PointerLogTest, EveryKindOfEventReadsBackExactly) {
    // The values sit at the edges: two events share frame 1, frames jump from 2 to 9, 40000000000
    // does not fit in 32 bits, and the positions include a negative, a tiny and the largest float.
    const std::vector<PointerLog::Entry> written{
        {1, Event(Kind::TouchDown, {0.1f, 1919.75f}, 0, 3)},
        {1, Event(Kind::TouchMove, {-2.5f, std::numeric_limits<float>::max()}, 0, -7)},
        {2, Event(Kind::TouchUp, {1e-30f, 0}, 0, 3)},
        {9, Event(Kind::MouseDown, {12, 34}, 2)},
        {9, Event(Kind::MouseMove, {12.5f, 34})},
        {40000000000, Event(Kind::MouseUp, {13, 35}, 1)},
    };
    std::string text;
    for (const PointerLog::Entry& entry : written) text += PointerLog::Line(entry) + "\n\n";  // blank lines pass
    const std::vector<PointerLog::Entry> read = PointerLog::Parse(text, "run.jsonl");
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(PointerLog::Line(written[i]));
        EXPECT_EQ(read[i].Frame, written[i].Frame);
        EXPECT_EQ(read[i].Event.EventKind, written[i].Event.EventKind);
        EXPECT_EQ(read[i].Event.Position, written[i].Event.Position);
        // Comparing the lines written again covers whatever else the text holds for that kind,
        // such as the finger or the button.
        EXPECT_EQ(PointerLog::Line(read[i]), PointerLog::Line(written[i]));
    }
    // Had Line left out the finger or the button, both texts would still agree, so one of each is
    // checked directly against the value put in.
    EXPECT_EQ(read[1].Event.FingerId, -7);
    EXPECT_EQ(read[3].Event.Button, 2);
}

// Name becomes the end of the test's name, so it must be unique and made of letters and digits.
// Line is a std::string because some cases hold a NUL byte, at which a C string would end. Reason
// is only a part of the expected message.
struct DamagedLine {
    const char* Name;
    std::string Line;
    const char* Reason;
};

class DamagedLineTest : public ::testing::TestWithParam<DamagedLine> {};

// The damage sits on line 3, after two good lines; the error names the file and that line.
TEST_P(DamagedLineTest, IsAnErrorNamingTheFileAndTheLine) {
    // The good lines are at frames 4 and 5, so a damaged line at frame 6 is in order and fails for
    // its own fault alone; the case that goes back uses frame 4.
    const std::string text = R"({"frame": 4, "event": "TouchDown", "finger": 0, "x": 1, "y": 2})"
                             "\n"
                             R"({"frame": 5, "event": "TouchUp", "finger": 0, "x": 1, "y": 2})"
                             "\n" +
                             GetParam().Line + "\n";
    try {
        PointerLog::Parse(text, "runs/a.jsonl");
        FAIL() << "accepted";
    } catch (const PointerLog::Error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("runs/a.jsonl line 3: ")) << message;
        EXPECT_NE(message.find(GetParam().Reason), std::string::npos) << message;
        // The JSON library starts its own messages with this tag; the user should see only the
        // reason.
        EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
    }
}

// Most cases spoil one thing in an otherwise good line. Columns and bytes count from 1 within the
// damaged line: the text of NotJson is 22 characters long, so the parser fails at column 23, and
// 12 characters stand before the NUL in NulInside, so it is byte 13. The large numbers are just
// past a type's range: 4294967296 is 2 to the power 32, and 1e300 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedLineTest,
    ::testing::Values(
        DamagedLine{"NotJson", R"({"frame": 6, "event": )",
                    "not JSON: parse error at line 1, column 23: syntax error while parsing value"},
        // The parser alone takes a NUL byte for the end of the input.
        DamagedLine{"LeadingNul", std::string(1, '\0') + R"({"frame": 6, "event": "MouseMove", "x": 1, "y": 2})",
                    "not JSON: a NUL byte at byte 1"},
        DamagedLine{"NulInside", std::string(R"({"frame": 6,)") + '\0' + R"("event": "MouseMove", "x": 1, "y": 2})",
                    "not JSON: a NUL byte at byte 13"},
        DamagedLine{"TwoObjects", R"({"frame": 6} {"frame": 7})", "not JSON"},
        DamagedLine{"NotAnObject", "[6, \"TouchUp\"]", "not a JSON object"},
        DamagedLine{"NestedValue", R"({"frame": 6, "event": "MouseMove", "x": [[[1]]], "y": 2})", "nest"},
        DamagedLine{"NoFrame", R"({"event": "MouseMove", "x": 1, "y": 2})", "missing \"frame\""},
        DamagedLine{"FrameZero", R"({"frame": 0, "event": "MouseMove", "x": 1, "y": 2})", "\"frame\" must be from 1"},
        DamagedLine{"FrameTooLarge", R"({"frame": 18446744073709551615, "event": "MouseMove", "x": 1, "y": 2})",
                    "\"frame\" must be from 1"},
        DamagedLine{"FrameAFraction", R"({"frame": 6.5, "event": "MouseMove", "x": 1, "y": 2})", "whole number"},
        DamagedLine{"FrameGoingBack", R"({"frame": 4, "event": "MouseMove", "x": 1, "y": 2})",
                    "frame 4 comes after frame 5"},
        DamagedLine{"UnknownEvent", R"({"frame": 6, "event": "Pinch", "x": 1, "y": 2})", "\"event\" must be one of"},
        DamagedLine{"TouchWithoutFinger", R"({"frame": 6, "event": "TouchMove", "x": 1, "y": 2})",
                    "missing \"finger\""},
        DamagedLine{"FingerOutOfRange", R"({"frame": 6, "event": "TouchMove", "finger": 4294967296, "x": 1, "y": 2})",
                    "\"finger\" must be from"},
        DamagedLine{"MouseButtonThree", R"({"frame": 6, "event": "MouseDown", "button": 3, "x": 1, "y": 2})",
                    "\"button\" must be from 0 to 2"},
        DamagedLine{"PositionAString", R"({"frame": 6, "event": "MouseMove", "x": "1", "y": 2})",
                    "\"x\" must be a number"},
        DamagedLine{"PositionBeyondAFloat", R"({"frame": 6, "event": "MouseMove", "x": 1, "y": 1e300})",
                    "\"y\" is out of range"},
        DamagedLine{"UnknownKey", R"({"frame": 6, "event": "MouseMove", "x": 1, "y": 2, "pressure": 1})",
                    "unknown key \"pressure\""},
        DamagedLine{"ButtonOnAMove", R"({"frame": 6, "event": "MouseMove", "button": 0, "x": 1, "y": 2})",
                    "unknown key \"button\""}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(PointerLogTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    Testing::TemporaryFolder folder;
    struct Case {
        std::filesystem::path File;
        const char* Reason;
    };
    // A directory named like a log does exist, so it must be told apart from a missing file.
    std::filesystem::create_directories(folder.Path() / "folder.jsonl");
    for (const Case& c : {Case{folder.Path() / "absent.jsonl", "file not found"},
                          Case{folder.Path() / "folder.jsonl", "not a regular file"}}) {
        try {
            PointerLog::Read(c.File);
            // Unlike FAIL, this does not return from the test, so the second case still runs when
            // the first one fails.
            ADD_FAILURE() << c.File << " was read";
        } catch (const PointerLog::Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.File.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

}  // namespace
