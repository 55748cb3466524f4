/*
 * Reads a person or foe symbol from the quest line and, in one update, asks the current HUD's
 * escort panel to drop the face recorded under the quest's UID and that symbol.
 */
#include "quests/actions/DropFace.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/KorvanmereHUD.h"

namespace km {

namespace {

// The quest's resource of the symbol when it is of that kind.
bool Has(Quest& quest, const Symbol& symbol, IQuestResource::Kinds kind)
{
    const QuestResource* resource = quest.GetResource(symbol);
    // The null test comes first, so a symbol without a resource counts as no match.
    return resource && resource->Kind() == kind;
}

} // namespace

bool DropFace::Configure(const std::string& source, const TextRegex& match)
{
    personSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    return true;
}

void DropFace::Update(Task& /*caller*/)
{
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    EscortingNPCFacePanel* faces = hud ? hud->EscortingFaces() : nullptr;
    // A person symbol wins: once it is set the foe branch is not tried, even when the quest has no
    // such person.
    if (faces && !personSymbol.Name().empty())
    {
        if (Has(*parentQuest, personSymbol, IQuestResource::Kinds::Person))
            faces->DropFace(EscortPerson{parentQuest->UID(), {personSymbol.Name(), personSymbol.Original()}});
    }
    else if (faces && !foeSymbol.Name().empty() && Has(*parentQuest, foeSymbol, IQuestResource::Kinds::Foe))
        faces->DropFace(EscortFoe{parentQuest->UID(), {foeSymbol.Name(), foeSymbol.Original()}});
    // Also reached without a HUD, so the action does not wait for one.
    SetComplete();
}

} // namespace km
