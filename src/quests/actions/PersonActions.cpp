/*
 * Carries out the one-shot quest actions that work on a single person, held as the base class's
 * subject. Questor changes go through the quest by symbol, while the others first look the person
 * up with PersonOf and then change it directly. Apart from CreateNpc, they treat a missing person
 * as nothing to do.
 */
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
    // A symbol of another resource kind fails the cast, so callers see it just like a missing one.
    return quest ? dynamic_cast<Person*>(quest->GetResource(symbol)) : nullptr;
}

} // namespace

void AddAsQuestor::Update(Task& /*caller*/)
{
    parentQuest->AddQuestor(subject);
    SetComplete();
}

void DropAsQuestor::Update(Task& /*caller*/)
{
    parentQuest->DropQuestor(subject);
    SetComplete();
}

void DestroyNpc::Update(Task& /*caller*/)
{
    if (Person* person = PersonOf(parentQuest, subject))
        person->DestroyNPC();
    SetComplete();
}

void MuteNpc::Update(Task& /*caller*/)
{
    if (Person* person = PersonOf(parentQuest, subject))
        person->SetMuted(true);
    SetComplete();
}

void MuteNpc::RearmAction()
{
    // The base goes first, so that the completion set below for a missing person has the last
    // word.
    QuestAction::RearmAction();
    if (Person* person = PersonOf(parentQuest, subject))
        person->SetMuted(false);
    else
        SetComplete();
}

void CreateNpc::Update(Task& /*caller*/)
{
    Person* person = PersonOf(parentQuest, subject);
    if (!person)
    {
        // Completion comes before the throw, since the throw skips the call at the end.
        SetComplete();
        throw std::runtime_error("Could not find Person resource symbol " + subject.Name());
    }
    // A person without a home is no failure: it is only logged, and the action completes either
    // way.
    if (person->PlaceAtHome())
        QuestMachine::Log(*parentQuest,
                          fmt::format("CreateNpc automatically placed {0} [{1}] at '{2}/{3}' in building '{4}'",
                                      subject.Original(), person->DisplayName(), person->HomeRegionName(),
                                      person->HomeTownName(), person->HomeBuildingName()));
    else
        QuestMachine::Log(*parentQuest,
                          fmt::format("CreateNpc could not automatically place {0} [{1}] as they have no home Place "
                                      "generated",
                                      subject.Original(), person->DisplayName()));
    SetComplete();
}

} // namespace km
