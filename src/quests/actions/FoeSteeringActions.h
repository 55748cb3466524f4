#pragma once

#include "magic/SpellReference.h"
#include "quests/actions/QuestAction.h"
#include "quests/actions/SymbolAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "cast <spell> spell on _f_" (a spell of "Quests-Spells") or "cast <key>
// custom spell on _f_": the spell is queued for the foe's enemies. An
// unknown spell is logged and does nothing; a missing foe ends the quest.
class CastSpellOnFoe : public QuestAction<CastSpellOnFoe>
{
public:
    static constexpr const char* className = "CastSpellOnFoe";
    struct SaveData_v1
    {
        SpellReference spell;
        Symbol foeSymbol;
    };

    explicit CastSpellOnFoe(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {spell, foeSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        spell = data.spell;
        foeSymbol = data.foeSymbol;
    }

    const SpellReference& Spell() const { return spell; }
    const Symbol& FoeSymbol() const { return foeSymbol; }

private:
    SpellReference spell;
    Symbol foeSymbol;
};

// "change foe _f_ infighting true|false": whether other enemies may fight
// the foe's enemies in the scene. Waits until at least one was changed.
class ChangeFoeInfighting : public QuestAction<ChangeFoeInfighting>
{
public:
    static constexpr const char* className = "ChangeFoeInfighting";
    struct SaveData_v1
    {
        Symbol npcSymbol;
        bool isAttackableByAI = true;
    };

    explicit ChangeFoeInfighting(Quest* parentQuest) : QuestAction(parentQuest) {}

    // Throws for a word other than true or false (any case).
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol, isAttackableByAI}; }
    void Restore(const SaveData_v1& data)
    {
        npcSymbol = data.npcSymbol;
        isAttackableByAI = data.isAttackableByAI;
    }

    const Symbol& NpcSymbol() const { return npcSymbol; }
    bool IsAttackableByAI() const { return isAttackableByAI; }

private:
    Symbol npcSymbol;
    bool isAttackableByAI = true;
};

// "change foe _f_ team <number or team name>": the foe's enemies in the
// scene fight for that team. Waits until at least one was changed.
class ChangeFoeTeam : public QuestAction<ChangeFoeTeam>
{
public:
    static constexpr const char* className = "ChangeFoeTeam";
    struct SaveData_v1
    {
        Symbol npcSymbol;
        int32_t teamNumber = 0;
    };

    explicit ChangeFoeTeam(Quest* parentQuest) : QuestAction(parentQuest) {}

    // Throws for a team name that is not one of the teams, spelled exactly.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol, teamNumber}; }
    void Restore(const SaveData_v1& data)
    {
        npcSymbol = data.npcSymbol;
        teamNumber = data.teamNumber;
    }

    const Symbol& NpcSymbol() const { return npcSymbol; }
    int32_t TeamNumber() const { return teamNumber; }

private:
    Symbol npcSymbol;
    int32_t teamNumber = 0;
};

// "unrestrain foe _f_": the foe's enemies may fight again. Waits for the foe.
class UnrestrainFoe : public SymbolAction<UnrestrainFoe>
{
public:
    static constexpr const char* className = "UnrestrainFoe";
    static constexpr const char* symbolGroup = "aFoe";
    struct SaveData_v1
    {
        Symbol foeSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& FoeSymbol() const { return subject; }
};

} // namespace km
