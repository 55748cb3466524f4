/*
 * Covers the side of settings that a mod's own code sees. ModSettings is obtained from a Mod and
 * answers typed reads by section and key, or fills a struct through Deserialize, which matches
 * keys to the members the struct lists. LoadSettings hands the same object to the mod's callback
 * together with a ModSettingsChange that says what to read again. The values are the defaults of
 * the mod Fair, as no test here writes a local file.
 */
#include "SettingsModFixture.h"

#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class ModSettingsReaderTest : public fixtures::SettingsModFixture
{
};

// The kind of a key is part of its identity: a read through another kind's getter counts as
// missing instead of being converted. GetInt serves both the slider and the choice. Greeting has
// no value in the definition, and that reads as nullopt, not as an exception.
TEST_F(ModSettingsReaderTest, GettersReadOnlyTheirOwnKinds)
{
    Mod& mod = MakeFairMod();
    const ModSettings settings = mod.GetSettings();
    EXPECT_TRUE(settings.GetBool("Travel", "Fast"));
    EXPECT_EQ(settings.GetInt("Travel", "Speed"), 5);
    EXPECT_EQ(settings.GetInt("Travel", "Mode"), 1) << "the option's index";
    EXPECT_EQ(settings.GetString("Texts", "Greeting"), std::nullopt);

    struct Missing
    {
        std::function<void()> read;
        const char* message;
    };
    // The first two keys exist with another kind, the next two differ only in case, and the last
    // names no known section. The message gives the type asked for, so a wrong getter can be told
    // from a misspelt name.
    const std::vector<Missing> cases = {
        {[&] { settings.GetInt("Travel", "Fast"); }, "The key <int>(Travel,Fast) was not present in Fair settings."},
        {[&] { settings.GetFloat("Travel", "Speed"); }, "The key <float>(Travel,Speed) was not present in Fair settings."},
        {[&] { settings.GetBool("travel", "Fast"); }, "The key <bool>(travel,Fast) was not present in Fair settings."},
        {[&] { settings.GetBool("Travel", "fast"); }, "The key <bool>(Travel,fast) was not present in Fair settings."},
        {[&] { settings.GetColor("Nowhere", "X"); }, "The key <Color32>(Nowhere,X) was not present in Fair settings."},
    };
    for (const Missing& c : cases)
    {
        try
        {
            c.read();
            ADD_FAILURE() << c.message;
        }
        catch (const KeyNotFoundError& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Asking for settings fails at once, not at the first read, when the package has no definition.
TEST_F(ModSettingsReaderTest, AModWithoutSettingsOrCallbackSaysSo)
{
    WriteMod("Plain", Manifest("Plain"));
    ModManager& manager = MakeManager();
    Mod& plain = *manager.GetMod("Plain");
    try
    {
        plain.GetSettings();
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Plain has no settings.");
    }
    // std::invalid_argument derives from std::logic_error, so this accepts either type.
    EXPECT_THROW(plain.LoadSettings(), std::logic_error);
}

TEST_F(ModSettingsReaderTest, LoadSettingsCallsTheCallbackWithEverythingChanged)
{
    Mod& mod = MakeFairMod();
    // Both start at values the checks reject, so a callback that is not called fails the test.
    int32_t speed = 0;
    bool allChanged = false;
    mod.LoadSettingsCallback = [&](const ModSettings& settings, const ModSettingsChange& change) {
        speed = settings.GetInt("Travel", "Speed");
        // "Any" is no section of the mod: the first load reports every name as changed, so the
        // callback can use one path for first and later loads.
        allChanged = change.HasChanged("Any") && change.HasChanged("Any", "Key");
    };
    mod.LoadSettings();
    EXPECT_EQ(speed, 5);
    EXPECT_TRUE(allChanged);
}

TEST(ModSettingsChangeTest, HasChangedNamesSectionsAndKeysExactly)
{
    // A key is held as section and key joined by a dot. Listing "Travel" does not cover its keys,
    // as Fast shows, while a default-made change covers everything.
    const ModSettingsChange change(std::set<std::string>{"Travel", "Travel.Speed"});
    EXPECT_TRUE(change.HasChanged("Travel"));
    EXPECT_TRUE(change.HasChanged("Travel", "Speed"));
    EXPECT_FALSE(change.HasChanged("Travel", "Fast"));
    EXPECT_FALSE(change.HasChanged("travel"));
    EXPECT_FALSE(change.HasChanged("Texts"));
    EXPECT_TRUE(ModSettingsChange().HasChanged("Texts", "Greeting"));
}

// Deserialize finds its targets through the two static lists, pairing a key name with a member or
// a setter. Untouched is listed but the section has no such key, so it keeps 42.
struct TravelSettings
{
    bool Fast = false;
    int32_t Speed = 0;
    int32_t Untouched = 42;
    int32_t mode = 0;
    void SetMode(int32_t value) { mode = value; }

    static auto SettingsFields()
    {
        return std::tuple{SettingsField<TravelSettings, bool>{"Fast", &TravelSettings::Fast},
                          SettingsField<TravelSettings, int32_t>{"Speed", &TravelSettings::Speed},
                          SettingsField<TravelSettings, int32_t>{"Untouched", &TravelSettings::Untouched}};
    }
    static auto SettingsProperties()
    {
        return std::tuple{SettingsProperty<TravelSettings, int32_t>{"Mode", &TravelSettings::SetMode}};
    }
};

// Speed is a float here and a whole-number slider in the mod. It is listed after Fast so that one
// member is filled before the mismatch is met. No property list is needed.
struct WrongTypes
{
    bool Fast = false;
    float Speed = 0.0f;
    static auto SettingsFields()
    {
        return std::tuple{SettingsField<WrongTypes, bool>{"Fast", &WrongTypes::Fast},
                          SettingsField<WrongTypes, float>{"Speed", &WrongTypes::Speed}};
    }
};

TEST_F(ModSettingsReaderTest, DeserializeFillsListedMembersAndPropertiesOnlyWhenAsked)
{
    Mod& mod = MakeFairMod();
    const ModSettings settings(mod);
    TravelSettings travel;
    settings.Deserialize("Travel", travel);
    EXPECT_TRUE(travel.Fast);
    EXPECT_EQ(travel.Speed, 5);
    EXPECT_EQ(travel.Untouched, 42);
    EXPECT_EQ(travel.mode, 0) << "properties are left alone";
    // Setters run only with the third argument true; Mode then arrives as its index 1.
    settings.Deserialize("Travel", travel, true);
    EXPECT_EQ(travel.mode, 1);

    WrongTypes wrong;
    // Filling is not undone on failure, so a caller that catches this holds a partly filled
    // struct.
    EXPECT_THROW(settings.Deserialize("Travel", wrong), std::invalid_argument);
    EXPECT_TRUE(wrong.Fast) << "members before the faulty one keep their new values";
    try
    {
        // A missing section throws, unlike the missing key Untouched above.
        settings.Deserialize("Nowhere", travel);
        FAIL();
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Fair does not contains section 'Nowhere'");
    }
}

} // namespace
} // namespace km
