#include "engine/core/StoredSettings.h"

#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/backends/PersistentStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
// The same type as the class's private map, named here for the file-format helpers.
using SettingValue = std::variant<int, float, std::string>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;

constexpr const char* FILE_NAME = StoredSettings::FILE_NAME;
// Followed by "-<pid>-<count>"; every name that starts so is a temporary file of this store.
constexpr const char* TEMP_FILE_PREFIX = "settings.json.tmp";
// A file with many bad entries is described by its first few and a count.
constexpr std::size_t LISTED_PROBLEMS = 3;
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";
constexpr const char* NAN_TEXT = "NaN";
constexpr const char* INFINITY_TEXT = "Infinity";
constexpr const char* NEGATIVE_INFINITY_TEXT = "-Infinity";

std::string ErrnoText() { return std::strerror(errno); }

// Checked with the same strict dump the save uses, so a value accepted here always saves.
bool IsUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Floats compare by bits: -0 differs from 0 and NaN equals NaN, so no real change is missed
// and re-storing the same NaN does not dirty the store.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    if (const float* x = std::get_if<float>(&a)) {
        const float* y = std::get_if<float>(&b);
        return y != nullptr && FloatBits(*x) == FloatBits(*y);
    }
    return a == b;
}

// nlohmann prefixes its messages with "[json.exception.…] "; players and programmers need the rest.
std::string WithoutJsonPrefix(const char* message) {
    std::string_view text(message);
    const std::size_t end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == NAN_TEXT) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == INFINITY_TEXT) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == NEGATIVE_INFINITY_TEXT) {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(number))
                                                             : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<SettingValue> ValueFromJson(std::string_view section, const Json& value) {
    if (section == INTS) {
        const std::optional<int> number = IntFromJson(value);
        return number ? std::optional<SettingValue>(*number) : std::nullopt;
    }
    if (section == FLOATS) {
        const std::optional<float> number = FloatFromJson(value);
        return number ? std::optional<SettingValue>(*number) : std::nullopt;
    }
    return value.is_string() ? std::optional<SettingValue>(value.get<std::string>()) : std::nullopt;
}

const char* KindOf(std::string_view section) {
    return section == INTS ? "a 32-bit integer" : section == FLOATS ? "a float" : "a string";
}

struct ParsedSettings {
    SettingMap Values;
    // Why nothing could be read; empty when the text is a JSON object of sections.
    std::string Unreadable;
    // The first few entries that could not be used, and how many there were.
    std::vector<std::string> Unusable;
    std::size_t UnusableCount = 0;

    void AddUnusable(std::string description) {
        if (Unusable.size() < LISTED_PROBLEMS) {
            Unusable.push_back(std::move(description));
        }
        ++UnusableCount;
    }

    std::string DescribeUnusable() const {
        std::string text;
        for (const std::string& description : Unusable) {
            text += (text.empty() ? "" : "; ") + description;
        }
        if (UnusableCount > Unusable.size()) {
            text += fmt::format("; and {} more", UnusableCount - Unusable.size());
        }
        return text;
    }
};

// A text that is not a JSON object of sections cannot be read at all; inside one, each entry that
// cannot be used is left out on its own, so the others survive.
ParsedSettings ParseSettings(const std::string& text) {
    ParsedSettings parsed;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        parsed.Unreadable = "it is not valid JSON (" + WithoutJsonPrefix(error.what()) + ")";
        return parsed;
    } catch (const Json::out_of_range& error) {
        // The parser stops at a number beyond a double ("1e400"), so nothing after it can be read.
        parsed.Unreadable = "it holds a number no setting can take (" + WithoutJsonPrefix(error.what()) + ")";
        return parsed;
    }
    if (!root.is_object()) {
        parsed.Unreadable = "the top level is not a JSON object";
        return parsed;
    }
    std::set<std::string, std::less<>> inSeveralSections;
    for (const auto& [section, entries] : root.items()) {
        if (section != INTS && section != FLOATS && section != STRINGS) {
            parsed.AddUnusable(fmt::format("unknown section \"{}\"", section));
            continue;
        }
        if (!entries.is_object()) {
            parsed.AddUnusable(fmt::format("\"{}\" is not a JSON object", section));
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            std::optional<SettingValue> setting = ValueFromJson(section, value);
            if (!setting) {
                parsed.AddUnusable(fmt::format("\"{}\".\"{}\" is not {}", section, key, KindOf(section)));
            } else if (!parsed.Values.emplace(key, std::move(*setting)).second) {
                inSeveralSections.insert(key);
            }
        }
    }
    // Neither value can be told to be the right one.
    for (const std::string& key : inSeveralSections) {
        parsed.Values.erase(key);
        parsed.AddUnusable(fmt::format("key \"{}\" appears in more than one section", key));
    }
    return parsed;
}

std::string SerializeSettings(const SettingMap& values) {
    Json root = {{INTS, Json::object()}, {FLOATS, Json::object()}, {STRINGS, Json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            root[INTS][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            if (std::isnan(*real)) {
                root[FLOATS][key] = NAN_TEXT;
            } else if (std::isinf(*real)) {
                root[FLOATS][key] = *real > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
            } else {
                // Through double: every float is exact as a double, so the text reads back bit for bit.
                root[FLOATS][key] = static_cast<double>(*real);
            }
        } else {
            root[STRINGS][key] = std::get<std::string>(value);
        }
    }
    return root.dump(2) + "\n";
}

std::string WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrnoText();
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

// A name no other writer uses: the pid tells processes apart (O_EXCL catches a pid shared across
// containers), the count tells this process's saves apart.
int CreateTemporaryFile(const fs::path& folder, unsigned& count, fs::path& temp) {
    while (true) {
        temp = folder / fmt::format("{}-{}-{}", TEMP_FILE_PREFIX, ::getpid(), count++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
}

// Returns the error, or an empty string once the new file has replaced the old one.
std::string WriteAtomically(const fs::path& folder, const std::string& text, unsigned& temporaryCount) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return "cannot create the folder: " + ec.message();
    }
    fs::path temp;
    const int fd = CreateTemporaryFile(folder, temporaryCount, temp);
    if (fd < 0) {
        return fmt::format("cannot create {}: {}", temp.string(), ErrnoText());
    }
    std::string error = WriteAll(fd, text);
    if (error.empty() && ::fsync(fd) != 0) {
        error = ErrnoText();
    }
    if (::close(fd) != 0 && error.empty()) {
        error = ErrnoText();
    }
    if (error.empty() && ::rename(temp.c_str(), (folder / FILE_NAME).c_str()) != 0) {
        error = ErrnoText();
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: {}", (folder / FILE_NAME).string(), error);
    }
    // Makes the rename itself durable; some file systems refuse to sync a folder, and the file
    // is in place either way, so a failure here is not a failed save.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    FlushPersistentStorage();
    return {};
}

// Only the holder of the folder's lock writes there, so any temporary file it finds was left by a
// writer that died.
void RemoveLeftTemporaryFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(TEMP_FILE_PREFIX)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

// A second bad file within the same second must not replace the first one set aside.
fs::path FreeAsidePath(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcTimestamp();
    fs::path candidate = base;
    std::error_code ec;
    // An error while probing ends the search; the rename then reports the real problem.
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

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

StoredSettings::StoredSettings(Log& log, std::optional<std::filesystem::path> folder)
    : log(log), folder(std::move(folder)), persistent(this->folder.has_value()) {
    ClaimFolder();
    Load();
}

StoredSettings::~StoredSettings() {
    // Quitting must not lose changes still waiting for the timer.
    try {
        Save();
    } catch (...) {
        // A destructor must not throw; the values were already reported unsaved if saving failed.
    }
    if (lockFd >= 0) {
        ::close(lockFd);
    }
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values.find(key);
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
    if (!IsUtf8(value)) {
        throw std::invalid_argument(fmt::format("StoredSettings: the string for key \"{}\" is not valid UTF-8", key));
    }
    Set(key, std::string(value));
}

void StoredSettings::Set(std::string_view key, Value value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        // Checked once, as a key comes in: a score stored every frame costs no check.
        if (!IsUtf8(key)) {
            throw std::invalid_argument(fmt::format("StoredSettings: key \"{}\" is not valid UTF-8", key));
        }
        values.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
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
    dirtySeconds = 0.0f;
    const std::string error = WriteAtomically(*folder, SerializeSettings(values), temporaryCount);
    if (!error.empty()) {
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
    const fs::path lockFile = *folder / LOCK_FILE_NAME;
    if (fs::exists(status) && !fs::is_directory(status)) {
        problem = "it is not a folder";
    } else if (fs::create_directories(*folder, ec); ec) {
        problem = "it cannot be created: " + ec.message();
    } else if (::faccessat(AT_FDCWD, folder->c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        problem = "it is not writable: " + ErrnoText();
    } else if ((lockFd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) < 0) {
        problem = fmt::format("its lock file {} cannot be opened: {}", lockFile.string(), ErrnoText());
    }
    if (!problem.empty()) {
        persistent = false;
        log.Warning(fmt::format("Stored settings folder {} cannot be used: {}; settings stay in memory only and "
                                "nothing is saved this run",
                                folder->string(), problem));
        return;
    }
#ifdef __EMSCRIPTEN__
    // Off in the browser: each tab holds its own copy of the folder in memory, so a lock there
    // would only ever see its own tab (and emscripten's flock always succeeds).
    RemoveLeftTemporaryFiles(*folder);
    return;
#endif
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
        RemoveLeftTemporaryFiles(*folder);
        return;
    }
    const int error = errno;
    ::close(lockFd);
    lockFd = -1;
    if (error == EWOULDBLOCK) {
        persistent = false;
        log.Warning(fmt::format("Stored settings folder {} is in use by another instance of the game; this one keeps "
                                "its settings in memory only and saves nothing",
                                folder->string()));
        return;
    }
    // Some file systems cannot lock; saving unprotected beats never saving.
    log.Warning(fmt::format("Stored settings folder {} cannot be locked ({}); saving there without protection "
                            "against a second instance of the game",
                            folder->string(), std::strerror(error)));
}

void StoredSettings::Load() {
    if (!folder) {
        return;
    }
    const fs::path file = *folder / FILE_NAME;
    const RegularFile::Contents read = RegularFile::TryRead(file, MAX_FILE_BYTES);
    if (read.Missing) {
        return;
    }
    ParsedSettings parsed;
    if (read.Problem.empty()) {
        parsed = ParseSettings(read.Bytes);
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
    const fs::path aside = FreeAsidePath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        persistent = false;
        log.Warning(fmt::format("{}; could not move it aside ({}), so it is left untouched and settings stay in "
                                "memory only",
                                problem, ec.message()));
        return;
    }
    log.Warning(fmt::format("{}; moved it to {} and {}", problem, aside.string(), outcome));
    // The file is gone from its place; what was kept from it must not wait for the timer.
    if (!values.empty()) {
        MarkDirty();
        Save();
    }
}

}  // namespace Engine
