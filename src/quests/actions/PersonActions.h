#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "add _p_ as questor": the person becomes a questor of the quest (an
// individual also speaks for its townspeople in the scene); a missing
// person or a second call only logs a warning. Completes.
class AddAsQuestor : public SymbolAction<AddAsQuestor>
{
public:
    static constexpr const char* className = "AddAsQuestor";
    static constexpr const char* symbolGroup = "target";
    struct SaveData_v1
    {
        Symbol target;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& Target() const { return subject; }
};

// "drop _p_ as questor": the questor record goes, and a generated person
// loses its scene component. Completes.
class DropAsQuestor : public SymbolAction<DropAsQuestor>
{
public:
    static constexpr const char* className = "DropAsQuestor";
    static constexpr const char* symbolGroup = "target";
    struct SaveData_v1
    {
        Symbol target;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& Target() const { return subject; }
};

// "destroy npc _p_" or "destroy _p_": the person is gone for good (hidden,
// clicks ignored). Completes, also without the person.
class DestroyNpc : public SymbolAction<DestroyNpc>
{
public:
    static constexpr const char* className = "DestroyNpc";
    static constexpr const char* symbolGroup = "anNPC";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& NpcSymbol() const { return subject; }
};

// "mute npc _p_": clicks on the person are ignored while the task is set;
// clearing the task lets the person speak again.
class MuteNpc : public SymbolAction<MuteNpc>
{
public:
    static constexpr const char* className = "MuteNpc";
    static constexpr const char* symbolGroup = "anNPC";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;
    // Unmutes the person, or completes when it is missing.
    void RearmAction() override;

    const Symbol& NpcSymbol() const { return subject; }
};

// "create npc _p_": a generated person is put at a marker of its home, as
// the quest log tells. A missing person ends the quest.
class CreateNpc : public SymbolAction<CreateNpc>
{
public:
    static constexpr const char* className = "CreateNpc";
    static constexpr const char* symbolGroup = "anNPC";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& NpcSymbol() const { return subject; }
};

// "create npc at _place_": read and kept, does nothing (people are placed
// with "place npc"); listed before CreateNpc so that it takes these lines.
class CreateNpcAt : public SymbolAction<CreateNpcAt>
{
public:
    static constexpr const char* className = "CreateNpcAt";
    static constexpr const char* symbolGroup = "aPlace";
    struct SaveData_v1
    {
        Symbol placeSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& /*caller*/) override { SetComplete(); }

    const Symbol& PlaceSymbol() const { return subject; }
};

} // namespace km
