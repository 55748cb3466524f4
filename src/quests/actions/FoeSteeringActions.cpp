/*
 * Carries out quest lines that act on a quest foe, either through its Foe resource or through its
 * spawned enemies in the scene. Queueing a spell and lifting the restraint go to the resource.
 * Infighting and team changes walk the active enemies, keep those whose quest UID and symbol
 * match, and apply a callback to each. Those two stay incomplete until a callback has succeeded at
 * least once.
 */
#include "quests/actions/FoeSteeringActions.h"

#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/Parser.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Foe.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/entity/MobileTeams.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/mobiles/KorvanmereEnemy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

namespace km {

namespace {

Foe* FoeOf(Quest* quest, const Symbol& symbol)
{
    // A null quest, an unknown symbol and a resource of another kind all give nullptr, so after
    // this one test a caller may dereference the quest as well.
    return quest ? dynamic_cast<Foe*>(quest->GetResource(symbol)) : nullptr;
}

// Applies the change to every active quest spawn of the quest's foe; the
// number changed (the change may refuse one by returning false).
int32_t ForEachSpawnOf(const Quest& quest, const Symbol& foeSymbol,
                       const std::function<bool(QuestResourceBehaviour&)>& change)
{
    int32_t changed = 0;
    for (KorvanmereEnemy* enemy : ActiveSceneObjectDatabase::GetActiveEnemyEntities(false))
    {
        // Enemies that are not quest spawns are passed over before the component lookup.
        if (!enemy->QuestSpawn())
            continue;
        auto* behaviour = enemy->sceneObject().GetComponent<QuestResourceBehaviour>();
        // The same symbol in another quest is another foe.
        if (!behaviour || behaviour->QuestUID() != quest.UID() || behaviour->TargetSymbol().Name() != foeSymbol.Name())
            continue;
        // Refused changes are not counted, because the callers complete on a count above zero.
        if (change(*behaviour))
            ++changed;
    }
    return changed;
}

bool ParseBoolean(const std::string& word)
{
    std::string lower = word;
    // The lambda takes an unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw std::runtime_error(fmt::format("String '{0}' was not recognized as a valid Boolean.", word));
}

} // namespace

bool CastSpellOnFoe::Configure(const std::string& source, const TextRegex& match)
{
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    const std::string customKey = ActionLine::Group(match, source, "aCustomSpell");
    // A custom key is stored without a lookup; just the classic names go through the spells table.
    if (!customKey.empty())
    {
        spell.CustomKey = customKey;
        return true;
    }
    const std::string name = ActionLine::Group(match, source, "aSpell");
    const Table& spells = QuestMachine::TablesOf(parentQuest).SpellsTable();
    if (!spells.HasValue(name))
    {
        const std::string text =
            fmt::format("CastSpellOnFoe could not resolve classic spell '{0}' in Quests-Spells data table", name);
        if (parentQuest)
            QuestMachine::Log(*parentQuest, text);
        else
            QuestMachine::Log(text);
        // Completed during configuration, since there is no spell ID for Update to queue. The line
        // itself is still accepted.
        SetComplete();
        return true;
    }
    spell.ClassicID = Parser::ParseInt(spells.GetValue("id", name));
    return true;
}

void CastSpellOnFoe::Update(Task& /*caller*/)
{
    Foe* foe = FoeOf(parentQuest, foeSymbol);
    if (!foe)
    {
        // Must come before the throw, as nothing after it would run and the action would stay
        // incomplete.
        SetComplete();
        throw std::runtime_error("CastSpellOnFoe could not find Foe with symbol name " + foeSymbol.Name());
    }
    foe->QueueSpell(spell);
    SetComplete();
}

bool ChangeFoeInfighting::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    isAttackableByAI = ParseBoolean(ActionLine::Group(match, source, "isAttackableByAI"));
    return true;
}

void ChangeFoeInfighting::Update(Task& /*caller*/)
{
    // Returns without completing, so the action keeps waiting while the quest has no such foe.
    if (!FoeOf(parentQuest, npcSymbol))
        return;
    const int32_t changed = ForEachSpawnOf(*parentQuest, npcSymbol, [this](km::QuestResourceBehaviour& behaviour) {
        behaviour.SetIsAttackableByAI(isAttackableByAI);
        // This change cannot be refused, so each matching spawn counts.
        return true;
    });
    if (changed > 0)
        SetComplete();
}

bool ChangeFoeTeam::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    const std::string name = ActionLine::Group(match, source, "teamName");
    // A team name in the line takes precedence; the number is read when the name group is empty.
    if (name.empty())
    {
        teamNumber = ActionLine::IntOf(match, source, "teamNumber");
        return true;
    }
    const std::optional<MobileTeams> team = MobileTeamOf(name);
    if (!team)
        throw std::runtime_error(
            fmt::format("ChangeFoeTeam: Team {0} is not a known team from MobileTeams enum.", name));
    teamNumber = static_cast<int32_t>(*team);
    return true;
}

void ChangeFoeTeam::Update(Task& /*caller*/)
{
    if (!FoeOf(parentQuest, npcSymbol))
        return;
    const int32_t changed = ForEachSpawnOf(*parentQuest, npcSymbol, [this](km::QuestResourceBehaviour& behaviour) {
        auto* entity = behaviour.sceneObject().GetComponent<KorvanmereEntityBehaviour>();
        // A spawn without an entity has no team to set and refuses the change. If all of them
        // refuse, the count is 0 and the action stays incomplete.
        if (!entity || !entity->Entity())
            return false;
        entity->Entity()->SetTeam(static_cast<MobileTeams>(teamNumber));
        return true;
    });
    if (changed > 0)
        SetComplete();
}

void UnrestrainFoe::Update(Task& /*caller*/)
{
    Foe* foe = FoeOf(parentQuest, subject);
    if (!foe)
        return;
    // Changes the Foe resource and not its spawns, so no enemy has to be in the scene for the
    // action to complete.
    foe->ClearRestrained();
    SetComplete();
}

} // namespace km
