/*
 * Checks how spell icons are loaded and looked up: classic pictures, packs in the user's folder
 * and packs supplied by mods. A test first writes atlases and their metadata, starts a LogCapture,
 * then calls Load, since loading is when packs are accepted or refused and messages are logged. A
 * pack is an atlas image plus a text of the same name that gives the icons per row and their
 * number. Atlas cells are filled with a colour derived from their index, so reading back a pixel
 * shows which cell was cut. Refused packs must leave the others usable.
 */
#include "SpellIconsFixture.h"

#include "windows/WindowsServices.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km::fixtures {
namespace {

using Collection = SpellIconCollection;
// The common tail of the refusal message; the tests put a pack's name before it or count how often
// it occurs.
constexpr const char* invalid = "because metadata is missing or invalid.";

class SpellIconCollectionTest : public SpellIconsFixture
{
};

TEST_F(SpellIconCollectionTest, CutsPacksInReadingOrderOrRefusesAtlasesOfOtherSizes)
{
    struct Case
    {
        const char* name;
        int width, height, rowCount, iconCount;
        int side; // 0: refused for its size
    };
    // The side is the width divided by the icons per row, and both dimensions must be multiples of
    // it. Four gives 64 / 4 = 16 and two rows of four. Wide fails because 100 / 3 leaves a
    // remainder, Tall because its height of 40 is not a multiple of 16.
    const Case cases[] = {
        {"Four", 64, 32, 4, 8, 16},
        {"Wide", 100, 33, 3, 3, 0},
        {"Tall", 64, 40, 4, 4, 0},
    };
    for (const Case& c : cases)
    {
        // The refused cases have a side of 0, so the cell size used to paint the atlas is raised
        // to 1.
        WriteAtlas(UserPacks() / (std::string(c.name) + ".png"), c.width, c.height, std::max(c.side, 1));
        WriteFile(UserPacks() / (std::string(c.name) + ".txt"), Metadata(c.name, c.rowCount, c.iconCount));
    }
    LogCapture log;
    const auto icons = Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.side == 0)
        {
            EXPECT_FALSE(icons->HasPack(c.name));
            EXPECT_TRUE(log.Contains(LogType::Error, std::string("Failed to extract icons from ") + c.name +
                                                         " because atlas size is not multiple of icons size."));
            continue;
        }
        ASSERT_TRUE(icons->HasPack(c.name));
        EXPECT_EQ(icons->GetIconCount(c.name), c.iconCount);
        for (int i = 0; i < c.iconCount; ++i)
        {
            // Icons are numbered along the rows from the top: icon 4 of Four is the first one of
            // the second row.
            const std::shared_ptr<Texture2D> icon = icons->GetSpellIcon(SpellIcon{c.name, i});
            ASSERT_NE(icon, nullptr) << i;
            EXPECT_EQ(icon->width(), c.side);
            EXPECT_EQ(icon->height(), c.side);
            EXPECT_EQ(icon->filterMode(), FilterMode::Bilinear);
            // Both corners: a cell cut one row off would show its neighbour's colour.
            EXPECT_EQ(TopLeft(*icon), CellColour(i)) << i;
            EXPECT_EQ(icon->GetPixel32(c.side - 1, 0), CellColour(i)) << i;
        }
    }
}

// Three loads follow one pack through its life: the first writes a record with zero counts, the
// second finds that record and refuses it, and the third accepts it once the counts are filled in.
TEST_F(SpellIconCollectionTest, AnAtlasWithoutMetadataGetsTheEmptyRecordAndIsRefusedUntilFilledIn)
{
    WriteAtlas(UserPacks() / "Runes.png", 32, 16, 16);
    WriteAtlas(ShippedPacks() / "Shipped.png", 32, 16, 16);
    {
        LogCapture log;
        const auto icons = Load();
        EXPECT_FALSE(icons->HasPack("Runes"));
        // Creating the record is not reported as an error; the message belongs to the next load,
        // which reads the zeros.
        EXPECT_FALSE(log.Contains(invalid));
    }
    // Written to the user's folder only, members in the record's order.
    EXPECT_FALSE(std::filesystem::exists(ShippedPacks() / "Shipped.txt"));
    ASSERT_TRUE(std::filesystem::exists(UserPacks() / "Runes.txt"));
    EXPECT_EQ(ReadFile(UserPacks() / "Runes.txt"),
              std::string("{\n  \"displayName\": \"Runes\",\n  \"rowCount\": 0,\n  \"iconCount\": 0,\n"
                           "  \"filterMode\": \"Bilinear\",\n  \"icons\": null\n}\n"));
    {
        // A capture of its own keeps this load's messages apart from those of the first.
        LogCapture log;
        const auto icons = Load();
        EXPECT_FALSE(icons->HasPack("Runes"));
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("Failed to import icon pack Runes ") + invalid));
    }
    // Two icons per row in a 32 pixel wide atlas give a side of 16, which also fits the height.
    WriteFile(UserPacks() / "Runes.txt", Metadata("Runes", 2, 2));
    EXPECT_TRUE(Load()->HasPack("Runes"));
}

TEST_F(SpellIconCollectionTest, MetadataThatIsNotTheRecordRefusesOnlyItsPack)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The counts fit the atlas, but the padding alone is 1,048,576 characters, which takes the
    // text past one mebibyte.
    const std::string big = "{\"displayName\": \"Big\", \"rowCount\": 2, \"iconCount\": 2, \"icons\": [{}, {}], "
                            "\"pad\": \"" + std::string(1024 * 1024, 'x') + "\"}";
    // Each text is wrong in one way: cut off in the middle, one entry for two icons, three icons
    // where the atlas holds two, a negative count, a type marker, a null entry, a number written
    // as a string, and excessive length.
    const Case cases[] = {
        {"Broken", "{\"displayName\": \"Broken\", \"rowCount\": 2,"},
        {"Short", Metadata("Short", 2, 2, 1)},
        {"Crowded", Metadata("Crowded", 2, 3)},
        {"Negative", "{\"displayName\": \"Negative\", \"rowCount\": 2, \"iconCount\": -1, \"icons\": []}"},
        {"Typed", "{\"$type\": \"Some.Other.Type, Assembly\", \"displayName\": \"Typed\", \"rowCount\": 2, "
                  "\"iconCount\": 2, \"icons\": [{}, {}]}"},
        {"Hole", "{\"displayName\": \"Hole\", \"rowCount\": 2, \"iconCount\": 2, \"icons\": [{}, null]}"},
        {"Wrong", "{\"displayName\": \"Wrong\", \"rowCount\": \"2\", \"iconCount\": 2, \"icons\": [{}, {}]}"},
        {"Big", big},
    };
    for (const Case& c : cases)
    {
        WriteAtlas(UserPacks() / (std::string(c.name) + ".png"), 32, 16, 16);
        WriteFile(UserPacks() / (std::string(c.name) + ".txt"), c.text);
    }
    WriteAtlas(UserPacks() / "Good.png", 32, 16, 16);
    WriteFile(UserPacks() / "Good.txt", Metadata("Good", 2, 2));
    LogCapture log;
    const auto icons = Load();
    for (const Case& c : cases)
        EXPECT_FALSE(icons->HasPack(c.name)) << c.name;
    // The exact count shows that every bad pack is reported once and that Good adds no message.
    EXPECT_EQ(log.Count(invalid), static_cast<int32_t>(std::size(cases)));
    EXPECT_TRUE(icons->HasPack("Good"));
    EXPECT_EQ(icons->SpellIconPacks().size(), 1u);
}

// The metadata here is readable, so the display name is known and the message must use it in place
// of the file name or path.
TEST_F(SpellIconCollectionTest, APackThatListsTooFewOrCutsTooManyIconsIsRefusedByItsDisplayName)
{
    // Each 32 x 16 atlas holds two icons of 16.
    const struct
    {
        const char* file;
        std::string text;
    } cases[] = {
        {"Short", Metadata("Short runes", 2, 2, 1)},
        {"Empty", Metadata("Empty runes", 2, 2, 0)},
        {"Crowded", Metadata("Crowded runes", 2, 3)},
    };
    for (const auto& c : cases)
    {
        WriteAtlas(UserPacks() / (std::string(c.file) + ".png"), 32, 16, 16);
        WriteFile(UserPacks() / (std::string(c.file) + ".txt"), c.text);
    }
    LogCapture log;
    const auto icons = Load();
    for (const auto& c : cases)
    {
        EXPECT_FALSE(icons->HasPack(c.file)) << c.file;
        // The display names are the file names followed by "runes", so Short is reported as "Short
        // runes".
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("Failed to import icon pack ") + c.file + " runes " +
                                                     invalid))
            << c.file;
        // The path of the metadata file must not turn up anywhere in the log.
        EXPECT_FALSE(log.Contains((UserPacks() / (std::string(c.file) + ".txt")).string())) << c.file;
    }
}

TEST_F(SpellIconCollectionTest, TheEmptyMetadataIsNeverWrittenThroughALink)
{
    WriteAtlas(UserPacks() / "Linked.png", 32, 16, 16);
    const std::filesystem::path target = Persistent() / "elsewhere.txt";
    // The link points to a file that does not exist. std::filesystem::exists follows links and
    // answers false for this one, so a check by that call alone would take the metadata for
    // absent, and writing it would create the target.
    std::filesystem::create_symlink(target, UserPacks() / "Linked.txt");
    LogCapture log;
    const auto icons = Load();
    EXPECT_FALSE(icons->HasPack("Linked"));
    // Writing through the link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(log.Contains(LogType::Error, "is a symbolic link"));
}

TEST_F(SpellIconCollectionTest, LookupsAnswerWithinTheirIconsAndFallBackToTheClassicOnes)
{
    WriteAtlas(UserPacks() / "Eight.png", 64, 32, 16);
    WriteFile(UserPacks() / "Eight.txt", Metadata("Eight", 4, 8));
    LogCapture log;
    const auto icons = Load();

    struct Case
    {
        SpellIcon icon;
        bool present;
        int classicIndex; // -1: a pack icon
    };
    // Eight has icons 0 to 7, so 8 and -1 find nothing and do not fall back. A key without a pack
    // falls back to the classic icon of the same index, of which there are 69, numbered 0 to 68.
    const Case cases[] = {
        {{"Eight", 7}, true, -1}, {{"Eight", 8}, false, -1}, {{"Eight", -1}, false, -1},
        {{"", 5}, true, 5},       {{"Unknown", 5}, true, 5}, {{"", 69}, false, -1},
        {{"", 68}, true, 68},     {{"", -1}, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.icon.key + " " + std::to_string(c.icon.index));
        const std::shared_ptr<Texture2D> icon = icons->GetSpellIcon(c.icon);
        // An assertion, because the pixel check below dereferences the icon.
        ASSERT_EQ(icon != nullptr, c.present);
        if (c.present && c.classicIndex >= 0)
        {
            // The same texture object is expected, not merely an equal picture.
            EXPECT_EQ(icon, icons->GetSpellIcon(c.classicIndex));
            // The classic atlas has 20 icons of 16 pixels per row. Icon 68 is in column 8 of row
            // 3, so its corner is at (128, 48).
            EXPECT_EQ(TopLeft(*icon), ClassicColour("ICON00I0.IMG", 16 * (c.classicIndex % 20),
                                                    16 * (c.classicIndex / 20)));
        }
    }
    EXPECT_EQ(icons->GetIconCount("Eight"), 8);
    // The count falls back as the lookup does: an unknown pack reports the classic number.
    EXPECT_EQ(icons->GetIconCount("Unknown"), 69);
    EXPECT_EQ(icons->GetIconCount(""), 69);
    EXPECT_FALSE(icons->HasPack(""));

    // Targets from the left column, elements from the right, one band each.
    const TargetTypes targets[] = {TargetTypes::CasterOnly, TargetTypes::ByTouch, TargetTypes::SingleTargetAtRange,
                                   TargetTypes::AreaAroundCaster, TargetTypes::AreaAtRange};
    const ElementTypes elements[] = {ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison,
                                     ElementTypes::Shock, ElementTypes::Magic};
    // Each band is 16 pixels high, with the target at x = 0, 24 wide, and the element beside it at
    // x = 24. Band 3 starts at y = 48.
    for (int k = 0; k < 5; ++k)
    {
        const std::shared_ptr<Texture2D> target = icons->GetSpellTargetIcon(targets[k]);
        const std::shared_ptr<Texture2D> element = icons->GetSpellElementIcon(elements[k]);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(target->width(), 24);
        EXPECT_EQ(element->width(), 16);
        EXPECT_EQ(TopLeft(*target), ClassicColour("MASK04I0.IMG", 0, 16 * k)) << k;
        EXPECT_EQ(TopLeft(*element), ClassicColour("MASK04I0.IMG", 24, 16 * k)) << k;
    }
    EXPECT_EQ(icons->GetSpellTargetIcon(TargetTypes::None), nullptr);
    EXPECT_EQ(icons->GetSpellElementIcon(ElementTypes::None), nullptr);

    EXPECT_TRUE(log.Contains(LogType::Log, "Loaded 5 spell target icons and 5 element icons."));
    EXPECT_TRUE(log.Contains(LogType::Log, "Spell icons: 69 classic, 1 pack (Eight, 8)"));
}

// The pictures are removed before loading, so lookups return null while the counts stay at 69. A
// valid count is therefore no promise that an icon can be had.
TEST_F(SpellIconCollectionTest, WithoutTheClassicPicturesOnlyTheCountsRemain)
{
    std::filesystem::remove(Classic() / "ICON00I0.IMG");
    std::filesystem::remove(Classic() / "MASK04I0.IMG");
    LogCapture log;
    const auto icons = Load();
    EXPECT_EQ(icons->GetSpellIcon(5), nullptr);
    EXPECT_EQ(icons->GetIconCount("Unknown"), 69);
    EXPECT_EQ(icons->SpellIconCount(), 69);
    EXPECT_EQ(icons->GetSpellTargetIcon(TargetTypes::ByTouch), nullptr);
    EXPECT_EQ(icons->GetSpellElementIcon(ElementTypes::Magic), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Could not load spell icons atlas texture."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Could not load spell target and element icons atlas texture.  "));
    EXPECT_TRUE(log.Contains("Spell icons: 0 classic, 0 packs"));
}

// Mods' packs come after the folders': a key a folder or a mod loaded later
// took stays theirs; a pack whose assets are missing or whose metadata does
// not read is left out with its message, the others load.
TEST_F(SpellIconCollectionTest, ModsPacksFollowTheFoldersAndTheLastLoadedModWins)
{
    WriteAtlas(UserPacks() / "Shared.png", 64, 16, 16);
    WriteFile(UserPacks() / "Shared.txt", Metadata("Shared", 4, 4));
    // Builds a texture in memory by way of a scratch file. Every call overwrites the same file,
    // which is harmless because the bytes are read back before the lambda returns.
    const auto atlas = [this](int width, int height) {
        WriteAtlas(Persistent() / "atlas.png", width, height, 16);
        std::ifstream file(Persistent() / "atlas.png", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        auto texture = std::make_shared<Texture2D>(1, 1);
        // LoadImage replaces the 1 x 1 size with that of the picture. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(texture->LoadImage(bytes));
        return texture;
    };
    // Each mod's assets by name; the metadata under the name plus ".json".
    struct FakeMod
    {
        std::map<std::string, std::shared_ptr<Texture2D>> atlases;
        std::map<std::string, std::string> texts;
    };
    // Late's Shared has 8 icons against the folder's 4, and its Runes 2 against Early's 3, so the
    // counts alone tell whose pack was kept. Broken has a number for its display name.
    auto late = std::make_shared<FakeMod>();
    late->atlases = {{"Shared", atlas(128, 16)}, {"Runes", atlas(32, 16)}, {"Broken", atlas(32, 16)}};
    late->texts = {{"Shared.json", Metadata("Shared", 8, 8)}, {"Runes.json", Metadata("Runes", 2, 2)},
                   {"Broken.json", "{\"displayName\": 7}"}};
    auto early = std::make_shared<FakeMod>();
    // Missing has an atlas but no metadata text, so one of its two assets cannot be retrieved.
    early->atlases = {{"Runes", atlas(48, 16)}, {"Missing", atlas(16, 16)}};
    early->texts = {{"Runes.json", Metadata("Runes", 3, 3)}};
    // The two lookups hold the mod by shared pointer, so its assets live as long as the source
    // does. An unknown name yields null or an empty optional.
    const auto source = [](const std::string& title, std::vector<std::string> names, std::shared_ptr<FakeMod> mod) {
        return ModSpellIconPackSource{
            title, std::move(names),
            [mod](const std::string& name) {
                auto found = mod->atlases.find(name);
                return found == mod->atlases.end() ? nullptr : found->second;
            },
            [mod](const std::string& name) -> std::optional<std::string> {
                auto found = mod->texts.find(name);
                return found == mod->texts.end() ? std::nullopt : std::optional<std::string>(found->second);
            }};
    };
    // The hook is global and its lambda refers to locals of this test, so it is set just before
    // Load and cleared right after.
    WindowsServices::ModSpellIconPacks = [&] {
        // The mod loaded last is listed first. Late names Runes twice, so both its second entry
        // and Early's meet a key already taken.
        return std::vector<ModSpellIconPackSource>{source("Late", {"Shared", "Runes", "Broken", "Runes"}, late),
                                                   source("Early", {"Runes", "Missing"}, early)};
    };
    LogCapture log;
    const auto icons = Load();
    WindowsServices::ModSpellIconPacks = nullptr;

    EXPECT_EQ(icons->GetIconCount("Shared"), 4) << "the folder's pack keeps its key";
    EXPECT_EQ(icons->GetIconCount("Runes"), 2) << "the mod loaded last wins";
    ASSERT_NE(icons->GetSpellIcon(SpellIcon{"Runes", 1}), nullptr);
    EXPECT_EQ(TopLeft(*icons->GetSpellIcon(SpellIcon{"Runes", 1})), CellColour(1));
    EXPECT_FALSE(icons->HasPack("Broken"));
    // The display name could not be read as text, so the message has no name to give and says
    // <unknown>.
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to import icon pack <unknown> because metadata is missing or invalid."));
    EXPECT_FALSE(icons->HasPack("Missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to retrieve assets for icon pack Missing from Early."));
    EXPECT_EQ(log.Count("icon pack Runes"), 0) << "a taken key is skipped without a message";
}

} // namespace
} // namespace km::fixtures
