#include "quests/actions/PersonActions.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Person.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

Person* PersonOf(Quest* quest, const Symbol& symbol)
{
    return quest ? dynamic_cast<Person*>(quest->GetResource(symbol)) : nullptr;
}

} // namespace

bool AddAsQuestor::Configure(const std::string& source, const TextRegex& match)
{
    target = ActionLine::SymbolOf(match, source, "target");
    return true;
}

void AddAsQuestor::Update(Task& /*caller*/)
{
    parentQuest->AddQuestor(target);
    SetComplete();
}

bool DropAsQuestor::Configure(const std::string& source, const TextRegex& match)
{
    target = ActionLine::SymbolOf(match, source, "target");
    return true;
}

void DropAsQuestor::Update(Task& /*caller*/)
{
    parentQuest->DropQuestor(target);
    SetComplete();
}

bool DestroyNpc::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    return true;
}

void DestroyNpc::Update(Task& /*caller*/)
{
    if (Person* person = PersonOf(parentQuest, npcSymbol))
        person->DestroyNPC();
    SetComplete();
}

bool MuteNpc::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    return true;
}

void MuteNpc::Update(Task& /*caller*/)
{
    if (Person* person = PersonOf(parentQuest, npcSymbol))
        person->SetMuted(true);
    SetComplete();
}

void MuteNpc::RearmAction()
{
    QuestAction::RearmAction();
    if (Person* person = PersonOf(parentQuest, npcSymbol))
        person->SetMuted(false);
    else
        SetComplete();
}

bool CreateNpc::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    return true;
}

void CreateNpc::Update(Task& /*caller*/)
{
    Person* person = PersonOf(parentQuest, npcSymbol);
    if (!person)
    {
        SetComplete();
        throw std::runtime_error("Could not find Person resource symbol " + npcSymbol.Name());
    }
    if (person->PlaceAtHome())
        QuestMachine::Log(*parentQuest,
                          fmt::format("CreateNpc automatically placed {0} [{1}] at '{2}/{3}' in building '{4}'",
                                      npcSymbol.Original(), person->DisplayName(), person->HomeRegionName(),
                                      person->HomeTownName(), person->HomeBuildingName()));
    else
        QuestMachine::Log(*parentQuest,
                          fmt::format("CreateNpc could not automatically place {0} [{1}] as they have no home Place "
                                      "generated",
                                      npcSymbol.Original(), person->DisplayName()));
    SetComplete();
}

bool CreateNpcAt::Configure(const std::string& source, const TextRegex& match)
{
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    return true;
}

} // namespace km
