#pragma once

#include "engine/core/SettingsJson.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFileWriter;
class FolderLock;
class Log;

// The persistent key-value store: integers, floats and strings by key, one type per key.
//
// File: <folder>/settings.json, one JSON object with a section per type:
//   { "ints": { "Level": 3 }, "floats": { "Volume": 0.5 }, "strings": { "Name": "Ann" } }
// Non-finite floats are written as the strings "NaN", "Infinity" and "-Infinity".
//
// The store claims its folder for its lifetime with an advisory lock (flock) on
// <folder>/settings.lock; a second store on a claimed folder reads the file but saves nothing,
// and so does one whose lock file is not a regular file.
// Writes are atomic: a temporary file of a name no other writer uses, fsync, rename, fsync of the
// folder. A file that cannot be read is moved aside whole (settings.json.corrupt-<UTC time>, never
// replacing an earlier one) and the store starts empty; a readable file with some unusable entries
// is moved aside too, its usable entries kept and written back. No stored file is ever deleted;
// temporary files a dead writer left are. When no folder is given or usable, the store says so
// once and lives in memory.
class StoredSettings {
public:
    static constexpr float AUTO_SAVE_DELAY = 2.0f;
    // A larger file is taken as damaged rather than read: settings are small, and loading them must
    // stay bounded in time and memory.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} << 20;
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* LOCK_FILE_NAME = "settings.lock";

    // The log must outlive the store: the destructor saves and may warn.
    StoredSettings(Log& log, std::optional<std::filesystem::path> folder);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // Getters return the default when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting replaces whatever the key held. Keys and strings must be valid UTF-8 (the file is
    // JSON); anything else throws std::invalid_argument rather than failing every later save.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // For the owner of a key whose stored value has the right type but is one the game cannot use:
    // drops the key with one warning that names it and `reason` ("holds level 0, but ..."). The file
    // that held it is moved aside first and the other values are written back at once, so what the
    // player had is kept. Nothing happens when the key is absent.
    void DropUnusable(std::string_view key, std::string_view reason);

    // Writes now if anything changed; true when nothing is left unsaved. A failure keeps the
    // values in memory and dirty, to be retried.
    bool Save();
    bool IsDirty() const;
    // Called once per frame with real (unscaled) seconds; saves once the store has been dirty
    // for AUTO_SAVE_DELAY.
    void Tick(float realSeconds);

    // False when the store lives only in memory: no folder, an unusable one, one another
    // instance holds, or a bad file that could not be moved aside. Said once, when it happens.
    bool IsPersistent() const;
    const std::optional<std::filesystem::path>& Folder() const;

    // $XDG_DATA_HOME/archery-runner, else $HOME/.local/share/archery-runner, else none.
    static std::optional<std::filesystem::path> DefaultFolder();

private:
    using Value = SettingsJson::Value;

    void Set(std::string_view key, Value value);
    void MarkDirty();
    void ClaimFolder();
    void Load();
    // Moves the file aside after `problem` ("Stored settings file X is unusable: ..."), warns once
    // with what became of it, and writes back the values still held.
    void SetAside(const std::filesystem::path& file, std::string_view problem, std::string_view outcome);

    Log& log;
    std::optional<std::filesystem::path> folder;
    SettingsJson::ValueMap values;
    bool persistent = false;
    bool dirty = false;
    float dirtySeconds = 0.0f;
    // Kept between saves, so a save of keys already held allocates nothing.
    std::string savedText;
    // Repeated failures for the same reason warn once.
    std::string lastSaveError;
    // Held for the store's lifetime once it claimed the folder.
    std::unique_ptr<FolderLock> lock;
    // Set when the store has a folder.
    std::unique_ptr<AtomicFileWriter> writer;
};

}  // namespace Engine
