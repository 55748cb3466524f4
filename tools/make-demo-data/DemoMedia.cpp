// Demo media: the five bitmap fonts, "KORVAN.SND" with short synthetic
// sounds, the three class-questionnaire animations, the intro movie and a
// few painting records.
#include "DemoData.h"
#include "DemoFont.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/media/FlcWriter.h"
#include "fixtures/media/FntWriter.h"
#include "fixtures/media/PaintWriter.h"
#include "fixtures/media/SndWriter.h"
#include "fixtures/media/VidWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace km::demo {

namespace {

// ---- fonts

void BuildFont(const std::filesystem::path& dataFolder, int index)
{
    const FontStyle& style = DemoFontStyle(index);
    fixtures::FntWriter font(DemoFontFixedWidth(index), style.height);
    for (int g = 0; g < 240; ++g)
    {
        const DemoGlyph glyph = DemoFontGlyph(index, 33 + g);
        font.Glyph(g, glyph.width, glyph.rows);
    }
    fixtures::WriteFile(dataFolder / style.name, font.Build());
}

} // namespace

void WriteDemoFonts(const std::filesystem::path& folder)
{
    for (int i = 0; i < DemoFontCount; ++i)
        BuildFont(folder, i);
}

namespace {

// ---- sounds

constexpr double kRate = 11025.0;

// A small deterministic noise source, so the demo files are the same every build.
class Noise
{
public:
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t state_ = 12345;
};

std::vector<uint8_t> ToSamples(const std::vector<double>& wave)
{
    std::vector<uint8_t> samples(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        samples[i] = static_cast<uint8_t>(std::clamp(128.0 + wave[i] * 110.0, 0.0, 255.0));
    return samples;
}

// Footstep: a short burst of low-passed noise with a fast decay.
std::vector<uint8_t> Footstep(double brightness)
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(0.09 * kRate));
    double low = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        low += brightness * (noise.Next() - low);
        wave[i] = low * 2.5 * std::exp(-static_cast<double>(i) / (0.018 * kRate));
    }
    return ToSamples(wave);
}

// Door: a creaking falling tone, then a thud.
std::vector<uint8_t> Door(bool opening)
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(0.5 * kRate));
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = opening ? 180.0 + 240.0 * t : 420.0 - 240.0 * t;
        phase += 2.0 * M_PI * frequency / kRate;
        const double creak = (t < 0.38 ? 0.5 : 0.0) * std::sin(phase) * (0.6 + 0.4 * std::sin(2 * M_PI * 23 * t));
        const double thud = t >= 0.38 ? 0.9 * noise.Next() * std::exp(-(t - 0.38) * 40.0) : 0.0;
        wave[i] = creak + thud;
    }
    return ToSamples(wave);
}

// Hit: a noise crack over a low thump.
std::vector<uint8_t> Hit(double pitch)
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(0.15 * kRate));
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        wave[i] = 0.7 * noise.Next() * std::exp(-t * 60.0) + 0.6 * std::sin(2 * M_PI * pitch * t) * std::exp(-t * 20.0);
    }
    return ToSamples(wave);
}

// Neigh: a wavering tone that rises, then falls away, with a breathy edge.
std::vector<uint8_t> Neigh()
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(0.7 * kRate));
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = (t < 0.2 ? 500.0 + 2000.0 * t : 900.0 - 500.0 * (t - 0.2)) +
                                 60.0 * std::sin(2 * M_PI * 14 * t);
        phase += 2.0 * M_PI * frequency / kRate;
        const double envelope = std::min(1.0, t / 0.03) * std::exp(-t * 3.0);
        wave[i] = envelope * (0.6 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.1 * noise.Next());
    }
    return ToSamples(wave);
}

// Hoof beats: two knocks a beat (faster for the second clop), over a
// rumble of wheels for the cart.
std::vector<uint8_t> Hooves(double beatsPerSecond, bool wheels)
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(1.0 * kRate));
    double low = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double beat = std::fmod(t * beatsPerSecond, 1.0) / beatsPerSecond;
        const double knock = std::exp(-beat * 90.0) + 0.7 * std::exp(-std::fabs(beat - 0.12) * 90.0);
        low += 0.05 * (noise.Next() - low);
        wave[i] = 0.8 * knock * std::sin(2 * M_PI * 240.0 * t) + (wheels ? 1.5 * low : 0.0);
    }
    return ToSamples(wave);
}

// Splash: bright noise swelling then falling away over `seconds`.
std::vector<uint8_t> Splash(double seconds, double brightness)
{
    Noise noise;
    std::vector<double> wave(static_cast<size_t>(seconds * kRate));
    double low = 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        low += brightness * (noise.Next() - low);
        wave[i] = 1.8 * low * std::min(1.0, t / 0.02) * std::exp(-t * 4.0 / seconds);
    }
    return ToSamples(wave);
}

// A bell: a struck tone and its overtone dying away over a second.
std::vector<uint8_t> Bell()
{
    std::vector<double> wave(static_cast<size_t>(kRate * 1.2));
    for (size_t i = 0; i < wave.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        wave[i] = std::exp(-3.0 * t) * (0.6 * std::sin(2.0 * M_PI * 660.0 * t) +
                                        0.3 * std::sin(2.0 * M_PI * 1333.0 * t));
    }
    return ToSamples(wave);
}

void BuildSounds(const std::filesystem::path& dataFolder)
{
    // Sounds are found by their index in the archive, so every index up to
    // the highest one the game asks for holds a record; most are a blip of silence.
    std::vector<fixtures::SoundRecordLayout> sounds;
    for (uint32_t i = 0; i < 457; ++i)
        sounds.push_back({i, std::vector<uint8_t>(64, 128)});
    sounds[7].samples = Hit(70.0);     // door bash
    sounds[24].samples = Door(false);  // dungeon door close
    sounds[25].samples = Door(true);   // dungeon door open
    sounds[93].samples = Door(false);  // door close
    sounds[94].samples = Door(true);   // door open
    sounds[99].samples = Neigh();      // horse
    for (uint32_t i = 108; i <= 112; ++i)
        sounds[i].samples = Hit(90.0 + 15.0 * (i - 108)); // hits
    for (const uint32_t i : {309u, 330u})
        sounds[i].samples = Footstep(0.35); // stone
    for (const uint32_t i : {310u, 331u})
        sounds[i].samples = Footstep(0.15); // outside
    for (const uint32_t i : {311u, 332u})
        sounds[i].samples = Footstep(0.08); // snow
    for (const uint32_t i : {313u, 333u})
        sounds[i].samples = Footstep(0.5); // wood
    sounds[316].samples = Hit(400.0); // lock
    sounds[91].samples = Hit(55.0);              // fall damage
    sounds[92].samples = Hit(45.0);              // hard fall
    sounds[97].samples = Hooves(2.0, false);     // hoof beats at a walk
    sounds[298].samples = Hooves(3.0, false);    // hoof beats at a trot
    sounds[104].samples = Hooves(2.5, true);     // horse and cart
    sounds[334].samples = Splash(0.15, 0.4);     // a low small splash (shallow steps)
    sounds[346].samples = Splash(0.2, 0.7);      // a small splash (wading)
    sounds[342].samples = Splash(0.8, 0.6);      // the large splash of a fall into water
    // The weapons: swings whoosh, drawing a weapon rings, parries clang.
    for (const uint32_t swing : {105u, 106u, 347u})
        sounds[swing].samples = Splash(0.25, 0.9);
    for (const uint32_t draw : {377u, 378u, 379u, 380u, 413u, 414u, 415u, 416u})
        sounds[draw].samples = Hit(500.0);
    for (uint32_t parry = 428; parry <= 436; ++parry)
        sounds[parry].samples = Hit(700.0 + 20.0 * (parry - 428));
    // The spell missiles' impacts (fire, cold, poison, shock, magic): rushes of rising brightness.
    for (uint32_t impact = 437; impact <= 441; ++impact)
        sounds[impact].samples = Splash(0.3 + 0.05 * (impact - 437), 0.5 + 0.1 * (impact - 437));
    // The fight: creature voices (3, 15, 115-117, 160-162, 243-245) are low
    // growls and knocks of different pitches, the body's fall (456) a dull thud.
    for (const uint32_t voice : {3u, 15u, 115u, 116u, 117u, 160u, 161u, 162u, 243u, 244u, 245u})
        sounds[voice].samples = Hit(60.0 + 7.0 * static_cast<double>(voice % 17));
    sounds[456].samples = Hit(40.0);
    // The cast sounds (magic, poison, shock, fire, cold): short rushes, darker to brighter.
    for (uint32_t cast = 349; cast <= 353; ++cast)
        sounds[cast].samples = Splash(0.35, 0.3 + 0.1 * (cast - 349));
    sounds[370].samples = Hooves(2.0, true);     // the class list's drums: a low rolling beat
    sounds[371].samples = Splash(0.5, 0.9);      // the questionnaire's ignite: a bright rush
    sounds[364].samples = Hit(520.0);            // an item enchanted: a ringing strike
    sounds[365].samples = Splash(0.6, 0.2);      // a potion mixed: a dark bubbling rush
    // The quests' own sounds (the "Quests-Sounds" table): the lantern tower's bell.
    sounds.push_back({457, Bell()});
    fixtures::WriteFile(dataFolder / "KORVAN.SND", fixtures::BuildSoundArchive(sounds));
}

// ---- animations and the intro movie

// A picture of a disc on a gradient, the disc moved by `step`.
std::vector<uint8_t> Scene(int width, int height, int step, int discColour)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    const int cx = width / 4 + step * width / 16, cy = height / 2, r = std::max(2, height / 5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>(disc ? discColour : 16 + (y * 32) / std::max(1, height));
        }
    return pixels;
}

// Entries 16-47: a blue ramp; 200-203: warrior red, mage violet, rogue green, white.
std::vector<uint8_t> AnimationPalette(int scale)
{
    std::vector<uint8_t> rgb(768, 0);
    auto set = [&](int i, int r, int g, int b) {
        rgb[3 * i] = static_cast<uint8_t>(r / scale);
        rgb[3 * i + 1] = static_cast<uint8_t>(g / scale);
        rgb[3 * i + 2] = static_cast<uint8_t>(b / scale);
    };
    for (int i = 0; i < 32; ++i)
        set(16 + i, 20 + 2 * i, 30 + 3 * i, 80 + 5 * i);
    set(200, 200, 40, 30);
    set(201, 150, 60, 200);
    set(202, 50, 170, 60);
    set(203, 250, 250, 250);
    return rgb;
}

// An FLC animation at full screen size with word deltas, `frames` frames
// after the first.
void WriteFullScreenFlc(const std::filesystem::path& path, int colour, int frames)
{
    const int fw = 320, fh = 200;
    fixtures::FlcWriter flc(fw, fh);
    flc.Delay(80);
    std::vector<uint8_t> previous = Scene(fw, fh, 0, colour);
    flc.Frame({fixtures::FlcWriter::Palette(fixtures::FlcWriter::kColor256, 0, AnimationPalette(1)),
               fixtures::FlcWriter::ByteRun(previous, fw, fh)});
    for (int f = 1; f <= frames; ++f)
    {
        const auto next = Scene(fw, fh, f % frames, colour);
        flc.Frame({fixtures::FlcWriter::DeltaFlc(previous, next, fw, fh)});
        previous = next;
    }
    fixtures::WriteFile(path, flc.Build());
}

void BuildAnimations(const std::filesystem::path& dataFolder)
{
    // The class questionnaire's animations are FLI files with the ".CEL" extension.
    const int w = 64, h = 48, frames = 4;
    const struct
    {
        const char* name;
        int colour;
    } cels[] = {{"WARRIOR.CEL", 200}, {"MAGE.CEL", 201}, {"ROGUE.CEL", 202}};
    for (const auto& cel : cels)
    {
        fixtures::FlcWriter fli(w, h, 0xAF11);
        fli.Delay(100);
        std::vector<uint8_t> previous = Scene(w, h, 0, cel.colour);
        fli.Frame({fixtures::FlcWriter::Palette(fixtures::FlcWriter::kColor64, 0, AnimationPalette(4)),
                   fixtures::FlcWriter::ByteRun(previous, w, h)});
        for (int f = 1; f <= frames; ++f)
        {
            // The last frame is the ring frame that returns to the first picture.
            const auto next = Scene(w, h, f % frames, cel.colour);
            fli.Frame({fixtures::FlcWriter::DeltaFli(previous, next, w, h)});
            previous = next;
        }
        fixtures::WriteFile(dataFolder / cel.name, fli.Build());
    }

    WriteFullScreenFlc(dataFolder / "DEMO.FLC", 203, 6);
    // The summoned vorai's short animations.
    WriteFullScreenFlc(dataFolder / "ZEVIVIR.FLC", 201, 3);
    WriteFullScreenFlc(dataFolder / "ZHALGOTH.FLC", 202, 3);
}

// A movie of `frames` pictures, each with its block of sound.
void WriteMovie(const std::filesystem::path& path, int frames)
{
    const int w = 320, h = 200;
    fixtures::VidWriter vid(w, h, frames);
    vid.Palette(AnimationPalette(4));
    // 740 samples of a soft chord per video frame: the movie's pace.
    auto audio = [](int block) {
        std::vector<uint8_t> samples(740);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const double t = (static_cast<double>(block) * 740 + static_cast<double>(i)) / kRate;
            const double v = 0.25 * std::sin(2 * M_PI * 220.0 * t) + 0.2 * std::sin(2 * M_PI * 330.0 * t);
            samples[i] = static_cast<uint8_t>(128 + 100 * v);
        }
        return samples;
    };
    std::vector<uint8_t> previous = Scene(w, h, 0, 203);
    vid.AudioStart(audio(0)).StartFrame(10, previous);
    for (int f = 1; f < frames; ++f)
    {
        const auto next = Scene(w, h, f, 203);
        vid.AudioIncremental(audio(f));
        if (f % 2)
            vid.IncrementalFrame(10, previous, next);
        else
            vid.RowOffsetFrame(10, static_cast<uint16_t>(h / 4), previous, next);
        previous = next;
    }
    vid.EndOfFile();
    fixtures::WriteFile(path, vid.Build());
}

// The start-up movie, a short death movie, the three short movies of a new
// game and the curses' two dreams.
void BuildMovie(const std::filesystem::path& dataFolder)
{
    WriteMovie(dataFolder / "ANIM0001.VID", 8);
    WriteMovie(dataFolder / "ANIM0012.VID", 4);
    WriteMovie(dataFolder / "ANIM0000.VID", 4);
    WriteMovie(dataFolder / "ANIM0011.VID", 4);
    WriteMovie(dataFolder / "KOR2.VID", 4);
    // The dreams of the two curses: lycanthropy's and vampirism's.
    WriteMovie(dataFolder / "ANIM0002.VID", 4);
    WriteMovie(dataFolder / "ANIM0004.VID", 4);
    // Short interludes that no scene plays yet, so that the folder holds the
    // seventeen movies a complete data folder has (the setup wizard checks).
    for (int i = 0; i < 10; ++i)
        WriteMovie(dataFolder / fmt::format("INTRL{:02}.VID", i), 2);
}

// "PAINT.DAT": the 180 painting records of our own pattern, four word
// ranges of ten entries each (word numbers 0 to 99, unused entries 255).
void BuildPaintings(const std::filesystem::path& dataFolder)
{
    std::vector<std::array<uint8_t, 40>> records(180);
    for (size_t r = 0; r < records.size(); ++r)
        for (size_t part = 0; part < 4; ++part)
            for (size_t e = 0; e < 10; ++e)
                records[r][part * 10 + e] = e < 1 + (r + part) % 3
                                                ? static_cast<uint8_t>((r * 7 + part * 13 + e * 31) % 100)
                                                : uint8_t{255};
    fixtures::WriteFile(dataFolder / "PAINT.DAT", fixtures::BuildPaintDat(records));
}

void BuildMedia(const std::filesystem::path& dataFolder)
{
    for (int font = 0; font < DemoFontCount; ++font)
        BuildFont(dataFolder, font);
    BuildSounds(dataFolder);
    BuildAnimations(dataFolder);
    BuildMovie(dataFolder);
    BuildPaintings(dataFolder);
}

DemoStepRegistration mediaStep{"fonts, sounds and movies", 50, &BuildMedia};

} // namespace

} // namespace km::demo
