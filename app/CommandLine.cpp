#include "app/CommandLine.h"

#include <charconv>

namespace {

std::int64_t ParseFrames(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        throw CommandLine::Error("--frames needs a whole number of frames, got '" + text + "'");
    if (value < 0) throw CommandLine::Error("--frames cannot be negative, got " + text);
    return value;
}

template <class T>
void SetOnce(std::optional<T>& slot, T value, const std::string& option) {
    if (slot) throw CommandLine::Error(option + " is given more than once");
    slot = std::move(value);
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option.resize(equals);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
                throw Error(option + " needs a value");
            return arguments[++i];
        };
        auto noValue = [&] {
            if (inlineValue) throw Error(option + " takes no value");
        };

        if (option == "--help" || option == "-h") {
            noValue();
            result.Help = true;
        } else if (option == "--headless") {
            noValue();
            result.Headless = true;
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
        } else if (option.starts_with("-")) {
            throw Error("unknown option '" + option + "'");
        } else {
            throw Error("unexpected argument '" + option + "'");
        }
    }
    if (result.Headless && !result.Frames && !result.Help) throw Error("--headless needs --frames N");
    return result;
}

std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--headless --frames N] [--data-dir DIR] [--scene NAME] [--content DIR]\n"
           "\n"
           "  --headless       run without a window for a fixed number of frames\n"
           "  --frames N       number of frames to run, at 1/60 s each (needed with --headless)\n"
           "  --data-dir DIR   folder of the stored settings (default: the user's data folder)\n"
           "  --scene NAME     scene to play: a name in the content's scenes folder or a path\n"
           "                   inside the content folder (default: archery)\n"
           "  --content DIR    content folder (default: the one the game was built with)\n"
           "  --help           show this text\n";
}
