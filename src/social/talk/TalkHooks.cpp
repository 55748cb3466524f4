/*
 * Connects the talk code to the rest of the program by filling in function hooks that other
 * modules declare, so those modules can call it without including it. Register assigns the hooks
 * and the talk window's class; nothing is talked about or placed until a hook is called. Most
 * hooks hand their arguments to the talk manager, which is looked up at the time of the call,
 * while the placement hooks write layout data into a StaticNPC component.
 */
#include "social/talk/TalkHooks.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "core/game/GameManager.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "text/TextManager.h"
#include "text/TextServices.h"
#include "ui/root/UIWindowFactory.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

namespace {

using Previous = std::shared_ptr<IUserInterfaceWindow>;
using Talk = TextServices::TalkState;

// Reuses the component when the object already has one, so setting up an object twice refreshes
// its record instead of adding a second person.
StaticNPC& StaticNPCOf(SceneObject& object)
{
    if (StaticNPC* npc = object.GetComponent<StaticNPC>())
        return *npc;
    return *object.AddComponent<StaticNPC>();
}

// The conversation as the talk macros read it; none without a talk manager.
std::optional<Talk> TalkState()
{
    if (!TalkManager::HasInstance())
        return std::nullopt;
    TalkManager& manager = *TalkManager::Instance();
    Talk talk;
    talk.honorific = manager.GetHonoric();
    talk.playerGreeting = manager.GetPCGreetingOrFollowUpText();
    // With no partner the four faction names keep the defaults of a fresh Talk.
    if (const std::optional<TalkManager::NPCData>& partner = manager.PartnerData())
    {
        talk.allyFaction = partner->allyFactionName;
        talk.enemyFaction = partner->enemyFactionName;
        talk.playerFaction = partner->pcFactionName;
        talk.speakerFaction = partner->npcFactionName;
    }
    talk.conversationFaction = manager.GetFactionName();
    // Converted by number, so the two enums must keep the same values in the same order.
    talk.keySubjectType = static_cast<Talk::KeySubjectTypes>(manager.CurrentKeySubjectType());
    talk.currentKeySubject = manager.CurrentKeySubject();
    // Both the item and its caption may be absent; the caption is copied only when both exist.
    if (const TalkManager::ListItemPtr& item = manager.CurrentQuestionListItem(); item && item->caption)
        talk.questionListItemCaption = *item->caption;
    // The work text is asked for only when work is the subject; for other subjects it keeps its
    // default.
    if (manager.CurrentKeySubjectType() == TalkManager::KeySubjectType::Work)
        talk.workRequestText = manager.GetWorkString();
    talk.markLocationOnMap = manager.MarkLocationOnMap();
    talk.regionalBuildingLocation = manager.LocationOfRegionalBuilding();
    // The position in the list is the number of the fate, so all five are added in order.
    for (int32_t i = 0; i < 5; ++i)
        talk.oldLeaderFates.push_back(manager.GetOldLeaderFateString(i));
    return talk;
}

} // namespace

void TalkHooks::Register()
{
    // Two constructor forms are registered, one taking the previous window and one with the
    // manager alone.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Talk, UIWindowFactory::ClassOf<KorvanmereTalkWindow>(
                                "KorvanmereTalkWindow", UIWindowConstructor<IUserInterfaceManager*, Previous>{},
                                UIWindowConstructor<IUserInterfaceManager*>{}));

    // The hook receives only the general interface. The cast finds the concrete type, and a person
    // of another kind is ignored.
    ActivationServices::TalkToMobileNPC = [](IActivatedPerson& person) {
        if (auto* townsperson = dynamic_cast<MobilePersonNPC*>(&person))
            TalkManager::Instance()->TalkToMobileNPC(*townsperson);
    };
    ActivationServices::TalkToStaticNPC = [](IActivatedPerson& person) {
        if (auto* npc = dynamic_cast<StaticNPC*>(&person))
            TalkManager::Instance()->TalkToStaticNPC(*npc, false, false);
    };

    SceneBuildingServices::SetupStaticNPC = [](SceneObject& flat, const KMBlock::RmbBlockFlatObjectRecord& record,
                                               int32_t mapId, int32_t locationIndex) {
        // This layout overload writes the corrected gender back into its record, and the one
        // received here is const, so a copy takes the change.
        KMBlock::RmbBlockFlatObjectRecord fixed = record;
        StaticNPCOf(flat).SetLayoutData(fixed, mapId, locationIndex);
        // Tested when a flat is set up, not at registration, so this hook may be filled in later
        // than the others. It follows the layout because the person's component must exist by
        // then.
        if (DungeonServices::SetupIndividualStaticNPC)
            DungeonServices::SetupIndividualStaticNPC(flat, record.FactionID);
    };
    // The two hooks below need no copy, since their layout overloads only read the record.
    DungeonServices::SetupInteriorNPC = [](SceneObject& person, const KMBlock::RmbBlockPeopleRecord& record,
                                           int32_t buildingKey) {
        StaticNPCOf(person).SetLayoutData(record, buildingKey);
    };
    DungeonServices::SetupDungeonNPC = [](SceneObject& flat, const KMBlock::RdbObject& object) {
        StaticNPCOf(flat).SetLayoutData(object);
    };

    // TalkState returns an empty optional when there is no talk manager, so readers of this hook
    // must check for a value.
    TextServices::GetTalkState = TalkState;

    // The rumour mill: the region update, the classic import and bulletin boards.
    RulesServices::AddNonQuestRumor = [](int32_t faction1, int32_t faction2, int32_t regionID, int32_t type,
                                         int32_t textId) {
        TalkManager::Instance()->AddNonQuestRumor(faction1, faction2, regionID, type, textId);
    };
    RulesServices::RefreshRumorMill = [] { TalkManager::Instance()->RefreshRumorMill(); };
    ClassicSaveServices::ImportClassicRumor = [](const RumorFile::KorvanmereRumor& rumor) {
        TalkManager::Instance()->ImportClassicRumor(rumor);
    };
    ActivationServices::BulletinBoardNews = [] { return TalkManager::Instance()->GetNewsOrRumorsForBulletinBoard(); };

    TextServices::MarkKeySubjectLocationOnMap = [] {
        if (TalkManager::HasInstance())
            TalkManager::Instance()->MarkKeySubjectLocationOnMap();
    };
    TextServices::AddDialogForQuestInfoResource = [](uint64_t questUID, const std::string& symbol, int32_t type,
                                                     bool show) {
        // The type arrives as a plain number and is checked before it becomes an enum: 0 to 3
        // pass, and anything else is dropped without a dialog entry.
        if (TalkManager::HasInstance() && type >= 0 && type <= 3)
            TalkManager::Instance()->AddDialogForQuestInfoResource(
                questUID, symbol, static_cast<TalkManager::QuestInfoResourceType>(type), show);
    };
    StreamingWorldServices::IsBuildingQuestResource = [](int32_t mapID, int32_t buildingKey,
                                                         StreamingWorldServices::QuestBuilding& building) {
        // Without a talk manager the answer is false and building is left as the caller passed it.
        // Otherwise the manager is given its four fields to fill in.
        return TalkManager::HasInstance() &&
               TalkManager::Instance()->IsBuildingQuestResource(
                   mapID, buildingKey, building.overrideBuildingName, building.pcLearnedAboutExistence,
                   building.receivedDirectionalHints, building.locationWasMarkedOnMapByNPC);
    };
}

} // namespace km
