// The hooks of the quest resource component: clicks, the enemies' quest
// foes, the scene builder's placed resources and individuals, and the
// quest link saved with an enemy; the quest debugger's line on a placed
// person.

#include "quests/QuestsRegistration.h"

#include "creatures/CreatureServices.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "quests/QuestDataJson.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/Person.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"
#include "scene/QuestServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/talk/StaticNPC.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/KorvanmereHUD.h"

#include <string>

namespace km {

namespace {

// Null while there is no quest machine; the hooks that use it test for that and then do nothing or
// return false.
QuestMachine* Machine() { return QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr; }

// Reading and writing share this lookup, so both use the same record type. A missing entry is an
// error in the program's own list rather than in a save, hence the exception.
const QuestDataJson::RecordType& BehaviourRecord()
{
    const QuestDataJson::RecordType* type = QuestDataJson::FindRecordType(QuestResourceBehaviour::className);
    if (!type)
        throw std::logic_error("The quest resource component's record is not on the list.");
    return *type;
}

// The component's record from its typed JSON; none for anything but the
// listed type.
std::optional<QuestResourceBehaviour::QuestResourceSaveData_v1> ReadBehaviourRecord(const JsonText::Json& json)
{
    const std::string stableName = std::string(QuestDataJson::typePrefix) + QuestResourceBehaviour::className;
    // The null JSON written for an enemy without the component ends here, as it is not an object.
    if (!json.is_object() || json.value("$type", std::string()) != stableName)
        return std::nullopt;
    const std::any record = BehaviourRecord().read(json);
    // The pointer form of any_cast gives null on a different type instead of throwing. The record
    // is copied out because the any ends with this function.
    if (const auto* data = std::any_cast<QuestResourceBehaviour::QuestResourceSaveData_v1>(&record))
        return *data;
    return std::nullopt;
}

} // namespace

// Fills in the hooks through which other parts of the game reach quests. The lambdas capture
// nothing and find the machine, player and HUD when called, so this may run before those exist.
void QuestsRegistration::RegisterBehaviour()
{
    // A quest person is clicked as a person; anything else with a component first.
    ActivationServices::IsQuestObject = [](SceneObject& object) {
        auto* behaviour = object.GetComponent<QuestResourceBehaviour>();
        if (!behaviour)
            return false;
        // Resolves the target first, since the component may not have run a frame yet. A target
        // that cannot be found is not a Person, so the object still counts as a quest object here;
        // the click itself then decides.
        behaviour->CacheTarget();
        return dynamic_cast<Person*>(behaviour->TargetResource()) == nullptr;
    };
    ActivationServices::ClickQuestObject = [](SceneObject& object) {
        auto* behaviour = object.GetComponent<QuestResourceBehaviour>();
        return behaviour && behaviour->DoClick();
    };
    ActivationServices::QuestClickStaticNPC = [](IActivatedPerson& person) {
        auto* npc = dynamic_cast<StaticNPC*>(&person);
        QuestMachine* machine = Machine();
        if (!npc || !machine)
            return false;
        // Recorded before the click is handed on, and also when no quest takes it, so the machine
        // knows the NPC while the click is processed.
        machine->SetLastNPCClicked(npc->Data());
        if (auto* behaviour = npc->sceneObject().GetComponent<QuestResourceBehaviour>(); behaviour && behaviour->DoClick())
            return true;
        // Without a resource to take the click, it still counts for the quests if something
        // listens for this NPC's faction.
        return machine->HasFactionListener(npc->Data().factionID);
    };
    ActivationServices::QuestDebuggerReputation = [](IActivatedPerson& person) -> std::optional<int32_t> {
        const auto* npc = dynamic_cast<StaticNPC*>(&person);
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        PlayerEntity* player = PlayerEntity::Current();
        if (!npc || !hud || !player || hud->QuestDebugger()->State() == HUDQuestDebugger::DisplayState::Nothing)
            return std::nullopt;
        const int32_t factionId = npc->Data().factionID;
        FactionFile::FactionData faction;
        // Only the success of the lookup matters; the faction data is not used. An unknown faction
        // thus gives nothing, which differs from a reputation of 0.
        if (!player->FactionData().GetFactionData(factionId, faction))
            return std::nullopt;
        return player->FactionData().GetReputation(factionId);
    };

    CreatureServices::QuestFoeOf = [](SceneObject& enemy) -> std::optional<CreatureServices::QuestFoe> {
        const auto* behaviour = enemy.GetComponent<QuestResourceBehaviour>();
        if (!behaviour)
            return std::nullopt;
        // Filled in for any object with the component, without checking that the target is a foe
        // or that its quest still exists.
        return CreatureServices::QuestFoe{behaviour->IsAttackableByAI(), behaviour->IsFoeDead(), behaviour->QuestUID()};
    };

    QuestServices::CollectPlacedResources = [] {
        std::vector<const IPlacedQuestResource*> placed;
        for (QuestResourceBehaviour* behaviour : SceneObject::FindObjectsOfType<QuestResourceBehaviour>(true))
        {
            behaviour->CacheTarget();
            // The cast drops targets that were not found as well as resources that are not placed
            // ones. Two components on the same resource give two entries, and the pointers remain
            // owned by the quests.
            if (const auto* resource = dynamic_cast<const IPlacedQuestResource*>(behaviour->TargetResource()))
                placed.push_back(resource);
        }
        return placed;
    };

    DungeonServices::SetupIndividualStaticNPC = [](SceneObject& flat, int32_t factionID) {
        if (QuestMachine* machine = Machine())
            machine->SetupIndividualStaticNPC(flat, factionID);
    };

    SaveServices::GetQuestResourceSaveData = [](SceneObject& enemy) -> JsonText::Json {
        const auto* behaviour = enemy.GetComponent<QuestResourceBehaviour>();
        // An enemy with no quest link is saved as null, which the restore hook below turns back
        // into an enemy without the component.
        if (!behaviour)
            return nullptr;
        return BehaviourRecord().write(std::any(behaviour->GetSaveData()));
    };
    SaveServices::RestoreQuestResourceSaveData = [](SceneObject& enemy, const JsonText::Json& json) {
        auto* behaviour = enemy.GetComponent<QuestResourceBehaviour>();
        // The component is added up front because RestoreSaveData needs one to fill; it is removed
        // again below if the record holds no link.
        if (!behaviour)
            behaviour = enemy.AddComponent<QuestResourceBehaviour>();
        const auto data = ReadBehaviourRecord(json);
        if (data)
            behaviour->RestoreSaveData(*data);
        // A record with uid 0 or an empty symbol name can be read but points to nothing, so it is
        // treated like an unreadable one. Whether the quest is in the machine is not tested: the
        // hook returns true and the component goes on looking for it each frame.
        if (!data || data->questUID == 0 || data->targetSymbol.Name().empty())
        {
            Object::DestroyImmediate(behaviour);
            return false;
        }
        return true;
    };
}

} // namespace km
