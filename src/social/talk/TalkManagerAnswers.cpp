// The talk manager's texts: greetings, the player's questions, the answers
// and the values the talk macros read.
#include "social/talk/TalkManager.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/IGuild.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"
#include "core/content/ITextProvider.h"
#include "text/TextManager.h"
#include "utility/KMRandom.h"
#include "text/macros/MacroHelper.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

namespace km {

namespace {

using SG = FactionFile::SocialGroups;
using Q = TalkManager::QuestionType;

// Null while there is no game manager, so callers test the pointer before using it.
PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

// Looks the faction up in the current player's own faction data. Without a player the result is
// false and data stays as the caller passed it.
bool FactionRecord(int32_t factionId, FactionFile::FactionData& data)
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && player->FactionData().GetFactionData(factionId, data);
}

// Turns a tone into an offset of 0, 1 or 2. Any other value becomes 1, because the offset is added
// to a record number and a larger one would run into the next group of records.
int32_t ToneIndex(TalkManager::Tone tone)
{
    const auto value = static_cast<int32_t>(tone);
    return value >= 0 && value <= 2 ? value : 1;
}

// Reads f's list alone, so a bond named by the other side needs a second call with the two
// swapped. An id of 0 does not match, even when an ally slot holds 0.
bool ListsAlly(const FactionFile::FactionData& f, int32_t id)
{
    return id != 0 && (f.ally1 == id || f.ally2 == id || f.ally3 == id);
}

// The same one-sided test for enemies, again with 0 matching nothing.
bool ListsEnemy(const FactionFile::FactionData& f, int32_t id)
{
    return id != 0 && (f.enemy1 == id || f.enemy2 == id || f.enemy3 == id);
}

// The format is a run-time text, so its placeholders cannot be checked when compiling. If fmt
// rejects it, the raw text is returned and the exception goes no further. A text that uses just
// {0} is valid, because fmt ignores the spare argument.
std::string Format2(const std::string& format, const std::string& a, const std::string& b)
{
    try
    {
        return fmt::format(fmt::runtime(format), a, b);
    }
    catch (const fmt::format_error&)
    {
        return format;
    }
}

} // namespace

// Runs the token texts together. Despite the flag's name, a space is added for a token with empty
// text, not after every token: "a", "", "b" gives "a b" with the flag and "ab" without it.
std::string TalkManager::TokensToString(const std::vector<TextFile::Token>& tokens, bool addSpaceAtTokenEnd)
{
    std::string text;
    for (const TextFile::Token& token : tokens)
    {
        if (!token.text.empty())
            text += token.text;
        else if (addSpaceAtTokenEnd)
            text += " ";
    }
    return text;
}

// Puts one space between tokens that have text and skips the empty ones, so "a", "", "", "b" gives
// "a b", where TokensToString with its flag would give two spaces.
std::string TalkManager::JoinTokensWithSpaces(const std::vector<TextFile::Token>& tokens)
{
    std::string text;
    for (const TextFile::Token& token : tokens)
    {
        if (token.text.empty())
            continue;
        if (!text.empty())
            text += " ";
        text += token.text;
    }
    return text;
}

// Draws one variant of the record, expands its macros with this manager as their source and
// flattens the tokens. The macros read the manager's fields during the call, so callers must set
// the topic, names and similar state first. Without a text provider or a matching record the
// result is empty.
std::string TalkManager::ExpandRandomTextRecord(int32_t recordIndex)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->TextProvider())
        return {};
    std::optional<std::vector<TextFile::Token>> tokens =
        KorvanmereCore::Instance()->TextProvider()->GetRandomTokens(recordIndex, false);
    if (!tokens)
        return {};
    MacroHelper::ExpandMacros(*tokens, this);
    return TokensToString(*tokens, false);
}

// Takes a snapshot of the topic and the partner's race for one round of macro expansion. The
// manager owns the source, and the next call destroys it, so the returned pointer must not be kept
// beyond that.
MacroDataSource* TalkManager::GetMacroDataSource()
{
    TalkManagerContext context;
    context.currentQuestionListItem = currentQuestionListItem;
    context.npcRace = npcData ? npcData->race : Races::None;
    // The gender matters for the pronouns in work answers. For other topics, or with no questor at
    // hand, the context keeps its default.
    if (currentQuestionListItem && currentQuestionListItem->questionType == Q::Work && HasNPCsWithWork())
        context.potentialQuestorGender = GetQuestorGender();
    dataSource = std::make_unique<TalkManagerDataSource>(*this, std::move(context));
    return dataSource.get();
}

// Looks for a stored post-quest message whose quest was given by the static NPC now being spoken
// to. The first match in the dictionary's order wins, and an empty string means that there is
// none.
std::string TalkManager::GetNPCQuestGreeting()
{
    if (currentNPCType != NPCType::Static || !lastTargetStaticNPC.Get())
        return {};
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    if (!quests)
        return {};
    const StaticNPC::NPCData partner = lastTargetStaticNPC.Get()->Data();
    for (const auto& [questID, stored] : dictQuestorPostQuestMessage)
    {
        std::shared_ptr<ITalkQuest> quest = quests->GetQuest(questID);
        // A message whose quest can no longer be found is passed over but stays in the dictionary.
        if (!quest)
            continue;
        for (const std::shared_ptr<ITalkQuestResource>& resource : quest->GetAllResources())
        {
            const auto* person = dynamic_cast<const ITalkPerson*>(resource.get());
            if (!person || !person->IsQuestor())
                continue;
            const StaticNPC::NPCData questor = person->QuestorData();
            // All four fields must agree for the two to count as the same NPC. An individual NPC
            // is also accepted on its faction id alone, wherever it stands.
            const bool same = questor.hash == partner.hash && questor.mapID == partner.mapID &&
                              questor.nameSeed == partner.nameSeed && questor.buildingKey == partner.buildingKey;
            if (!same && !(person->IsIndividualNPC() && person->FactionID() == partner.factionID))
                continue;
            // Expansion works on a copy, so the stored message keeps its macros for the next
            // greeting.
            TokenArray tokens = stored;
            quest->ExpandMacros(tokens, true);
            return JoinTokensWithSpaces(tokens);
        }
    }
    return {};
}

// Compares the partner's faction n with each guild of the player and returns a row of the
// greetings table, where 8 means no bond was found. Along the way it adds to or takes from
// reputation and writes the faction names for the greeting's macros into npcData. If n and a guild
// share a parent and nothing else, the result is 1 and reputation rises by 15.
int32_t TalkManager::GetGreetingIndex(int32_t& reputation, const FactionFile::FactionData& n)
{
    int32_t result = 8;
    if (!npcData)
        return result;
    NPCData& names = *npcData;
    const std::vector<GuildManager::GuildPtr> memberships = GuildManager::Instance().GetMemberships();
    for (const GuildManager::GuildPtr& guild : memberships)
    {
        FactionFile::FactionData g;
        if (!guild || !FactionRecord(guild->GetFactionId(), g))
            continue;
        const auto setNames = [&] {
            names.npcFactionName = n.name;
            names.pcFactionName = g.name;
        };
        // The same faction ends the search at once. Reputation keeps whatever earlier guilds have
        // already added or taken.
        if (g.id == n.id)
        {
            names.npcFactionName = names.pcFactionName = g.name;
            return 0;
        }
        // Parent, child and sibling all count as related. The test for 0 keeps two factions
        // without a parent from passing as siblings.
        const bool related = g.parent == n.id || (n.parent != 0 && n.parent == g.parent) || n.parent == g.id;
        if (related && result > 1)
        {
            setNames();
            reputation += 15;
            result = 1;
        }
        // The guild naming n as an ally counts whatever was found before, while n naming the guild
        // counts only as long as the result is above 2.
        if (ListsAlly(g, n.id) || (result > 2 && ListsAlly(n, g.id)))
        {
            setNames();
            reputation += 10;
            result = 2;
        }
        // Built like the ally test, but it costs 20 points, and n's own list counts only while the
        // result is above 3.
        if (ListsEnemy(g, n.id) || (result > 3 && ListsEnemy(n, g.id)))
        {
            setNames();
            reputation -= 20;
            result = 3;
        }
        const std::array<int32_t, 3> gEnemies{g.enemy1, g.enemy2, g.enemy3}, nEnemies{n.enemy1, n.enemy2, n.enemy3};
        const std::array<int32_t, 3> gAllies{g.ally1, g.ally2, g.ally3}, nAllies{n.ally1, n.ally2, n.ally3};
        // Looks for an enemy that both sides have in common. Empty slots hold 0 and must not match
        // each other. Once a pair is found the result is 4 or lower from then on, so the 5 points
        // are given at most once, however many pairs or guilds follow.
        for (const int32_t ge : gEnemies)
            for (const int32_t ne : nEnemies)
                if (ge != 0 && ge == ne && result > 4)
                {
                    setNames();
                    FactionFile::FactionData shared;
                    FactionRecord(ge, shared);
                    names.enemyFactionName = shared.name;
                    reputation += 5;
                    result = 4;
                }
        // The same search for a common ally, which is tried only while nothing ranked 5 or lower
        // has been found.
        for (const int32_t ga : gAllies)
            for (const int32_t na : nAllies)
                if (ga != 0 && ga == na && result > 5)
                {
                    setNames();
                    FactionFile::FactionData shared;
                    FactionRecord(ga, shared);
                    names.allyFactionName = shared.name;
                    reputation += 5;
                    result = 5;
                }
        // Here an enemy of n is an ally of the guild, which lowers reputation by 5. This counts
        // only while the result is still 7 or 8.
        for (const int32_t ne : nEnemies)
        {
            FactionFile::FactionData enemy;
            if (ne != 0 && FactionRecord(ne, enemy) && result > 6 && ListsAlly(g, ne))
            {
                setNames();
                names.enemyFactionName = enemy.name;
                reputation -= 5;
                result = 6;
            }
        }
        // The weakest bond: an ally of n is an enemy of the guild. It needs a result of 8, so any
        // earlier find shuts it out.
        for (const int32_t na : nAllies)
        {
            FactionFile::FactionData ally;
            if (na != 0 && FactionRecord(na, ally) && result > 7 && ListsEnemy(g, na))
            {
                setNames();
                names.allyFactionName = ally.name;
                reputation -= 5;
                result = 7;
            }
        }
    }
    return result;
}

// Chooses between a general line, picked by reactionToPlayer, and a line from the greetings table,
// whose row is the bond from GetGreetingIndex. Column 2 holds the rejections, column 0 the lines
// for high reputation and column 1 the rest. Without NPC data, or for a province group, the
// reaction alone decides.
int32_t TalkManager::GetNPCGreetingRecord()
{
    // Tested from the highest threshold down. The order matters, because a high value would also
    // pass the lower tests.
    const auto reactionGreeting = [this] {
        if (reactionToPlayer >= minVeryLikeReaction)
            return 7209;
        if (reactionToPlayer >= minLikeReaction)
            return 7208;
        if (reactionToPlayer >= minNeutralReaction)
            return 7207;
        return 7206;
    };
    if (!npcData)
        return reactionGreeting();
    const FactionFile::FactionData& faction = npcData->factionData;
    // Starts as the NPC's own faction, so there is something to compare even when no player is
    // there to look up the parent group.
    FactionFile::FactionData group = faction;
    if (PlayerEntity* player = PlayerEntity::Current())
        player->FactionData().GetParentGroupFaction(faction, group);
    if (group.type == static_cast<int32_t>(FactionFile::FactionTypes::Province))
        return reactionGreeting();

    // A working copy: GetGreetingIndex changes it through the reference, while faction.rep stays
    // as it was for the choice of column below.
    int32_t r = faction.rep;
    const int32_t g = GetGreetingIndex(r, group);
    PlayerEntity* player = PlayerEntity::Current();
    // A social group outside 0 to 4 has no reputation slot to read here, so it adds nothing.
    if (player && faction.sgroup >= 0 && faction.sgroup <= 4)
        r += player->SGroupReputations()[static_cast<size_t>(faction.sgroup)];
    // The roll makes the limit anything from -10 to 5. Below -10 the NPC always refuses, and from
    // 5 upwards never does. With r at 0 a roll of 11 to 15 refuses, which is 5 of the 16 values.
    const int32_t x = KMRandom::random_range_inclusive(0, 15);
    if (r < x - 10)
    {
        alreadyRejectedOnce = true;
        return greetings[static_cast<size_t>(g)][2];
    }
    // The column depends on the faction's plain reputation, not on the adjusted r. With no bond
    // (row 8), a reputation of 6 leads to the reaction line and 5 to column 1.
    const int32_t rep = faction.rep;
    if (g != 8 && rep >= 30)
        return greetings[static_cast<size_t>(g)][0];
    if (g == 8 && rep > 5)
        return reactionGreeting();
    return greetings[static_cast<size_t>(g)][1];
}

// The name macro answers with greetingNameNPC while that is set, so it is filled before the
// greeting record is expanded and cleared afterwards. Left in place, it would replace the random
// names in later texts. With a reaction below 1, a text from records 7221 to 7223 stands in for
// the NPC's name.
std::string TalkManager::GetPCGreetingText(Tone tone)
{
    const int32_t t = ToneIndex(tone);
    greetingNameNPC = reactionToPlayer < 1 ? ExpandRandomTextRecord(7221 + t) : nameNPC;
    std::string text = ExpandRandomTextRecord(7215 + t);
    greetingNameNPC.clear();
    return text;
}

// Records 7218 to 7220 directly follow the greetings at 7215 to 7217, so the tone index must stay
// within 0 to 2.
std::string TalkManager::GetPCFollowUpText(Tone tone) { return ExpandRandomTextRecord(7218 + ToneIndex(tone)); }

// The greeting is used until GetAnswerText has counted a first question, and follow-ups after
// that. Each call draws a new text and keeps it in questionOpeningText, which GetAnswerText
// empties.
std::string TalkManager::GetPCGreetingOrFollowUpText()
{
    questionOpeningText = numQuestionsAsked == 0 ? GetPCGreetingText(currentTalkTone) : GetPCFollowUpText(currentTalkTone);
    return questionOpeningText;
}

std::string TalkManager::GetWorkString() { return ExpandRandomTextRecord(7211); }

// Stores the tone, subject and topic before it expands the question, because the macros read them.
// GetAnswerText later works with the tone left here, so the question has to be built before its
// answer.
std::string TalkManager::GetQuestionText(const ListItemPtr& listItem, Tone tone)
{
    if (!listItem)
        return {};
    const int32_t t = ToneIndex(tone);
    currentTalkTone = tone;
    currentKeySubject = listItem->caption.value_or(listItem->key);
    currentQuestionListItem = listItem;
    switch (listItem->questionType)
    {
    case Q::News: return ExpandRandomTextRecord(7231 + t);
    case Q::WhereAmI: return InternalText("WhereAmI");
    case Q::OrganizationInfo:
        currentKeySubjectType = KeySubjectType::Organization;
        return ExpandRandomTextRecord(7212 + t);
    case Q::Work:
        currentKeySubjectType = KeySubjectType::Work;
        return ExpandRandomTextRecord(7212 + t);
    case Q::LocalBuilding:
        currentKeySubjectType = KeySubjectType::Building;
        currentKeySubjectBuildingKey = listItem->buildingKey;
        return ExpandRandomTextRecord(7225 + t);
    case Q::Regional:
    {
        currentKeySubjectType = KeySubjectType::Building;
        const std::string from = InternalText("toBeReplacedStringRegional");
        const std::string to = InternalText("replacementStringRegional");
        // Searching for an empty text would match at position 0 and put the replacement in front
        // of the subject, hence the test. Only the first occurrence is replaced.
        if (!from.empty())
            if (const size_t at = currentKeySubject.find(from); at != std::string::npos)
                currentKeySubject.replace(at, from.size(), to);
        return ExpandRandomTextRecord(7225 + t);
    }
    case Q::Person:
        currentKeySubjectType = KeySubjectType::Person;
        return ExpandRandomTextRecord(7225 + t);
    case Q::Thing: return "Not implemented";
    case Q::QuestLocation:
    case Q::QuestPerson:
    case Q::QuestItem:
        currentKeySubjectType = KeySubjectType::QuestTopic;
        return ExpandRandomTextRecord(7212 + t);
    default: return {};
    }
}

// Sends the topic to the method that answers its type, then counts the question.
std::string TalkManager::GetAnswerText(const ListItemPtr& listItem)
{
    if (!listItem)
        return {};
    // The reaction is worked out again only when the tone set by GetQuestionText differs from
    // lastToneIndex. Without NPC data the partner is treated as a commoner.
    if (lastToneIndex != ToneIndex(currentTalkTone))
        reactionToPlayer_0_1_2 =
            GetReactionToPlayer_0_1_2(listItem->questionType, npcData ? npcData->socialGroup : SG::Commoners);
    // Has to be set before any answer is expanded, because GetMacroDataSource copies it into the
    // context that the macros use.
    currentQuestionListItem = listItem;
    std::string answer;
    switch (listItem->questionType)
    {
    case Q::News: answer = GetNewsOrRumors(); break;
    case Q::WhereAmI: answer = GetAnswerWhereAmI(); break;
    case Q::Work:
        // The answer names the questor chosen so far; the next one is chosen after it.
        if (!HasNPCsWithWork())
            answer = ExpandRandomTextRecord(8078);
        else if (reactionToPlayer_0_1_2 == 0)
            answer = ExpandRandomTextRecord(8075);
        else
        {
            answer = ExpandRandomTextRecord(reactionToPlayer_0_1_2 == 2 ? 8077 : 8076);
            SetRandomQuestor();
        }
        break;
    case Q::LocalBuilding:
    case Q::Person:
    case Q::Thing: answer = GetAnswerWhereIs(*listItem); break;
    case Q::Regional: answer = GetAnswerWhereIsRegionalBuilding(*listItem); break;
    case Q::OrganizationInfo:
    case Q::QuestLocation:
    case Q::QuestPerson:
    case Q::QuestItem: answer = GetAnswerTellMeAboutTopic(*listItem); break;
    default: break;
    }
    // Counts every topic that gets this far, even one whose answer is empty, so the next opening
    // text is a follow-up and not a greeting.
    ++numQuestionsAsked;
    questionOpeningText.clear();
    return answer;
}

// Fills one text with a narrower and a wider place: the location and region outdoors or in a
// dungeon, the building and location inside a building. Exterior doors are checked before the
// dungeon test, so having any of them selects the building form.
std::string TalkManager::GetAnswerWhereAmI()
{
    const std::string format = InternalText("AnswerTextWhereAmI");
    const PlayerGPS* gps = GPS();
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    if (!enterExit || !enterExit->IsPlayerInside())
        return Format2(format, gps ? gps->CurrentLocalizedLocationName() : std::string(),
                       gps ? gps->CurrentLocalizedRegionName() : std::string());
    const std::vector<StaticDoor> doors = enterExit->ExteriorDoors();
    if (!doors.empty())
    {
        std::string name;
        // The building is recognised by the key of the first exterior door. If the list has no
        // such key, the name stays empty in the text.
        for (const BuildingInfo& building : listBuildings)
            if (building.buildingKey == doors.front().buildingKey)
                name = building.name;
        return Format2(format, name, gps ? gps->CurrentLocalizedLocationName() : std::string());
    }
    if (enterExit->IsPlayerInsideDungeon() && gps)
        return Format2(format, gps->CurrentLocalizedLocationName(), gps->CurrentLocalizedRegionName());
    return InternalText("resolvingError");
}

// Record 868 is skipped: index 7 gives 867 and index 8 gives 869.
std::string TalkManager::GetOrganizationInfo(const ListItem& item)
{
    return ExpandRandomTextRecord(860 + item.index + (item.index > 7 ? 1 : 0));
}

// What the NPC knows is settled on the first question and kept in the item, so asking again does
// not change it. Sharing a building with the topic gives a fixed text in place of a record from
// the table.
std::string TalkManager::GetAnswerWhereIs(ListItem& item)
{
    if (item.npcKnowledgeAboutItem == NPCKnowledgeAboutItem::NotSet)
        item.npcKnowledgeAboutItem = GetNPCKnowledgeAboutItem(item);
    const int32_t group = npcData ? std::clamp(static_cast<int32_t>(npcData->socialGroup), 0, 4) : 0;
    // The table has three reactions for each of five social groups, and the same again 15 places
    // later for NPCs who know. Reaction 2 and group 3 give 2 + 3 * 3 = 11, or 26 when the NPC
    // knows. The clamp to 0 to 4 keeps other groups inside the table.
    const size_t index = static_cast<size_t>(reactionToPlayer_0_1_2 + 3 * group);
    // The assignment inside the call happens before the expansion, so lastAnswerRecord already
    // names this record while the macros run.
    if (item.npcKnowledgeAboutItem == NPCKnowledgeAboutItem::DoesNotKnowAboutItem && !NPCsKnowEverything())
        return ExpandRandomTextRecord(lastAnswerRecord = answersToDirections[index]);
    if (item.questionType == Q::Person && item.npcInSameBuildingAsTopic)
    {
        std::string building = GetBuildingNameForBuildingKey(CurrentBuildingKey());
        if (building.empty())
            building = InternalText("resolvingError");
        return Format2(InternalText("NpcInSameBuilding"), item.caption.value_or(""), building);
    }
    if (item.questionType == Q::LocalBuilding && item.npcInSameBuildingAsTopic)
        return Format2(InternalText("YouAreInSameBuilding"), item.caption.value_or(""), "");
    return ExpandRandomTextRecord(lastAnswerRecord = answersToDirections[index + 15]);
}

// Uses the same index scheme as GetAnswerWhereIs, but an NPC gives a limited number of such
// answers. An NPC who has reached the limit answers from the same half of the table as one who
// does not know.
std::string TalkManager::GetAnswerTellMeAboutTopic(ListItem& item)
{
    if (item.npcKnowledgeAboutItem == NPCKnowledgeAboutItem::NotSet)
        item.npcKnowledgeAboutItem = GetNPCKnowledgeAboutItem(item);
    const int32_t group = npcData ? std::clamp(static_cast<int32_t>(npcData->socialGroup), 0, 4) : 0;
    const size_t index = static_cast<size_t>(reactionToPlayer_0_1_2 + 3 * group);
    const bool knows = item.npcKnowledgeAboutItem == NPCKnowledgeAboutItem::KnowsAboutItem;
    // The limit does not apply to spy masters, to topics in the same building, or when NPCs know
    // everything.
    const bool mayTell = !npcData || npcData->numAnswersGivenTellMeAboutOrRumors < maxNumAnswersNpcGivesTellMeAboutOrRumors ||
                         item.npcInSameBuildingAsTopic || npcData->isSpyMaster || NPCsKnowEverything();
    if (knows && mayTell)
    {
        // Answers exempt from the limit are counted too, so they use up the allowance for other
        // topics. Refusals are not counted.
        if (npcData)
            ++npcData->numAnswersGivenTellMeAboutOrRumors;
        return ExpandRandomTextRecord(lastAnswerRecord = answersToNonDirections[index + 15]);
    }
    return ExpandRandomTextRecord(lastAnswerRecord = answersToNonDirections[index]);
}

// The search runs first, as the argument, and leaves the found name in locationOfRegionalBuilding
// before the record is expanded. Record 10 goes with a find, 11 with none.
std::string TalkManager::GetAnswerWhereIsRegionalBuilding(const ListItem& item)
{
    return ExpandRandomTextRecord(GetRegionalLocationCityName(item) ? 10 : 11);
}

// Tells whether a location's key has the bit that belongs to a building code, as 1 or 0. Code 5,
// for example, gives bit 9 + (5 - 3) = 11, so a key of 0x800 answers 1. Several codes may share a
// bit, and an unlisted code answers 0.
int32_t TalkManager::CheckLocationKeyForRegionalBuilding(uint32_t key, uint8_t code, int16_t faction)
{
    int32_t bit = -1;
    switch (code)
    {
    case 0: bit = 8; break;
    case 3: case 4: case 5: case 6: case 7: case 8: bit = 9 + (code - 3); break;
    case 10: bit = 15; break;
    case 11: bit = 16; break;
    case 12: bit = 22; break;
    // For this code alone the faction decides the bit, and an unlisted faction answers 0.
    case 13:
        switch (faction)
        {
        case 26: bit = 0; break;
        case 21: bit = 1; break;
        case 29: bit = 2; break;
        case 27: bit = 3; break;
        case 35: bit = 4; break;
        case 24: bit = 5; break;
        case 33: bit = 6; break;
        case 22: bit = 7; break;
        default: return 0;
        }
        break;
    case 25: case 26: case 27: case 29: case 30: case 31: case 32: case 33: case 34: case 35: bit = 17; break;
    case 36: bit = 18; break;
    case 39: bit = 21; break;
    default: return 0;
    }
    // The starting value of -1 does not reach this shift, where it would be undefined, because
    // each case above either sets a bit or returns.
    return static_cast<int32_t>((key >> bit) & 1u);
}

// Collects all locations of the current region whose key passes for the item's row and picks one
// at random, so asking again may name another place. On false, locationOfRegionalBuilding keeps
// its former value.
bool TalkManager::GetRegionalLocationCityName(const ListItem& item)
{
    if (item.index < 0 || item.index >= static_cast<int32_t>(RegionalTable().size()))
        return false;
    const RegionalRow& row = RegionalTable()[static_cast<size_t>(item.index)];
    const PlayerGPS* gps = GPS();
    if (!gps)
        return false;
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader || !reader->IsReady())
        return false;
    const int32_t regionIndex = gps->CurrentRegionIndex();
    const KMRegion region = reader->MapFileReader().GetRegion(regionIndex);
    std::vector<size_t> passing;
    for (size_t i = 0; i < region.MapTable.size(); ++i)
        if (CheckLocationKeyForRegionalBuilding(region.MapTable[i].Key, row.code, static_cast<int16_t>(row.faction)))
            passing.push_back(i);
    if (passing.empty())
        return false;
    const size_t chosen = passing[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(passing.size())))];
    // The names may be fewer than the table entries, so the index is checked. This name is also
    // what remains when there is no text manager.
    const std::string own = chosen < region.MapNames.size() ? region.MapNames[chosen] : std::string();
    locationOfRegionalBuilding =
        TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedLocationName(region.MapTable[chosen].MapId, own)
                                   : own;
    return true;
}

// Gives the player's guild that GetGreetingIndex noted while comparing factions, not the faction
// of the NPC.
std::string TalkManager::GetFactionName() const
{
    return npcData ? npcData->pcFactionName : std::string();
}

// Without a player the male form is used.
std::string TalkManager::GetHonoric() const
{
    PlayerEntity* player = PlayerEntity::Current();
    return InternalText(player && player->Gender() == Genders::Female ? "Ma'am" : "Sir");
}

// The index becomes part of the text key: 2 looks up "oldLeaderFate2".
std::string TalkManager::GetOldLeaderFateString(int32_t index) const
{
    return InternalText(fmt::format("oldLeaderFate{0}", index));
}

} // namespace km
