/*
 * Packs the demo mod from the source tree and checks its settings against its own texts and
 * presets. The data is thus the shipped asset, and editing a setting, a text or a preset there can
 * make this test fail. Section and key names build the text names, and preset values are tried on
 * the real keys.
 */
#include "../core/ModFixture.h"

#include "mods/core/Mod.h"
#include "mods/settings/ModSettingsData.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class LanternFairSettingsTest : public fixtures::ModFixture
{
protected:
    Mod& Fair()
    {
        // The package is written before the manager is made, so that the manager finds it as mod
        // 0.
        ModPackageWriter::PackFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "LanternFair",
                                     ModFolder() / "LanternFair.kmmod");
        return *MakeManager().GetMod(0);
    }
};

// Every setting of the demo fair has its label and description among the
// fair's texts, and every preset fits the definition and names only its keys.
TEST_F(LanternFairSettingsTest, SettingsHaveTextsAndPresetsFitTheDefinition)
{
    Mod& fair = Fair();
    const ModSettingsData data = ModSettingsData::Make(fair);
    ASSERT_EQ(data.Sections.Count(), 2);
    for (const std::shared_ptr<Section>& section : data.Sections)
    {
        // Text names follow "Settings.Section.Part" for a section and "Settings.Section.Key.Part"
        // for a key.
        for (const char* part : {"Name", "Description"})
            EXPECT_TRUE(fair.TryLocalize("Settings." + section->Name() + "." + part)) << section->Name();
        for (const std::shared_ptr<Key>& key : section->Keys())
            for (const char* part : {"Name", "Description"})
                EXPECT_TRUE(fair.TryLocalize("Settings." + section->Name() + "." + key->Name() + "." + part))
                    << key->Name();
    }

    ModSettingsData presets = ModSettingsData::Make(fair);
    presets.LoadPresets();
    ASSERT_EQ(presets.Presets().size(), 3u);
    for (const Preset& preset : presets.Presets())
    {
        EXPECT_TRUE(presets.IsCompatible(preset)) << preset.Title;
        for (const auto& [sectionName, keys] : *preset.Values)
            for (const auto& [keyName, text] : keys)
            {
                std::shared_ptr<Key> key;
                ASSERT_TRUE(presets.TryGetKey(sectionName, keyName, key)) << preset.Title << ": " << keyName;
                const std::string before = key->TextValue();
                key->SetTextValue(text);
                // Setting a text never reports failure: bad text is ignored and a number out of
                // range is clamped. Reading it back exposes both, since 150 on a slider ending at
                // 100 would read as "100".
                EXPECT_EQ(key->TextValue(), text) << preset.Title << ": " << keyName << " reads as written";
                // Puts the old value back, so the presets do not build on one another.
                key->SetTextValue(before);
            }
    }
}

} // namespace
} // namespace km
