/*
 * Turns the program's argument strings into a filled CommandLine, or throws CommandLine::Error
 * with a message that names the option at fault. Parse works in two stages: a loop reads the
 * arguments left to right, where the small parsers above it check each value by itself, and then a
 * block of rules checks the options against each other. That order matters, since a rule such as
 * the one for the screenshot frame compares values that may come in any order on the line.
 * FrameLimit later derives from the stored options how many frames a run may last, and relies on
 * the ranges enforced during parsing. Usage builds the help text.
 */
#include "app/CommandLine.h"

#include "engine/core/OutputFile.h"
#include "game/level/LevelTracker.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

// The whole text has to be the number: from_chars skips no leading spaces and takes no plus sign,
// and stopping before the end counts as a failure. So "12" gives 12, "12x" stops at the x and is
// refused, and so are an empty text and a number too large for 64 bits. The callers only have to
// check their own range.
std::int64_t ParseWholeNumber(const std::string& option, const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        throw CommandLine::Error(option + " needs a whole number, got '" + text + "'");
    return value;
}

// Zero passes, so a run of no frames can be asked for.
std::int64_t ParseFrames(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--frames", text);
    if (value < 0) throw CommandLine::Error("--frames cannot be negative, got " + text);
    return value;
}

// The range test comes before the cast to int, so only a level that LevelTracker accepts is
// narrowed.
int ParseLevel(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--level", text);
    if (!LevelTracker::IsPlayable(value))
        throw CommandLine::Error("--level needs a level from 1 to " + std::to_string(LevelTracker::MAX_LEVEL) +
                                 ", got " + text);
    return static_cast<int>(value);
}

std::int64_t ParseLevels(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--levels", text);
    if (value < 1) throw CommandLine::Error("--levels needs at least 1 level, got " + text);
    // FrameLimit multiplies this count by FRAMES_PER_LEVEL_CAP, and a signed overflow there would
    // be undefined behaviour. Dividing the maximum rounds down, so each count that passes has a
    // product that fits. With a maximum of 100 and a cap of 30, for instance, the quotient is 3: 3
    // levels give 90, and 4 would give 120 and are refused.
    if (value > std::numeric_limits<std::int64_t>::max() / CommandLine::FRAMES_PER_LEVEL_CAP)
        throw CommandLine::Error("--levels is too large, got " + text);
    return value;
}

std::int64_t ParseAtFrame(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--at-frame", text);
    if (value < 1) throw CommandLine::Error("--at-frame needs a frame from 1 (the first drawn), got " + text);
    return value;
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960. A second x ends up in the
// height, where the digits stop early: "540x960x2" is refused for its "960x2".
CommandLine::WindowSize ParseWindow(const std::string& text) {
    // Returns the error instead of throwing it, so that a missing x and a bad side share one
    // message that quotes the whole text.
    const auto refuse = [&] {
        return CommandLine::Error("--window needs WIDTHxHEIGHT in pixels, each from 1 to " +
                                  std::to_string(CommandLine::MAX_WINDOW_SIDE) + ", got '" + text + "'");
    };
    // Reads straight into an int, so a number too large for it comes back as an error from
    // from_chars and never reaches the range test as a wrapped value.
    const auto side = [&](std::string_view digits) {
        int value = 0;
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), end, value);
        if (digits.empty() || error != std::errc() || stop != end || value < 1 || value > CommandLine::MAX_WINDOW_SIDE)
            throw refuse();
        return value;
    };
    const std::size_t by = text.find('x');
    if (by == std::string::npos) throw refuse();
    const std::string_view whole(text);
    return {side(whole.substr(0, by)), side(whole.substr(by + 1))};
}

// No value means the full autopilot, while an empty one, as in "--autoplay=", is refused like any
// unknown word. Off is never returned, so after parsing it can stand for an option that was not
// given.
AutoplayMode ParseAutoplay(const std::optional<std::string>& value) {
    if (!value) return AutoplayMode::Play;
    if (*value == "idle") return AutoplayMode::Idle;
    if (*value == "novice") return AutoplayMode::Novice;
    throw CommandLine::Error("--autoplay takes no value, =idle or =novice, got '" + *value + "'");
}

std::uint32_t ParseSeed(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--seed", text);
    // The comparison is made in 64 bits, so the largest seed, 4294967295, passes and the next
    // number is refused instead of wrapping to 0 in the cast.
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
        throw CommandLine::Error("--seed needs a number from 0 to " +
                                 std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", got " + text);
    return static_cast<std::uint32_t>(value);
}

int ParseRuns(const std::string& text) {
    const std::int64_t value = ParseWholeNumber("--runs", text);
    if (value < 1 || value > CommandLine::MAX_RUNS)
        throw CommandLine::Error("--runs needs a count from 1 to " + std::to_string(CommandLine::MAX_RUNS) + ", got " +
                                 text);
    return static_cast<int>(value);
}

// Refuses only an empty name. Whether an output can be written is left to CheckOutput, once all
// options are known.
std::filesystem::path ParseFile(const std::string& option, const std::string& text) {
    if (text.empty()) throw CommandLine::Error(option + " needs a file");
    return text;
}

// Refused before anything runs, as a recording to replay is: opening a FIFO nobody reads would
// wait for ever, and the screenshot is written only at its frame.
void CheckOutput(const char* option, const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    // An empty problem text means the file can be written.
    if (const std::string problem = Engine::OutputFile::Problem(*file); !problem.empty())
        throw CommandLine::Error(std::string(option) + " cannot write " + file->string() + ": " + problem);
}

// A second use is refused even when it repeats the same value. The value is parsed before this
// call, so a malformed repeat reports its own fault first. T is deduced from both the slot and the
// value, which therefore need the same type: that is why callers wrap folder names in a path.
template <class T>
void SetOnce(std::optional<T>& slot, T value, const std::string& option) {
    if (slot) throw CommandLine::Error(option + " is given more than once");
    slot = std::move(value);
}

}  // namespace

// Expects the arguments without the program name, which would be refused as an unexpected
// argument. The first fault found ends the parse with an exception, so a caller never gets a
// half-filled result.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool autoplayGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--record=a=b.txt" gives the option "--record"
        // and the value "a=b.txt". Arguments with a single dash are not split.
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option.resize(equals);
        }
        // Taking the following argument advances the loop's index, so a branch must call this at
        // most once. A following argument that starts with two dashes is taken for the next
        // option, but one dash passes: "--frames -5" reaches ParseFrames, which reports the
        // negative number. A value after an equals sign may start with anything.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) throw Error(option + " needs a value");
            return arguments[++i];
        };
        auto noValue = [&] {
            // Also refuses "--headless=", whose value is present though empty.
            if (inlineValue) throw Error(option + " takes no value");
        };

        // Parsing goes on after the help flag, so a bad argument elsewhere on the line still
        // throws.
        if (option == "--help" || option == "-h") {
            noValue();
            result.Help = true;
        } else if (option == "--headless") {
            noValue();
            result.Headless = true;
        } else if (option == "--watch") {
            noValue();
#ifdef __EMSCRIPTEN__
            // The browser's content is packed into the page and cannot change while it runs.
            throw Error("--watch is for the desktop; a WebAssembly build has no content files to watch");
#endif
            result.Watch = true;
        } else if (option == "--frames") {
            SetOnce(result.Frames, ParseFrames(value()), option);
        } else if (option == "--data-dir") {
            const std::string dir = value();
            if (dir.empty()) throw Error("--data-dir needs a folder");
            SetOnce(result.DataDir, std::filesystem::path(dir), option);
        } else if (option == "--scene") {
            const std::string scene = value();
            if (scene.empty()) throw Error("--scene needs a scene name");
            SetOnce(result.Scene, scene, option);
        } else if (option == "--content") {
            const std::string dir = value();
            if (dir.empty()) throw Error("--content needs a folder");
            SetOnce(result.ContentDir, std::filesystem::path(dir), option);
        } else if (option == "--level") {
            SetOnce(result.Level, ParseLevel(value()), option);
        } else if (option == "--levels") {
            SetOnce(result.Levels, ParseLevels(value()), option);
        } else if (option == "--autoplay") {
            // Autoplay holds a plain mode, not an optional that SetOnce could test, so a separate
            // flag remembers that it was given.
            if (autoplayGiven) throw Error("--autoplay is given more than once");
            autoplayGiven = true;
            // Passes only the value after an equals sign. In "--autoplay idle" the second word is
            // not consumed and is then refused as an unexpected argument.
            result.Autoplay = ParseAutoplay(inlineValue);
        } else if (option == "--seed") {
            SetOnce(result.Seed, ParseSeed(value()), option);
        } else if (option == "--difficulty-report") {
            const std::string dir = value();
            if (dir.empty()) throw Error("--difficulty-report needs a folder");
            SetOnce(result.DifficultyReport, std::filesystem::path(dir), option);
        } else if (option == "--runs") {
            SetOnce(result.Runs, ParseRuns(value()), option);
        } else if (option == "--record") {
            SetOnce(result.RecordFile, ParseFile(option, value()), option);
        } else if (option == "--replay") {
            SetOnce(result.ReplayFile, ParseFile(option, value()), option);
        } else if (option == "--window") {
            SetOnce(result.Window, ParseWindow(value()), option);
        } else if (option == "--screenshot") {
            SetOnce(result.ScreenshotFile, ParseFile(option, value()), option);
        } else if (option == "--at-frame") {
            SetOnce(result.ScreenshotFrame, ParseAtFrame(value()), option);
        } else if (option.starts_with("-")) {
            throw Error("unknown option '" + option + "'");
        } else {
            throw Error("unexpected argument '" + option + "'");
        }
    }
    // Help skips the rules below, so "--help --headless" is accepted without a frame count.
    if (result.Help) return result;
    if (result.DifficultyReport) {
        if (!result.Levels) throw Error("--difficulty-report needs --levels N, the levels to play");
        // The limit applies to the report alone, because it plays levels 1 to N. Elsewhere the
        // option counts completed levels and may be larger.
        if (*result.Levels > LevelTracker::MAX_LEVEL)
            throw Error("--difficulty-report plays levels up to " + std::to_string(LevelTracker::MAX_LEVEL) +
                        ", got --levels " + std::to_string(*result.Levels));
        // Each option the report does not take has to be listed here, or it would be accepted
        // without a word. Runs and the content folder are left out because they are allowed.
        const bool alone = !result.Headless && !result.Frames && !result.Level &&
                           result.Autoplay == AutoplayMode::Off && !result.Seed && !result.RecordFile &&
                           !result.ReplayFile && !result.Window && !result.ScreenshotFile && !result.ScreenshotFrame &&
                           !result.Scene && !result.Watch && !result.DataDir;
        if (!alone)
            throw Error("--difficulty-report takes only --levels, --runs and --content: it runs the game itself");
        return result;
    }
    if (result.Runs) throw Error("--runs belongs to --difficulty-report");
    if (result.Seed && result.Autoplay != AutoplayMode::Novice)
        throw Error("--seed draws the novice's hand: it needs --autoplay=novice");
    // After this pair of checks the screenshot file and its frame are either both set or both
    // absent, which the rules below and FrameLimit build on.
    if (result.ScreenshotFile && !result.ScreenshotFrame) throw Error("--screenshot needs --at-frame N");
    if (result.ScreenshotFrame && !result.ScreenshotFile) throw Error("--at-frame needs --screenshot FILE");
    // The last frame itself is allowed: with 100 frames, frame 100 passes and 101 is refused.
    if (result.ScreenshotFrame && result.Frames && *result.ScreenshotFrame > *result.Frames)
        throw Error("--at-frame " + std::to_string(*result.ScreenshotFrame) + " is past the last frame (--frames " +
                    std::to_string(*result.Frames) + ")");
    // Without a window nobody can close the game, so something has to bound the run. A screenshot
    // is enough, since its frame then serves as the limit.
    if (result.Headless && !result.Frames && !result.Levels && !result.ScreenshotFile)
        throw Error("--headless needs --frames N, --levels N or --screenshot FILE --at-frame N");
    if (result.RecordFile && result.ReplayFile)
        throw Error("--record writes what a player or the autopilot does; it cannot be used with --replay");
    if (result.ReplayFile && result.Autoplay != AutoplayMode::Off)
        throw Error("--replay plays the recorded input; it cannot be used with --autoplay");
    // The outputs are checked last, so the file system is consulted only for a combination of
    // options that is otherwise valid.
    CheckOutput("--record", result.RecordFile);
    CheckOutput("--screenshot", result.ScreenshotFile);
    return result;
}

// The first rule that applies wins: an explicit frame count, then the levels, then the
// screenshot's frame. A count of 0 is still a limit, as the test is for presence. With levels in a
// window there is no limit, even when a screenshot frame is set; no value means the run is not
// bounded by frames.
std::optional<std::int64_t> CommandLine::FrameLimit() const {
    if (Frames) return Frames;
    if (Levels) return Headless ? std::optional(*Levels * FRAMES_PER_LEVEL_CAP) : std::nullopt;
    return ScreenshotFrame;
}

// The constants are joined in, so their figures follow the code. Defaults typed into the text,
// such as 540x960 or seed 1, have to be kept in step by hand.
std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--headless] [--frames N] [--levels N] [--level N] [--autoplay[=idle|=novice]] [--seed N]\n"
           "       [--record FILE | --replay FILE] [--window WxH] [--screenshot FILE --at-frame N]\n"
           "       [--data-dir DIR] [--scene NAME] [--content DIR] [--watch]\n"
           "   or: " +
           program +
           " --difficulty-report DIR --levels N [--runs K]\n"
           "\n"
           "Without --headless the game opens a window and plays until it is closed (or --frames or\n"
           "--levels are done): press, drag and release the mouse or a finger to aim and shoot.\n"
           "\n"
           "  --headless        run without a window (needs --frames, --levels or --screenshot), at\n"
           "                    1/60 s a frame; it touches no display unless it takes a screenshot\n"
           "  --frames N        number of frames to run; with --levels, the most to run\n"
           "  --levels N        stop once N levels are completed (won or lost); headless without --frames\n"
           "                    the run ends after " +
           std::to_string(FRAMES_PER_LEVEL_CAP) +
           " frames per level all the same, and fails if the levels are not done\n"
           "  --level N         start at level N instead of the stored one, without storing it\n"
           "  --autoplay        let the autopilot play: it taps the panels and aims at the targets\n"
           "  --autoplay=idle   the autopilot taps through the panels but never aims\n"
           "  --autoplay=novice the autopilot with a first-time player's hand: slow to react, off\n"
           "                    target, late to let go (app/NoviceHand.h); --seed N draws it (default 1)\n"
           "  --difficulty-report DIR  play levels 1 to N (--levels) K times as a novice (--runs, default\n"
           "                    " +
           std::to_string(DEFAULT_RUNS) +
           ", seeds 1..K), once as the autopilot and once idle, on every core;\n"
           "                    write DIR/difficulty.csv and DIR/difficulty.svg and check the curve\n"
           "  --record FILE     write every pointer event with its frame to FILE, one JSON object a line;\n"
           "                    in a window every frame then steps 1/60 s, so the replay ends the same\n"
           "  --replay FILE     play the pointer events of a recording instead of a player\n"
           "                    (both print the final state hash after the summary)\n"
           "  --window WxH      size of the window (in points on a high-DPI screen) or of a headless\n"
           "                    screenshot, in pixels (default: the project's, 540x960)\n"
           "  --screenshot FILE write what frame N shows to FILE as a PNG, with --at-frame N (from 1);\n"
           "  --at-frame N      the run ends after that frame unless --frames or --levels asks for more,\n"
           "                    and fails if it ends before it. Headless, it draws offscreen\n"
           "                    (SDL_VIDEODRIVER=offscreen) and fails when no OpenGL context can be had\n"
           "  --data-dir DIR    folder of the stored settings (default: the user's data folder)\n"
           "  --scene NAME      scene to play: a name in the content's scenes folder or a path\n"
           "                    inside the content folder (default: archery)\n"
           "  --content DIR     content folder (default: the one the game was built with)\n"
           "  --watch           reload a changed level template, skin or tag manager file while the\n"
           "                    game runs (checked once a second); a template applies at the next\n"
           "                    level generation, and a file that does not load keeps the previous\n"
           "                    version with a warning\n"
           "  --help            show this text\n";
}
