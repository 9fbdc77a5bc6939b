#pragma once

#include <cstdint>
#include <string>
#include <vector>

// WAV files written byte by byte, apart from the decoder under test.
namespace Testing::WavFiles {

inline void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline constexpr std::uint16_t EXTENSIBLE = 0xFFFE;

struct Format {
    std::uint16_t Encoding = 1;
    std::uint16_t Channels = 1;
    std::uint32_t Rate = 22050;
    std::uint16_t Bits = 16;
    // For EXTENSIBLE: the extension after the first 16 bytes of "fmt ", whose GUID names the
    // sub-format by its old format code. Without it the chunk stops at 16 bytes.
    bool Extension = true;
    std::uint16_t SubFormat = 1;
    bool StandardGuid = true;  // false: a GUID outside the family of format codes
};

// A RIFF WAVE file with the format and the data bytes; an odd-sized chunk before them checks
// that a reader skips its pad byte.
inline std::string Wav(const Format& format, const std::string& data) {
    std::string fmt;
    PutU16(fmt, format.Encoding);
    PutU16(fmt, format.Channels);
    PutU32(fmt, format.Rate);
    PutU32(fmt, format.Rate * format.Channels * format.Bits / 8);
    PutU16(fmt, static_cast<std::uint16_t>(format.Channels * format.Bits / 8));
    PutU16(fmt, format.Bits);
    if (format.Encoding == EXTENSIBLE && format.Extension) {
        PutU16(fmt, 22);                                // the extension's size
        PutU16(fmt, format.Bits);                       // valid bits of each sample
        PutU32(fmt, format.Channels == 1 ? 0x4 : 0x3);  // front centre, or front left and right
        PutU16(fmt, format.SubFormat);
        fmt += format.StandardGuid ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14)
                                   : std::string("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x11\x22\x33\x44\x55\x66", 14);
    }
    std::string body = "WAVE";
    body += "LIST";
    PutU32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
    body += "fmt ";
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    PutU32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

inline std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace Testing::WavFiles
