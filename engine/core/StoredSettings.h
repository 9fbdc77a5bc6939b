#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Log;

// The persistent key-value store: integers, floats and strings by key, one type per key.
//
// File: <folder>/settings.json, one JSON object with a section per type:
//   { "ints": { "Level": 3 }, "floats": { "Volume": 0.5 }, "strings": { "Name": "Ann" } }
// Non-finite floats are written as the strings "NaN", "Infinity" and "-Infinity".
// Writes are atomic (temporary file, fsync, rename). An unusable file is moved aside, never
// deleted; when no folder is given or usable, the store lives in memory and loses nothing.
class StoredSettings {
public:
    static constexpr float AUTO_SAVE_DELAY = 2.0f;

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

    // Writes now if anything changed; true when nothing is left unsaved. A failure keeps the
    // values in memory and dirty, to be retried.
    bool Save();
    bool IsDirty() const;
    // Called once per frame with real (unscaled) seconds; saves once the store has been dirty
    // for AUTO_SAVE_DELAY.
    void Tick(float realSeconds);

    // False when the store lives only in memory.
    bool IsPersistent() const;
    const std::optional<std::filesystem::path>& Folder() const;

    // $XDG_DATA_HOME/archery-runner, else $HOME/.local/share/archery-runner, else none.
    static std::optional<std::filesystem::path> DefaultFolder();

private:
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    void Set(std::string_view key, Value value);
    void MarkDirty();
    void Load();
    void SetAside(const std::filesystem::path& file, std::string_view reason);

    Log& log;
    std::optional<std::filesystem::path> folder;
    ValueMap values;
    bool persistent = false;
    bool dirty = false;
    float dirtySeconds = 0.0f;
    // Repeated failures for the same reason warn once.
    std::string lastSaveError;
};

}  // namespace Engine
