/*
 * Reads small XML texts through XMLManager and checks what comes back for present, missing and
 * malformed values. Most tests build a document in memory with Doc; the first one writes real
 * files and a mod to follow the search from folder to mod. Throughout, Try methods report absence
 * by returning false, while Get methods take a default and fill in what is missing.
 */
#include "../core/ModFixture.h"
#include "mods/replacement/XMLManager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

class XMLManagerTest : public fixtures::ModFixture
{
protected:
    // Wraps the body in the root element, so each test writes just the children it needs.
    static XMLManager Doc(const std::string& body) { return XMLManager::FromText("<info>" + body + "</info>", "test"); }
    // The parent folder is made first because ofstream does not create folders. The stream is a
    // temporary, so it is closed, and the text written, before the function returns.
    void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(XMLManagerTest, SidecarsComeFromTheFolderThenFromAMod)
{
    const auto folder = Root() / "Textures";
    WriteFile(folder / "112_3-0.xml", "<info><width>64</width></info>");
    WriteMod("Fair", Manifest("Fair"), {{"Textures/112_4-0.xml", "<info><width>32</width></info>"}});
    MakeManager();

    std::optional<XMLManager> xml;
    float width = 0.0f;
    ASSERT_TRUE(XMLManager::TryReadXml(folder, "112_3-0", xml));
    ASSERT_TRUE(xml->TryGetFloat("width", width));
    EXPECT_EQ(width, 64.0f);
    ASSERT_TRUE(XMLManager::TryReadXml(folder, "112_4-0.xml", xml)) << "no second extension";
    ASSERT_TRUE(xml->TryGetFloat("width", width));
    EXPECT_EQ(width, 32.0f);
    EXPECT_FALSE(XMLManager::TryReadXml(folder, "112_5-0", xml));
    // A failed search also empties the optional, which still held the document of the previous
    // call.
    EXPECT_FALSE(xml);

    WriteFile(folder / "bad.xml", "<info><width>");
    // A file that exists but is malformed throws, so it is not mistaken for one that is not there.
    EXPECT_THROW(XMLManager::TryReadXml(folder, "bad", xml), std::runtime_error);
}

TEST_F(XMLManagerTest, TheExtensionIsAddedUnlessItEndsWithLowerCaseXml)
{
    // The check is case-sensitive: "a.XML" does not count as having the extension and becomes
    // "a.XML.xml".
    for (const auto& [path, expected] : std::vector<std::pair<std::string, std::string>>{
             {"a", "a.xml"}, {"a.xml", "a.xml"}, {"a.XML", "a.XML.xml"}})
    {
        std::string text = path;
        XMLManager::AddExtensionIfMissing(text);
        EXPECT_EQ(text, expected) << path;
    }
}

TEST_F(XMLManagerTest, NumbersAreReadWithADecimalPointOnly)
{
    // Outer spaces, a leading sign and an exponent are accepted (-2e1 reads as -20). A comma, a
    // space inside the number, an empty element and letters are not.
    const XMLManager xml = Doc("<a> 1.5 </a><b>1,5</b><c>-2e1</c><d>+3</d><e></e><f>1 000</f><g>x</g>");
    const std::vector<std::pair<std::string, std::optional<float>>> cases = {
        {"a", 1.5f}, {"b", std::nullopt}, {"c", -20.0f}, {"d", 3.0f},
        {"e", std::nullopt}, {"f", std::nullopt}, {"g", std::nullopt}, {"missing", std::nullopt}};
    for (const auto& [key, expected] : cases)
    {
        float value = 0.0f;
        EXPECT_EQ(xml.TryGetFloat(key, value), expected.has_value()) << key;
        if (expected)
            EXPECT_EQ(value, *expected) << key;
    }
    float value = 0.0f;
    xml.TryGetFloat("missing", value);
    // A failed read does not keep the caller's value: the 0 set above is overwritten with -1.
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(xml.GetVector2("b", "a", Vector2(7.0f, 8.0f)), Vector2(7.0f, 1.5f)) << "\"1,5\" keeps the default";
}

TEST_F(XMLManagerTest, VectorsAndColoursNeedTheirKeys)
{
    const XMLManager xml = Doc("<width>320</width><r>0.5</r><g>0.25</g><b>1</b>");
    Vector2 size(1.0f, 1.0f);
    // The Try form is all or nothing: width exists but height does not, so size stays (1, 1).
    // GetVector3 below decides per component, taking 320 from the text and 2 and 3 from the
    // default.
    EXPECT_FALSE(xml.TryGetVector2("width", "height", size));
    EXPECT_EQ(size, Vector2(1.0f, 1.0f));
    EXPECT_EQ(xml.GetVector3("width", "height", Vector3(1.0f, 2.0f, 3.0f)), Vector3(320.0f, 2.0f, 3.0f));

    Color color;
    EXPECT_FALSE(xml.TryGetColor(color)) << "no alpha";
    // The alpha passed in stands in for the missing element. GetColor does the same with the alpha
    // of its default, 0.1.
    ASSERT_TRUE(xml.TryGetColor(0.75f, color));
    EXPECT_EQ(color, Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(xml.GetColor(Color(0.0f, 0.0f, 0.0f, 0.1f)), Color(0.5f, 0.25f, 1.0f, 0.1f));
}

TEST_F(XMLManagerTest, BooleansAreTrueOrFalseInAnyCase)
{
    const XMLManager xml = Doc("<a>TRUE</a><b>False</b><c>yes</c>");
    EXPECT_TRUE(xml.GetBool("a", false));
    EXPECT_FALSE(xml.GetBool("b", true));
    EXPECT_TRUE(xml.GetBool("missing", true));
    // The default covers a missing key, not a bad value: "yes" throws.
    EXPECT_THROW(xml.GetBool("c", false), std::invalid_argument);
}

TEST_F(XMLManagerTest, ARectangleIsScaledByTheRequestedScaleOverItsOwn)
{
    const Rect base(1.0f, 2.0f, 3.0f, 4.0f);
    // With a requested scale of 3, x = 10 at own scale 2 becomes 10 * 3 / 2 = 15. Without a scale,
    // or with scale 0, the value is taken as written, which also avoids dividing by zero. Parts
    // not given come from the base rectangle unscaled.
    const std::vector<std::pair<std::string, Rect>> cases = {
        {"<rect scale=\"2\"><x>10</x></rect>", Rect(15.0f, 2.0f, 3.0f, 4.0f)},
        {"<rect><x>10</x><height>5</height></rect>", Rect(10.0f, 2.0f, 3.0f, 5.0f)},
        {"<rect scale=\"0\"><x>10</x></rect>", Rect(10.0f, 2.0f, 3.0f, 4.0f)},
        {"<other/>", base},
    };
    for (const auto& [body, expected] : cases)
    {
        const Rect rect = Doc(body).GetRect("rect", base, 3.0f);
        EXPECT_EQ(rect.x, expected.x) << body;
        EXPECT_EQ(rect.height, expected.height) << body;
        EXPECT_EQ(rect.width, expected.width) << body;
    }
}

} // namespace
} // namespace km
