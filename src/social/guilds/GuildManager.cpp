#include "social/guilds/GuildManager.h"

#include "classic_data/savetree/SaveTreeBaseRecord.h"
#include "core/game/GameManager.h"
#include "classic_data/savetree/records/GuildMembershipRecord.h"
#include "engine/Log.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/FightersGuild.h"
#include "social/guilds/GuildGroupNames.h"
#include "social/guilds/KnightlyOrder.h"
#include "social/guilds/MagesGuild.h"
#include "social/guilds/NonMemberGuild.h"
#include "social/guilds/SilentBrotherhood.h"
#include "social/guilds/Temple.h"
#include "social/guilds/ThievesGuild.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

namespace {

using GuildGroups = FactionFile::GuildGroups;

// A mod's registration: how to make its guild object, and the faction id GetGuildFactionId reports
// for its group.
struct CustomGuild
{
    GuildManager::GuildCreator creator;
    int32_t factionId = 0;
};

// A static inside the function exists from the first call on, so a class can be registered before
// any manager is made. The registry is shared by every manager.
std::map<GuildGroups, CustomGuild>& CustomGuilds()
{
    static std::map<GuildGroups, CustomGuild> guilds;
    return guilds;
}

// Factions of this type may lack a group of their own; GetGuildGroup then looks at their first
// child.
constexpr int32_t GodFactionType = 1;
// This id means no guild before any faction data is read.
constexpr int32_t NoGuildFactionId = 510;

} // namespace

// The manager constructed last receives the expulsions, until Instance binds the game's manager.
GuildManager::GuildManager()
{
    Guild::OnExpelled = [this](IGuild& guild) { RemoveMembership(guild); };
}

GuildManager& GuildManager::Instance()
{
    // The game manager owns the one manager of the run; without a game
    // (tools, early start-up) a manager of our own stands in.
    if (GameManager::HasInstance())
    {
        GuildManager& manager = *GameManager::Instance()->GuildManager();
        static GuildManager* bound = nullptr;
        // The expulsion hook holds a reference to one manager. It is set again when the game
        // manager has a different one or the hook is empty; otherwise an expulsion would reach the
        // former manager.
        if (bound != &manager || !Guild::OnExpelled)
        {
            Guild::OnExpelled = [&manager](IGuild& guild) { manager.RemoveMembership(guild); };
            bound = &manager;
        }
        return manager;
    }
    // Made at the first call without a game. Its memberships are its own and are not carried over
    // to the game manager's.
    static GuildManager manager;
    return manager;
}

bool GuildManager::RegisterCustomGuild(GuildGroups guildGroup, GuildCreator creator, int32_t factionId)
{
    Log::Message(fmt::format("RegisterCustomGuild: {0}", GuildGroupNames::Name(guildGroup)));
    // emplace leaves an existing entry alone and reports false in second, which is the refusal the
    // caller sees.
    return CustomGuilds().emplace(guildGroup, CustomGuild{std::move(creator), factionId}).second;
}

// The built-in groups are answered first, so a mod's class for the Mages Guild does not change the
// id given here. Orders and temples give 0 because each order or deity has its own faction, and so
// does a group nobody registered.
int32_t GuildManager::GetGuildFactionId(GuildGroups guildGroup)
{
    switch (guildGroup)
    {
    case GuildGroups::SilentBrotherHood: return PlayerEntity::SilentBrotherhoodFactionId;
    case GuildGroups::GeneralPopulace: return PlayerEntity::ThievesGuildFactionId;
    case GuildGroups::MagesGuild: return MagesGuild::FactionId;
    case GuildGroups::FightersGuild: return FightersGuild::FactionId;
    case GuildGroups::KnightlyOrder:
    case GuildGroups::HolyOrder: return 0;
    default: break;
    }
    auto custom = CustomGuilds().find(guildGroup);
    return custom != CustomGuilds().end() ? custom->second.factionId : 0;
}

// Empties only the registry; guild objects already stored as memberships stay.
void GuildManager::ResetCustomGuilds()
{
    CustomGuilds().clear();
}

// One object serves every caller, so it must not carry anything about a particular guild.
GuildManager::GuildPtr GuildManager::GuildNotMember()
{
    static GuildPtr guild = std::make_shared<NonMemberGuild>(false);
    return guild;
}

GuildManager::GuildPtr GuildManager::TempleNotMember()
{
    static GuildPtr guild = std::make_shared<NonMemberGuild>(true);
    return guild;
}

// Makes an unstored guild object. The result is nullptr for a group without a class, and an
// unknown order or deity throws std::out_of_range, so callers have to deal with both.
GuildManager::GuildPtr GuildManager::CreateGuildObj(GuildGroups guildGroup, int32_t variant)
{
    // A temple or an order is made only for a faction naming a deity or an
    // order (the lookups throw otherwise), a mod's class as much as ours.
    if (guildGroup == GuildGroups::KnightlyOrder)
        variant = static_cast<int32_t>(KnightlyOrder::GetOrder(variant));
    else if (guildGroup == GuildGroups::HolyOrder)
        variant = static_cast<int32_t>(Temple::GetDivine(variant));
    // Looked up before the built-in classes, so a mod can replace one of them as well as add a new
    // group.
    auto custom = CustomGuilds().find(guildGroup);
    if (custom != CustomGuilds().end())
        return custom->second.creator(variant);
    switch (guildGroup)
    {
    case GuildGroups::SilentBrotherHood: return std::make_shared<SilentBrotherhood>();
    case GuildGroups::GeneralPopulace: return std::make_shared<ThievesGuild>();
    case GuildGroups::KnightlyOrder: return std::make_shared<KnightlyOrder>(static_cast<KnightlyOrder::Orders>(variant));
    case GuildGroups::MagesGuild: return std::make_shared<MagesGuild>();
    case GuildGroups::FightersGuild: return std::make_shared<FightersGuild>();
    case GuildGroups::HolyOrder: return std::make_shared<Temple>(static_cast<Temple::Divines>(variant));
    default: return nullptr;
    }
}

// Without a player, or before the vampirism hook is filled, the answer is false and the normal set
// applies.
bool GuildManager::PlayerIsVampire()
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && CombatServices::HasVampirism && CombatServices::HasVampirism(*player);
}

// Decided afresh at each call. When the player's state changes, the other set comes into force and
// the first one is kept untouched.
GuildManager::Set& GuildManager::Memberships()
{
    return PlayerIsVampire() ? vampMemberships : memberships;
}

// Searches only the set that applies now. Store keeps one entry per group, so the first match is
// the only one.
GuildManager::GuildPtr GuildManager::Find(GuildGroups guildGroup)
{
    for (auto& [group, guild] : Memberships())
        if (group == guildGroup)
            return guild;
    return nullptr;
}

// Replaces the entry of the same group or appends a new one. Temples share one group, so a second
// temple takes the place of the first and the player has one deity at a time.
void GuildManager::Store(Set& set, GuildGroups guildGroup, GuildPtr guild)
{
    for (auto& entry : set)
        if (entry.first == guildGroup)
        {
            entry.second = std::move(guild);
            return;
        }
    set.emplace_back(guildGroup, std::move(guild));
}

// Never returns nullptr. With a building faction id of 0 the membership is returned whatever its
// deity or order. The faction is checked against the known deities or orders only when there is a
// membership, so only then can an unknown id throw.
GuildManager::GuildPtr GuildManager::GetGuild(GuildGroups guildGroup, int32_t buildingFactionId)
{
    GuildPtr membership = Find(guildGroup);
    // The membership's own deity or order against the building's; a
    // member of one temple is a non-member in another deity's.
    if (guildGroup == GuildGroups::HolyOrder && buildingFactionId > 0)
        return membership && membership->GetGuildData().variant ==
                                 static_cast<int32_t>(Temple::GetDivine(buildingFactionId))
                   ? membership
                   : TempleNotMember();
    if (guildGroup == GuildGroups::KnightlyOrder && buildingFactionId > 0)
        return membership && membership->GetGuildData().variant ==
                                 static_cast<int32_t>(KnightlyOrder::GetOrder(buildingFactionId))
                   ? membership
                   : GuildNotMember();
    return membership ? membership : GuildNotMember();
}

GuildManager::GuildPtr GuildManager::GetGuild(int32_t factionId)
{
    const GuildGroups group = GetGuildGroup(factionId);
    if (group == GuildGroups::None)
        return GuildNotMember();
    // The faction's group can be that of temples or orders while its id names no deity or order.
    // The lookup then throws, and the player counts as a non-member there.
    try
    {
        return GetGuild(group, factionId);
    }
    catch (const std::out_of_range& error)
    {
        Log::Message(error.what());
        return GuildNotMember();
    }
}

// Reads the group from the current player's own faction data, so without a player every faction
// gives None.
GuildGroups GuildManager::GetGuildGroup(int32_t factionId)
{
    if (factionId == NoGuildFactionId)
        return GuildGroups::None;
    PlayerEntity* player = PlayerEntity::Current();
    FactionFile::FactionData faction;
    if (!player || !player->FactionData().GetFactionData(factionId, faction))
        return GuildGroups::None;
    GuildGroups group = static_cast<GuildGroups>(faction.ggroup);
    // A god's faction without a group borrows the one of its first child. If that child is of
    // HolyOrder, the god counts as HolyOrder too; with no child, or one that is not found, the
    // group stays None.
    if (faction.type == GodFactionType && group == GuildGroups::None)
    {
        FactionFile::FactionData child;
        group = faction.children && !faction.children->empty() &&
                        player->FactionData().GetFactionData(faction.children->front(), child)
                    ? static_cast<GuildGroups>(child.ggroup)
                    : GuildGroups::None;
    }
    Log::Message(fmt::format("Got guild for faction id: {0}, social group: {1}, guild: {2}", factionId, faction.sgroup,
                             GuildGroupNames::Name(group)));
    return group;
}

// An existing membership is returned without comparing the building, so a member of one temple
// gets that temple back even in another deity's. An unknown order or deity throws from here
// uncaught.
GuildManager::GuildPtr GuildManager::JoinGuild(GuildGroups guildGroup, int32_t buildingFactionId)
{
    if (GuildPtr membership = Find(guildGroup))
        return membership;
    return CreateGuildObj(guildGroup, buildingFactionId);
}

// Accepts the nullptr JoinGuild may give and does nothing with it. Join has to come before Store,
// since the pointer is moved away there. The guild goes into the set that applies at this moment.
void GuildManager::AddMembership(GuildGroups guildGroup, GuildPtr guild)
{
    if (!guild)
        return;
    guild->Join();
    Store(Memberships(), guildGroup, std::move(guild));
}

void GuildManager::RemoveMembership(IGuild& guild)
{
    Set& set = Memberships();
    auto found = std::find_if(set.begin(), set.end(), [&](const auto& entry) { return entry.second.get() == &guild; });
    if (found == set.end())
        return;
    GuildPtr keep = found->second; // the object may be the caller
    set.erase(found);
    keep->Leave();
}

bool GuildManager::HasJoined(GuildGroups guildGroup)
{
    return Find(guildGroup) != nullptr;
}

// On false the caller's pointer is overwritten with nullptr.
bool GuildManager::GetJoinedGuildOfGuildGroup(GuildGroups guildGroup, GuildPtr& guild)
{
    guild = Find(guildGroup);
    return guild != nullptr;
}

// Returns copies of the pointers. The benefit methods walk this copy, so a guild that changes the
// set during its answer does not disturb their loop.
std::vector<GuildManager::GuildPtr> GuildManager::GetMemberships()
{
    std::vector<GuildPtr> list;
    for (auto& entry : Memberships())
        list.push_back(entry.second);
    return list;
}

bool GuildManager::FreeShipTravel()
{
    for (const GuildPtr& guild : GetMemberships())
        if (guild->FreeShipTravel())
            return true;
    return false;
}

bool GuildManager::FreeTavernRooms()
{
    for (const GuildPtr& guild : GetMemberships())
        if (guild->FreeTavernRooms())
            return true;
    return false;
}

// Each guild gets the result of the one before, so reductions multiply: if two guilds each halved
// the time, 400 would become 200 and then 100. Without memberships the duration comes back
// unchanged.
int32_t GuildManager::FastTravel(int32_t duration)
{
    for (const GuildPtr& guild : GetMemberships())
        duration = guild->FastTravel(duration);
    return duration;
}

int32_t GuildManager::DeepBreath(int32_t duration)
{
    for (const GuildPtr& guild : GetMemberships())
        duration = guild->DeepBreath(duration);
    return duration;
}

// Stops at the first guild that saves the player, so the later ones are not asked.
bool GuildManager::AvoidDeath()
{
    for (const GuildPtr& guild : GetMemberships())
        if (guild->AvoidDeath())
            return true;
    return false;
}

// Drops both sets without calling Leave; an object someone else still holds lives on.
void GuildManager::ClearMembershipData()
{
    memberships.clear();
    vampMemberships.clear();
}

void GuildManager::ClearMembershipData(bool vampire)
{
    (vampire ? vampMemberships : memberships).clear();
}

// Keyed by the group's number. As a set has one entry per group, no record overwrites another.
std::map<int32_t, GuildMembership_v1> GuildManager::GetMembershipData(bool vampire)
{
    std::map<int32_t, GuildMembership_v1> data;
    for (auto& [group, guild] : vampire ? vampMemberships : memberships)
        data[static_cast<int32_t>(group)] = guild->GetGuildData();
    return data;
}

namespace {

// Ranks outside -1 to 9 come only from damaged saves: bring them into range.
int32_t ClampedRank(int32_t rank, int32_t group)
{
    // Rank 12 becomes 9 and rank -5 becomes -1, each with a warning; rank 4 passes silently.
    const int32_t clamped = std::clamp(rank, -1, 9);
    if (clamped != rank)
        Log::Warning(fmt::format("Guild group {0}: rank {1} is outside -1 to 9, {2} is kept", group, rank, clamped));
    return clamped;
}

} // namespace

// The set is emptied first, so it ends up with the saved guilds only. Join is not called, because
// the record itself brings the state of the membership.
void GuildManager::RestoreMembershipData(const std::map<int32_t, GuildMembership_v1>& data, bool vampire)
{
    Set& set = vampire ? vampMemberships : memberships;
    set.clear();
    for (const auto& [groupNumber, record] : data)
    {
        const GuildGroups group = static_cast<GuildGroups>(groupNumber);
        GuildPtr guild;
        try
        {
            guild = CreateGuildObj(group, record.variant);
        }
        catch (const std::out_of_range& error)
        {
            Log::Warning(error.what());
        }
        // Both failures end here: a group without a class gave nullptr, and an unknown order or
        // deity threw and left the pointer empty. The remaining records are still restored.
        if (!guild)
            continue;
        // The record is const, so the rank is corrected in a copy and the other fields go through
        // as saved.
        GuildMembership_v1 kept = record;
        kept.rank = ClampedRank(record.rank, groupNumber);
        guild->RestoreGuildData(kept);
        Store(set, group, std::move(guild));
    }
}

void GuildManager::ImportMembershipData(const std::vector<const SaveTreeBaseRecord*>& records, bool vampire)
{
    Set& set = vampire ? vampMemberships : memberships;
    set.clear();
    // Join is called only for the set that applies to the player now; the other set is filled
    // without it.
    const bool applies = vampire == PlayerIsVampire();
    for (const SaveTreeBaseRecord* base : records)
    {
        // Records of other kinds may be in the list and are passed over.
        const auto* record = dynamic_cast<const GuildMembershipRecord*>(base);
        if (!record)
            continue;
        const GuildMembershipRecordData& data = record->ParsedData();
        const GuildGroups group = GetGuildGroup(data.factionID);
        GuildPtr guild;
        try
        {
            guild = CreateGuildObj(group, data.factionID);
        }
        catch (const std::out_of_range& error)
        {
            Log::Warning(error.what());
        }
        if (!guild)
            continue;
        Store(set, group, guild);
        if (applies)
            guild->Join();
        // Rank and time are set after Join, so the classic record has the last word. The cast
        // reads the rank as a signed byte: a stored 255 becomes -1, not a member, and is not
        // clamped to 9.
        guild->SetRank(ClampedRank(static_cast<int8_t>(data.rank), static_cast<int32_t>(group)));
        guild->ImportLastRankChange(data.timeOfLastRankChange);
    }
}

// These two guilds are entered by quest, so the object is made and added at once, without
// JoinGuild. Neither is an order or a temple, hence variant 0. A failed quest or another name
// changes nothing.
void GuildManager::QuestEnded(const std::string& questName, bool success)
{
    if (!success)
        return;
    if (questName == ThievesGuild::InitiationQuestName)
        AddMembership(GuildGroups::GeneralPopulace, CreateGuildObj(GuildGroups::GeneralPopulace, 0));
    else if (questName == SilentBrotherhood::InitiationQuestName)
        AddMembership(GuildGroups::SilentBrotherHood, CreateGuildObj(GuildGroups::SilentBrotherHood, 0));
}

} // namespace km
