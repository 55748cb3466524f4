// The talk manager's partner: who is spoken to, with which faction, and how
// the partner reacts to the player and what it knows.
#include "social/talk/TalkManager.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "classic_data/world/FlatsFile.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkServices.h"
#include "ui/root/KorvanmereUI.h"
#include "engine/Random.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace km {

namespace {

using SG = FactionFile::SocialGroups;
using FT = FactionFile::FactionTypes;

PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

// Reads the record from the player's faction data. Without a player it returns false and leaves
// data as the caller passed it.
bool FactionRecord(int32_t factionId, FactionFile::FactionData& data)
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && player->FactionData().GetFactionData(factionId, data);
}

// Groups of 5 or more count as Merchants; None counts as Commoners.
int32_t GroupIndex(SG group)
{
    // The result stays within 0 to 4 because it indexes the reaction and knowledge tables by
    // social group.
    const auto value = static_cast<int32_t>(group);
    if (value < 0)
        return 0;
    return value >= 5 ? 1 : value;
}

// Faction types at which the climb through the parents in TalkToStaticNPC ends; the partner then
// speaks for the faction reached.
bool IsClimbStop(int32_t type)
{
    return type == static_cast<int32_t>(FT::Group) || type == static_cast<int32_t>(FT::Individual) ||
           type == static_cast<int32_t>(FT::Province) || type == static_cast<int32_t>(FT::Temple) ||
           type == static_cast<int32_t>(FT::Courts) || type == static_cast<int32_t>(FT::People);
}

// The effect that may suppress talk; its message when it does.
bool TalkSuppressed(std::string& message)
{
    EntityEffectManager* effects = GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager() : nullptr;
    RacialOverrideEffect* effect = effects ? effects->GetRacialOverrideEffect() : nullptr;
    return effect && effect->GetSuppressTalk(message);
}

} // namespace

// The index serves both questionTypeReactionMods and the rows of knowledgeModifiers, so those
// tables need entries 0 to 6. Several types share a row: OrganizationInfo and QuestLocation both
// give 4, and types not listed give 2.
int32_t TalkManager::GetClassicQuestionIndex(QuestionType type)
{
    switch (type)
    {
    case QuestionType::OrganizationInfo: return 4;
    case QuestionType::Work: return 3;
    case QuestionType::LocalBuilding:
    case QuestionType::Regional: return 0;
    case QuestionType::Person: return 1;
    case QuestionType::Thing: return 2;
    case QuestionType::QuestLocation: return 4;
    case QuestionType::QuestPerson: return 5;
    case QuestionType::QuestItem: return 6;
    default: return 2;
    }
}

// Finds the faction of the given type for the player's current region. The result is a default
// record when there is no GPS, no faction search is set, or nothing is found.
FactionFile::FactionData TalkManager::RegionFactionOfType(int32_t type)
{
    FactionFile::FactionData data;
    const PlayerGPS* gps = GPS();
    if (!gps || !StreamingWorldServices::FindFactions)
        return data;
    const int32_t region = gps->CurrentRegionIndex();
    const bool court = type == static_cast<int32_t>(FT::Courts);
    std::vector<FactionFile::FactionData> found =
        StreamingWorldServices::FindFactions(type, court ? 3 : 0, court ? 15 : 4, region);
    if (found.empty())
        return data;
    // Sorting by id makes the choice among several factions independent of the order in which the
    // search returns them; the lowest id speaks for the region.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    // The set lets the warning through once per region and type. Region 17 with type 15 is stored
    // as 1715, so types must stay below 100 for the numbers to be distinct.
    if (found.size() > 1 && regionsWithTwoFactionsLogged.insert(region * 100 + type).second)
        Log::Warning(fmt::format("TalkManager: region {0} has {1} {2} factions; faction {3} speaks for it", region,
                                 found.size(), court ? "Court" : "People", found.front().id));
    // The player's own record of the faction is preferred; the record from the search fills in
    // when the player's data gives none.
    FactionRecord(found.front().id, data);
    if (data.id == 0)
        data = found.front();
    return data;
}

// Fills the faction a static person speaks for and returns false when none was found. Ids that do
// not name a faction of their own are replaced by one from the current region.
bool TalkManager::GetStaticNPCFactionData(int32_t factionId, KMLocation::BuildingTypes buildingType,
                                          FactionFile::FactionData& factionData)
{
    // Id 0 means no faction is set: in a palace the region's court stands in, elsewhere its
    // people.
    if (factionId == 0)
    {
        factionData = RegionFactionOfType(buildingType == KMLocation::BuildingTypes::Palace
                                              ? static_cast<int32_t>(FT::Courts)
                                              : static_cast<int32_t>(FT::People));
        return factionData.id != 0;
    }
    // These three ids are also answered with the court of the region the player is in, whatever
    // the building.
    if (factionId == 242 || factionId == 852 || factionId == 853)
    {
        factionData = RegionFactionOfType(static_cast<int32_t>(FT::Courts));
        return factionData.id != 0;
    }
    // Cleared first so that a failed lookup does not leave the caller's previous faction behind.
    factionData = FactionFile::FactionData{};
    return FactionRecord(factionId, factionData);
}

// The person must be in the pool of those with work and must not be the giver of a quest already
// running. Without a quest service the pool alone decides.
bool TalkManager::IsNpcOfferingQuest(int32_t nameSeed)
{
    if (!npcsWithWork.Contains(nameSeed))
        return false;
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    return !quests || !quests->IsLastClickedNpcActiveQuestor();
}

// Gives a person in a dungeon castle a single chance to offer work: the first talk draws, and
// while its seed stays in castleNPCsSpokenTo later talks return false at the top.
bool TalkManager::IsCastleNpcOfferingQuest(int32_t nameSeed)
{
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    if (!enterExit || !enterExit->IsPlayerInsideDungeonCastle() || castleNPCsSpokenTo.count(nameSeed))
        return false;
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    // Leaving here, before the seed is stored, keeps the person's chance for a later talk.
    if (quests && quests->IsLastClickedNpcActiveQuestor())
        return false;
    const int32_t draw = Random::Range(0, 4);
    // Stored whatever the draw says; otherwise the player could repeat the talk until a 0 comes
    // up.
    castleNPCsSpokenTo[nameSeed] = true;
    Log::Message(fmt::format("TalkManager: Added in-castle potential questor to list. Key: {0} Pool Size: {1}",
                             nameSeed, castleNPCsSpokenTo.size()));
    return draw == 0;
}

// Works out the faction first, then tries a quest offer, which ends the call when it succeeds.
// Otherwise it climbs to the faction the person speaks for, takes the reaction from that one, sets
// the partner and starts the talk.
void TalkManager::TalkToStaticNPC(StaticNPC& targetNPC, bool menu, bool isSpyMaster)
{
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    const KMLocation::BuildingTypes buildingType =
        enterExit && enterExit->IsPlayerInsideBuilding() ? enterExit->BuildingType() : KMLocation::BuildingTypes::None;
    FactionFile::FactionData faction;
    GetStaticNPCFactionData(targetNPC.Data().factionID, buildingType, faction);

    if (!targetNPC.IsChildNPC())
    {
        // The pool is asked before the castle test, so a person with work from the pool does not
        // use up the castle draw.
        const int32_t nameSeed = targetNPC.Data().nameSeed;
        // The quest offer window comes with the quests; without it the talk goes on.
        if (IsNpcOfferingQuest(nameSeed) || IsCastleNpcOfferingQuest(nameSeed))
        {
            if (ITalkQuests* quests = TalkServices::QuestsOrNone(); quests && quests->OfferQuest(targetNPC, menu))
                return;
            Log::Warning("TalkManager: no quest offer window; the talk goes on");
        }
    }

    currentNPCType = NPCType::Static;
    // The visited ids stop a circle of parents. With 10 under 20 and 20 under 10, the climb goes
    // from 10 to 20, and then inserting 10 fails and ends the loop.
    std::set<int32_t> visited{faction.id};
    while (faction.parent != 0 && !IsClimbStop(faction.type) && visited.insert(faction.parent).second)
    {
        FactionFile::FactionData parent;
        // A parent without a record ends the climb, and the last faction known is kept.
        if (!FactionRecord(faction.parent, parent))
            break;
        faction = parent;
    }
    reactionToPlayer = GetReactionToPlayer(faction);
    SetTargetNPC(targetNPC, faction, sameTalkTargetAsBefore);
    // This has to follow SetTargetNPC: for a new partner MakeNPCData replaces npcData as a whole
    // and would drop the flag. After that call npcData is filled in either case.
    npcData->isSpyMaster = isSpyMaster;
    npcData->numAnswersGivenTellMeAboutOrRumors = 0;
    TalkToNpc();
}

// Townspeople speak for the people of the region, so there is no faction of their own to climb
// from, and no quest is offered here.
void TalkManager::TalkToMobileNPC(MobilePersonNPC& targetNPC)
{
    currentNPCType = NPCType::Mobile;
    const FactionFile::FactionData faction = RegionFactionOfType(static_cast<int32_t>(FT::People));
    reactionToPlayer = GetReactionToPlayer(faction);
    SetTargetNPC(targetNPC, faction, sameTalkTargetAsBefore);
    npcData->numAnswersGivenTellMeAboutOrRumors = 0;
    TalkToNpc();
}

// Sets up a partner and its reaction without greeting or opening the window.
void TalkManager::SetPartner(MobilePersonNPC& person, const FactionFile::FactionData& faction)
{
    // Clearing the last target makes SetTargetNPC treat the person as new, even the one spoken to
    // just before, so the name, portrait and data are built afresh.
    lastTargetMobileNPC = Handle<MobilePersonNPC>();
    currentNPCType = NPCType::Mobile;
    reactionToPlayer = GetReactionToPlayer(faction);
    SetTargetNPC(person, faction, sameTalkTargetAsBefore);
    lastToneIndex = -1;
    // A 0 in a tone's slot means that its reaction has not been worked out yet.
    toneReactionForTalkSession = {};
}

// Builds the partner's data from nothing, so the spymaster flag and answer count of the previous
// partner do not carry over. Townspeople count as Commoners without a guild, while the faction
// record is kept for them too.
void TalkManager::MakeNPCData(const FactionFile::FactionData& faction, bool townsperson, Races race)
{
    NPCData data;
    if (townsperson)
        data.socialGroup = SG::Commoners;
    else
        data.socialGroup = faction.sgroup < 5 ? static_cast<SG>(faction.sgroup) : SG::Merchants;
    data.guildGroup = townsperson ? FactionFile::GuildGroups::None : static_cast<FactionFile::GuildGroups>(faction.ggroup);
    data.factionData = faction;
    data.race = race;
    npcData = std::move(data);
}

// Repeated talk with the same person leaves its data, portrait and topics as they are and just
// sets same, which TalkToNpc uses to keep the person's knowledge. A new person gets all of them
// anew.
void TalkManager::SetTargetNPC(StaticNPC& targetNPC, const FactionFile::FactionData& faction, bool& same)
{
    if (lastTargetStaticNPC.Get() == &targetNPC && npcData)
    {
        same = true;
        return;
    }
    same = false;
    // Cleared just for a new partner, so a person who has refused the player goes on refusing when
    // addressed again.
    alreadyRejectedOnce = false;
    // Has to be set before the portrait is looked up, because
    // GetPortraitIndexFromStaticNPCBillboard reads the person from this handle.
    targetStaticNPC = Handle<StaticNPC>(&targetNPC);
    lastTargetStaticNPC = Handle<StaticNPC>(&targetNPC);
    int32_t archive = 0, record = 0;
    GetPortraitIndexFromStaticNPCBillboard(archive, record);
    std::shared_ptr<KorvanmereTalkWindow> window = TalkWindow();
    if (window)
        window->SetNPCPortrait(static_cast<KorvanmereTalkWindow::FacePortraitArchive>(archive), record);
    nameNPC = targetNPC.DisplayName();
    if (window)
        window->UpdateNameNPC();
    MakeNPCData(faction, false, targetNPC.Data().race);
    AssembleTopicListPerson();
}

// Follows the same steps as for a static person, but the face comes straight from the townsperson
// and from the common faces, so no billboard lookup is needed.
void TalkManager::SetTargetNPC(MobilePersonNPC& targetNPC, const FactionFile::FactionData& faction, bool& same)
{
    if (lastTargetMobileNPC.Get() == &targetNPC && npcData)
    {
        same = true;
        return;
    }
    same = false;
    alreadyRejectedOnce = false;
    lastTargetMobileNPC = Handle<MobilePersonNPC>(&targetNPC);
    std::shared_ptr<KorvanmereTalkWindow> window = TalkWindow();
    if (window)
        window->SetNPCPortrait(KorvanmereTalkWindow::FacePortraitArchive::CommonFaces,
                               targetNPC.PersonFaceRecordId());
    nameNPC = targetNPC.NameNPC();
    if (window)
        window->UpdateNameNPC();
    MakeNPCData(faction, true, targetNPC.Race());
    AssembleTopicListPerson();
}

// Tries sources in turn, with archive 0 and record 410 as the result when none applies. Persons
// who are not individuals keep archive 0 and take the record from their flats.
void TalkManager::GetPortraitIndexFromStaticNPCBillboard(int32_t& archive, int32_t& record)
{
    StaticNPC* npc = targetStaticNPC.Get();
    archive = 0;
    record = 410;
    if (!npc)
        return;
    const StaticNPC::NPCData data = npc->Data();
    FactionFile::FactionData faction;
    FactionRecord(data.factionID, faction);
    if (faction.type == static_cast<int32_t>(FT::Individual))
    {
        record = faction.face;
        // Decides which archive holds an individual's face: face 60 is taken from archive 1, face
        // 61 from archive 0.
        archive = faction.face < 61 ? 1 : 0;
        return;
    }
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader || !reader->IsReady())
        return;
    const FlatsFile& flats = reader->FlatsFileReader();
    FlatsFile::FlatData flat;
    const int32_t factionFlat = data.gender == Genders::Female ? faction.flat2 : faction.flat1;
    if (flats.GetFlatData(factionFlat, flat))
        record = flat.faceIndex;
    // Runs after the faction's flat on purpose: the face of the person's own billboard replaces
    // the faction's when it is known, and otherwise the faction's stays.
    if (flats.GetFlatData(FlatsFile::GetFlatID(data.billboardArchiveIndex, data.billboardRecordIndex), flat))
        record = flat.faceIndex;
}

// Goes through the reasons not to talk before anything is shown: a suppressing effect, a bad
// reaction, then a refusal that comes with the greeting. The window is pushed only after all of
// them are passed and the greeting text is ready.
void TalkManager::TalkToNpc()
{
    std::string suppressMessage;
    if (TalkSuppressed(suppressMessage))
    {
        if (!suppressMessage.empty())
            KorvanmereUI::MessageBox(suppressMessage);
        return;
    }
    // A reaction of -20 still lets the talk begin, -21 does not.
    if (reactionToPlayer < -20 || alreadyRejectedOnce)
    {
        KorvanmereUI::MessageBox(7205, this);
        return;
    }
    // A quest greeting takes precedence; the general greeting is looked up only when there is
    // none.
    npcGreetingText = GetNPCQuestGreeting();
    if (npcGreetingText.empty())
    {
        const int32_t record = GetNPCGreetingRecord();
        // The flag was down when tested above, so if it is up here the greeting lookup raised it.
        // The text is then a refusal and is shown in a box instead of the talk window.
        if (alreadyRejectedOnce)
        {
            KorvanmereUI::MessageBox(ExpandRandomTextRecord(record), true);
            return;
        }
        npcGreetingText = ExpandRandomTextRecord(record);
    }
    // The same partner keeps what was decided about its knowledge, so a topic does not change its
    // answer between two talks.
    if (!sameTalkTargetAsBefore)
        ResetNPCKnowledge();

    std::shared_ptr<KorvanmereTalkWindow> window = TalkWindow();
    if (window && KorvanmereUI::Current())
        KorvanmereUI::Current()->UserInterfaceManager().PushWindow(window);
    lastToneIndex = -1;
    toneReactionForTalkSession = {};
}

// Puts the items of all four topic lists back to undecided, so that knowledge is worked out again
// for the new partner.
void TalkManager::ResetNPCKnowledge()
{
    // The lambda goes through a std::function captured by reference so that it can call itself for
    // nested groups. The null test covers lists that were not built yet.
    std::function<void(const ItemListPtr&)> reset = [&reset](const ItemListPtr& list) {
        if (!list)
            return;
        for (const ListItemPtr& item : *list)
        {
            item->npcKnowledgeAboutItem = NPCKnowledgeAboutItem::NotSet;
            item->npcInSameBuildingAsTopic = false;
            if (item->type == ListItemType::ItemGroup)
                reset(item->listChildItems);
        }
    };
    reset(listTopicTellMeAbout);
    reset(listTopicLocation);
    reset(listTopicPerson);
    reset(listTopicThing);
    rebuildTopicLists = true;
}

// Adds up the faction's reputation, the player's biography and group modifiers and the player's
// standing with the social group. With 10, 5, 0 and -8 the result is 7. Without a player just the
// faction's reputation counts.
int32_t TalkManager::GetReactionToPlayer(const FactionFile::FactionData& faction) const
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return faction.rep;
    int32_t reaction = faction.rep + player->biographyReactionMod +
                       player->GetReactionMod(static_cast<SG>(faction.sgroup));
    // The group is checked against the table size before indexing; a group outside it adds
    // nothing.
    if (faction.sgroup >= 0 && faction.sgroup < static_cast<int32_t>(player->SGroupReputations().size()))
        reaction += player->SGroupReputations()[static_cast<size_t>(faction.sgroup)];
    return reaction;
}

// Gives a number tied to the partner's scene object, used to seed rolls so that they repeat for
// the same partner. It is empty when the partner no longer exists, and the callers then leave the
// generator unseeded.
std::optional<int32_t> TalkManager::PartnerHash() const
{
    if (currentNPCType == NPCType::Static && lastTargetStaticNPC.Get())
        return lastTargetStaticNPC.Get()->sceneObject().GetInstanceID();
    if (currentNPCType == NPCType::Mobile && lastTargetMobileNPC.Get())
        return lastTargetMobileNPC.Get()->sceneObject().GetInstanceID();
    return std::nullopt;
}

// Grades the partner's answer to a question: 0 for the worst, 2 for the best. A reaction worked
// out once per tone and talk is compared with a threshold drawn for the partner.
int32_t TalkManager::GetReactionToPlayer_0_1_2(QuestionType questionType, SG socialGroup)
{
    if (NPCsAlwaysFriendly())
        return 2;
    // A tone outside 0 to 2 is treated as 1, which keeps the index into the session's reactions in
    // range.
    const int32_t t = static_cast<int32_t>(currentTalkTone) >= 0 && static_cast<int32_t>(currentTalkTone) <= 2
                          ? static_cast<int32_t>(currentTalkTone)
                          : 1;
    const int32_t group = GroupIndex(socialGroup);
    PlayerEntity* player = PlayerEntity::Current();
    int32_t a = 0;
    // Polite talk tests Etiquette and blunt talk Streetwise; another tone makes no skill roll and
    // leaves a at 0.
    if (currentTalkTone == Tone::Polite || currentTalkTone == Tone::Blunt)
    {
        const bool polite = currentTalkTone == Tone::Polite;
        const KMCareer::Skills skill = polite ? KMCareer::Skills::Etiquette : KMCareer::Skills::Streetwise;
        const int32_t chance = player ? player->Skills().GetLiveSkillValue(skill) : 0;
        const int32_t m = polite ? etiquetteReactionMods[static_cast<size_t>(group)]
                                 : streetwiseReactionMods[static_cast<size_t>(group)];
        // The skill is credited only while the tone's slot is still 0, so further questions in
        // that tone do not train it once the reaction is stored.
        if (toneReactionForTalkSession[static_cast<size_t>(t)] == 0 && player)
            player->TallySkill(skill, 1);
        a = (Dice100::FailedRoll(chance) ? -10 : 5) + m;
    }
    const int32_t q = questionTypeReactionMods[static_cast<size_t>(GetClassicQuestionIndex(questionType))];
    const int32_t p = player ? player->Stats().GetLiveStatValue(KMCareer::Stats::Personality) : 0;
    // With the partner's seed the draw below repeats, so the threshold c is the same for each
    // question put to this partner.
    if (std::optional<int32_t> hash = PartnerHash())
        KMRandom::srand(*hash);
    const int32_t c = KMRandom::random_range_inclusive(0, 20);
    int32_t& d = toneReactionForTalkSession[static_cast<size_t>(t)];
    // Stored for the rest of the talk, so later questions in this tone reuse the roll and the
    // modifier of the first question type. With a at 5, personality 50 and q at 2, d is 5 + 10 + 2
    // = 17.
    if (d == 0)
        d = a + p / 5 + q;
    lastToneIndex = t;
    // With d at 17, a c of 18 gives 0 and a c of 10 gives 1; grade 2 would need d to be 30 or more
    // for that c.
    if (d < c)
        return 0;
    if (d >= c + 20)
        return 2;
    return 1;
}

// Ties quest persons and places to a region: the partner can know of them only when the player is
// in the region the quest service names. Other topics, and those without a named region, pass.
bool TalkManager::CheckNPCcanKnowAboutTellMeAboutTopic(const ListItem& item) const
{
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    if (!quests || (item.questionType != QuestionType::QuestPerson && item.questionType != QuestionType::QuestLocation))
        return true;
    const PlayerGPS* gps = GPS();
    const std::optional<std::string> region = quests->TopicRegionName(item.questID, item.key, item.questionType ==
                                                                                                  QuestionType::QuestPerson);
    return !region || (gps && *region == gps->CurrentRegionName());
}

// Besides answering, it raises the flag on the item when the building asked about is the one the
// player is in.
bool TalkManager::CheckNPCisInSameBuildingAsTopic(ListItem& item)
{
    if (!IsPlayerInsideBuilding() || item.questionType != QuestionType::LocalBuilding)
        return false;
    if (item.buildingKey != CurrentBuildingKey())
        return false;
    item.npcInSameBuildingAsTopic = true;
    return true;
}

// Decides whether the partner knows of a topic. The sure cases come first, and the rest is a roll
// whose seed joins partner and topic, so asking again gives the same answer.
TalkManager::NPCKnowledgeAboutItem TalkManager::GetNPCKnowledgeAboutItem(ListItem& item)
{
    // Comes before the spymaster and the know-everything setting, so neither of them can answer
    // for a quest topic of another region.
    if (!CheckNPCcanKnowAboutTellMeAboutTopic(item))
        return NPCKnowledgeAboutItem::DoesNotKnowAboutItem;
    const bool spyMaster = npcData && npcData->isSpyMaster;
    // The building test stands first in the condition so that its flag on the item is set even for
    // a spymaster.
    if (CheckNPCisInSameBuildingAsTopic(item) || spyMaster || NPCsKnowEverything())
        return NPCKnowledgeAboutItem::KnowsAboutItem;
    PlayerEntity* player = PlayerEntity::Current();
    // Members of related factions know of an organization without a roll.
    if (item.questionType == QuestionType::OrganizationInfo && player && npcData &&
        player->FactionData().IsFaction2RelatedToFaction1(npcData->factionData.id, item.factionID))
        return NPCKnowledgeAboutItem::KnowsAboutItem;

    if (std::optional<int32_t> hash = PartnerHash())
        KMRandom::srand(*hash);
    uint32_t seed = KMRandom::Seed();
    // A building key of -1 means that the topic is no building; its key, or its caption when the
    // key is empty, then tells topics apart.
    if (item.buildingKey != -1)
        seed += static_cast<uint32_t>(item.buildingKey);
    else
        seed += static_cast<uint32_t>(std::hash<std::string>{}(item.key.empty() ? item.caption.value_or("") : item.key));
    KMRandom::SetSeed(seed);
    const int32_t roll = KMRandom::random_range_inclusive(1, 20);
    const int32_t row = GetClassicQuestionIndex(item.questionType);
    const int32_t group = npcData ? GroupIndex(npcData->socialGroup) : 0;
    // The limit is compared with a roll from 1 to 20. A modifier of 3 gives a limit of 13, so 13
    // of the 20 rolls know the topic; from a limit of 20 up the topic is known for sure, and below
    // 1 it is not.
    const int32_t limit = knowledgeModifiers[static_cast<size_t>(row)][static_cast<size_t>(group)] + 10;
    return roll <= limit ? NPCKnowledgeAboutItem::KnowsAboutItem : NPCKnowledgeAboutItem::DoesNotKnowAboutItem;
}

bool TalkManager::IsPlayerInsideBuilding() const
{
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    return enterExit && enterExit->IsPlayerInsideBuilding();
}

// Inside a building the key comes from the first exterior door. Otherwise, or without doors, the
// palace stands in, and 0 means there is none. It uses the building list as it stands and does not
// build it.
int32_t TalkManager::CurrentBuildingKey() const
{
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    if (enterExit && enterExit->IsPlayerInsideBuilding())
    {
        const std::vector<StaticDoor> doors = enterExit->ExteriorDoors();
        if (!doors.empty())
            return doors.front().buildingKey;
    }
    for (const BuildingInfo& building : listBuildings)
        if (building.buildingType == KMLocation::BuildingTypes::Palace)
            return building.buildingKey;
    return 0;
}

} // namespace km
