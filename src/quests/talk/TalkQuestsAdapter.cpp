/*
 * Connects the talk to the scene's quest machine, which is looked up again at each call, so a
 * scene without one gives false, nullopt, null, an empty list or unchanged tokens. Quests leave
 * here as views that hold just a uid and find their quest later by themselves. Offering a quest
 * takes another path: the questor's record and social group are worked out first, then handed to a
 * quest offer window that is pushed on the interface's window stack.
 */
#include "quests/talk/TalkQuestsAdapter.h"

#include "core/game/GameManager.h"
#include "engine/scene/SingleInstance.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "quests/talk/TalkQuestView.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "text/QuestMacroHelper.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"

namespace km {

namespace {

QuestMachine* Machine() { return SingleInstance<QuestMachine>::Find(); }

// Makes one view for each uid, in the order given. The quests themselves are not looked up here,
// so a uid whose quest goes away later still has a view, which then answers with nothing.
std::vector<std::shared_ptr<ITalkQuest>> ViewsOf(const std::vector<uint64_t>& uids)
{
    std::vector<std::shared_ptr<ITalkQuest>> views;
    views.reserve(uids.size());
    for (const uint64_t uid : uids)
        views.push_back(std::make_shared<TalkQuestView>(uid));
    return views;
}

// The record and social group the offer is made with: the work pool's entry
// of the person, else (a castle's person) the person's own record and the
// social group of its faction where the player stands.
std::pair<StaticNPC::NPCData, FactionFile::SocialGroups> Questor(StaticNPC& npc)
{
    TalkManager* talk = TalkManager::HasInstance() ? TalkManager::Instance() : nullptr;
    // The pool is searched by the person's name seed, and an entry found there wins over the
    // clicked person's own record.
    if (talk)
        if (const TalkManager::NpcWorkEntry* entry = talk->NpcsWithWork().Find(npc.Data().nameSeed))
            return {entry->npc, entry->socialGroup};
    // Commoners is the answer that remains when there is no talk manager or the faction lookup
    // fails.
    FactionFile::SocialGroups group = FactionFile::SocialGroups::Commoners;
    if (talk)
    {
        PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
        // The building type matters to the faction lookup just while the player is inside a
        // building; outdoors, or without a game manager, None is passed.
        const KMLocation::BuildingTypes building = enterExit && enterExit->IsPlayerInsideBuilding()
                                                       ? enterExit->BuildingType()
                                                       : KMLocation::BuildingTypes::None;
        FactionFile::FactionData faction;
        if (talk->GetStaticNPCFactionData(npc.Data().factionID, building, faction))
            group = static_cast<FactionFile::SocialGroups>(faction.sgroup);
    }
    return {npc.Data(), group};
}

} // namespace

bool TalkQuestsAdapter::IsLastClickedNpcActiveQuestor()
{
    QuestMachine* machine = Machine();
    return machine && machine->IsLastNPCClickedAnActiveQuestor();
}

// Returns true once the window has been pushed. A missing interface root, an unregistered offer
// window or a factory that returns null gives false, with nothing pushed.
bool TalkQuestsAdapter::OfferQuest(StaticNPC& npc, bool menu)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root || !UIWindowFactory::IsRegistered(UIWindowType::QuestOffer))
        return false;
    // The record and the group are copies, so the window's arguments do not refer to the scene's
    // person.
    const auto [data, group] = Questor(npc);
    const UIWindowArgs args = {static_cast<IUserInterfaceManager*>(&root->UserInterfaceManager()), data, group, menu};
    std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(UIWindowType::QuestOffer, args);
    if (!window)
        return false;
    root->UserInterfaceManager().PushWindow(window);
    return true;
}

std::optional<std::string> TalkQuestsAdapter::TopicRegionName(uint64_t questID, const std::string& key, bool person)
{
    QuestMachine* machine = Machine();
    Quest* quest = machine ? machine->GetQuest(questID) : nullptr;
    QuestResource* resource = quest ? quest->GetResource(std::string_view(key)) : nullptr;
    // A person's region is its home's; a place's is its site's.
    const Place* place = nullptr;
    // The flag and the resource's class must agree. With person set, a key that names a place does
    // not fall through to the second branch, and with it clear, a key that names a person fails
    // the cast to Place; both end as nullopt.
    if (const auto* asPerson = dynamic_cast<const Person*>(resource); person && asPerson)
        place = asPerson->GetHomePlace();
    else if (!person)
        place = dynamic_cast<const Place*>(resource);
    // A person without a home also ends here, and an empty region name counts as no region.
    if (!place || place->Site().regionName.empty())
        return std::nullopt;
    return place->Site().regionName;
}

// The tokens are taken by value and expanded in that copy, so the caller's list is unchanged. When
// the quest is gone they come back unexpanded.
std::vector<TextFile::Token> TalkQuestsAdapter::ExpandQuestTokens(uint64_t questID, std::vector<TextFile::Token> tokens)
{
    QuestMachine* machine = Machine();
    // The last argument asks for dialog links to be revealed, a choice that
    // TalkQuestView::ExpandMacros leaves to its caller.
    if (Quest* quest = machine ? machine->GetQuest(questID) : nullptr)
        QuestMacroHelper().ExpandQuestMessage(*quest, tokens, true);
    return tokens;
}

std::shared_ptr<ITalkQuest> TalkQuestsAdapter::GetQuest(uint64_t questID)
{
    QuestMachine* machine = Machine();
    // The quest is checked just for being there now; the view looks it up again by uid, so a later
    // call on it can still find nothing.
    if (!machine || !machine->GetQuest(questID))
        return nullptr;
    return std::make_shared<TalkQuestView>(questID);
}

std::vector<std::shared_ptr<ITalkQuest>> TalkQuestsAdapter::GetAllQuests()
{
    QuestMachine* machine = Machine();
    return machine ? ViewsOf(machine->GetAllQuests()) : std::vector<std::shared_ptr<ITalkQuest>>{};
}

std::vector<std::shared_ptr<ITalkQuest>> TalkQuestsAdapter::GetActiveQuests()
{
    QuestMachine* machine = Machine();
    return machine ? ViewsOf(machine->GetAllActiveQuests()) : std::vector<std::shared_ptr<ITalkQuest>>{};
}

void TalkQuestsAdapter::AssignQuestResourceBehaviour(StaticNPC& npc)
{
    if (const QuestMachine* machine = Machine())
        machine->AssignQuestResourceBehaviour(npc);
}

} // namespace km
