/*
 * Checks the PNG writer by writing a small picture to a temporary folder, loading it again as a
 * texture and comparing pixels, and by giving it sizes and paths it has to refuse.
 */
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Three columns, two rows; the first row given is the top one.
const std::vector<std::uint8_t> PIXELS = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 128,
                                          10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  0};

TEST(PngWriterTest, WritesAFileThatDecodesToTheSamePixelsTopRowFirst) {
    Testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "shot.png";
    Engine::PngWriter::Write(file, 3, 2, PIXELS);
    const std::unique_ptr<Engine::Texture2D> decoded = Engine::Texture2D::LoadPng(file);
    ASSERT_EQ(decoded->Width(), 3);
    ASSERT_EQ(decoded->Height(), 2);
    // A texture's row 0 is its bottom row: the second row given.
    EXPECT_EQ(decoded->GetPixels32()[0], (Engine::Color32{10, 20, 30, 255}));
    // Index 3 is the first pixel of the texture's upper row, the first one given. Index 5 is the
    // last of that row, and its alpha of 128 shows that partial transparency survives.
    EXPECT_EQ(decoded->GetPixels32()[3], (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(decoded->GetPixels32()[5], (Engine::Color32{0, 0, 255, 128}));
}

TEST(PngWriterTest, RefusesPixelsThatDoNotFillTheSize) {
    // A 4 x 2 picture needs 32 bytes and PIXELS has 24. The 0 x 0 case has a matching byte count
    // of zero and is refused all the same.
    EXPECT_THROW(Engine::PngWriter::Encode(4, 2, PIXELS), std::invalid_argument);
    EXPECT_THROW(Engine::PngWriter::Encode(0, 0, {}), std::invalid_argument);
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    Testing::TemporaryFolder folder;
    // The parent folder is never created, so opening the file fails. The message has to carry both
    // the path and the system's reason.
    const std::filesystem::path file = folder.Path() / "missing" / "shot.png";
    try {
        Engine::PngWriter::Write(file, 3, 2, PIXELS);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    }
}

}  // namespace
