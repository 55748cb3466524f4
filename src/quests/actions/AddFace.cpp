/*
 * Reads a person, a foe and a message number from the quest line, then shows the message and adds
 * one face to the escort panel in a single update. A person takes precedence, and the foe is
 * looked at only when no person was named.
 */
#include "quests/actions/AddFace.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/EscortFaces.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Person.h"

namespace km {

bool AddFace::Configure(const std::string& source, const TextRegex& match)
{
    personSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    sayingID = ActionLine::IntOf(match, source, "sayingID");
    return true;
}

void AddFace::Update(Task& /*caller*/)
{
    if (sayingID != 0)
        parentQuest->ShowMessagePopup(sayingID, true, false);
    // A missing panel or resource only skips the face; the action still completes and does not try
    // again.
    EscortingNPCFacePanel* panel = EscortFaces::Panel();
    if (!personSymbol.Name().empty())
    {
        if (auto* person = dynamic_cast<Person*>(parentQuest->GetResource(personSymbol)); person && panel)
            panel->AddFace(EscortFaces::Of(*person));
    }
    else if (!foeSymbol.Name().empty())
    {
        if (auto* foe = dynamic_cast<Foe*>(parentQuest->GetResource(foeSymbol)); foe && panel)
            panel->AddFace(EscortFaces::Of(*foe));
    }
    SetComplete();
}

} // namespace km
