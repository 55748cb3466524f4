/*
 * Compares the effect keys of the spell held by the watch with the key from the quest line, and
 * starts the task on the first match. Completion and disposal both stop the watch.
 */
#include "quests/actions/CastEffectDo.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool CastEffectDo::Configure(const std::string& source, const TextRegex& match)
{
    effectKey = ActionLine::Group(match, source, "effectKey");
    taskSymbol = ActionLine::SymbolOf(match, source, "aTask");
    return true;
}

void CastEffectDo::Update(Task& /*caller*/)
{
    if (effectKey.empty() || taskSymbol.Name().empty() || !watch.Held())
    {
        watch.Forget();
        return;
    }
    for (const EffectEntry& entry : watch.Held()->Settings.Effects)
        if (entry.Key == effectKey)
        {
            // Leave the loop at once: SetComplete stops the watch whose spell is being walked.
            parentQuest->StartTask(taskSymbol);
            SetComplete();
            return;
        }
}

void CastEffectDo::SetComplete()
{
    QuestAction::SetComplete();
    watch.Stop();
}

void CastEffectDo::Dispose()
{
    QuestAction::Dispose();
    watch.Stop();
}

} // namespace km
