#pragma once

#include "classic_data/tables/EffectRecordData.h"
#include "quests/actions/QuestAction.h"
#include "quests/actions/ReadySpellWatch.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <vector>

namespace km {

// "cast Light spell do _lit_": a watcher that starts its task once the
// player readies a spell matching every effect of that classic spell (a
// name of the "Quests-Spells" table), then completes; a ready spell that
// misses one is forgotten. A name or spell that cannot be resolved makes an
// action complete from the start. It listens to the player's ready spells
// from construction until it completes or is disposed, and not again when
// re-armed.
class CastSpellDo : public QuestAction<CastSpellDo>
{
public:
    static constexpr const char* className = "CastSpellDo";
    struct SaveData_v1
    {
        int32_t spellID = -1;
        std::vector<EffectRecordData> classicEffects;
        Symbol taskSymbol;
    };

    explicit CastSpellDo(Quest* parentQuest) : QuestAction(parentQuest) { watch.Listen(); }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    void SetComplete() override;
    void Dispose() override;
    SaveData_v1 Save() const { return {spellID, classicEffects, taskSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        spellID = data.spellID;
        classicEffects = data.classicEffects;
        taskSymbol = data.taskSymbol;
    }

    int32_t SpellID() const { return spellID; }
    const std::vector<EffectRecordData>& ClassicEffects() const { return classicEffects; }
    const Symbol& TaskSymbol() const { return taskSymbol; }
    bool Listening() const { return watch.Listening(); }

private:
    int32_t spellID = -1;
    std::vector<EffectRecordData> classicEffects;
    Symbol taskSymbol;
    ReadySpellWatch watch;
};

} // namespace km
