/*
 * Answers every temple question from one table of deity records, looked up by faction id. The
 * static lookups return references into that table, and the members pass their own deity to them
 * and compare the result with the inherited rank. The deity perks (cure cost, travel, breath,
 * escaping death) skip the table: they test the deity directly and hand back the input, or false,
 * for the others. The deity is set by the constructor and replaced only by RestoreGuildData.
 */
#include "social/guilds/Temple.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

namespace {

using D = Temple::Divines;
using S = KMCareer::Skills;

std::string InternalText(const std::string& key)
{
    // Without a text manager the key itself is returned, so callers still get a string to show.
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

// One row of the table. Rows are filled by position, here and inside RankData, so a field added or
// moved in either struct means editing all the rows.
struct DeityEntry
{
    D deity;
    const char* name;
    Temple::RankData data;
    // The text key that GetDeityDesc looks up; RankData::deityDesc stays empty in every row. The
    // key need not follow the name: Zazedazi uses "stendarDesc".
    const char* descKey;
    IGuild::SkillList guildSkills;
    IGuild::SkillList trainingSkills;
    KMCareer::Stats blessingStat;
};

const std::vector<DeityEntry>& Deities()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid while the program runs. The numbers follow the order of RankData: Vararud opens
    // the library at rank 2, healing at 1, buying potions at 4, making them at 5 and summoning at
    // 7, then come the welcome, promotion, temple name and blessing message ids 5290, 5245, 4058
    // and 709.
    static const std::vector<DeityEntry> deities{
        {D::Vararud, "Vararud", {2, 1, 4, 5, -1, -1, -1, -1, -1, 7, 5290, 5245, 4058, 709, {}}, "vararudDesc",
         {S::Alteration, S::Voraic, S::Destruction, S::Dragonish, S::LongBlade, S::Running, S::Stealth},
         {S::Alteration, S::Archery, S::Voraic, S::Destruction, S::Dragonish, S::LongBlade, S::Running, S::Stealth,
          S::Swimming},
         KMCareer::Stats::Speed},
        {D::Dudud, "Dudud", {3, 0, 1, 4, -1, -1, -1, -1, 4, 7, 5287, 5242, 4055, 0, {}}, "dududDesc",
         {S::Axe, S::Backstabbing, S::Voraic, S::Destruction, S::Medical, S::Restoration, S::ShortBlade},
         {S::Axe, S::Backstabbing, S::Climbing, S::CriticalStrike, S::Voraic, S::Destruction, S::Medical,
          S::Restoration, S::ShortBlade},
         KMCareer::Stats::None},
        {D::Varuvuz, "Varuvuz", {4, 2, 1, 5, -1, -1, -1, -1, -1, 7, 5290, 5247, 4059, 712, {}}, "varuvuzDesc",
         {S::Voraic, S::Etiquette, S::Illusion, S::Lockpicking, S::LongBlade, S::Nymph, S::Orcish, S::Restoration},
         {S::Voraic, S::Etiquette, S::Harpy, S::Illusion, S::Lockpicking, S::LongBlade, S::Nymph, S::Orcish,
          S::Restoration, S::Streetwise},
         KMCareer::Stats::Luck},
        {D::Vivorozu, "Vivorozu", {0, 2, -1, -1, 3, 5, -1, -1, -1, 6, 6610, 5246, 4060, 710, {}}, "vivorozuDesc",
         {S::Alteration, S::Voraic, S::Impish, S::Lockpicking, S::Mysticism, S::ShortBlade, S::Thaumaturgy},
         {S::Alteration, S::CriticalStrike, S::Voraic, S::Impish, S::Lockpicking, S::Mercantile, S::Mysticism,
          S::ShortBlade, S::Thaumaturgy},
         KMCareer::Stats::Intelligence},
        {D::Rizizero, "Rizizero", {4, 1, -1, -1, -1, -1, 3, 6, -1, 7, 5290, 5249, 4062, 717, {}}, "rizizeroDesc",
         {S::Archery, S::Climbing, S::Voraic, S::Destruction, S::Dodging, S::Dragonish, S::Harpy, S::Illusion,
          S::Jumping, S::Running, S::Stealth},
         {S::Archery, S::Climbing, S::Voraic, S::Destruction, S::Dodging, S::Dragonish, S::Harpy, S::Illusion,
          S::Jumping, S::Running, S::Stealth},
         KMCareer::Stats::Endurance},
        {D::Reza, "Reza", {4, 1, 2, 5, -1, -1, -1, -1, -1, 7, 5289, 5244, 4057, 707, {}}, "rezaDesc",
         {S::Archery, S::CriticalStrike, S::Voraic, S::Etiquette, S::Harpy, S::Illusion, S::Medical, S::Nymph,
          S::Restoration, S::Streetwise},
         {S::Archery, S::CriticalStrike, S::Voraic, S::Etiquette, S::Harpy, S::Illusion, S::Medical, S::Nymph,
          S::Restoration, S::Streetwise},
         KMCareer::Stats::Personality},
        {D::Zazedazi, "Zazedazi", {4, 0, 2, 5, -1, -1, -1, -1, -1, 7, 5289, 5248, 4061, 716, {}}, "stendarDesc",
         {S::Axe, S::BluntWeapon, S::CriticalStrike, S::Voraic, S::Dodging, S::Medical, S::Restoration},
         {S::Axe, S::BluntWeapon, S::CriticalStrike, S::Voraic, S::Dodging, S::Medical, S::Orcish, S::Restoration,
          S::Spriggan},
         KMCareer::Stats::None},
        {D::Rozurodu, "Rozurodu", {4, 1, 1, 6, -1, -1, -1, -1, -1, 8, 5288, 5243, 4056, 705, {}}, "zenDesc",
         {S::BluntWeapon, S::Centaurian, S::Voraic, S::Etiquette, S::Giantish, S::Harpy, S::Mercantile, S::Orcish,
          S::Pickpocket, S::Spriggan, S::Streetwise, S::Thaumaturgy},
         {S::BluntWeapon, S::Centaurian, S::Voraic, S::Etiquette, S::Giantish, S::Harpy, S::Mercantile, S::Orcish,
          S::Pickpocket, S::Spriggan, S::Streetwise, S::Thaumaturgy},
         KMCareer::Stats::None},
    };
    return deities;
}

// Returns null for an id that is not one of the deities, which is how IsDivine tests an id. Entry
// is the variant for callers that need a row.
const DeityEntry* Find(int32_t factionId)
{
    for (const DeityEntry& entry : Deities())
        if (static_cast<int32_t>(entry.deity) == factionId)
            return &entry;
    return nullptr;
}

const DeityEntry& Entry(D deity)
{
    const DeityEntry* entry = Find(static_cast<int32_t>(deity));
    // An enum can hold a number with no row, for instance after a cast, so the miss is reported by
    // an exception instead of a null dereference.
    if (!entry)
        throw std::out_of_range(fmt::format("There is no Divine that matches the factionId: {0}",
                                            static_cast<int32_t>(deity)));
    return *entry;
}

const char* StatName(KMCareer::Stats stat)
{
    static const char* const names[] = {"Strength",  "Intelligence", "Willpower", "Agility",
                                        "Endurance", "Personality",  "Speed",     "Luck"};
    // The stat's number is the index, so the names must stay in the enum's order. A negative value
    // turns into a huge size_t and fails the range test like any other value outside the list,
    // giving "None".
    const auto index = static_cast<size_t>(stat);
    return index < std::size(names) ? names[index] : "None";
}

// Single precision, truncated toward zero, as the travel and breath rules ask.
int32_t Scaled(float factor, int32_t value)
{
    return static_cast<int32_t>(factor * static_cast<float>(value));
}

} // namespace

int32_t Temple::RankData::GetPromotionMsgId(int32_t forRank) const
{
    // Comes before the table of privileges, so the highest rank has its own message whatever else
    // it opens.
    if (forRank == 9)
        return PromotionHighestId;
    // The order decides ties, since the first match wins. Rozurodu opens healing and buying
    // potions both at rank 1, and the promotion announces healing; Dudud opens making potions and
    // soul gems both at 4, and it announces making potions.
    const std::pair<int32_t, int32_t> privileges[] = {
        {library, PromotionLibraryId},     {healing, PromotionHealingId},     {buyPotions, PromotionBuyPotionsId},
        {makePotions, PromotionMakePotionsId}, {buyMagic, PromotionBuyMagicId}, {makeMagic, PromotionMakeMagicId},
        {buySpells, PromotionBuySpellsId}, {makeSpells, PromotionMakeSpellsId}, {soulGems, PromotionSoulGemsId},
        {summoning, PromotionSummoningId},
    };
    for (const auto& [atRank, messageId] : privileges)
        if (atRank == forRank)
            return messageId;
    return promotionMsgId;
}

// The name comes straight from the table and is not localized. The source keeps a reference to its
// temple and asks for the deity on each call, so it follows a restore but must not outlive the
// temple.
std::optional<std::string> Temple::TempleMacroDataSource::God()
{
    return DivineName(temple.Deity());
}

std::optional<std::string> Temple::TempleMacroDataSource::FactionOrderName()
{
    return DivineName(temple.Deity());
}

std::optional<std::string> Temple::TempleMacroDataSource::GodDesc()
{
    return GetDeityDesc(temple.Deity());
}

bool Temple::IsDivine(int32_t factionId)
{
    return Find(factionId) != nullptr;
}

Temple::Divines Temple::GetDivine(int32_t factionId)
{
    // A deity's own id is settled here without touching the player, so these ids resolve even when
    // no player exists.
    if (IsDivine(factionId))
        return static_cast<Divines>(factionId);
    FactionFile::FactionData faction;
    PlayerEntity* player = Player();
    // Looks one level up only: a faction whose grandparent is a deity still throws. The faction
    // data belongs to the player, so without one no child faction can be resolved.
    if (player && player->FactionData().GetFactionData(factionId, faction) && IsDivine(faction.parent))
        return static_cast<Divines>(faction.parent);
    throw std::out_of_range(fmt::format("There is no Divine that matches the factionId: {0}", factionId));
}

std::string Temple::GetDivineLocalized(int32_t factionId)
{
    // The plain deity name doubles as the text key, so renaming a deity in the table also changes
    // which text is looked up.
    return InternalText(DivineName(GetDivine(factionId)));
}

std::string Temple::DivineName(Divines deity)
{
    return Entry(deity).name;
}

std::string Temple::GetDeityDesc(Divines deity)
{
    return InternalText(Entry(deity).descKey);
}

const IGuild::SkillList& Temple::GetTrainingSkills(Divines deity)
{
    return Entry(deity).trainingSkills;
}

const IGuild::SkillList& Temple::GetGuildSkills(Divines deity)
{
    return Entry(deity).guildSkills;
}

const Temple::RankData& Temple::GetRankData(Divines deity)
{
    return Entry(deity).data;
}

std::string Temple::GetGuildName()
{
    const Tokens name = RSC(GetRankData(deity).templeNameMsgId);
    // Only the first token of the message is used as the name; an empty message falls back to the
    // deity's unlocalized name.
    return name.empty() ? DivineName(deity) : name.front().text;
}

std::string Temple::GetTitle()
{
    PlayerEntity* player = Player();
    // The two female titles replace entries of the rank list and so are tested before the base
    // class is asked. At other ranks a female player gets the same title as anyone else.
    if (player && player->Gender() == Genders::Female)
    {
        if (rank == 6)
            return InternalText("sister");
        if (rank == 9)
            return InternalText("matriarch");
    }
    if (!IsMember())
        return InternalText("nonMember");
    return Guild::GetTitle();
}

int32_t Temple::ReducedCureCost(int32_t price)
{
    if (deity != Divines::Dudud)
        return price;
    // Works in 256ths with integers: rank 0 gives 2560 / 10 = 256 and the full price, rank 5 gives
    // 128 and half of it. Both divisions round down: at rank 3 the factor is 1792 / 10 = 179, and
    // a price of 100 becomes 17900 >> 8 = 69.
    return (price * ((2560 - rank * 256) / 10)) >> 8;
}

int32_t Temple::FastTravel(int32_t duration)
{
    if (deity != Divines::Vararud)
        return duration;
    // Even rank 0 saves 5 percent, and each rank adds one more. At rank 5 a duration of 72 becomes
    // 0.9 * 72 = 64.8, cut to 64, and the log reports 8 less.
    const int32_t result = Scaled(static_cast<float>(95 - rank) / 100.0f, duration);
    Log::Message(fmt::format("Vararud FastTravel= {0} -{1} less hours", duration, duration - result));
    return result;
}

int32_t Temple::DeepBreath(int32_t duration)
{
    if (deity != Divines::Rizizero)
        return duration;
    // A tenth more breath per rank, nothing at rank 0. At rank 5 the factor is 1.5, so 45 becomes
    // 67.5, cut to 67. The extra seconds in the log are worked out separately and do not feed the
    // result.
    const float factor = static_cast<float>(rank + 10) / 10.0f;
    Log::Message(fmt::format("Rizizero DeepBreath= {0} +{1} extra seconds", duration, Scaled(factor - 1.0f, duration)));
    return Scaled(factor, duration);
}

bool Temple::AvoidDeath()
{
    if (deity != Divines::Zazedazi)
        return false;
    bool submerged = false;
    // A replacement set in PlayerSubmerged wins over the scene. With neither a replacement nor a
    // game manager and its enter/exit object, the player counts as not submerged.
    if (PlayerSubmerged)
        submerged = PlayerSubmerged();
    else if (GameManager::HasInstance())
        if (PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit())
            submerged = enterExit->IsPlayerSubmerged();
    if (submerged)
        return false;
    // Drawn only after the deity and water tests, so those refusals use up no random number.
    const int32_t draw = DrawDeathChance ? DrawDeathChance() : Random::Range(0, 50);
    // The escape succeeds when the draw is below the rank: at rank 5 the draws 0 to 4 of 0 to 49
    // succeed, one in ten, and at rank 0 none does.
    if (draw >= rank)
        return false;
    KorvanmereUI::AddHUDText(InternalText("avoidDeath"));
    return true;
}

bool Temple::CanAccessService(GuildServices service)
{
    const RankData& data = GetRankData(deity);
    // The first four services are open whatever the rank, and membership is not asked for here.
    // The rest compare the rank with the deity's threshold, and a service not listed is refused.
    switch (service)
    {
    case GuildServices::Training:
    case GuildServices::Quests:
    case GuildServices::Donate:
    case GuildServices::CureDisease: return true;
    case GuildServices::BuyPotions: return rank >= data.buyPotions;
    case GuildServices::MakePotions: return rank >= data.makePotions;
    case GuildServices::BuySpells: return rank >= data.buySpells;
    case GuildServices::MakeSpells: return rank >= data.makeSpells;
    case GuildServices::BuyMagicItems: return rank >= data.buyMagic;
    case GuildServices::MakeMagicItems: return rank >= data.makeMagic;
    case GuildServices::VoraiSummoning: return rank >= data.summoning;
    case GuildServices::BuySoulgems: return rank >= data.soulGems;
    default: return false;
    }
}

IGuild::Tokens Temple::TokensIneligible(PlayerEntity& player)
{
    // Only a negative reputation picks the bad reputation text; zero counts as neutral and gets
    // the low skill text.
    return Random(GetReputation(player) < 0 ? IneligibleBadRepId : IneligibleLowSkillId);
}

GuildMembership_v1 Temple::GetGuildData()
{
    GuildMembership_v1 data = Guild::GetGuildData();
    // Stores the deity's faction id beside the base class's data, because the temples share one
    // class and the deity could not be told otherwise. RestoreGuildData reads it back.
    data.variant = static_cast<int32_t>(deity);
    return data;
}

void Temple::RestoreGuildData(const GuildMembership_v1& data)
{
    Guild::RestoreGuildData(data);
    // Goes through GetDivine rather than a bare cast, so an id that is neither a deity nor a
    // deity's child throws instead of leaving a temple without a table row.
    deity = GetDivine(data.variant);
}

KMCareer::Stats Temple::BlessingStat() const
{
    return Entry(deity).blessingStat;
}

void Temple::Blessing(PlayerEntity& player, int32_t donationAmount)
{
    // A result below 1 ends the call silently, with no log line and no box.
    if (FormulaHelper::CalculateTempleBlessing(donationAmount, GetReputation(player)) < 1)
        return;
    // Deities with no stat fall to the tests below, where Rozurodu and Zazedazi have log lines of
    // their own; for Dudud nothing is logged.
    const KMCareer::Stats stat = BlessingStat();
    if (stat != KMCareer::Stats::None)
        Log::Message(fmt::format("Blessing: boost stat {0}", StatName(stat)));
    else if (deity == Divines::Rozurodu)
        Log::Message("Blessing: boost mercantile skill");
    else if (deity == Divines::Zazedazi)
        Log::Message("Blessing: boost legal rep");
    // Dudud's record 0 names no blessing text: no box.
    const int32_t messageId = GetRankData(deity).blessingMsgId;
    if (messageId > 0)
        KorvanmereUI::MessageBox(messageId, this);
}

} // namespace km
