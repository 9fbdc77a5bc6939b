// Each input is a settings.json in an otherwise empty data folder, loaded through
// StoredSettings. Whatever the file holds, the store must start, and what it then saves must
// load again without a warning and save to the very same text.
#include "ScratchFolder.h"

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Set by the check itself, so every input ends with a save.
constexpr const char* MARKER_KEY = "FuzzMarker";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "stored settings fuzz check failed: %s\n", what.c_str());
    std::abort();
}

std::string SavedText(const fs::path& folder) {
    std::ifstream in(folder / Engine::StoredSettings::FILE_NAME, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rewrites the marker so the store has something to save, and saves.
void SaveWithMarker(Engine::StoredSettings& settings) {
    settings.DeleteKey(MARKER_KEY);
    settings.SetInt(MARKER_KEY, 1);
    if (!settings.Save()) Fail("a store on a usable folder could not save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch("settings");
    const fs::path folder = scratch.Path();
    ScratchFolder::Empty(folder);
    ScratchFolder::Write(folder / Engine::StoredSettings::FILE_NAME, data, size);

    Engine::Log log;
    log.SetDefaultSinkEnabled(false);
    Engine::CaptureLogSink capture;
    log.AddSink(capture);
    std::string firstSave;
    {
        Engine::StoredSettings settings(log, folder);
        if (!settings.IsPersistent()) Fail("the store gave up a usable folder");
        SaveWithMarker(settings);
        firstSave = SavedText(folder);
    }
    capture.Clear();
    Engine::StoredSettings reloaded(log, folder);
    if (!capture.Entries.empty()) Fail("a file the store wrote was not clean: " + capture.Entries[0].Message);
    SaveWithMarker(reloaded);
    if (SavedText(folder) != firstSave) Fail("a reload changed the values:\n" + firstSave + "\n" + SavedText(folder));
    log.RemoveSink(capture);
    return 0;
}
