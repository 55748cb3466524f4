/*
 * Checks how a mod's code takes part in loading assets and saving the game, with FakeCodeProvider
 * in place of compiled code. A test writes its mods, registers a provider under a mod's GUID,
 * makes the manager and raises the Start state; only then does it ask for assets or save data.
 * Templates get their components from a companion file, whose type names are looked up in the
 * providers. Save data goes through the SaveFileOwners entry of each mod that set a
 * SaveDataInterface in its entry point.
 */
#include "FakeCodeProvider.h"
#include "ModFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "mods/core/ImportedComponentAttribute.h"
#include "mods/core/ModCodeProviders.h"
#include "save/SaveFileOwners.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using State = StateManager::StateTypes;
using fixtures::FakeCodeProvider;

// A component of a mod's code, restored from a template's companion file.
class Lantern : public Component
{
public:
    int32_t brightness = 0;
    std::shared_ptr<Texture2D> glow;
};

// Pairs a function that adds the component to an object with one that fills it from the JSON
// fields. The cast in the second is valid because it is meant for components made by the first.
CompiledType LanternType()
{
    return {"Fair.Lantern", [](SceneObject& object) -> Component* { return object.AddComponent<Lantern>(); },
            [](Component& component, const nlohmann::json& fields) {
                auto& lantern = static_cast<Lantern&>(component);
                lantern.brightness = fields.value("brightness", 0);
                // An absent or null glow leaves the pointer empty without a lookup; otherwise the
                // field holds an asset name that is resolved to a texture.
                if (fields.contains("glow") && !fields["glow"].is_null())
                    lantern.glow = ImportedComponentAttribute::RetrieveAssetReference<Texture2D>(fields["glow"]);
            }};
}

// A mod's save record: a counter, or a failure when asked to.
class Counter : public IHasModSaveData
{
public:
    std::string SaveDataType() const override { return "Counter"; }
    // 100 differs from both the initial 0 and the 42 saved by the test, so the count shows which
    // path set it.
    nlohmann::json NewSaveData() override { return {{"count", 100}}; }
    std::optional<nlohmann::json> GetSaveData() override
    {
        if (fail)
            throw std::runtime_error("counter broke");
        return nlohmann::json{{"count", count}};
    }
    // at() throws when "count" is missing, so a malformed record is not silently read as zero.
    void RestoreSaveData(const nlohmann::json& saveData) override { count = saveData.at("count").get<int32_t>(); }

    int32_t count = 0;
    bool fail = false;
};

class ModCodeDataTest : public fixtures::ModFixture
{
protected:
    static std::string Png()
    {
        const std::vector<Color32> pixels(1, Color32(255, 200, 0, 255));
        const std::vector<uint8_t> bytes = Image::EncodePng(1, 1, pixels);
        return std::string(bytes.begin(), bytes.end());
    }

    // A stall template with a hook child, whose companion file gives the
    // hook a lantern with these fields.
    static std::map<std::string, std::string> Stall(const std::string& lanternFields)
    {
        // lanternFields is pasted in after "$type" and a comma, so it must be one or more complete
        // JSON members without braces; an empty string would make the file invalid.
        return {{"Models/Stall.template.json", R"({"Children": [{"Name": "Hook"}]})"},
                {"Models/Stall.imported.json",
                 R"({"Components": null, "Children": {"Hook": {"Components": [{"$type": "Fair.Lantern", )" +
                     lanternFields + R"(}], "Children": null}}})"},
                {"Textures/glow.png", Png()}};
    }

    static Lantern* HookLantern(const std::shared_ptr<SceneObject>& stall)
    {
        // Gives null when the stall, the hook or the lantern is missing, so a caller can check all
        // three at once.
        Transform* hook = stall ? stall->transform().Find("Hook") : nullptr;
        return hook ? hook->sceneObject().GetComponent<Lantern>() : nullptr;
    }
};

TEST_F(ModCodeDataTest, ImportedComponentsComeBackOntoTheirChildren)
{
    WriteMod("Fair", Manifest("Fair", "guid.fair"), Stall(R"("brightness": 7, "glow": "glow")"));
    auto code = std::make_shared<FakeCodeProvider>();
    code->types.emplace("Fair.Lantern", LanternType());
    // The provider is registered under the GUID in the mod's manifest, which is what links the
    // two.
    ModCodeProviders::Register("guid.fair", code);
    ModManager& manager = MakeManager();
    StateManager::OnStateChange().Raise(State::Start);

    const auto stall = manager.GetMod("Fair")->GetAsset<SceneObject>("Stall");
    ASSERT_TRUE(stall);
    EXPECT_EQ(stall->GetComponent<Lantern>(), nullptr) << "\"Components\": null on the root";
    Lantern* lantern = HookLantern(stall);
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->brightness, 7);
    ASSERT_TRUE(lantern->glow);
    EXPECT_EQ(lantern->glow->GetPixel32(0, 0), Color32(255, 200, 0, 255));
}

TEST_F(ModCodeDataTest, TypesAreFoundThroughRequiredDependenciesAndFailuresAreLogged)
{
    WriteMod("Fair", Manifest("Fair", "guid.fair"));
    // The outer braces make Dependencies an array holding one object. The two versions differ in
    // IsOptional alone, so that flag must explain why one mod finds the type and the other does
    // not.
    const nlohmann::json required = {{"Dependencies", {{{"Name", "Fair"}, {"IsOptional", false}}}}};
    const nlohmann::json optional = {{"Dependencies", {{{"Name", "Fair"}, {"IsOptional", true}}}}};
    WriteMod("Optional", Manifest("Optional", "guid.optional", optional), Stall(R"("brightness": 1)"));
    WriteMod("Required", Manifest("Required", "guid.required", required), Stall(R"("brightness": 2)"));
    // The lantern type can be found here, but the package's texture is called glow, so only the
    // reference to "nothere" fails and the template is still given.
    WriteMod("Missing", Manifest("Missing", "guid.missing", required), Stall(R"("glow": "nothere")"));
    // Has the same required dependency as the mod that succeeds, so its empty GUID is what stops
    // the restoring.
    WriteMod("NoGuid", Manifest("NoGuid", "", required), Stall(R"("brightness": 3)"));
    auto code = std::make_shared<FakeCodeProvider>();
    code->types.emplace("Fair.Lantern", LanternType());
    ModCodeProviders::Register("guid.fair", code);
    ModManager& manager = MakeManager();
    StateManager::OnStateChange().Raise(State::Start);

    // Asked first by a mod that cannot find it, the type is still found for the next.
    const auto optionalStall = manager.GetMod("Optional")->GetAsset<SceneObject>("Stall");
    ASSERT_TRUE(optionalStall) << "the template is still given";
    EXPECT_EQ(HookLantern(optionalStall), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Deserialization of stall from Optional failed with messages:\n"
                                             "Failed to find type Fair.Lantern."));
    // The shared pointer passed in is temporary; the lantern stays valid because the mod's cache
    // keeps the template alive.
    Lantern* lantern = HookLantern(manager.GetMod("Required")->GetAsset<SceneObject>("Stall"));
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->brightness, 2);

    ASSERT_TRUE(manager.GetMod("Missing")->GetAsset<SceneObject>("Stall"));
    EXPECT_TRUE(log.Contains("Failed to restore reference to nothere; ensure that the the asset is bundled with the mod."));

    EXPECT_EQ(HookLantern(manager.GetMod("NoGuid")->GetAsset<SceneObject>("Stall")), nullptr);
    EXPECT_TRUE(log.Contains("Failed to deserialize asset stall for mod NoGuid because mod GUID is invalid."));
}

TEST_F(ModCodeDataTest, SaveDataRoundTripsAndAFailingModCostsOnlyItsOwnFile)
{
    WriteMod("Keeper", Manifest("Keeper", "guid.keeper"));
    WriteMod("Broken", Manifest("Broken", "guid.broken"));
    auto keeperData = std::make_shared<Counter>();
    auto brokenData = std::make_shared<Counter>();
    brokenData->fail = true;
    for (const auto& [guid, data] : {std::pair{"guid.keeper", keeperData}, std::pair{"guid.broken", brokenData}})
    {
        auto code = std::make_shared<FakeCodeProvider>();
        // The lambda holds the same Counter as the test, so setting keeperData->count changes what
        // the mod saves. The captured pointer differs for each mod, which is how only one of them
        // fails.
        code->Add(State::Start, "Init", 0, [data](const InitParams& params) { params.mod->SaveDataInterface = data; });
        ModCodeProviders::Register(guid, code);
    }
    ModManager& manager = MakeManager();
    // The entry points set SaveDataInterface, so no mod has save data before this state is raised.
    StateManager::OnStateChange().Raise(State::Start);
    ASSERT_EQ(manager.GetAllModsWithSaveData().size(), 2u);

    const SaveFileOwner* keeper = SaveFileOwners::Find("mod_Keeper.txt");
    const SaveFileOwner* broken = SaveFileOwners::Find("mod_Broken.txt");
    ASSERT_TRUE(keeper && broken);
    keeperData->count = 42;
    const std::optional<std::string> text = keeper->save();
    ASSERT_TRUE(text);
    // The failure reaches the save, which reports it and keeps the old file.
    EXPECT_THROW(broken->save(), std::runtime_error);
    ASSERT_TRUE(broken->reportFailure);

    // Reset first, so that the 42 below can only come from the saved text.
    keeperData->count = 0;
    // Restoring has two steps: read parses and checks the text and returns a function, and calling
    // that function applies the data.
    keeper->read(*text)();
    EXPECT_EQ(keeperData->count, 42);
    keeper->read("")();
    EXPECT_EQ(keeperData->count, 100) << "a save without the file gives a fresh record";
    // The returned function is not called here, so a record of the wrong type is refused while
    // reading, before anything is applied.
    EXPECT_THROW(keeper->read(R"({"Type": "Other", "Data": {"count": 1}})"), std::runtime_error);
    EXPECT_TRUE(keeper->optional);
}

} // namespace
} // namespace km
