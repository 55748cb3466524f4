/*
 * Gives placed quest resources their symbol text, empty without a symbol, and their two-way link
 * with a scene object.
 */
#include "quests/resources/PlacedQuestResource.h"

#include "engine/scene/SceneObject.h"
#include "quests/QuestResourceBehaviour.h"

namespace km {

// Shared static storage, because accessors return it by reference and a local string would dangle.
const std::string PlacedQuestResource::noText;

const std::string& PlacedQuestResource::SymbolText() const
{
    return symbol ? symbol->Original() : noText;
}

void PlacedQuestResource::AttachTo(SceneObject& object)
{
    auto* behaviour = object.AddComponent<km::QuestResourceBehaviour>();
    behaviour->AssignResource(this);
    SetQuestResourceBehaviour(behaviour);
}

} // namespace km
