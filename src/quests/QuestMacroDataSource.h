#pragma once

#include "quests/Quest.h"
#include "text/macros/MacroDataSource.h"

#include <optional>
#include <string>

namespace km {

// What a quest tells the "%" macros of its messages: names that stay the
// same for the whole quest (seeded by its uid), its faction, pronouns of
// the person or foe named last, the date of the current log entry, oaths,
// gods, home regions, vampire clans and the way to the place named last.
// Every other macro keeps the base answer. Main thread only.
class Quest::QuestMacroDataSource : public MacroDataSource
{
public:
    // The male name's seed is the quest uid plus this.
    static constexpr uint32_t maleNameSeedOffset = 3457;

    explicit QuestMacroDataSource(Quest& parent) : parent(parent) {}

    std::optional<std::string> Name() override;
    std::optional<std::string> FactionOrderName() override;
    std::optional<std::string> Pronoun() override;
    std::optional<std::string> Pronoun2() override;
    std::optional<std::string> Pronoun2self() override;
    std::optional<std::string> Pronoun3() override;
    std::optional<std::string> Pronoun4() override;
    std::optional<std::string> QuestDate() override;
    std::optional<std::string> Oath() override;
    std::optional<std::string> HomeRegion() override;
    // Temple faction 0 or 41: one of the nine gods, by its unlocalized name.
    std::optional<std::string> God() override;
    // "resolvingError" (localized) for no place or one that is neither local nor remote.
    std::optional<std::string> Direction() override;
    // Only for a person of a vampire clan; none otherwise.
    std::optional<std::string> VampireNpcClan() override;
    std::optional<std::string> FemaleName() override;
    std::optional<std::string> MaleName() override;

    // The player's current region, or the first one when there is none (-1)
    // or it lies outside the classic table.
    static int32_t RegionOrFirst();

private:
    bool LastIsFemale() const;
    std::string GenderedText(const char* male, const char* female) const;
    std::string NameOfSeed(uint32_t seed, Genders gender) const;

    Quest& parent;
};

} // namespace km
