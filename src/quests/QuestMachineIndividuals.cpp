/*
 * Decides whether the fixed world copy of an individual NPC stays visible or gives way to a quest,
 * and ties NPC objects to the Person resources that stand for them. The test walks the machine's
 * site links to each place's selected marker and looks up the resource names stored there. The
 * setup step relies on that answer, while questors are matched through their NPC data instead.
 */
#include "quests/QuestMachine.h"

#include "engine/scene/SceneObject.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/Person.h"

#include <fmt/format.h>

namespace km {

bool QuestMachine::IsIndividualQuestNPCAtSiteLink(int32_t factionID) const
{
    if (!IsIndividualNPC(factionID))
        return false;
    for (const SiteLink& link : siteLinks)
    {
        Quest* quest = GetQuest(link.questUID);
        IQuestPlace* place = quest ? quest->GetPlace(link.placeSymbol.Original()) : nullptr;
        if (!place)
            continue;
        const QuestMarker& marker = place->SelectedMarker();
        if (marker.targetResources.empty())
        {
            Log(*quest, "IsIndividualQuestNPCAtSiteLink() found a SiteLink with no targetResources assigned.");
            continue;
        }
        // Targets are resource names, so each is looked up in the link's own quest. A person
        // standing at home doesn't count, because the static NPC then already is where the quest
        // wants it.
        for (const std::string& target : marker.targetResources)
            if (auto* person = dynamic_cast<Person*>(quest->GetResource(std::string_view(target)));
                person && person->IsIndividualNPC() && !person->IsIndividualAtHome() &&
                person->FactionIndex() == factionID)
                return true;
    }
    return false;
}

bool QuestMachine::SetupIndividualStaticNPC(SceneObject& object, int32_t factionID)
{
    if (!IsIndividualNPC(factionID))
        return true;
    // The quest puts this individual at a marker, so the static copy is switched off to avoid
    // showing the same person twice. False tells the caller so.
    if (IsIndividualQuestNPCAtSiteLink(factionID))
    {
        object.SetActive(false);
        return false;
    }
    auto* behaviour = object.AddComponent<QuestResourceBehaviour>();
    // The behaviour is added even when no running quest uses the individual. With several such
    // quests, the first person in quest order gets it.
    if (const std::vector<Person*> persons = ActiveFactionPersons(factionID); !persons.empty())
    {
        behaviour->AssignResource(persons.front());
        persons.front()->SetQuestResourceBehaviour(behaviour);
    }
    return true;
}

void QuestMachine::AssignQuestResourceBehaviour(StaticNPC& npc) const
{
    SceneObject& object = npc.sceneObject();
    // An existing behaviour is kept, even one without a resource, so repeated calls don't stack
    // components.
    if (object.GetComponent<QuestResourceBehaviour>())
        return;
    Person* person = ActiveQuestor(npc.Data());
    if (!person)
        return;
    auto* behaviour = object.AddComponent<QuestResourceBehaviour>();
    behaviour->AssignResource(person);
    person->SetQuestResourceBehaviour(behaviour);
    Log(fmt::format("Added new QuestResourceBehaviour to object {0} and assigned Questor Person resource {1}",
                    object.name(), person->DisplayName()));
}

} // namespace km
