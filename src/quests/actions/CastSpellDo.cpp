/*
 * Turns a spell name into its classic effects while the line is parsed, then compares them with
 * the spell the watch holds on each update. The name leads through the spells table to an id, and
 * the id through the effect broker to a record. The task starts when the held spell matches all
 * the effects in use.
 */
#include "quests/actions/CastSpellDo.h"

#include "classic_data/tables/SpellRecordData.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"

#include <fmt/format.h>

namespace km {

namespace {

void LogTo(const Quest* quest, const std::string& text)
{
    if (quest)
        QuestMachine::Log(*quest, text);
    else
        QuestMachine::Log(text);
}

} // namespace

bool CastSpellDo::Configure(const std::string& source, const TextRegex& match)
{
    taskSymbol = ActionLine::SymbolOf(match, source, "aTask");
    const std::string name = ActionLine::Group(match, source, "aSpell");
    const Table& spells = QuestMachine::TablesOf(parentQuest).SpellsTable();
    // An unknown name is logged and completes the action, yet the line still counts as configured.
    if (!spells.HasValue(name))
    {
        LogTo(parentQuest, fmt::format("CastSpellDo could not resolve spell '{0}' in Quests-Spells data table", name));
        SetComplete();
        return true;
    }
    spellID = Parser::ParseInt(spells.GetValue("id", name));
    const EntityEffectBroker* broker = MagicRegistration::Broker();
    SpellRecordData record;
    if (!broker || !broker->GetClassicSpellRecord(spellID, record))
    {
        LogTo(parentQuest,
              fmt::format("CastSpellDo could not find spell matching spellID '{0}' from spell '{1}'", spellID, name));
        SetComplete();
        return true;
    }
    classicEffects.assign(record.effects.begin(), record.effects.end());
    return true;
}

void CastSpellDo::Update(Task& /*caller*/)
{
    const EntityEffectBroker* broker = MagicRegistration::Broker();
    if (spellID == -1 || classicEffects.empty() || taskSymbol.Name().empty() || !watch.Held() || !broker)
    {
        watch.Forget();
        return;
    }
    int32_t used = 0;
    // Effects of type -1 are skipped; one other effect without a match rejects the spell and
    // forgets it. With types 3, -1 and -1, a single match is enough and used ends at 1.
    for (const EffectRecordData& effect : classicEffects)
    {
        if (effect.type == -1)
            continue;
        if (!watch.Held()->HasMatchForClassicEffect(effect, *broker))
        {
            watch.Forget();
            return;
        }
        ++used;
    }
    // If all types were -1, nothing was compared, so the action completes without starting the
    // task.
    if (used > 0)
        parentQuest->StartTask(taskSymbol);
    SetComplete();
}

void CastSpellDo::SetComplete()
{
    QuestAction::SetComplete();
    watch.Stop();
}

void CastSpellDo::Dispose()
{
    QuestAction::Dispose();
    watch.Stop();
}

} // namespace km
