// Writes the game's sounds as mono 16-bit WAV files at 22050 Hz: sound-synth <folder>.
// Every sound is made from oscillators, envelopes and a seeded noise generator, so the files
// come out the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double TAU = 2.0 * std::numbers::pi;
// Peak level of every sound, leaving headroom for several to mix.
constexpr double PEAK = 0.8;

// Samples in -1..1; the music loop adds past its end at its start, so its tails wrap round.
class Buffer {
public:
    Buffer(double seconds, bool wrapsAround)
        : samples(static_cast<std::size_t>(std::lround(seconds * RATE))), wraps(wrapsAround) {}

    std::size_t Size() const { return samples.size(); }
    void Add(std::size_t index, double value) {
        if (index >= samples.size()) {
            if (!wraps) return;
            index %= samples.size();
        }
        samples[index] += value;
    }
    // One voice from `start` seconds for `length` seconds: value(t, phase) with t in seconds since
    // the voice began and the phase of a frequency that may glide.
    void Voice(double start, double length, const std::function<double(double t)>& frequency,
               const std::function<double(double t, double phase)>& value) {
        const auto first = static_cast<std::size_t>(std::lround(start * RATE));
        const auto count = static_cast<std::size_t>(std::lround(length * RATE));
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / RATE;
            Add(first + i, value(t, phase));
            phase += TAU * frequency(t) / RATE;
        }
    }
    void Normalise() {
        double peak = 0.0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        if (peak > 0.0)
            for (double& s : samples) s *= PEAK / peak;
    }
    const std::vector<double>& Samples() const { return samples; }

private:
    std::vector<double> samples;
    bool wraps;
};

// A small linear congruential generator: the same noise everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state;
};

double Decay(double t, double seconds) { return std::exp(-t / seconds); }
// Rises over `attack` seconds and falls to nothing at `length`, so a note never clicks.
double Envelope(double t, double attack, double length) {
    if (t < attack) return t / attack;
    return std::max(0.0, 1.0 - (t - attack) / (length - attack));
}
double Triangle(double phase) { return 2.0 / std::numbers::pi * std::asin(std::sin(phase)); }
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
std::function<double(double)> Steady(double hz) {
    return [hz](double) { return hz; };
}

void WriteWav(const std::filesystem::path& file, const Buffer& buffer) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(buffer.Size());
    for (double s : buffer.Samples())
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A plucked string with a breath of air: the bow letting go.
Buffer BowRelease() {
    Buffer b(0.35, false);
    b.Voice(
        0, 0.35, [](double t) { return 196.0 * (1.0 + 0.04 * Decay(t, 0.02)); },
        [](double t, double p) {
            return (std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p)) * Decay(t, 0.08);
        });
    Noise noise(1);
    double low = 0.0;
    b.Voice(0, 0.2, Steady(0), [&](double t, double) {
        low += 0.25 * (noise.Next() - low);
        return 0.6 * low * Envelope(t, 0.01, 0.2);
    });
    b.Normalise();
    return b;
}

// A dull knock: an arrow striking wood.
Buffer ArrowHit() {
    Buffer b(0.25, false);
    b.Voice(
        0, 0.25, [](double t) { return 110.0 + 140.0 * Decay(t, 0.015); },
        [](double t, double p) { return std::sin(p) * Decay(t, 0.05); });
    Noise noise(2);
    b.Voice(0, 0.04, Steady(0), [&](double t, double) { return 0.7 * noise.Next() * Decay(t, 0.008); });
    b.Normalise();
    return b;
}

// Two short rising blips: a button switching.
Buffer ButtonToggle() {
    Buffer b(0.16, false);
    for (int i = 0; i < 2; ++i)
        b.Voice(0.06 * i, 0.07, Steady(i == 0 ? 880.0 : 1320.0),
                [](double t, double p) { return Triangle(p) * Envelope(t, 0.003, 0.07); });
    b.Normalise();
    return b;
}

// A rising, grinding sweep: a gate or door giving way.
Buffer ObstacleOpen() {
    Buffer b(0.6, false);
    b.Voice(
        0, 0.6, [](double t) { return 150.0 + 500.0 * t; },
        [](double t, double p) {
            double saw = 0.0;
            for (int k = 1; k <= 6; ++k) saw += std::sin(k * p) / k;
            return saw * Envelope(t, 0.05, 0.6) * (0.8 + 0.2 * std::sin(TAU * 18.0 * t));
        });
    b.Normalise();
    return b;
}

// A falling thump with a rumble: the runner knocked over.
Buffer KnockDown() {
    Buffer b(0.55, false);
    b.Voice(
        0, 0.55, [](double t) { return 320.0 * std::exp(-t * 4.0) + 60.0; },
        [](double t, double p) { return (std::sin(p) + 0.3 * Triangle(2 * p)) * Envelope(t, 0.005, 0.55); });
    Noise noise(3);
    double low = 0.0;
    b.Voice(0, 0.3, Steady(0), [&](double t, double) {
        low += 0.1 * (noise.Next() - low);
        return 1.5 * low * Decay(t, 0.1);
    });
    b.Normalise();
    return b;
}

// Notes one after another, each ringing on for `ring` seconds.
Buffer Arpeggio(const std::vector<int>& notes, double step, double ring, double seconds) {
    Buffer b(seconds, false);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double length = i + 1 == notes.size() ? ring * 2.0 : ring;
        b.Voice(step * static_cast<double>(i), length, Steady(Note(notes[i])), [length](double t, double p) {
            return (Triangle(p) + 0.3 * std::sin(2 * p)) * Envelope(t, 0.01, length);
        });
    }
    b.Normalise();
    return b;
}

// Eight seconds at 120 beats a minute, four bars: a bass, a chord arpeggio and a beat. Tails that
// run past the end sound again at the start, so the loop joins without a seam.
Buffer MusicLoop() {
    constexpr double BEAT = 0.5;
    Buffer b(16 * BEAT, true);
    const int roots[4] = {48, 45, 41, 43};  // C, A minor, F, G
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * BEAT;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * BEAT;
            b.Voice(at, BEAT * 0.9, Steady(Note(roots[bar])), [](double t, double p) {
                return 0.5 * (std::sin(p) + 0.4 * std::sin(2 * p)) * Envelope(t, 0.01, BEAT * 0.9);
            });
            b.Voice(
                at, 0.15, [](double t) { return 50.0 + 100.0 * Decay(t, 0.02); },
                [](double t, double p) { return 0.6 * std::sin(p) * Decay(t, 0.04); });
        }
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][step % 3] + (step >= 6 ? 12 : 0);
            b.Voice(start + step * BEAT / 2, BEAT * 0.8, Steady(Note(note)),
                    [](double t, double p) { return 0.25 * Triangle(p) * Envelope(t, 0.005, BEAT * 0.8); });
        }
    }
    Noise noise(4);
    for (int eighth = 0; eighth < 32; ++eighth)
        b.Voice(eighth * BEAT / 2, 0.05, Steady(0),
                [&](double t, double) { return 0.12 * noise.Next() * Decay(t, 0.01); });
    b.Normalise();
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound-synth <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        WriteWav(folder / "BowRelease.wav", BowRelease());
        WriteWav(folder / "ArrowHit.wav", ArrowHit());
        WriteWav(folder / "ButtonToggle.wav", ButtonToggle());
        WriteWav(folder / "ObstacleOpen.wav", ObstacleOpen());
        WriteWav(folder / "KnockDown.wav", KnockDown());
        WriteWav(folder / "Win.wav", Arpeggio({72, 76, 79, 84}, 0.12, 0.35, 1.2));
        WriteWav(folder / "Lose.wav", Arpeggio({67, 63, 60, 55}, 0.22, 0.4, 1.5));
        WriteWav(folder / "MusicLoop.wav", MusicLoop());
    } catch (const std::exception& error) {
        std::cerr << "sound-synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
