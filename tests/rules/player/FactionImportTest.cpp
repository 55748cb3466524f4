/*
 * Checks that a faction registered in code, not read from the content, can be found by id and by
 * name both after a reset for a new character and after a classic save's reputation import. A fake
 * content reader supplies a one-guild table, and the fixture registers a second guild in a static
 * list of custom factions. Both are set up before the test body loads the player's faction data,
 * and the destructor undoes them.
 */
#include "PlayerFixture.h"

#include "classic_data/saves/SaveVars.h"
#include "classic_data/world/FactionFile.h"
#include "core/content/ContentServices.h"
#include "core/content/FakeContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "fixtures/world/FactionTextWriter.h"
#include "rules/player/PersistentFactionData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km {
namespace {

// A content reader whose faction table is one guild.
class GuildTableReader : public fixtures::FakeContentReader
{
public:
    GuildTableReader() : FakeContentReader(std::string())
    {
        factions.Parse(fixtures::FactionTextWriter()
                           .Faction(40, 0, {{"name", "The Mages Guild"}, {"type", "2"}, {"rep", "0"}})
                           .Text());
    }
    FactionFile& FactionFileReader() override { return factions; }

    FactionFile factions;
};

class FactionImportTest : public fixtures::PlayerFixture
{
protected:
    FactionImportTest()
    {
        ContentServices::CreateContentReader = [](const std::string&) -> std::unique_ptr<IContentReader> {
            return std::make_unique<GuildTableReader>();
        };
        KorvanmereCore::Instance()->SetupContentReaders(true);
        FactionFile::FactionData diggers;
        diggers.id = customId;
        diggers.name = "The Archaeologists Guild";
        diggers.type = 2;
        FactionFile::RegisterCustomFaction(customId, diggers);
    }
    ~FactionImportTest() override
    {
        // The custom factions and the reader factory are static, so they outlive the fixture; left
        // in place, they would carry over into later tests in the same process.
        FactionFile::CustomFactions().erase(customId);
        ContentServices::CreateContentReader = nullptr;
    }

    static constexpr int32_t customId = 1000;
};

// An extension's faction is no classic save's: loading a classic save keeps
// it, as a new character has it, so that its guild hall keeps its name.
TEST_F(FactionImportTest, AClassicSaveKeepsTheFactionsExtensionsAdd)
{
    PersistentFactionData& data = player->FactionData();
    for (const bool classic : {false, true})
    {
        SCOPED_TRACE(classic ? "a classic save" : "a new character");
        if (classic)
            data.ImportClassicReputation(SaveVars());
        else
            data.Reset();
        FactionFile::FactionData found;
        ASSERT_TRUE(data.GetFactionData(customId, found));
        EXPECT_EQ(found.name, "The Archaeologists Guild");
        // Guild 40 comes from the reader's table, so finding it shows that the custom faction
        // joined the loaded ones and did not replace them.
        EXPECT_TRUE(data.GetFactionData(40, found));
        const auto named = data.FactionNameToIDDict().find("The Archaeologists Guild");
        ASSERT_NE(named, data.FactionNameToIDDict().end());
        EXPECT_EQ(named->second, customId);
    }
}

} // namespace
} // namespace km
