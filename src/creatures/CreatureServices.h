#pragma once

#include "rules/records/EffectBundleSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class KorvanmereEntityBehaviour;
class SceneObject;

// What the creatures ask of the quest machine and the magic system above
// them; each registers its part at start-up. With nothing registered: no
// enemy is a quest foe (every enemy may be fought and calmed) and no target
// carries live effects (an enemy never holds back a spell because its
// effects are already on the target).
struct CreatureServices
{
    // A quest foe as the enemies see it.
    struct QuestFoe
    {
        // Other enemies may attack it.
        bool isAttackableByAI = true;
        // The quest has marked the foe dead: a slain foe's death may complete.
        bool isFoeDead = true;
        // The quest's id, given to the foe's corpse.
        uint64_t questUID = 0;
    };

    // --- quests ---
    // The quest foe the enemy object stands for; none for an ordinary enemy.
    static std::function<std::optional<QuestFoe>(SceneObject& enemy)> QuestFoeOf;

    // --- magic ---
    // The effect classes of the live effects on the target, one per effect.
    static std::function<std::vector<std::string>(KorvanmereEntityBehaviour& target)> LiveEffectClassesOf;
    // Hands a missile's bundle (its settings and caster, none when gone) to
    // a target it reached. With none registered the spell gives nothing.
    static std::function<void(KorvanmereEntityBehaviour& target, const EffectBundleSettings& settings,
                              KorvanmereEntityBehaviour* caster)>
        AssignBundle;
    // Readies the spell on the caster's effect manager, which casts it at
    // its next frame; false without a manager (the enemy does not cast).
    static std::function<bool(KorvanmereEntityBehaviour& caster, const EffectBundleSettings& spell)> ReadySpell;

    // The registered answers, or the defaults above.
    static std::optional<QuestFoe> QuestFoeOfObject(SceneObject& enemy);
    static bool IsQuestFoe(SceneObject& enemy) { return QuestFoeOfObject(enemy).has_value(); }
    static std::vector<std::string> LiveEffectClasses(KorvanmereEntityBehaviour& target);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
