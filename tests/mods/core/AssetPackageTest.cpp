/*
 * Writes small mod packages into a temporary folder and checks what AssetPackage makes of them:
 * which entries it lists, how Find and Contains resolve names, and when Open refuses a file. Most
 * tests fill a ModPackageWriter, and the fixture's Open writes it to disk and opens the result, so
 * the checks run against a real file. A refusal shows as a null package with a reason in the error
 * string, while a single bad entry is left out and logged and the rest stays usable. The last test
 * packs a source folder and reads the manifest back from the package.
 */
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/ModPackageWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace km {
namespace {

using Kind = ModAssetKind;

class AssetPackageTest : public ::testing::Test
{
protected:
    // Uses the same file name on every call, so a second call in one test replaces the package on
    // disk. A null return means the package was refused, with the reason in error.
    std::unique_ptr<AssetPackage> Open(const ModPackageWriter& writer, std::string& error,
                                       const AssetPackage::Limits& limits = {})
    {
        const auto path = temp.Path() / "test.kmmod";
        writer.Write(path);
        return AssetPackage::Open(path.string(), error, limits);
    }

    fixtures::TempDir temp{"km-package"};
    // Captures from the fixture's construction on, so messages logged while a package opens are
    // already there to be checked.
    fixtures::LogCapture log;
};

TEST(ModAssetKindsTest, KindsAndShortNamesGoByTheEndingInAnyCase)
{
    struct Case
    {
        const char* path;
        Kind kind;
        const char* shortName;
    };
    // The double endings matter most: Tent.Template.json has to count as a template named "tent",
    // not as text named "tent.template". Otherwise just the last ending comes off, so
    // TEXTURE.210_3-0.PNG keeps its inner dot, and a name without an ending is plain bytes.
    const Case cases[] = {
        {"Textures/TEXTURE.210_3-0.PNG", Kind::Texture, "texture.210_3-0"},
        {"a/b/Books.TXT", Kind::Text, "books"},
        {"data.json", Kind::Text, "data"},
        {"list.csv", Kind::Text, "list"},
        {"112_3-0.xml", Kind::Text, "112_3-0"},
        {"blob.bytes", Kind::Text, "blob"},
        {"page.html", Kind::Text, "page"},
        {"cfg.yaml", Kind::Text, "cfg"},
        {"font.fnt", Kind::Text, "font"},
        {"Sound/bell.WAV", Kind::Audio, "bell"},
        {"song.ogg", Kind::Audio, "song"},
        {"intro.mp4", Kind::Video, "intro"},
        {"Models/Tent.Template.json", Kind::Template, "tent"},
        {"cloth.material.json", Kind::Material, "cloth"},
        {"leaves.texarray.json", Kind::TextureArray, "leaves"},
        {"tune.mid", Kind::Bytes, "tune"},
        {"README", Kind::Bytes, "readme"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ModAssetKinds::Of(c.path), c.kind) << c.path;
        EXPECT_EQ(ModAssetKinds::ShortName(c.path), c.shortName) << c.path;
    }
}

TEST_F(AssetPackageTest, ShortNamesAnswerOnlyForTheAskedKind)
{
    ModPackageWriter writer;
    writer.Add("Textures/112_3-0.xml", "<info/>");
    writer.Add("Textures/112_3-0.png", "png");
    writer.Add("Text/Notes.txt", "hello");
    std::string error;
    auto package = Open(writer, error);
    ASSERT_TRUE(package) << error;

    // A name may be given short or with its ending, in any case and without its folder. Once an
    // ending is given it has to match, so notes.png is not answered by Notes.txt.
    EXPECT_TRUE(package->Contains("112_3-0"));
    EXPECT_TRUE(package->Contains("NOTES"));
    EXPECT_TRUE(package->Contains("notes.TXT"));
    EXPECT_FALSE(package->Contains("notes.png"));

    // The XML entry was added first under the same short name, so this passes only if the search
    // skips entries of another kind.
    const AssetPackage::Entry* texture = package->Find("112_3-0", {Kind::Texture});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->path, "Textures/112_3-0.png");
    const AssetPackage::Entry* text = package->Find("112_3-0", {Kind::Text});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->path, "Textures/112_3-0.xml");
    // The full file name answers whatever the kind.
    EXPECT_EQ(package->Find("112_3-0.XML", {Kind::Texture})->path, "Textures/112_3-0.xml");
    // Notes.txt has this short name but is text, so the result is null rather than the nearest
    // match.
    EXPECT_EQ(package->Find("notes", {Kind::Audio}), nullptr);

    std::string bytes_error;
    EXPECT_EQ(package->Read(*package->Find("notes"), bytes_error), "hello");
    // The list keeps the order of adding and the original spelling, though lookups ignore case.
    EXPECT_EQ(package->GetAllAssetNames(),
              (std::vector<std::string>{"Textures/112_3-0.xml", "Textures/112_3-0.png", "Text/Notes.txt"}));
}

TEST_F(AssetPackageTest, HostileEntryNamesAreLeftOutAndLogged)
{
    ModPackageWriter writer;
    writer.Add("good.txt", "ok");
    writer.Add("/etc/absolute.txt", "x");
    writer.Add("../escape.txt", "x");
    writer.Add("Text/../../up.txt", "x");
    writer.Add("Text\\back.txt", "x");
    writer.Add("C:/drive.txt", "x");
    // The explicit length of 14 (3 letters, the NUL, 10 more characters) keeps what follows the
    // NUL; built from the bare literal, the string would end at "nul".
    writer.Add(std::string("nul\0hidden.txt", 14), "x");
    // The third argument marks the entry as a link, with the target as its content; its name alone
    // would be accepted.
    writer.Add("link.txt", "/etc/passwd", true);
    // Two dots inside a name are not a ".." path part, so this entry has to survive the filter.
    writer.Add("Text/fine..name.txt", "ok");
    std::string error;
    auto package = Open(writer, error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->GetAllAssetNames(), (std::vector<std::string>{"good.txt", "Text/fine..name.txt"}));
    // Seven entries are refused but six reasons are listed, because both names with a ".." part
    // share one.
    for (const char* reason : {"an absolute name", "a '..' in its name", "a '\\' in its name", "a drive in its name",
                               "a NUL in its name", "the bits of a link"})
        EXPECT_TRUE(log.Contains(reason)) << reason;
    EXPECT_FALSE(package->Contains("hidden"));
    EXPECT_FALSE(package->Contains("link"));
}

TEST_F(AssetPackageTest, PackagesOverTheLimitsAreRefusedWhole)
{
    struct Case
    {
        const char* name;
        AssetPackage::Limits limits;
        const char* reason;
    };
    // The package below holds 3 entries of 100 bytes, 300 in all. Each case breaks exactly one
    // limit (2 < 3, 99 < 100, 250 < 300) and leaves the others roomy, so the reason can be tied to
    // that limit.
    const Case cases[] = {
        {"entries", {2, 1000, 10000}, "more than 2 entries"},
        {"entry", {10, 99, 10000}, "more than 99 bytes"},
        {"total", {10, 1000, 250}, "more than 250 bytes"},
    };
    ModPackageWriter writer;
    writer.Add("a.bytes", std::string(100, 'a'));
    writer.Add("b.bytes", std::string(100, 'b'));
    writer.Add("c.bytes", std::string(100, 'c'));
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(Open(writer, error, c.limits), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // The limits are inclusive: 3 entries of 100 bytes and 300 in total meet all of them exactly
    // and still open.
    EXPECT_NE(Open(writer, error, {3, 100, 300}), nullptr) << error;
    // The game's own limits.
    EXPECT_EQ(AssetPackage::Limits{}.maxEntries, 65536u);
    EXPECT_EQ(AssetPackage::Limits{}.maxEntryBytes, 256ull << 20);
    // The ull suffix is needed, since 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    EXPECT_EQ(AssetPackage::Limits{}.maxTotalBytes, 2ull << 30);
}

TEST_F(AssetPackageTest, MissingAndDamagedFilesGiveAReason)
{
    std::string error;
    EXPECT_EQ(AssetPackage::Open((temp.Path() / "none.kmmod").string(), error), nullptr);
    EXPECT_FALSE(error.empty());

    const auto junk = temp.Path() / "junk.kmmod";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(junk) << "this is no archive";
    // Without clearing, the reason left by the previous failure would satisfy the next check.
    error.clear();
    EXPECT_EQ(AssetPackage::Open(junk.string(), error), nullptr);
    EXPECT_FALSE(error.empty());

    // Cut off halfway: no central directory left.
    ModPackageWriter writer;
    writer.Add("big.bytes", std::string(4000, 'z'));
    const auto whole = temp.Path() / "whole.kmmod";
    writer.Write(whole);
    std::filesystem::resize_file(whole, std::filesystem::file_size(whole) / 2);
    error.clear();
    EXPECT_EQ(AssetPackage::Open(whole.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(AssetPackageTest, PackFolderListsEveryFileInTheManifest)
{
    const auto source = temp.Path() / "src";
    std::filesystem::create_directories(source / "Scripts");
    // Files is empty in the source manifest, so the list found in the package later must have been
    // filled in by PackFolder.
    std::ofstream(source / "Fair.kmmod.json") << R"({"ModTitle": "Fair", "Files": []})";
    std::ofstream(source / "textdatabase.txt") << "schema: *key, $text\n";
    std::ofstream(source / "Scripts" / "Greeter.cs.txt") << "// hello\n";
    const auto out = temp.Path() / "out" / "Fair.kmmod";
    ModPackageWriter::PackFolder(source, out);
    std::string error;
    auto package = AssetPackage::Open(out.string(), error);
    ASSERT_TRUE(package) << error;
    // The manifest lists itself too. The order is by path with capitals before small letters, not
    // the order in which the files were created above.
    const std::vector<std::string> files{"Fair.kmmod.json", "Scripts/Greeter.cs.txt", "textdatabase.txt"};
    EXPECT_EQ(package->GetAllAssetNames(), files);
    const auto manifest = nlohmann::json::parse(*package->Read(*package->Find("fair.kmmod.json"), error));
    EXPECT_EQ(manifest["Files"].get<std::vector<std::string>>(), files);
    EXPECT_EQ(manifest["ModTitle"], "Fair");
}

} // namespace
} // namespace km
