/*
 * Checks the block editor's catalogs and settings against the files they are saved in, and the
 * snapping of placed objects. The catalogs and settings keep their state in statics, so the
 * persistence tests load, change, call ResetStatics and load again; after the reset the changed
 * values can come back from disk alone. The grouping of catalog items into dictionaries and the
 * snapping component are tested in memory, without files.
 */
#include "../core/ModFixture.h"

#include "core/app/AppPaths.h"
#include "engine/scene/Transform.h"
#include "mods/editor/Catalog.h"
#include "mods/editor/EditorFiles.h"
#include "mods/editor/PersistedBuildingsCatalog.h"
#include "mods/editor/PersistedFlatsCatalog.h"
#include "mods/editor/PersistedModelsCatalog.h"
#include "mods/editor/PersistedSettings.h"
#include "mods/editor/WorldDataEditorObject.h"

#include <gtest/gtest.h>

namespace km::RmbBlockEditor {
namespace {

namespace fs = std::filesystem;

// The editor's files in the test's persistent folder; the defaults are the
// shipped ones (the built assets).
class BlockEditorFilesTest : public fixtures::ModFixture
{
protected:
    // The statics outlive a single test. Without these resets a catalog or setting changed in one
    // test would still be in memory when the next one calls Load.
    BlockEditorFilesTest()
    {
        AppPaths::Reset();
        PersistedBuildingsCatalog::ResetStatics();
        PersistedFlatsCatalog::ResetStatics();
        PersistedModelsCatalog::ResetStatics();
        PersistedSettings::ResetStatics();
    }
    // A file that cannot be read gives empty text, so the JSON parse in a test then throws and the
    // test fails there.
    static std::string Read(const fs::path& path) { return EditorFiles::Read(path).value_or(""); }
};

TEST_F(BlockEditorFilesTest, DictionariesFileItemsWithoutCategoryUnderOther)
{
    // The four items cover the cases: "a" has no category and appears twice, "b" has a category
    // alone, and "c" has both a category and a subcategory.
    const auto d = CatalogDictionaries::Generate({CatalogItem("a"), CatalogItem("b", "B", "Shops"),
                                                  CatalogItem("c", "C", "Shops", "Big"), CatalogItem("a", "A again")});
    EXPECT_EQ(d.items.at("a").Label, "A again") << "a later item of the same ID replaces the earlier";
    EXPECT_EQ(d.items.at("a").Category, "Other");
    EXPECT_EQ(d.items.at("a").Subcategory, "Other_root");
    // An item without a subcategory goes under its category's name plus "_root". "b" therefore
    // lands in Shops_root, while "c" stays out of it because it names Big.
    EXPECT_EQ(d.subcategories.at("Shops_root"), std::set<std::string>{"b"});
    EXPECT_EQ(d.categories.at("Shops"), (std::set<std::string>{"Big", "Shops_root"}));
    EXPECT_EQ(d.categories.at("Other"), std::set<std::string>{"Other_root"});
    // An item given just an ID uses that ID as its label.
    EXPECT_EQ(CatalogItem("x").Label, "x");
}

TEST_F(BlockEditorFilesTest, CatalogsStartFromTheirDefaultsAndKeepEveryChange)
{
    PersistedModelsCatalog::Load();
    ASSERT_FALSE(PersistedModelsCatalog::List().empty()) << "the shipped default catalog";
    EXPECT_TRUE(PersistedModelsCatalog::ItemsDictionary().contains("3000"));
    EXPECT_EQ(PersistedModelsCatalog::ItemsDictionary().at("5000").Subcategory, "Other_root");
    EXPECT_EQ(PersistedModelsCatalog::List().back().Category, "Town") << "the list keeps its own strings";
    const fs::path file = EditorFiles::SettingsDirectory() / "models-catalog.json";
    const nlohmann::json written = nlohmann::json::parse(Read(file));
    EXPECT_EQ(written.at("_list").size(), PersistedModelsCatalog::List().size());
    EXPECT_EQ(Read(file).find('\n'), std::string::npos) << "one line";

    // No save is called after these changes. Each has to reach the file by itself, since the reset
    // below drops what is in memory.
    PersistedModelsCatalog::Get().AddItem(CatalogItem("9", "Nine", "Tools"));
    PersistedModelsCatalog::Get().RemoveItemAt(0);
    PersistedModelsCatalog::Get().RemoveItemAt(1000);
    // This is a copy, taken before the reset. A reference would follow the static list and compare
    // it with itself.
    const auto list = PersistedModelsCatalog::List();
    PersistedModelsCatalog::ResetStatics();
    PersistedModelsCatalog::Load();
    EXPECT_EQ(PersistedModelsCatalog::List(), list) << "read back from its file";

    // A damaged file is replaced by the state in memory.
    EditorFiles::Write(EditorFiles::SettingsDirectory() / "flats-catalog.json", "{ broken");
    // The constructor's reset left the flats list empty in memory and the broken file adds nothing
    // to it, so the file is rewritten with an empty "_list".
    PersistedFlatsCatalog::Load();
    EXPECT_EQ(nlohmann::json::parse(Read(EditorFiles::SettingsDirectory() / "flats-catalog.json")).at("_list"),
              nlohmann::json::array());

    // A default that cannot be read is logged.
    Catalog missing("other.json", EditorFiles::DefaultsDirectory() / "Nothing.json");
    // Load does not throw when its default is missing: the list stays empty and an error is
    // logged.
    missing.Load();
    EXPECT_TRUE(missing.List().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "the default catalog could not be read"));
}

TEST_F(BlockEditorFilesTest, BuildingsCatalogAndSettings)
{
    PersistedBuildingsCatalog::Load();
    ASSERT_EQ(PersistedBuildingsCatalog::Templates().at("tavern").BuildingType, 15);
    EXPECT_EQ(PersistedBuildingsCatalog::CatalogDictionary().at("Shops"), std::set<std::string>{"Shops_root"});
    BuildingReplacementData house;
    house.BuildingType = 17;
    // Three bytes of value 7 are the bits 000001 110000 011100 000111, that is 1, 48, 28 and 7,
    // which base64 writes as "BwcH". Three bytes fill four characters exactly, so no padding
    // follows.
    house.AutoMapData.assign(3, 7);
    // The templates and the list are set separately but must both survive the reload. They belong
    // together through the ID "house".
    PersistedBuildingsCatalog::SetTemplates({{"house", house}});
    PersistedBuildingsCatalog::SetList({CatalogItem("house")});
    PersistedBuildingsCatalog::ResetStatics();
    PersistedBuildingsCatalog::Load();
    EXPECT_EQ(PersistedBuildingsCatalog::List(), std::vector<CatalogItem>{CatalogItem("house")});
    EXPECT_EQ(PersistedBuildingsCatalog::Templates().at("house").AutoMapData, house.AutoMapData);
    EXPECT_NE(Read(PersistedBuildingsCatalog::CatalogFile()).find(R"("AutoMapData":"BwcH")"), std::string::npos)
        << "bytes as base64";

    PersistedSettings::Load();
    EXPECT_EQ(PersistedSettings::GetClimateBases(), ClimateBases::Temperate);
    // Load alone has already written the defaults, before any setter is called. The enums are
    // stored as their numbers, so renumbering them would change the meaning of saved files.
    EXPECT_EQ(Read(PersistedSettings::FilePath()), R"({"_climateBases":2,"_climateSeason":0,"_windowStyle":1})");
    PersistedSettings::SetClimate(ClimateBases::Swamp, ClimateSeason::Rain, WindowStyle::Fog);
    PersistedSettings::ResetStatics();
    PersistedSettings::Load();
    EXPECT_EQ(PersistedSettings::GetClimateBases(), ClimateBases::Swamp);
    EXPECT_EQ(PersistedSettings::GetClimateSeason(), ClimateSeason::Rain);
    EXPECT_EQ(PersistedSettings::GetWindowStyle(), WindowStyle::Fog);
}

TEST_F(BlockEditorFilesTest, EditorObjectsSnapToClassicUnitsAndWholeDegrees)
{
    SceneObject* object = SceneObject::Create("Stall");
    auto* data = object->AddComponent<WorldDataEditorObject>();
    KMBlock::RmbBlockFlatObjectRecord lamp;
    lamp.TextureArchive = 210;
    lamp.TextureRecord = 1;
    lamp.FactionID = 12;
    data->CreateData(lamp, true, true);
    EXPECT_EQ(data->type, WorldDataEditorObject::DataType::Person);
    // The ID joins archive and record with a point: 210 and 1 give "210.1".
    EXPECT_EQ(data->id, "210.1");
    EXPECT_EQ(data->factionID, 12);

    // One classic unit is 0.025 here. 1.01 is 40.4 units and becomes 40, -0.06 is -2.4 and becomes
    // -2, and 2.51 is 100.4 and becomes 100, which puts the object back at 2.5.
    object->transform().SetPosition(Vector3(1.01f, -0.06f, 2.51f));
    object->transform().SetEulerAngles(Vector3(0.0f, 90.4f, 0.0f));
    // Called directly, so no frame has to run. It reads the transform set above, stores the whole
    // units and writes the snapped position and angle back.
    data->LateUpdate();
    EXPECT_EQ(data->tempLocationX, 40);
    EXPECT_EQ(data->tempLocationY, -2);
    EXPECT_EQ(data->tempLocationZ, 100);
    EXPECT_NEAR(object->transform().position().z, 2.5f, 1e-5f);
    EXPECT_NEAR(object->transform().eulerAngles().y, 90.0f, 1e-3f);
}

} // namespace
} // namespace km::RmbBlockEditor
