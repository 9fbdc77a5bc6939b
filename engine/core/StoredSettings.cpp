#include "engine/core/StoredSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
// The same type as the class's private map, named here for the file-format helpers.
using SettingValue = std::variant<int, float, std::string>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;

constexpr const char* FILE_NAME = "settings.json";
constexpr const char* TEMP_FILE_NAME = "settings.json.tmp";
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
        return y != nullptr && std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
    }
    return a == b;
}

// nlohmann prefixes its messages with "[json.exception.…] "; players and programmers need the rest.
std::string WithoutJsonPrefix(const char* message) {
    std::string_view text(message);
    const std::size_t end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

std::string ReadWholeFile(const fs::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "it cannot be opened: " + ErrnoText();
    }
    char buffer[8192];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string error = "it cannot be read: " + ErrnoText();
            ::close(fd);
            return error;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return {};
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

// Returns what is wrong with the text, or an empty string when every value was read.
std::string ParseSettings(const std::string& text, SettingMap& values) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return "it is not valid JSON (" + WithoutJsonPrefix(error.what()) + ")";
    }
    if (!root.is_object()) {
        return "the top level is not a JSON object";
    }
    for (const auto& [section, entries] : root.items()) {
        if (section != INTS && section != FLOATS && section != STRINGS) {
            return fmt::format("unknown section \"{}\"", section);
        }
        if (!entries.is_object()) {
            return fmt::format("\"{}\" is not a JSON object", section);
        }
        for (const auto& [key, value] : entries.items()) {
            if (values.contains(key)) {
                return fmt::format("key \"{}\" appears in more than one section", key);
            }
            if (section == INTS) {
                const std::optional<int> number = IntFromJson(value);
                if (!number) {
                    return fmt::format("\"{}\".\"{}\" is not a 32-bit integer", section, key);
                }
                values.emplace(key, *number);
            } else if (section == FLOATS) {
                const std::optional<float> number = FloatFromJson(value);
                if (!number) {
                    return fmt::format("\"{}\".\"{}\" is not a float", section, key);
                }
                values.emplace(key, *number);
            } else {
                if (!value.is_string()) {
                    return fmt::format("\"{}\".\"{}\" is not a string", section, key);
                }
                values.emplace(key, value.get<std::string>());
            }
        }
    }
    return {};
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

// Returns the error, or an empty string once the new file has replaced the old one.
std::string WriteAtomically(const fs::path& folder, const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return "cannot create the folder: " + ec.message();
    }
    const fs::path temp = folder / TEMP_FILE_NAME;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return {};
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
    Load();
}

StoredSettings::~StoredSettings() {
    // Quitting must not lose changes still waiting for the timer.
    try {
        Save();
    } catch (...) {
        // A destructor must not throw; the values were already reported unsaved if saving failed.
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
    if (!IsUtf8(key)) {
        throw std::invalid_argument(fmt::format("StoredSettings: key \"{}\" is not valid UTF-8", key));
    }
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    MarkDirty();
}

bool StoredSettings::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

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
    const std::string error = WriteAtomically(*folder, SerializeSettings(values));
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

void StoredSettings::Load() {
    if (!folder) {
        return;
    }
    const fs::path file = *folder / FILE_NAME;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        return;
    }
    if (ec) {
        // Neither readable nor movable: writing later could replace a file we never saw.
        persistent = false;
        log.Warning(fmt::format("Stored settings file {} cannot be examined: {}; settings stay in memory only",
                                file.string(), ec.message()));
        return;
    }
    std::string reason;
    ValueMap loaded;
    if (!fs::is_regular_file(status)) {
        reason = "it is not a regular file";
    } else {
        std::string text;
        reason = ReadWholeFile(file, text);
        if (reason.empty()) {
            reason = ParseSettings(text, loaded);
        }
    }
    if (reason.empty()) {
        values = std::move(loaded);
    } else {
        SetAside(file, reason);
    }
}

void StoredSettings::SetAside(const std::filesystem::path& file, std::string_view reason) {
    const fs::path aside = FreeAsidePath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (!ec) {
        log.Warning(fmt::format("Stored settings file {} is unusable: {}; moved it to {} and started with defaults",
                                file.string(), reason, aside.string()));
        return;
    }
    persistent = false;
    log.Warning(fmt::format("Stored settings file {} is unusable: {}; could not move it aside ({}), so it is left "
                            "untouched and settings stay in memory only",
                            file.string(), reason, ec.message()));
}

}  // namespace Engine
