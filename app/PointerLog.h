#pragma once

#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The file of a recorded run: every pointer event the game received, with the frame it arrived
// in (counting from 1), as JSON lines, one object a line, in the order they arrived:
//
//   {"frame":12,"event":"TouchDown","finger":0,"x":270.0,"y":480.5}
//   {"frame":12,"event":"MouseUp","button":0,"x":10.0,"y":20.0}
//
// Positions are screen pixels from the bottom-left corner. Touch events carry "finger", mouse
// buttons "button" (0, 1 or 2), MouseMove neither. Numbers are written so they read back exactly.
class PointerLog {
public:
    // A file that is not a recording; the message names the file and the line.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Entry {
        std::int64_t Frame = 1;
        Engine::PointerEvent Event;
    };

    // The largest recording read, far beyond hours of play.
    static constexpr std::size_t MAX_BYTES = 256u << 20;

    // One line, without its line break.
    static std::string Line(const Entry& entry);
    // Blank lines are skipped; frames never go back. `source` names the text in messages.
    static std::vector<Entry> Parse(const std::string& text, const std::string& source);
    // Throws Error also when the file cannot be read.
    static std::vector<Entry> Read(const std::filesystem::path& file);
};
