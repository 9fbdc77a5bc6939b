/*
 * Holds settings in memory and mirrors them to one JSON file. The constructor prepares the writer,
 * claims the folder and loads the file; from then on getters read the map and changes mark the
 * store dirty. Save writes a dirty store out whole, reached from Tick after a delay, from
 * SetAside, from the destructor or directly from a caller. The persistent flag ties the parts
 * together: once the folder, its lock or an immovable bad file rules out saving, it goes false for
 * good and the store carries on in memory.
 */
#include "engine/core/StoredSettings.h"

#include "engine/core/AtomicFileWriter.h"
#include "engine/core/FileQuarantine.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteEnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    fs::path path(value);
    // Relative values are invalid by the XDG rules and would depend on the working folder.
    return path.is_absolute() ? std::optional<fs::path>(path) : std::nullopt;
}

}  // namespace

// The flag is read from the folder member because the parameter has been moved from by then; this
// relies on folder being declared before persistent in the class.
StoredSettings::StoredSettings(Log& sharedLog, std::optional<std::filesystem::path> settingsFolder)
    : log(sharedLog), folder(std::move(settingsFolder)), persistent(this->folder.has_value()) {
    // Built before the two calls below because both may use it: ClaimFolder to clear leftovers,
    // Load to write back the entries it kept.
    if (this->folder) writer = std::make_unique<AtomicFileWriter>(*this->folder, FILE_NAME);
    // Must come before Load, which moves a bad file aside only while persistent is true; a store
    // that found the folder in use thus leaves the file alone.
    ClaimFolder();
    Load();
}

StoredSettings::~StoredSettings() {
    // Quitting must not lose changes still waiting for the timer.
    try {
        // Runs before the members are destroyed, so a held folder lock still covers this last
        // write.
        Save();
    } catch (...) {
        // A destructor must not throw; the values were already reported unsaved if saving failed.
    }
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values.find(key);
    // get_if gives null for another type, so a float stored under the key yields the default, not
    // a converted number.
    const int* value = it != values.end() ? std::get_if<int>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values.find(key);
    const float* value = it != values.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values.find(key);
    const std::string* value = it != values.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }

void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    // Checked before Set touches anything, so a refused string leaves the old value in place.
    if (!SettingsJson::IsUtf8(value)) {
        throw std::invalid_argument(fmt::format("StoredSettings: the string for key \"{}\" is not valid UTF-8", key));
    }
    Set(key, std::string(value));
}

// Storing int 5 over int 5 changes nothing and starts no save, while int 5 over float 5 counts as
// a change and switches the key's type.
void StoredSettings::Set(std::string_view key, Value value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        // Checked once, as a key comes in: a score stored every frame costs no check.
        if (!SettingsJson::IsUtf8(key)) {
            throw std::invalid_argument(fmt::format("StoredSettings: key \"{}\" is not valid UTF-8", key));
        }
        values.emplace(std::string(key), std::move(value));
    } else if (SettingsJson::SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    MarkDirty();
}

bool StoredSettings::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void StoredSettings::DropUnusable(std::string_view key, std::string_view reason) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return;
    }
    values.erase(it);
    if (persistent) {
        const fs::path file = *folder / FILE_NAME;
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link under the file's name goes
        // to SetAside. The key is already erased, so the write-back there leaves it out.
        if (fs::exists(fs::symlink_status(file, ec))) {
            SetAside(file, fmt::format("Stored settings file {}: \"{}\" {}", file.string(), key, reason),
                     "dropped the key, so its default is used");
            return;
        }
    }
    log.Warning(fmt::format("Stored setting \"{}\" {}; dropped it for this run, so its default is used", key, reason));
}

void StoredSettings::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
        MarkDirty();
    }
}

void StoredSettings::DeleteAll() {
    if (!values.empty()) {
        values.clear();
        MarkDirty();
    }
}

void StoredSettings::MarkDirty() {
    // The timer runs from the first unsaved change, so steady changes cannot postpone a save forever.
    if (!dirty) {
        dirty = true;
        dirtySeconds = 0.0f;
    }
}

bool StoredSettings::Save() {
    if (!dirty) {
        return true;
    }
    if (!persistent) {
        return false;
    }
    // Reset even though the write may fail: dirty then stays true, and Tick waits another full
    // AUTO_SAVE_DELAY before retrying instead of trying each frame.
    dirtySeconds = 0.0f;
    SettingsJson::Serialize(values, savedText);
    // Room for the values to grow a little (a score gaining a digit) before the next save.
    if (savedText.capacity() - savedText.size() < savedText.size() / 2 + 64) {
        savedText.reserve(savedText.size() * 2 + 64);
    }
    const std::string error = writer->Write(savedText);
    if (!error.empty()) {
        // An empty string means success. A new reason warns, and so does an old one that returns
        // after a successful save, since success clears lastSaveError.
        if (error != lastSaveError) {
            log.Warning(fmt::format("Stored settings: cannot save to folder {}: {}; keeping the values in memory",
                                    folder->string(), error));
            lastSaveError = error;
        }
        return false;
    }
    lastSaveError.clear();
    dirty = false;
    return true;
}

bool StoredSettings::IsDirty() const { return dirty; }

void StoredSettings::Tick(float realSeconds) {
    if (!dirty || !persistent) {
        return;
    }
    dirtySeconds += realSeconds;
    if (dirtySeconds >= AUTO_SAVE_DELAY) {
        Save();
    }
}

bool StoredSettings::IsPersistent() const { return persistent; }

const std::optional<std::filesystem::path>& StoredSettings::Folder() const { return folder; }

std::optional<std::filesystem::path> StoredSettings::DefaultFolder() {
    if (const std::optional<fs::path> dataHome = AbsoluteEnvPath("XDG_DATA_HOME")) {
        return *dataHome / "archery-runner";
    }
    if (const std::optional<fs::path> home = AbsoluteEnvPath("HOME")) {
        return *home / ".local" / "share" / "archery-runner";
    }
    return std::nullopt;
}

void StoredSettings::ClaimFolder() {
    if (!folder) {
        return;
    }
    std::string problem;
    std::error_code ec;
    const fs::file_status status = fs::status(*folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        problem = "it is not a folder";
    } else if (fs::create_directories(*folder, ec); ec) {
        // The error code is tested rather than the return value, which is also false for a folder
        // that already exists.
        problem = "it cannot be created: " + ec.message();
    } else if (::faccessat(AT_FDCWD, folder->c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        // Creating and renaming files in a folder takes search permission as well as write
        // permission. AT_EACCESS asks for the effective user, the one file operations run as.
        problem = std::string("it is not writable: ") + std::strerror(errno);
    } else {
        lock = std::make_unique<FolderLock>(*folder / LOCK_FILE_NAME);
        if (lock->Result() == FolderLock::State::Unusable) problem = lock->Problem();
    }
    if (!problem.empty()) {
        persistent = false;
        log.Warning(
            fmt::format("Stored settings folder {} cannot be used: {}; settings stay in memory only and "
                        "nothing is saved this run",
                        folder->string(), problem));
        return;
    }
    // The lock exists from here on, because the branches that skip creating it set a problem and
    // returned above. Leftovers are cleared only under a held lock; otherwise a temporary file
    // might belong to an instance still writing it.
    if (lock->Result() == FolderLock::State::Held) {
        writer->RemoveLeftovers();
        return;
    }
    if (lock->Result() == FolderLock::State::InUse) {
        persistent = false;
        log.Warning(
            fmt::format("Stored settings folder {} is in use by another instance of the game; this one keeps "
                        "its settings in memory only and saves nothing",
                        folder->string()));
        return;
    }
    // Some file systems cannot lock; saving unprotected beats never saving.
    log.Warning(
        fmt::format("Stored settings folder {} cannot be locked ({}); saving there without protection "
                    "against a second instance of the game",
                    folder->string(), lock->Problem()));
}

void StoredSettings::Load() {
    // Tests the folder, not persistent, so a store that cannot save still gets the values on disk.
    if (!folder) {
        return;
    }
    const fs::path file = *folder / FILE_NAME;
    const RegularFile::Contents read = RegularFile::TryRead(file, MAX_FILE_BYTES);
    if (read.Missing) {
        return;
    }
    SettingsJson::Parsed parsed;
    if (read.Problem.empty()) {
        parsed = SettingsJson::Parse(read.Bytes);
    } else {
        parsed.Unreadable = read.Problem;
    }
    values = std::move(parsed.Values);
    if (parsed.Unreadable.empty() && parsed.UnusableCount == 0) {
        return;
    }
    const std::string problem =
        parsed.Unreadable.empty()
            ? fmt::format("Stored settings file {} has unusable entries: {}", file.string(), parsed.DescribeUnusable())
            : fmt::format("Stored settings file {} is unusable: {}", file.string(), parsed.Unreadable);
    // An unreadable file leaves the map empty and so reports defaults; five entries with two
    // unusable report 3 kept.
    const std::string outcome = values.empty() ? std::string("started with defaults")
                                               : fmt::format("kept its {} other value(s)", values.size());
    if (!persistent) {
        // This run writes nothing, so the file stays as the player left it.
        log.Warning(fmt::format("{}; left it in place and {}", problem, outcome));
        return;
    }
    SetAside(file, problem, outcome);
}

void StoredSettings::SetAside(const std::filesystem::path& file, std::string_view problem, std::string_view outcome) {
    // The move comes before the write-back, since both concern the same file name and saving first
    // would replace the file to be kept.
    const FileQuarantine::Outcome moved = FileQuarantine::MoveAside(file);
    if (!moved.Error.empty()) {
        // Keeps later saves from overwriting the file that could not be moved.
        persistent = false;
        log.Warning(
            fmt::format("{}; could not move it aside ({}), so it is left untouched and settings stay in "
                        "memory only",
                        problem, moved.Error));
        return;
    }
    log.Warning(fmt::format("{}; moved it to {} and {}", problem, moved.Aside.string(), outcome));
    // The file is gone from its place; what was kept from it must not wait for the timer.
    if (!values.empty()) {
        // Save does nothing on a clean store, and right after loading the store is clean, so it is
        // marked first. If this save fails, the store stays dirty and Tick retries.
        MarkDirty();
        Save();
    }
}

}  // namespace Engine
