/*
 * Checks the store that keeps int, float and string settings in memory and saves them to
 * settings.json in a folder it claims through settings.lock. The fixture gives a test its own root
 * and captures the log, so warnings are counted alongside values and files. Many tests write with
 * a store in an inner scope, whose end saves pending changes and frees the folder, then load the
 * result with a second store. Unusable files are renamed and kept, and a store without its folder
 * works from memory. The tests at the end check how environment variables choose the default
 * folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsJson.h"
#include "engine/core/StoredSettings.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file, so existence
// has to be checked separately where it matters.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream closes on return, so a store opened next sees the whole
// text. Parent folders are not created; callers do that first.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Every test gets its own empty folder and a log that captures instead of printing.
class StoredSettingsTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X characters in place, which is why it gets a mutable string that
    // afterwards holds the real name. The data folder below the root is not created here, so a
    // test can see whether the store makes it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "stored-settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
        log.SetDefaultSinkEnabled(false);
        log.AddSink(capture);
    }

    // Stores are locals of the test bodies, so they are destroyed, and have saved, before the root
    // is removed. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Worked out on each call, so a test that points folder elsewhere gets the matching file.
    fs::path File() const { return folder / "settings.json"; }

    // Read from the file itself: a second store could not open a folder the test's store holds.
    int SavedLevel() const { return nlohmann::json::parse(ReadText(File())).at("ints").at("Level").get<int>(); }

    // Directory iteration has no fixed order; sorting lets tests compare the whole listing.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Returns full paths in no particular order, so callers check the count first or sort what
    // they read.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path root;
    // Some tests reassign this before creating their store. Cleanup goes by root, so a folder
    // outside it, such as /proc, is not touched.
    fs::path folder;
    Log log;
    CaptureLogSink capture;
};

TEST_F(StoredSettingsTest, AllKindsSurviveARestart) {
    // Mixes escaped quotes, a line break and a two-byte character, so both the escaping and the
    // plain bytes have to survive.
    const std::string skinText = R"({"name": "Forest \"dark\"", "colors": [1, 0.5]})"
                                 "\nline two \xc3\xa9";
    {
        StoredSettings settings(log, folder);
        settings.SetInt("Level", 12);
        settings.SetInt("Min", INT_MIN);
        settings.SetInt("Max", INT_MAX);
        settings.SetFloat("Volume", 0.1f);
        settings.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
        settings.SetFloat("NegativeZero", -0.0f);
        settings.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
        settings.SetFloat("Inf", -std::numeric_limits<float>::infinity());
        settings.SetString("Skin 0", skinText);
        settings.SetString("Empty", "");
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(settings.IsDirty());
    }
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 12);
    EXPECT_EQ(reloaded.GetInt("Min"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("Max"), INT_MAX);
    EXPECT_EQ(reloaded.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so only the sign bit shows that the sign was kept. The default of 1
    // would also be caught if the key were missing.
    EXPECT_TRUE(std::signbit(reloaded.GetFloat("NegativeZero", 1.0f)));
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("Nan")));
    EXPECT_EQ(reloaded.GetFloat("Inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reloaded.GetString("Skin 0"), skinText);
    EXPECT_TRUE(reloaded.HasKey("Empty"));
    // A different default tells a stored empty string from a missing key.
    EXPECT_EQ(reloaded.GetString("Empty", "default"), "");
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, ReadsTheDocumentedFileFormat) {
    fs::create_directories(folder);
    // Written by hand, so this holds the reader to the format on its own and not merely to
    // whatever the writer produces. "Whole" is an integer literal in the floats section and must
    // still load.
    WriteText(File(), R"({"ints": {"Level": 3, "BestScore": 40}, "floats": {"Volume": 0.5, "Whole": 2},
                         "strings": {"Name": "Ann"}})");
    StoredSettings settings(log, folder);
    EXPECT_EQ(settings.GetInt("Level"), 3);
    EXPECT_EQ(settings.GetInt("BestScore"), 40);
    EXPECT_EQ(settings.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(settings.GetFloat("Whole"), 2.0f);
    EXPECT_EQ(settings.GetString("Name"), "Ann");
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, MissingFileStartsEmptyAndWritesNothingUntilSaved) {
    StoredSettings settings(log, folder);
    EXPECT_FALSE(settings.HasKey("Level"));
    EXPECT_EQ(settings.GetInt("Level", 1), 1);
    // Saving with nothing pending succeeds without creating settings.json, as the folder listing
    // below confirms.
    EXPECT_TRUE(settings.Save());
    settings.Tick(10.0f);
    // The folder is claimed at start, so it holds the lock file and nothing else.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.lock"}));
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, AKeyHoldsOneTypeAtATime) {
    {
        StoredSettings settings(log, folder);
        settings.SetString("Key", "text");
        settings.SetInt("Key", 5);
        // A getter of another type returns its default and does not convert: GetFloat gives -1
        // although the key holds the int 5.
        EXPECT_EQ(settings.GetString("Key", "default"), "default");
        EXPECT_EQ(settings.GetFloat("Key", -1.0f), -1.0f);
        EXPECT_EQ(settings.GetInt("Key"), 5);
        ASSERT_TRUE(settings.Save());
    }
    // The replaced string must not come back from the file as a second value under the key.
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Key"), 5);
    EXPECT_EQ(reloaded.GetString("Key", "default"), "default");
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, DeletionsArePersisted) {
    {
        StoredSettings settings(log, folder);
        settings.SetInt("A", 1);
        settings.SetInt("B", 2);
        settings.SetString("C", "c");
        ASSERT_TRUE(settings.Save());
        settings.DeleteKey("A");
        // Removing a key that exists counts as a change; without that the Save below could skip
        // writing and the key would return at the next start.
        EXPECT_TRUE(settings.IsDirty());
        ASSERT_TRUE(settings.Save());
    }
    {
        StoredSettings settings(log, folder);
        EXPECT_FALSE(settings.HasKey("A"));
        EXPECT_EQ(settings.GetInt("B"), 2);
        settings.DeleteAll();
        ASSERT_TRUE(settings.Save());
    }
    StoredSettings reloaded(log, folder);
    // An emptied store still has to be written out, or B and C would come back from the older
    // file.
    EXPECT_FALSE(reloaded.HasKey("B"));
    EXPECT_FALSE(reloaded.HasKey("C"));
}

TEST_F(StoredSettingsTest, StoringTheSameValueDoesNotDirtyTheStore) {
    StoredSettings settings(log, folder);
    settings.SetInt("Level", 2);
    settings.SetFloat("Volume", 0.0f);
    ASSERT_TRUE(settings.Save());
    settings.SetInt("Level", 2);
    settings.SetFloat("Volume", 0.0f);
    // Deleting a key that is not there changes nothing and must not cause a write.
    settings.DeleteKey("Missing");
    EXPECT_FALSE(settings.IsDirty());
    // -0 is a different value from 0 and must be kept.
    settings.SetFloat("Volume", -0.0f);
    // Comparing with == would call 0 and -0 equal and drop the change, so the sign has to take
    // part in the comparison.
    EXPECT_TRUE(settings.IsDirty());
}

TEST_F(StoredSettingsTest, TickSavesOnlyAfterTheDelay) {
    StoredSettings settings(log, folder);
    settings.SetInt("Level", 4);
    settings.Tick(1.0f);
    settings.SetInt("Level", 5);  // a later change does not restart the timer
    // Time since the first unsaved change is now 1.0 + 0.9 = 1.9 and the next tick makes it 2.1,
    // so the delay lies between them. Had the second SetInt restarted the timer, just 1.1 would
    // have passed by then.
    settings.Tick(0.9f);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(settings.IsDirty());
    settings.Tick(0.2f);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(settings.IsDirty());

    // The first store still holds the folder, so this one can read the file but not save to it.
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 5);
}

TEST_F(StoredSettingsTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind) {
    fs::create_directories(folder);
    WriteText(folder / "settings.json.tmp", "left over from a crash");
    // Named like the temporary file of another process. It has to be cleared away as well, or
    // crashes would slowly fill the folder.
    WriteText(folder / "settings.json.tmp-4242-0", "left over by a writer that died");
    WriteText(File(), R"({"ints": {"Level": 1}})");
    {
        StoredSettings settings(log, folder);
        settings.SetInt("Level", 9);
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    // The lock file stays behind after its store is gone; its mere presence does not mean that the
    // folder is in use.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"settings.json", "settings.lock"}));
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 9);
    EXPECT_TRUE(capture.Entries.empty());
}

// A fixed temporary name let two writers share one file, and a link planted there be followed.
TEST_F(StoredSettingsTest, SaveNeverWritesThroughAFileAlreadyAtItsTemporaryName) {
    StoredSettings settings(log, folder);
    const fs::path victim = root / "victim.txt";
    WriteText(victim, "not the settings");
    fs::create_symlink(victim, folder / "settings.json.tmp");
    // Uses this process's id and counter 0, a name the store may pick itself. Opening it without
    // demanding a new file would follow the link and overwrite the victim. The links are planted
    // after the store has opened, so no cleaning at start can remove them first.
    fs::create_symlink(victim, folder / ("settings.json.tmp-" + std::to_string(::getpid()) + "-0"));

    settings.SetInt("Level", 3);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(victim), "not the settings");
    EXPECT_EQ(SavedLevel(), 3);
}

TEST_F(StoredSettingsTest, DestructionSavesPendingChanges) {
    {
        StoredSettings settings(log, folder);
        // Neither Save nor Tick is called, so the value reaches the file through the destructor
        // alone.
        settings.SetInt("Level", 7);
    }
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 7);
}

TEST_F(StoredSettingsTest, InvalidUtf8IsRejectedAndDoesNotBlockSaving) {
    StoredSettings settings(log, folder);
    settings.SetInt("Level", 3);
    // The byte 0xFF cannot occur in UTF-8. If the string were taken in, writing it as JSON would
    // fail later and hold back the other settings with it, so it is refused when set.
    EXPECT_THROW(settings.SetString("Name", "bad \xff byte"), std::invalid_argument);
    EXPECT_THROW(settings.SetInt("bad \xfe key", 1), std::invalid_argument);
    // A refused call leaves no entry behind, not even an empty one.
    EXPECT_FALSE(settings.HasKey("Name"));
    EXPECT_TRUE(settings.Save());
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 3);
}

// The file is written by hand, not by the JSON library: its text must stay what the library
// wrote (the dump with an indent of 2 that earlier versions saved), which this rebuilds.
std::string LibraryText(const std::vector<std::pair<std::string, SettingsJson::Value>>& entries) {
    using Json = nlohmann::json;
    // The three sections are made up front so that empty ones appear as {}. The library keeps
    // object keys sorted, so the order of the entries does not affect the text.
    Json root = {{"ints", Json::object()}, {"floats", Json::object()}, {"strings", Json::object()}};
    for (const auto& [key, value] : entries) {
        // get_if returns null when the variant holds another type, so the chain tries int, then
        // float, and what remains is a string.
        if (const int* number = std::get_if<int>(&value)) {
            root["ints"][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // JSON has no literal for NaN or infinity and the library would dump them as null, so
            // they are stored as strings. Other floats are widened to double first: 0.1f is
            // written as 0.10000000149011612.
            if (std::isnan(*real))
                root["floats"][key] = "NaN";
            else if (std::isinf(*real))
                root["floats"][key] = *real > 0 ? "Infinity" : "-Infinity";
            else
                root["floats"][key] = static_cast<double>(*real);
        } else {
            root["strings"][key] = std::get<std::string>(value);
        }
    }
    // dump does not end the text with a line break, but the saved file does.
    return root.dump(2) + "\n";
}

TEST_F(StoredSettingsTest, TheFileIsByteForByteTheLibrarysDump) {
    // Strings with an embedded NUL need their length: "a\0b" has 3 bytes, but a constructor
    // without a length would stop after the first. "Controls" covers escapes with a short form,
    // such as \n, and some without, such as 0x01.
    const std::vector<std::pair<std::string, SettingsJson::Value>> entries = {
        {"Level", 12},
        {"Zero", 0},
        {"Min", INT_MIN},
        {"Max", INT_MAX},
        {"Tenth", 0.1f},
        {"Small", 1e-7f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Largest", std::numeric_limits<float>::max()},
        {"Large", 123456789.0f},
        {"Whole", 2.0f},
        {"Exponent16", 1e16f},
        {"Negative", -2.75f},
        {"NegativeZero", -0.0f},
        {"Nan", std::numeric_limits<float>::quiet_NaN()},
        {"Inf", std::numeric_limits<float>::infinity()},
        {"MinusInf", -std::numeric_limits<float>::infinity()},
        {"Quotes", std::string(R"(say "hi")")},
        {"Backslash", std::string(R"(C:\path\)")},
        {"Controls", std::string("\b\f\n\r\t\x01\x1f\x7f end", 12)},
        {"Nul", std::string("a\0b", 3)},
        {"Unicode", std::string("\xc3\xa9t\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xaf")},
        {"Empty", std::string()},
        {"key \"quoted\" \\ \t \xc3\xa9", 1},
        {"", std::string("empty key")},
    };
    StoredSettings settings(log, folder);
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value))
            settings.SetInt(key, *number);
        else if (const float* real = std::get_if<float>(&value))
            settings.SetFloat(key, *real);
        else
            settings.SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(settings.Save());
    // The expected text is built from the same entries, so a difference can lie in the order of
    // keys, the escaping, the number format or the indent.
    EXPECT_EQ(ReadText(File()), LibraryText(entries));

    // One section alone, then none: the empty ones are written as {}.
    settings.DeleteAll();
    settings.SetFloat("Volume", 0.5f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(File()), LibraryText({{"Volume", 0.5f}}));
    settings.DeleteAll();
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadText(File()), LibraryText({}));
}

// Accepted exactly when the JSON library's strict dump accepts the text, so a string taken in
// always saves and reads back.
TEST_F(StoredSettingsTest, TextsAreTakenInExactlyWhenTheyAreStrictUtf8) {
    // Shortest forms are required: the bits of C0 80 decode to 0, but that character fits in one
    // byte, so the two-byte form is refused. The bounds come in pairs, such as ED 9F BF just
    // before the surrogates and ED A0 80, the first of them.
    const std::vector<std::string> texts = {
        "plain",
        "\xc2\x80 \xdf\xbf",                  // two-byte bounds
        "\xe0\xa0\x80 \xef\xbf\xbf",          // three-byte bounds
        "\xed\x9f\xbf \xee\x80\x80",          // around the surrogates
        "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf",  // four-byte bounds
        "\xc0\x80",                           // overlong NUL
        "\xc1\xbf",                           // overlong two-byte
        "\xe0\x9f\xbf",                       // overlong three-byte
        "\xf0\x8f\xbf\xbf",                   // overlong four-byte
        "\xed\xa0\x80",                       // a surrogate
        "\xed\xbf\xbf",                       // the last surrogate
        "\xf4\x90\x80\x80",                   // past U+10FFFF
        "\xf5\x80\x80\x80",
        "\xff",
        "\x80",  // a continuation alone
        "\xc3",  // cut short at the end
        "\xe2\x82",
        "\xe2\x28\xa1",  // a continuation missing inside
        "\xf0\x9f\x8e",
    };
    StoredSettings settings(log, folder);
    for (const std::string& text : texts) {
        bool libraryAccepts = true;
        // The dump is run only for its exception. By default the library throws type_error when a
        // string is not valid UTF-8, and that answer is what the store has to match.
        try {
            (void)nlohmann::json(text).dump();
        } catch (const nlohmann::json::type_error&) {
            libraryAccepts = false;
        }
        bool accepted = true;
        try {
            // The key is the same plain word each time, so the text alone decides. A refused text
            // leaves the last accepted one in place.
            settings.SetString("Text", text);
        } catch (const std::invalid_argument&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, libraryAccepts) << ::testing::PrintToString(text);
        if (accepted) EXPECT_EQ(settings.GetString("Text"), text);
    }
    // Shows that the refused texts left nothing behind that would stop a save.
    EXPECT_TRUE(settings.Save());
}

TEST_F(StoredSettingsTest, WithoutAFolderValuesLiveInMemory) {
    StoredSettings settings(log, std::nullopt);
    EXPECT_FALSE(settings.IsPersistent());
    settings.SetString("Name", "Ann");
    settings.Tick(5.0f);
    EXPECT_EQ(settings.GetString("Name"), "Ann");
    // Save returns false because nothing reached a file, and the changes stay marked as unsaved.
    // Being created without a folder is a normal mode, so no warning is logged.
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, AFolderThatBreaksDuringTheRunWarnsOnceAndIsRetried) {
    StoredSettings settings(log, folder);
    ASSERT_TRUE(settings.IsPersistent());
    // Takes the lock file along with the folder. A regular file in its place makes writes fail
    // even for root, which changed permissions would not do.
    fs::remove_all(folder);
    WriteText(folder, "a regular file where the folder was");

    settings.SetInt("Level", 6);
    EXPECT_FALSE(settings.Save());
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, folder.string()));
    // A failed save loses nothing: the value stays in memory and stays marked as unsaved, so a
    // later attempt can write it.
    EXPECT_EQ(settings.GetInt("Level"), 6);
    EXPECT_TRUE(settings.IsDirty());

    settings.SetInt("Level", 7);
    // Goes past the save delay, so this is an attempt too. Together with the Save below it shows
    // that repeated failures add no further warnings.
    settings.Tick(3.0f);
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(settings.GetInt("Level"), 7);

    // Once the way is clear the retry succeeds, and a later failure is reported afresh.
    fs::remove(folder);
    // The path is empty now, so this save also has to create the folder again.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(SavedLevel(), 7);
    fs::remove_all(folder);
    WriteText(folder, "blocked again");
    settings.SetInt("Level", 8);
    EXPECT_FALSE(settings.Save());
    // The successful save in between ends the silence, so the new failure brings the count to 2.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(settings.GetInt("Level"), 8);
}

struct UnusableFolderCase {
    const char* Name;
    // The folder, from the test's root; absolute when it starts with '/'.
    const char* Folder;
    // A piece of the warning that has to name the cause.
    const char* Reason;
};

// WithParamInterface adds the parameter to a fixture that is already a Test. Deriving from
// TestWithParam instead would bring in a second Test base and make its members ambiguous.
class StoredSettingsUnusableFolderTest : public StoredSettingsTest,
                                         public ::testing::WithParamInterface<UnusableFolderCase> {};

TEST_P(StoredSettingsUnusableFolderTest, IsReportedOnceAtStartAndTheValuesLiveInMemory) {
    const UnusableFolderCase& c = GetParam();
    WriteText(root / "file", "a regular file");
    // Assigned to the fixture's member, so the helpers and the checks below look at the same path
    // that the store gets.
    folder = c.Folder[0] == '/' ? fs::path(c.Folder) : root / c.Folder;

    StoredSettings settings(log, folder);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    const std::string& warning = capture.Entries[0].Message;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "folder " + folder.string() + " cannot be used")) << warning;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.Reason)) << warning;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "in memory only")) << warning;
    EXPECT_FALSE(settings.IsPersistent());

    settings.SetInt("Level", 4);
    settings.Tick(5.0f);
    // The trouble was reported at the start, so this failed save and the tick before it add no
    // second warning.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(settings.GetInt("Level"), 4);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    // For "file/data" the parent is a regular file; exists treats the resulting ENOTDIR as not
    // found and returns false instead of throwing.
    EXPECT_FALSE(fs::exists(folder / "settings.json"));
}

// /proc is a folder that exists, but not even root can create files in it, so that case gets as
// far as the lock file. The other two fail earlier, at the folder itself.
INSTANTIATE_TEST_SUITE_P(
    Folders, StoredSettingsUnusableFolderTest,
    ::testing::Values(UnusableFolderCase{"AFile", "file", "it is not a folder"},
                      UnusableFolderCase{"UnderAFile", "file/data", "it cannot be created"},
                      UnusableFolderCase{"Proc", "/proc", "lock file /proc/settings.lock cannot be opened"}),
    [](const ::testing::TestParamInfo<UnusableFolderCase>& test) { return std::string(test.param.Name); });

TEST_F(StoredSettingsTest, ASecondStoreOnAHeldFolderReadsButNeverWrites) {
    StoredSettings first(log, folder);
    first.SetInt("Level", 3);
    ASSERT_TRUE(first.Save());
    {
        // Both stores live in one process. POSIX record locks taken with fcntl do not conflict
        // within a process, so they alone would not keep these two apart.
        StoredSettings second(log, folder);
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, folder.string() + " is in use by another instance"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "saves nothing"));
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.GetInt("Level"), 3);
        // Leaves a change pending when the second store is destroyed. Its destructor must not
        // write it, which the saved level of 3 after the scope confirms.
        second.SetInt("Level", 9);
        EXPECT_FALSE(second.Save());
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(SavedLevel(), 3);

    // The end of the second store must not release the claim of the first, which still has to be
    // able to save.
    first.SetInt("Level", 4);
    EXPECT_TRUE(first.Save());
    EXPECT_EQ(SavedLevel(), 4);
}

TEST_F(StoredSettingsTest, TheFolderIsFreeAgainOnceItsStoreIsGone) {
    { StoredSettings first(log, folder); }
    StoredSettings next(log, folder);
    // Had the first store kept its claim after destruction, this one would be refused the folder
    // and would log a warning.
    EXPECT_TRUE(next.IsPersistent());
    next.SetInt("Level", 5);
    EXPECT_TRUE(next.Save());
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, ABadFileInAHeldFolderIsLeftWhereItIs) {
    fs::create_directories(folder);
    StoredSettings first(log, folder);
    // Written after the first store has opened, so only the second one reads the broken text.
    WriteText(File(), "{broken");
    StoredSettings second(log, folder);
    // One warning is for the folder being in use and one for the bad file. The file belongs to the
    // store that holds the folder, so the second store reports it but does not rename it.
    ASSERT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "left it in place"));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadText(File()), "{broken");
}

struct CorruptCase {
    const char* Name;
    // A std::string and not a pointer, because one case starts with a NUL byte and would otherwise
    // look empty.
    std::string Content;
    const char* Reason;
};

class StoredSettingsCorruptTest : public StoredSettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(StoredSettingsCorruptTest, BadFileIsMovedAsideIntactAndDefaultsUsed) {
    const CorruptCase& c = GetParam();
    fs::create_directories(folder);
    WriteText(File(), c.Content);

    {
        StoredSettings settings(log, folder);
        // A single warning has to carry the file's path, the reason and the place where the file
        // went.
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, File().string())) << capture.Entries[0].Message;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.Reason)) << capture.Entries[0].Message;
        // The library starts its messages with an identifier in brackets, which should not reach
        // the reader of the log.
        EXPECT_FALSE(capture.Contains(LogLevel::Warning, "[json.exception")) << capture.Entries[0].Message;
        EXPECT_FALSE(settings.HasKey("Level"));
        EXPECT_EQ(settings.GetInt("Level", 1), 1);

        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared byte by byte, since the set-aside copy is the only place where the old content
        // still exists.
        EXPECT_EQ(ReadText(aside[0]), c.Content);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, aside[0].string()));

        settings.SetInt("Level", 2);
        // Once the bad file is out of the way its name is free, so saving works again within the
        // same run.
        ASSERT_TRUE(settings.Save());
    }
    // Drops the expected warning, so the check at the end sees only what the reload logs.
    capture.Clear();
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("Level"), 2);
    EXPECT_TRUE(capture.Entries.empty());
}

// Similar numbers fail at different stages: 3000000000 is valid JSON but above INT_MAX, 1e300 fits
// a double but not a float, and 1e400 does not even fit a double, so it gets a reason of its own.
// The NUL case shows that byte positions are counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredSettingsCorruptTest,
    ::testing::Values(
        CorruptCase{"Garbage", "\x01\x02 not json at all", "not valid JSON"},
        CorruptCase{"Truncated", R"({"ints": {"Level": 3)", "not valid JSON"},
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"LeadingNul", std::string(1, '\0') + R"({"ints": {"Level": 3}})",
                    "not valid JSON (a NUL byte at byte 1"},
        CorruptCase{"TopLevelArray", "[1, 2, 3]", "top level is not a JSON object"},
        CorruptCase{"UnknownSection", R"({"bools": {}})", "unknown section \"bools\""},
        CorruptCase{"SectionNotObject", R"({"ints": [1]})", "\"ints\" is not a JSON object"},
        CorruptCase{"StringAsInt", R"({"ints": {"Level": "3"}})", "\"ints\".\"Level\" is not a 32-bit"},
        CorruptCase{"FractionAsInt", R"({"ints": {"Level": 2.5}})", "\"ints\".\"Level\""},
        CorruptCase{"IntTooLarge", R"({"ints": {"Level": 3000000000}})", "\"ints\".\"Level\""},
        CorruptCase{"BoolAsFloat", R"({"floats": {"Volume": true}})", "\"floats\".\"Volume\" is not a float"},
        CorruptCase{"FloatOutOfRange", R"({"floats": {"Volume": 1e300}})", "\"floats\".\"Volume\""},
        CorruptCase{"NumberAsString", R"({"strings": {"Name": 5}})", "\"strings\".\"Name\" is not a string"},
        CorruptCase{"KeyInTwoSections", R"({"ints": {"K": 1}, "strings": {"K": "x"}})",
                    "key \"K\" appears in more than one section"},
        CorruptCase{"NumberBeyondADouble", R"({"ints": {"Level": 1e400}})", "number no setting can take"},
        CorruptCase{"NestedObjectAsInt", R"({"ints": {"Level": {"value": 3}}})", "\"ints\".\"Level\""},
        CorruptCase{"LoneSurrogateInAKey", R"({"ints": {"\ud800": 1}})", "not valid JSON"},
        CorruptCase{"InvalidUtf8InAString", "{\"strings\": {\"Name\": \"\xff\"}}", "not valid JSON"},
        CorruptCase{"TopLevelString", R"("Level")", "top level is not a JSON object"}),
    [](const ::testing::TestParamInfo<CorruptCase>& test) { return std::string(test.param.Name); });

TEST_F(StoredSettingsTest, UnusableEntriesAreDroppedAndTheRestIsKeptAndWrittenBack) {
    // Valid JSON with three unusable parts: a string as an int, an array as a float and an unknown
    // section. BestScore and Volume are sound and have to be kept.
    const std::string original =
        R"({"ints": {"Level": "7", "BestScore": 40}, "floats": {"Volume": 0.5, "Gain": [1]}, "bools": {"On": true}})";
    fs::create_directories(folder);
    WriteText(File(), original);
    {
        StoredSettings settings(log, folder);
        // The three problems share one warning, which also says that 2 values were kept.
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
        const std::string& warning = capture.Entries[0].Message;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"ints\".\"Level\" is not a 32-bit integer")) << warning;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"floats\".\"Gain\" is not a float")) << warning;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown section \"bools\"")) << warning;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "kept its 2 other value(s)")) << warning;
        EXPECT_FALSE(settings.HasKey("Level"));
        EXPECT_EQ(settings.GetInt("BestScore"), 40);
        EXPECT_EQ(settings.GetFloat("Volume"), 0.5f);
        // Written back at once: the file's place is not left empty until the next save.
        EXPECT_FALSE(settings.IsDirty());

        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The copy holds the original text, dropped entries included, so they can still be
        // recovered by hand.
        EXPECT_EQ(ReadText(aside[0]), original);
    }
    capture.Clear();
    StoredSettings reloaded(log, folder);
    EXPECT_EQ(reloaded.GetInt("BestScore"), 40);
    EXPECT_EQ(reloaded.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(reloaded.HasKey("Level"));
    // The rewritten file contains only sound entries, so loading it again is silent and nothing is
    // set aside twice.
    EXPECT_TRUE(capture.Entries.empty());
}

TEST_F(StoredSettingsTest, AWarningAboutManyBadEntriesStaysOneShortLine) {
    nlohmann::json ints = nlohmann::json::object();
    for (int i = 0; i < 1000; ++i) {
        ints["Key" + std::to_string(i)] = "text";
    }
    fs::create_directories(folder);
    WriteText(File(), nlohmann::json{{"ints", ints}}.dump());
    StoredSettings settings(log, folder);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    // The file has 1000 bad entries and the message counts 997 of them, which leaves three to be
    // named in full.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "and 997 more")) << capture.Entries[0].Message;
    EXPECT_LT(capture.Entries[0].Message.size(), 500u);
}

TEST_F(StoredSettingsTest, AFileLargerThanTheLimitIsSetAsideUnread) {
    fs::create_directories(folder);
    const std::string padding(StoredSettings::MAX_FILE_BYTES, ' ');
    // The text is valid JSON followed by spaces, which JSON allows, so its size alone can be the
    // reason for refusing it.
    WriteText(File(), R"({"ints": {"Level": 3}})" + padding);
    StoredSettings settings(log, folder);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "more than the 4 MiB")) << capture.Entries[0].Message;
    EXPECT_FALSE(settings.HasKey("Level"));
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The JSON text has 22 bytes and the padding adds the limit. An unchanged size shows that the
    // file was moved whole and not cut.
    EXPECT_EQ(fs::file_size(aside[0]), 22 + StoredSettings::MAX_FILE_BYTES);
}

// Opening a FIFO for reading would wait for a writer that never comes.
TEST_F(StoredSettingsTest, AFifoInPlaceOfTheFileIsSetAsideWithoutWaiting) {
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    StoredSettings settings(log, folder);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a regular file"));
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // A rename does not open what it moves, so the FIFO can be set aside without waiting for its
    // other end.
    EXPECT_TRUE(fs::is_fifo(aside[0]));
    settings.SetInt("Level", 2);
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(SavedLevel(), 2);
}

TEST_F(StoredSettingsTest, AValueItsOwnerCannotUseIsDroppedAndItsFileKeptAside) {
    const std::string original = R"({"ints": {"Level": 0, "BestScore": 12}})";
    fs::create_directories(folder);
    WriteText(File(), original);
    StoredSettings settings(log, folder);
    // A level of 0 is a valid int, so loading has nothing to report. Only the code that uses the
    // value knows that it is out of range, and it says so through DropUnusable.
    ASSERT_TRUE(capture.Entries.empty());

    // The second argument continues a sentence: the warning puts the file and the quoted key in
    // front of it.
    settings.DropUnusable("Level", "holds level 0, but levels start at 1");
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    const std::string& warning = capture.Entries[0].Message;
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, File().string() + ": \"Level\" holds level 0, but levels start at 1"))
        << warning;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "its default is used")) << warning;
    EXPECT_FALSE(settings.HasKey("Level"));
    EXPECT_EQ(settings.GetInt("BestScore"), 12);

    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, aside[0].string())) << warning;
    EXPECT_EQ(ReadText(aside[0]), original);
    // Read from the file without a call to Save, so dropping the value has already rewritten it
    // with the sound entry left.
    const nlohmann::json saved = nlohmann::json::parse(ReadText(File()));
    EXPECT_FALSE(saved.at("ints").contains("Level"));
    EXPECT_EQ(saved.at("ints").at("BestScore"), 12);

    // The key is gone, so the call does nothing: no warning and no second copy of the file.
    settings.DropUnusable("Level", "is gone already");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(StoredSettingsTest, AValueDroppedFromAStoreInMemoryIsReportedWithoutAFile) {
    StoredSettings settings(log, std::nullopt);
    settings.SetInt("Level", -4);
    // Without a folder there is no file to name or set aside, so the warning starts with the key
    // and just says that the value was dropped.
    settings.DropUnusable("Level", "holds level -4, but levels start at 1");
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"Level\" holds level -4, but levels start at 1; dropped it"))
        << capture.Entries[0].Message;
    EXPECT_FALSE(settings.HasKey("Level"));
}

TEST_F(StoredSettingsTest, FolderInPlaceOfTheFileIsMovedAside) {
    // Creates a folder under the very name of the settings file. A rename moves it with its
    // contents, which inside.txt is there to prove.
    fs::create_directories(File());
    WriteText(File() / "inside.txt", "kept");
    {
        StoredSettings settings(log, folder);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a regular file"));
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0] / "inside.txt"), "kept");
        settings.SetInt("Level", 3);
        EXPECT_TRUE(settings.Save());
    }
    // The temporary store lives until the end of this statement, long enough to be read.
    EXPECT_EQ(StoredSettings(log, folder).GetInt("Level"), 3);
}

TEST_F(StoredSettingsTest, SecondBadFileDoesNotReplaceTheFirstOneSetAside) {
    fs::create_directories(folder);
    WriteText(File(), "first bad");
    { StoredSettings settings(log, folder); }
    // The two stores run moments apart, so an aside name made only from the time in whole seconds
    // could repeat, and a rename replaces an existing file silently.
    WriteText(File(), "second bad");
    { StoredSettings settings(log, folder); }

    std::vector<std::string> contents;
    for (const fs::path& file : AsideFiles()) {
        contents.push_back(ReadText(file));
    }
    // The aside files are listed in no fixed order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

// A rename fails when the longer aside name no longer fits in a path, even for root.
TEST_F(StoredSettingsTest, BadFileThatCannotBeMovedIsNeverOverwritten) {
    constexpr std::size_t PATH_LIMIT = 4096;
    // Leaves 30 bytes of Linux's 4096, which include the closing NUL. "/settings.json" takes 14
    // and fits. "/settings.json.corrupt-" takes 23, so just 6 characters remain for the rest of
    // the aside name.
    constexpr std::size_t FOLDER_LENGTH = PATH_LIMIT - 30;
    fs::path deep = root;
    while (deep.string().size() < FOLDER_LENGTH) {
        // The 1 is for the separator that the next part adds. Parts stop at 200 characters because
        // common file systems allow 255 per name. With no room left a single letter is added,
        // which overshoots the target by one byte.
        const std::size_t room = FOLDER_LENGTH - deep.string().size() - 1;
        deep /= std::string(std::min<std::size_t>(room == 0 ? 1 : room, 200), 'd');
    }
    folder = deep;
    ASSERT_TRUE(fs::create_directories(folder));
    WriteText(File(), "precious but unreadable");
    // Makes sure that the file can be read at this path length, so the failure below comes from
    // the rename and not from the read.
    ASSERT_EQ(ReadText(File()), "precious but unreadable");

    {
        StoredSettings settings(log, folder);
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "could not move it aside"));
        // The bad file still occupies the name, and saving would overwrite the only copy. The
        // store therefore gives up saving for this run and keeps its values in memory.
        EXPECT_FALSE(settings.IsPersistent());
        settings.SetInt("Level", 5);
        EXPECT_FALSE(settings.Save());
        EXPECT_EQ(settings.GetInt("Level"), 5);
    }
    // Checked after the scope so that the destructor, which had a change pending, is covered too.
    EXPECT_EQ(ReadText(File()), "precious but unreadable");
}

// The environment belongs to the whole process, so the two variables are saved before a test and
// put back after it; otherwise later tests would see the changed values.
class StoredSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Remember("XDG_DATA_HOME", savedDataHome);
        Remember("HOME", savedHome);
    }

    void TearDown() override {
        Restore("XDG_DATA_HOME", savedDataHome);
        Restore("HOME", savedHome);
    }

    // nullptr removes the variable, while an empty string sets it to nothing. The cases need both,
    // as an empty data home and a missing one are separate inputs.
    static void Set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }

private:
    static void Remember(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        // The value is copied because a later setenv may invalidate the pointer that getenv
        // returned. nullopt records that the variable was not set, so Restore can remove it again.
        saved = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    static void Restore(const char* name, const std::optional<std::string>& saved) {
        Set(name, saved ? saved->c_str() : nullptr);
    }

    std::optional<std::string> savedDataHome;
    std::optional<std::string> savedHome;
};

TEST_F(StoredSettingsFolderTest, DefaultFolderFollowsTheDataHomeRules) {
    struct Case {
        const char* DataHome;
        const char* Home;
        std::optional<fs::path> Expected;
    };
    // The data home counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under the home folder. With no usable home either, the result is
    // nullopt, which the constructor takes as a store in memory.
    const Case cases[] = {
        {"/xdg", "/home/ann", fs::path("/xdg/archery-runner")},
        {nullptr, "/home/ann", fs::path("/home/ann/.local/share/archery-runner")},
        {"", "/home/ann", fs::path("/home/ann/.local/share/archery-runner")},
        {"relative/dir", "/home/ann", fs::path("/home/ann/.local/share/archery-runner")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    // Both variables are set for each case, so nothing carries over from the case before.
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.DataHome);
        Set("HOME", c.Home);
        EXPECT_EQ(StoredSettings::DefaultFolder(), c.Expected)
            << "XDG_DATA_HOME=" << (c.DataHome ? c.DataHome : "(unset)") << " HOME=" << (c.Home ? c.Home : "(unset)");
    }
}

}  // namespace
}  // namespace Engine
