#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "add _p_ as questor": the person becomes a questor of the quest (an
// individual also speaks for its townspeople in the scene); a missing
// person or a second call only logs a warning. Completes.
class AddAsQuestor : public QuestAction<AddAsQuestor>
{
public:
    static constexpr const char* className = "AddAsQuestor";
    struct SaveData_v1
    {
        Symbol target;
    };

    explicit AddAsQuestor(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {target}; }
    void Restore(const SaveData_v1& data) { target = data.target; }

    const Symbol& Target() const { return target; }

private:
    Symbol target;
};

// "drop _p_ as questor": the questor record goes, and a generated person
// loses its scene component. Completes.
class DropAsQuestor : public QuestAction<DropAsQuestor>
{
public:
    static constexpr const char* className = "DropAsQuestor";
    struct SaveData_v1
    {
        Symbol target;
    };

    explicit DropAsQuestor(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {target}; }
    void Restore(const SaveData_v1& data) { target = data.target; }

    const Symbol& Target() const { return target; }

private:
    Symbol target;
};

// "destroy npc _p_" or "destroy _p_": the person is gone for good (hidden,
// clicks ignored). Completes, also without the person.
class DestroyNpc : public QuestAction<DestroyNpc>
{
public:
    static constexpr const char* className = "DestroyNpc";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    explicit DestroyNpc(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol}; }
    void Restore(const SaveData_v1& data) { npcSymbol = data.npcSymbol; }

    const Symbol& NpcSymbol() const { return npcSymbol; }

private:
    Symbol npcSymbol;
};

// "mute npc _p_": clicks on the person are ignored while the task is set;
// clearing the task lets the person speak again.
class MuteNpc : public QuestAction<MuteNpc>
{
public:
    static constexpr const char* className = "MuteNpc";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    explicit MuteNpc(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    // Unmutes the person, or completes when it is missing.
    void RearmAction() override;
    SaveData_v1 Save() const { return {npcSymbol}; }
    void Restore(const SaveData_v1& data) { npcSymbol = data.npcSymbol; }

    const Symbol& NpcSymbol() const { return npcSymbol; }

private:
    Symbol npcSymbol;
};

// "create npc _p_": a generated person is put at a marker of its home, as
// the quest log tells. A missing person ends the quest.
class CreateNpc : public QuestAction<CreateNpc>
{
public:
    static constexpr const char* className = "CreateNpc";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    explicit CreateNpc(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol}; }
    void Restore(const SaveData_v1& data) { npcSymbol = data.npcSymbol; }

    const Symbol& NpcSymbol() const { return npcSymbol; }

private:
    Symbol npcSymbol;
};

// "create npc at _place_": read and kept, does nothing (people are placed
// with "place npc"); listed before CreateNpc so that it takes these lines.
class CreateNpcAt : public QuestAction<CreateNpcAt>
{
public:
    static constexpr const char* className = "CreateNpcAt";
    struct SaveData_v1
    {
        Symbol placeSymbol;
    };

    explicit CreateNpcAt(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& /*caller*/) override { SetComplete(); }
    SaveData_v1 Save() const { return {placeSymbol}; }
    void Restore(const SaveData_v1& data) { placeSymbol = data.placeSymbol; }

    const Symbol& PlaceSymbol() const { return placeSymbol; }

private:
    Symbol placeSymbol;
};

} // namespace km
