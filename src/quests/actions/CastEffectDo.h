#pragma once

#include "quests/actions/QuestAction.h"
#include "quests/actions/ReadySpellWatch.h"
#include "scene/Symbol.h"

#include <string>

namespace km {

// "cast Heal effect do _healed_": a watcher that starts its task once the
// player readies a spell holding an effect of that key, then completes.
// It listens to the player's ready spells from construction until it
// completes or is disposed, and not again when re-armed.
class CastEffectDo : public QuestAction<CastEffectDo>
{
public:
    static constexpr const char* className = "CastEffectDo";
    struct SaveData_v1
    {
        std::string effectKey;
        Symbol taskSymbol;
    };

    explicit CastEffectDo(Quest* parentQuest) : QuestAction(parentQuest) { watch.Listen(); }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    void SetComplete() override;
    void Dispose() override;
    SaveData_v1 Save() const { return {effectKey, taskSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        effectKey = data.effectKey;
        taskSymbol = data.taskSymbol;
    }

    const std::string& EffectKey() const { return effectKey; }
    const Symbol& TaskSymbol() const { return taskSymbol; }
    bool Listening() const { return watch.Listening(); }

private:
    std::string effectKey;
    Symbol taskSymbol;
    ReadySpellWatch watch;
};

} // namespace km
