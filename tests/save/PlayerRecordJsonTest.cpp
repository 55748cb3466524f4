/*
 * Checks the JSON text of a player's record from both sides: the member names and their order when
 * it is written, and the error raised when a changed value no longer fits on reading. Written()
 * builds the record from the fixture's player, serializes it and parses the text again, so the
 * tests look at the text's content rather than at the structs. The first test compares the names
 * level by level. The second changes one member in a copy of that tree for each case, turns it
 * back into text and expects Deserialize to throw with an exact message.
 */
#include "rules/player/PlayerFixture.h"
#include "save/SaveLoadManager.h"
#include "save/components/PlayerData_v1.h"
#include "save/components/PlayerEntityRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Json = JsonText::Json;

// Collects the keys in the order the tree iterates them, so comparing the result with a list
// checks order as well as presence. An empty object gives an empty list. The argument has to be an
// object, because key() throws for the elements of an array.
std::vector<std::string> MemberNames(const Json& object)
{
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it)
        names.push_back(it.key());
    return names;
}

// The player's record as the game writes it, from a player entity with its defaults.
class PlayerRecordJsonTest : public fixtures::PlayerFixture
{
protected:
    // Goes through text on purpose: the tree returned is parsed from the serialized string, so a
    // member that is lost or renamed while writing shows up in the tests.
    Json Written()
    {
        // The reset comes before Build because Build takes its values from the player as it stands
        // at that moment.
        player->GlobalVars().Reset();
        // Only playerEntity is filled in. The other members, such as weaponDrawn and
        // transportMode, keep their defaults and are still expected in the text.
        PlayerData_v1 data;
        data.playerEntity = PlayerEntityRecord::Build(*player);
        return JsonText::Parse(SaveLoadManager::Serialize(data));
    }
};

// Pins the layout of the written record. The vectors are compared element by element, so a member
// that is added, dropped, renamed or moved fails the test, and a deliberate change to a table
// needs the same change here. The expected lists are not alphabetical, so this also relies on Json
// keeping members in document order.
TEST_F(PlayerRecordJsonTest, ThePlayerRecordsHoldEveryMemberOfTheirTablesInTheTablesOrder)
{
    const Json json = Written();
    EXPECT_EQ(MemberNames(json),
              (std::vector<std::string>{"$version", "playerPosition", "playerEntity", "weaponDrawn", "usingLeftHand",
                                        "transportMode", "boardShipPosition", "guildMemberships",
                                        "vampireMemberships", "oneTimeQuestsAccepted"}));
    // A reference into json, which has to outlive it; the checks below all read through it.
    const Json& entity = json["playerEntity"];
    EXPECT_EQ(MemberNames(entity),
              (std::vector<std::string>{"$version",
                                        "gender",
                                        "faceIndex",
                                        "raceTemplate",
                                        "careerTemplate",
                                        "reflexes",
                                        "name",
                                        "level",
                                        "stats",
                                        "skills",
                                        "resistances",
                                        "maxHealth",
                                        "currentHealth",
                                        "currentFatigue",
                                        "currentMagicka",
                                        "currentBreath",
                                        "skillUses",
                                        "timeOfLastSkillIncreaseCheck",
                                        "skillsRecentlyRaised",
                                        "startingLevelUpSkillSum",
                                        "currentLevelUpSkillSum",
                                        "equipTable",
                                        "items",
                                        "wagonItems",
                                        "otherItems",
                                        "goldPieces",
                                        "globalVars",
                                        "minMetalToHit",
                                        "biographyResistDiseaseMod",
                                        "biographyResistMagicMod",
                                        "biographyAvoidHitMod",
                                        "biographyResistPoisonMod",
                                        "biographyFatigueMod",
                                        "biographyReactionMod",
                                        "timeForThievesGuildLetter",
                                        "timeForSilentBrotherhoodLetter",
                                        "thievesGuildRequirementTally",
                                        "silentBrotherhoodRequirementTally",
                                        "timeToBecomeVampireOrWerebeast",
                                        "lastTimePlayerAteOrDrankAtTavern",
                                        "timeOfLastSkillTraining",
                                        "regionData",
                                        "rentedRooms",
                                        "spellbook",
                                        "instancedEffectBundles",
                                        "crimeCommitted",
                                        "haveShownSurrenderToGuardsDialogue",
                                        "lightSourceUID",
                                        "reputationCommoners",
                                        "reputationMerchants",
                                        "reputationNobility",
                                        "reputationScholars",
                                        "reputationUnderworld",
                                        "reputationSGroup5",
                                        "reputationSupernaturalBeings",
                                        "reputationGuildMembers",
                                        "reputationSGroup8",
                                        "reputationSGroup9",
                                        "reputationSGroup10",
                                        "previousVampireClan",
                                        "voraiSummonDay",
                                        "voraiSummonIndex",
                                        "anchorPosition"}));

    // The nested rules records carry their permanent values only, under their owners' names.
    EXPECT_EQ(MemberNames(entity["stats"]),
              (std::vector<std::string>{"Strength", "Intelligence", "Willpower", "Agility", "Endurance",
                                        "Personality", "Speed", "Luck"}));
    // The names are the keys here, 35 of them, so each skill's value is found by its name and not
    // by a position in an array.
    EXPECT_EQ(MemberNames(entity["skills"]),
              (std::vector<std::string>{
                  "Medical",     "Etiquette",   "Streetwise", "Jumping",     "Orcish",      "Harpy",
                  "Giantish",    "Dragonish",   "Nymph",      "Voraic",      "Spriggan",    "Centaurian",
                  "Impish",      "Lockpicking", "Mercantile", "Pickpocket",  "Stealth",     "Swimming",
                  "Climbing",    "Backstabbing", "Dodging",   "Running",     "Destruction", "Restoration",
                  "Illusion",    "Alteration",  "Thaumaturgy", "Mysticism",  "ShortBlade",  "LongBlade",
                  "HandToHand",  "Axe",         "BluntWeapon", "Archery",    "CriticalStrike"}));
    EXPECT_EQ(MemberNames(entity["resistances"]),
              (std::vector<std::string>{"Fire", "Frost", "DiseaseOrPoison", "Shock", "Magic"}));
    EXPECT_EQ(MemberNames(entity["raceTemplate"]),
              (std::vector<std::string>{"ID", "Name", "DescriptionID", "ClipID", "PaperDollBackground",
                                        "PaperDollBodyMaleUnclothed", "PaperDollBodyMaleClothed",
                                        "PaperDollBodyFemaleUnclothed", "PaperDollBodyFemaleClothed",
                                        "PaperDollHeadsMale", "PaperDollHeadsFemale", "ResistanceFlags",
                                        "ImmunityFlags", "LowToleranceFlags", "CriticalWeaknessFlags",
                                        "SpecialAbilities"}));
    // Fatal on a wrong size, because the next check reads element 0 and indexing a const array
    // does no bounds check of its own.
    ASSERT_EQ(entity["regionData"].size(), 62u);
    EXPECT_EQ(MemberNames(entity["regionData"][0]),
              (std::vector<std::string>{"Values", "Flags", "Flags2", "LegalRep", "PrecipitationOverride",
                                        "SeverePunishmentFlags", "IDOfPersecutedTemple", "PriceAdjustment"}));
    // Fatal for the same reason as the region count. Each of the 64 entries carries its own index
    // and name beside the value; entry 0 stands for the rest.
    ASSERT_EQ(entity["globalVars"].size(), 64u);
    EXPECT_EQ(MemberNames(entity["globalVars"][0]), (std::vector<std::string>{"index", "name", "value"}));
    EXPECT_EQ(entity["careerTemplate"]["Name"], "Mage");
    // Only the type is compared, so the test holds whichever skill the default career has first,
    // as long as it is written as a string and not as a number.
    EXPECT_EQ(entity["careerTemplate"]["PrimarySkill1"].type(), Json::value_t::string) << "skills by name";
    // Enum values are written by name too, even when they mean that there is nothing to record.
    EXPECT_EQ(entity["minMetalToHit"], "None");
    EXPECT_EQ(entity["previousVampireClan"], "None");
}

// Checks that a reading error tells where in the record it happened. The case's JSON pointer and
// the expected message name the same place in two notations: /playerEntity/regionData/0/Values
// becomes playerEntity.regionData[0].Values, with array positions in brackets and counted from
// zero.
TEST_F(PlayerRecordJsonTest, ANestedRecordThatDoesNotFitIsAnErrorNamingItsMember)
{
    // Built once and kept const, so that each case starts from the same valid record and its error
    // can come only from its own change.
    const Json written = Written();
    struct Case
    {
        // Label for the trace that tells which case failed.
        const char* what;
        // Place of the value to replace, which has to exist in the written record.
        Json::json_pointer member;
        Json value;
        // The whole text of the error, compared exactly and not as a part.
        const char* message;
    };
    // The cases cover a wrong element count, numbers beyond their type and unknown names. A byte
    // ends at 255, so 300 does not fit. A signed 16-bit number ends at 32767, so 40000 does not
    // fit, although an unsigned one would hold it. Two cases reach into arrays, where the message
    // has to carry the index.
    const std::vector<Case> cases = {
        {"a short value array", Json::json_pointer("/playerEntity/regionData/0/Values"), Json::array({1, 2}),
         "The member \"playerEntity.regionData[0].Values\" holds 2 values, not 29."},
        {"a byte of 300", Json::json_pointer("/playerEntity/regionData/5/Values/3"), 300,
         "The member \"playerEntity.regionData[5].Values[3]\" is out of range."},
        {"an unknown metal", Json::json_pointer("/playerEntity/minMetalToHit"), "Glass",
         "The member \"playerEntity.minMetalToHit\" has the unknown name \"Glass\"."},
        {"a skill past 16 bits", Json::json_pointer("/playerEntity/skills/Archery"), 40000,
         "The member \"playerEntity.skills.Archery\" is out of range."},
        {"a career skill by an unknown name", Json::json_pointer("/playerEntity/careerTemplate/MajorSkill2"),
         "Cooking", "The member \"playerEntity.careerTemplate.MajorSkill2\" has the unknown name \"Cooking\"."},
    };
    for (const Case& c : cases)
    {
        // Adds the label to any failure in this round, since all cases share the same lines below.
        SCOPED_TRACE(c.what);
        Json json = written;
        // Non-const access through a pointer creates a member that is missing, so a misspelled
        // path would add a new member instead of replacing the one meant.
        json[c.member] = c.value;
        try
        {
            // The changed tree is written to text first, because reading starts from text; the
            // value returned is of no interest.
            SaveLoadManager::Deserialize<PlayerData_v1>(JsonText::Write(json));
            // Reached only if reading succeeded. Without it a case that throws nothing would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        }
        catch (const JsonError& error)
        {
            // Compares the characters, as both sides are C strings and a plain equality would
            // compare their addresses. An exception of another type is not caught here and fails
            // the test.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace km
