/*
 * Holds the hooks through which creature code reaches quests and magic, as static functions shared
 * by the whole program. The two query wrappers turn an empty hook into a neutral answer.
 */
#include "creatures/CreatureServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::optional<CreatureServices::QuestFoe>(SceneObject&)> CreatureServices::QuestFoeOf;
std::function<std::vector<std::string>(KorvanmereEntityBehaviour&)> CreatureServices::LiveEffectClassesOf;
std::function<void(KorvanmereEntityBehaviour&, const EffectBundleSettings&, KorvanmereEntityBehaviour*)>
    CreatureServices::AssignBundle;
std::function<bool(KorvanmereEntityBehaviour&, const EffectBundleSettings&)> CreatureServices::ReadySpell;

std::optional<CreatureServices::QuestFoe> CreatureServices::QuestFoeOfObject(SceneObject& enemy)
{
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first.
    // AssignBundle and ReadySpell have no such wrapper here, so their callers must test them.
    return QuestFoeOf ? QuestFoeOf(enemy) : std::nullopt;
}

std::vector<std::string> CreatureServices::LiveEffectClasses(KorvanmereEntityBehaviour& target)
{
    return LiveEffectClassesOf ? LiveEffectClassesOf(target) : std::vector<std::string>{};
}

void CreatureServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("AssignBundle", AssignBundle);
    ledger.Add("LiveEffectClassesOf", LiveEffectClassesOf);
    ledger.Add("QuestFoeOf", QuestFoeOf);
    ledger.Add("ReadySpell", ReadySpell);
}

// A newly added hook must be cleared here too, or its registration would carry over into the next
// test.
void CreatureServices::Reset()
{
    QuestFoeOf = {};
    LiveEffectClassesOf = {};
    AssignBundle = {};
    ReadySpell = {};
}

} // namespace km
