/*
 * Turns a palette into a 3D table of nearest colours and uploads it as a texture. Create runs the
 * whole path: it corrects the shift, builds a search structure over a copy of the colours, has
 * Fill look up one palette colour per texel, then hands the texels to the texture and uploads it.
 * The shift trades accuracy for work: 0 gives 256 texels per axis and 16,777,216 lookups, 2 gives
 * 64 per axis and 262,144. ClampShift corrects a bad shift, while Fill rejects one.
 */
#include "scene/retro/PalettizationLut.h"

#include "engine/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/VolumeTexture.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace km {

namespace {

// Splits a 0xRRGGBB value into its channels. Each cast keeps only the low eight bits, so 0xFFCE63
// becomes red 255, green 206 and blue 99.
constexpr Color32 Rgb(uint32_t rgb)
{
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// Whole milliseconds since `start`, for the timing lines of the log.
int64_t MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock never runs backwards, so a change of the system time can't make a duration
    // negative. The cast truncates: 1.9 ms counts as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// clang-format off
const std::array<Color32, 258> PalettizationLut::art_pal = {
    Rgb(0xFFE581), Rgb(0xFFCE6B), Rgb(0xFFCE63), Rgb(0xF7CE73), Rgb(0xFFCE5A), Rgb(0xF7CE6B), Rgb(0xEFCE73), Rgb(0xE7CE7B),
    Rgb(0xFFC663), Rgb(0xFFC556), Rgb(0xE7C67A), Rgb(0xDEC680), Rgb(0xF7BD4F), Rgb(0xD0B986), Rgb(0xE4B250), Rgb(0xBAAE93),
    Rgb(0xB0A494), Rgb(0xCE9F49), Rgb(0xB3A079), Rgb(0xA59C9C), Rgb(0xB9944C), Rgb(0xA1937D), Rgb(0xA48D5E), Rgb(0xA48243),
    Rgb(0x8C8177), Rgb(0x89795E), Rgb(0x84776B), Rgb(0x847252), Rgb(0x897042), Rgb(0x76695D), Rgb(0x705E48), Rgb(0xF4CAA7),
    Rgb(0xE3B490), Rgb(0xCF9876), Rgb(0xC18564), Rgb(0xB47150), Rgb(0xA56446), Rgb(0x985D3F), Rgb(0x8C5637), Rgb(0x814F30),
    Rgb(0x7A4B2B), Rgb(0x704628), Rgb(0x674027), Rgb(0x5B4326), Rgb(0x4F3F2B), Rgb(0x423629), Rgb(0x363228), Rgb(0xE8BCC8),
    Rgb(0xDCA6BC), Rgb(0xCC92AA), Rgb(0xBC7F9E), Rgb(0xAF6F90), Rgb(0x9B6282), Rgb(0x8F5477), Rgb(0x7F4D6A), Rgb(0x6D4566),
    Rgb(0x654160), Rgb(0x563A4D), Rgb(0x4B3447), Rgb(0x43333F), Rgb(0x3F2F38), Rgb(0x382D34), Rgb(0x2E2C2E), Rgb(0xF5D4AC),
    Rgb(0xE5C196), Rgb(0xD5AE80), Rgb(0xC49A69), Rgb(0xB78C58), Rgb(0xAD7F4E), Rgb(0xA0764A), Rgb(0x976E45), Rgb(0x866741),
    Rgb(0x7B5C3C), Rgb(0x6D5536), Rgb(0x604C33), Rgb(0x53472C), Rgb(0x453F2A), Rgb(0x3D3626), Rgb(0x322D22), Rgb(0xCDCDE0),
    Rgb(0xBCBCC7), Rgb(0xA5A5AE), Rgb(0x91919F), Rgb(0x878795), Rgb(0x7A7A89), Rgb(0x72727F), Rgb(0x676774), Rgb(0x5E5E6D),
    Rgb(0x555560), Rgb(0x4B4B55), Rgb(0x444450), Rgb(0x3D3D43), Rgb(0x35353B), Rgb(0x303032), Rgb(0x2C2C2D), Rgb(0xB0CDFF),
    Rgb(0x93B9F4), Rgb(0x7BA4E6), Rgb(0x6898D9), Rgb(0x5789CD), Rgb(0x447CC0), Rgb(0x4470B3), Rgb(0x3E69A7), Rgb(0x37619A),
    Rgb(0x315A8E), Rgb(0x2D527A), Rgb(0x334D66), Rgb(0x344557), Rgb(0x323E49), Rgb(0x2F3B3C), Rgb(0x2C3031), Rgb(0xDCDCDC),
    Rgb(0xC5C5C5), Rgb(0xB9B9B9), Rgb(0xAEAEAE), Rgb(0xA2A2A2), Rgb(0x939393), Rgb(0x848484), Rgb(0x777777), Rgb(0x6E6E6E),
    Rgb(0x636363), Rgb(0x575757), Rgb(0x4E4E4E), Rgb(0x434343), Rgb(0x3A3A3A), Rgb(0x333333), Rgb(0x2C2C2C), Rgb(0xB6DAE3),
    Rgb(0x9ECACA), Rgb(0x86BBBB), Rgb(0x6DAAAA), Rgb(0x579A9A), Rgb(0x4D8E8E), Rgb(0x468787), Rgb(0x3E7C7C), Rgb(0x367070),
    Rgb(0x2E6767), Rgb(0x275B5B), Rgb(0x285353), Rgb(0x2D4848), Rgb(0x2F3F3F), Rgb(0x323737), Rgb(0x2D3030), Rgb(0xFFF667),
    Rgb(0xF1EE2D), Rgb(0xE2DC00), Rgb(0xD4CB00), Rgb(0xC5B900), Rgb(0xB7A800), Rgb(0xA89600), Rgb(0x9A8500), Rgb(0x8B7300),
    Rgb(0x7F6A04), Rgb(0x746107), Rgb(0x68570B), Rgb(0x5D4E0E), Rgb(0x514512), Rgb(0x453C15), Rgb(0x3A3319), Rgb(0xCADDC4),
    Rgb(0xAFC8A8), Rgb(0x94B08D), Rgb(0x7B9C76), Rgb(0x6B906D), Rgb(0x5D825E), Rgb(0x527456), Rgb(0x4D6E4E), Rgb(0x446343),
    Rgb(0x3D5935), Rgb(0x344D2D), Rgb(0x2E4425), Rgb(0x273C27), Rgb(0x1E371E), Rgb(0x223322), Rgb(0x282F28), Rgb(0xB36B53),
    Rgb(0xAF5F4B), Rgb(0xAF5743), Rgb(0xA34F3B), Rgb(0x9B4B33), Rgb(0x93472F), Rgb(0x9B5B2F), Rgb(0x8B532B), Rgb(0x7F4B27),
    Rgb(0x734323), Rgb(0x633F1F), Rgb(0x57371B), Rgb(0x4B2F17), Rgb(0x3B2713), Rgb(0x2F1F0F), Rgb(0x23170B), Rgb(0xD8E3A2),
    Rgb(0xB9CD7F), Rgb(0x9FB765), Rgb(0x82A24D), Rgb(0x6D9242), Rgb(0x65893C), Rgb(0x5C7F36), Rgb(0x547630), Rgb(0x4C6C2A),
    Rgb(0x416225), Rgb(0x355722), Rgb(0x334B23), Rgb(0x2D4025), Rgb(0x2B3827), Rgb(0x263328), Rgb(0x2B2E2D), Rgb(0xB3734F),
    Rgb(0xAF6F4B), Rgb(0xAB6B47), Rgb(0xA76743), Rgb(0x9F633F), Rgb(0x9B5F3B), Rgb(0x975B37), Rgb(0x8F5733), Rgb(0x282828),
    Rgb(0x262626), Rgb(0x232323), Rgb(0x1F1F1F), Rgb(0x1B1B1B), Rgb(0x171717), Rgb(0x131313), Rgb(0x0F0F0F), Rgb(0xFEFFC7),
    Rgb(0xFEF5B9), Rgb(0xFEEBAA), Rgb(0xFEE19C), Rgb(0xFFD78D), Rgb(0xFFCD7F), Rgb(0xFFC370), Rgb(0xFFB962), Rgb(0xFFAF53),
    Rgb(0xF1A736), Rgb(0xEA9B32), Rgb(0xE28F2E), Rgb(0xDB832B), Rgb(0xD47727), Rgb(0xCD6B23), Rgb(0xC65F1F), Rgb(0xBE541B),
    Rgb(0xB74817), Rgb(0xB03C13), Rgb(0xA9300F), Rgb(0xA2240C), Rgb(0x9A1808), Rgb(0x930C04), Rgb(0x821600), Rgb(0x6F2200),
    Rgb(0x662101), Rgb(0x5C2103), Rgb(0x53200A), Rgb(0x4A271B), Rgb(0x412921), Rgb(0x392B27), Rgb(0x000000), Rgb(0x040404),
    Rgb(0x080808), Rgb(0x0C0C0C),
};
// clang-format on

int32_t PalettizationLut::ClampShift(int32_t lutShift)
{
    if (lutShift >= 0 && lutShift <= MaxShift)
        return lutShift;
    // Takes the bound nearest to the bad value: -3 becomes 0 and 9 becomes 7.
    const int32_t clamped = lutShift < 0 ? 0 : MaxShift;
    Log::Warning(fmt::format("PalettizationLUTShift {0} is outside 0 to {1}; using {2}", lutShift, MaxShift, clamped));
    return clamped;
}

std::vector<Color32> PalettizationLut::Fill(const FastColorPalette::IPalette& palette, int32_t shift)
{
    // Checked before the size is worked out: a shift of 9 would give a size of 0, and shifting by
    // a negative count is undefined behaviour. Create passes a clamped shift, so it doesn't run
    // into this exception.
    if (shift < 0 || shift > MaxShift)
        throw std::invalid_argument("Palettization LUT shift " + std::to_string(shift) + " is outside 0 to " +
                                    std::to_string(MaxShift));
    const int32_t size = SizeForShift(shift);
    const size_t sliceTexels = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<Color32> texels(sliceTexels * static_cast<size_t>(size));
    Color32* const out = texels.data();
    // Fills the slice of one blue value. Each z writes only its own sliceTexels entries, so the
    // jobs need no lock on the array. They do share the palette, so GetNearestColor must stay
    // callable from several threads at once.
    const auto fillSlice = [&palette, out, size, shift, sliceTexels](int32_t z) {
        // Texel (x, y, z) lies at x + size * y + size * size * z. With shift 2, slice 3 starts at
        // 3 * 4096 = 12288.
        Color32* texel = out + sliceTexels * static_cast<size_t>(z);
        // Fits a byte for each valid shift, as the largest index gives 256 - (1 << shift): 255 for
        // shift 0, 252 for shift 2, 128 for shift 7.
        const auto blue = static_cast<uint8_t>(z << shift);
        for (int32_t y = 0; y < size; ++y)
        {
            const auto green = static_cast<uint8_t>(y << shift);
            // The pointer only steps forward, so red must stay the innermost loop and green the
            // one around it to match the texel order.
            for (int32_t x = 0; x < size; ++x)
                palette.GetNearestColor({static_cast<uint8_t>(x << shift), green, blue, 255}, *texel++);
        }
    };
    // The jobs use a reference to the palette and a raw pointer into texels, so they must finish
    // before this function returns.
    Jobs::ScheduleParallelFor(size, 1, fillSlice).Complete();
    return texels;
}

std::shared_ptr<VolumeTexture> PalettizationLut::Create(int32_t lutShift, std::span<const Color32> colors)
{
    if (colors.empty())
        throw std::invalid_argument("A palettization LUT needs at least one palette colour");
    const int32_t shift = ClampShift(lutShift);

    auto start = std::chrono::steady_clock::now();
    // A copy, because the span is read-only and by default views the constant art_pal. It is
    // declared before the palette and so is destroyed after it.
    std::vector<Color32> sorted(colors.begin(), colors.end());
    const std::unique_ptr<FastColorPalette::IPalette> palette = FastColorPalette::BuildPalette(sorted, 0);
    Log::Message("Time spent building palette = " + std::to_string(MillisecondsSince(start)) + "ms");

    // This step's time includes creating the texture object as well as the lookups.
    start = std::chrono::steady_clock::now();
    auto texture = std::make_shared<VolumeTexture>(SizeForShift(shift));
    texture->SetName("Palettization LUT");
    std::vector<Color32> texels = Fill(*palette, shift);
    Log::Message("Time spent filling LUT = " + std::to_string(MillisecondsSince(start)) + "ms");

    start = std::chrono::steady_clock::now();
    // The pixels must be in the texture before it is uploaded. texels is given away here and must
    // not be read afterwards.
    texture->SetPixels32(std::move(texels));
    Graphics::device().UploadTexture(*texture);
    Log::Message("Time spent transferring LUT = " + std::to_string(MillisecondsSince(start)) + "ms");
    return texture;
}

} // namespace km
