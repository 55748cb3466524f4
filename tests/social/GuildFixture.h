#pragma once

#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerFixture.h"
#include "social/guilds/Guild.h"
#include "social/guilds/GuildManager.h"
#include "time/KorvanmereDateTime.h"

#include <initializer_list>
#include <utility>

namespace km::fixtures {

// A player whose faction table holds the mages (40) and fighters (41)
// guilds, a god (20) without a group whose first child is the mages guild,
// a faction (510) of the mages group, the gods Dudud (21) and Reza (24)
// with a temple of Reza (82), the order of the Rose (409, home region 5),
// the thieves guild (42) and the brotherhood (108); the clock on a chosen day.
class GuildFixture : public PlayerFixture
{
protected:
    using G = FactionFile::GuildGroups;
    using S = KMCareer::Skills;

    GuildFixture()
    {
        FactionFile::FactionDictionary factions;
        factions[40] = Faction(40, 2, static_cast<int32_t>(G::MagesGuild), "The Mages Guild");
        factions[41] = Faction(41, 2, static_cast<int32_t>(G::FightersGuild), "The Fighters Guild");
        factions[510] = Faction(510, 2, static_cast<int32_t>(G::MagesGuild), "Stray");
        factions[20] = Faction(20, 1, static_cast<int32_t>(G::None), "A God");
        factions[20].children = std::vector<int32_t>{40};
        factions[21] = Faction(21, 1, static_cast<int32_t>(G::HolyOrder), "Dudud");
        factions[24] = Faction(24, 1, static_cast<int32_t>(G::HolyOrder), "Reza");
        factions[82] = Faction(82, 2, static_cast<int32_t>(G::HolyOrder), "The Temple of Reza");
        factions[82].parent = 24;
        factions[409] = Faction(409, 2, static_cast<int32_t>(G::KnightlyOrder), "The Order of the Rose");
        factions[409].region = 5;
        factions[42] = Faction(42, 2, static_cast<int32_t>(G::GeneralPopulace), "The Thieves Guild");
        factions[108] = Faction(108, 2, static_cast<int32_t>(G::SilentBrotherHood), "The Brotherhood");
        player->FactionData().SetFactionDict(std::move(factions));
        GuildManager::ResetCustomGuilds();
        CombatServices::HasVampirism = [this](KorvanmereEntity&) { return vampire; };
    }

    ~GuildFixture() override
    {
        CombatServices::HasVampirism = nullptr;
        Guild::OnExpelled = nullptr;
        GuildManager::ResetCustomGuilds();
    }

    static FactionFile::FactionData Faction(int32_t id, int32_t type, int32_t group, const char* name)
    {
        FactionFile::FactionData data;
        data.id = id;
        data.type = type;
        data.ggroup = group;
        data.name = name;
        return data;
    }

    // The clock at the start of a day number (year × 360 + month × 30 + day + 1).
    void SetDay(int32_t dayNumber)
    {
        KorvanmereDateTime& now = core->WorldTime().Now();
        const int32_t dayOfYear = (dayNumber - 1) % 360;
        now.Year = (dayNumber - 1) / 360;
        now.Month = dayOfYear / 30;
        now.Day = dayOfYear % 30;
        now.Hour = 12;
    }

    void SetSkills(std::initializer_list<std::pair<S, int16_t>> values)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(S::Count); ++i)
            player->Skills().SetPermanentSkillValue(i, 0);
        for (const auto& [skill, value] : values)
            player->Skills().SetPermanentSkillValue(skill, value);
    }

    void SetReputation(int32_t factionId, int32_t value) { player->FactionData().SetReputation(factionId, value); }

    bool vampire = false;
};

} // namespace km::fixtures
