#pragma once

#include "CreationFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "windows/services/spells/SpellIconCollection.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// The creation windows' classic folder with the spell pictures of our own:
// ICON00I0.IMG of 320 x 64 (20 icons of 16 a row, each cell one palette
// index: 1 + its number) and MASK04I0.IMG of 40 x 80 (each 16-row band of
// the target column index 100 + band, of the element column 110 + band);
// packs go into two folders of our own, the read-only one and the user's.
class SpellIconsFixture : public CreationFixture
{
protected:
    SpellIconsFixture()
    {
        WriteClassicIcons();
        WriteTargetAndElementIcons();
    }

    void WriteClassicIcons() const
    {
        std::vector<uint8_t> pixels(320 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 320; ++x)
                pixels[static_cast<size_t>(y * 320 + x)] = static_cast<uint8_t>(1 + (y / 16) * 20 + x / 16);
        WritePixels("ICON00I0.IMG", 320, 64, std::move(pixels));
    }
    void WriteTargetAndElementIcons() const
    {
        std::vector<uint8_t> pixels(40 * 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[static_cast<size_t>(y * 40 + x)] = static_cast<uint8_t>((x < 24 ? 100 : 110) + y / 16);
        WritePixels("MASK04I0.IMG", 40, 80, std::move(pixels));
    }

    std::filesystem::path ShippedPacks() const { return Assets() / "SpellIcons"; }
    std::filesystem::path UserPacks() const { return Persistent() / "SpellIcons"; }

    // The cell colour of a pack atlas: red is the cell number x 10 (reading order).
    static Color32 CellColour(int cell) { return Color32(static_cast<uint8_t>(cell * 10), 40, 200, 255); }
    // A PNG atlas of square cells `side` wide, in reading order from the top-left.
    static void WriteAtlas(const std::filesystem::path& path, int width, int height, int side)
    {
        std::vector<Color32> pixels(static_cast<size_t>(width) * height);
        const int columns = std::max(width / side, 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Pixels run bottom row first; cells count from the top.
                const int fromTop = height - 1 - y;
                pixels[static_cast<size_t>(y * width + x)] = CellColour((fromTop / side) * columns + x / side);
            }
        fixtures::WriteFile(path, Image::EncodePng(width, height, pixels));
    }
    static std::string Metadata(const std::string& name, int rowCount, int iconCount, int entries = -1)
    {
        SpellIconCollection::SpellIconPack pack;
        pack.displayName = name;
        pack.rowCount = rowCount;
        pack.iconCount = iconCount;
        pack.filterMode = FilterMode::Bilinear;
        pack.icons = std::vector<SpellIconCollection::SpellIconSettings>(
            static_cast<size_t>(entries < 0 ? iconCount : entries));
        return SpellIconCollection::WriteMetadata(pack);
    }

    // The collection over the two pack folders (the user's writable).
    std::unique_ptr<SpellIconCollection> Load() const
    {
        return std::make_unique<SpellIconCollection>(
            std::vector<std::pair<std::filesystem::path, bool>>{{ShippedPacks(), false}, {UserPacks(), true}});
    }

    // The colour the UI gives a palette index of the classic pictures.
    Color32 ClassicColour(const std::string& picture, int x, int yFromTop) const
    {
        std::shared_ptr<Texture2D> atlas = KorvanmereUI::GetTextureFromImg(picture);
        return atlas->GetPixel32(x, atlas->height() - 1 - yFromTop);
    }
    // An icon's top-left texel.
    static Color32 TopLeft(const Texture2D& icon) { return icon.GetPixel32(0, icon.height() - 1); }
};

} // namespace km::fixtures
