/*
 * Checks how rumours get into the talk manager's mill and out again to the player. They come in
 * through the service hooks, from the classic save and by the periodic region update; they go out
 * through the notice board and through talk with a passer-by. The tests read the mill of the one
 * manager GameManager holds to see the effect. A game must be started before the helpers are used,
 * and the crowd needs frames to fill before a passer-by can be found.
 */
#include "GameSceneFixture.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "core/content/ITextProvider.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "time/WorldTime.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace km {
namespace {

using TM = TalkManager;
using Window = KorvanmereTalkWindow;

// The rumour mill in the demo game.
class RumorMillWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The crowd's statics and the talk window outlive a test, so they are cleared here. This runs
    // before the base fixture is torn down.
    ~RumorMillWiringTest() override
    {
        PopulationManager::ResetStatics();
        TalkManager::OwnWindow().reset();
    }

    static TM& Manager() { return *GameManager::Instance()->TalkManager(); }

    // One text per entry in the mill's order, with an empty string for an entry without variants,
    // so positions still match. Only the first variant is read.
    static std::vector<std::string> MillTexts()
    {
        std::vector<std::string> texts;
        for (const TM::RumorMillEntry& entry : Manager().RumorMill())
            texts.push_back(entry.listRumorVariants.empty() ? "" : TM::TokensToString(entry.listRumorVariants[0], false));
        return texts;
    }

    // Pool places can be inactive or have lost their person, so both are tested before the
    // distance. Null when there is no crowd or nobody is about.
    static MobilePersonNPC* NearestPasserBy()
    {
        MobilePersonNPC* nearest = nullptr;
        float best = 1e9f;
        const Vector3 at = GameManager::Instance()->PlayerObject()->transform().position();
        if (PopulationManager* crowd = PopulationManager::Current())
            for (const PopulationManager::PoolItem& item : crowd->PopulationPool())
                if (MobilePersonNPC* npc = item.npc.Get(); npc && item.active && npc->sceneObject().activeInHierarchy())
                {
                    const float d = Vector3::Distance(at, npc->transform().position());
                    if (d < best)
                        best = d, nearest = npc;
                }
        return nearest;
    }

    // Builds the hit by hand instead of casting a ray, with a distance of 2 wherever the person
    // really stands, so the click needs no aiming or walking. Talk mode is set first, so that the
    // hit is taken as a wish to talk.
    static void Click(SceneObject& person)
    {
        PlayerActivate* activate = GameManager::Instance()->PlayerActivate();
        activate->ChangeInteractionMode(PlayerActivateModes::Talk, false);
        RaycastHit hit;
        hit.collider = person.GetComponent<Collider>();
        hit.point = person.transform().position();
        hit.distance = 2.0f;
        activate->ActivateHit(hit);
        Frames(2);
    }

    // Asks the tell-me-about list's first topic (the news) and gives the answer.
    static std::string AskNews(Window& window)
    {
        window.ButtonTellMeAbout_OnMouseClick();
        window.SelectTopicFromTopicList(0, false);
        // The conversation grows at its end, so the newest item, read after the topic is chosen,
        // is the answer.
        const int32_t last = window.ConversationList()->Count() - 1;
        return window.ConversationList()->GetItem(last).textLabel->Text();
    }
};

TEST_F(RumorMillWiringTest, TheRegionUpdateTheClassicImportAndBoardsReachTheTalkManager)
{
    ASSERT_TRUE(StartGame(5));
    ASSERT_TRUE(RulesServices::AddNonQuestRumor && RulesServices::RefreshRumorMill);
    ASSERT_TRUE(ClassicSaveServices::ImportClassicRumor && ActivationServices::BulletinBoardNews);

    // Emptied first, so that the counts below are those of the rumours added here.
    Manager().SetRumorMill({});
    RulesServices::AddNonQuestRumor(0, 0, -1, 10, 1475);
    RulesServices::AddNonQuestRumor(0, 0, -1, 100, 1450);
    ASSERT_EQ(Manager().RumorMill().size(), 2u);
    const std::optional<std::vector<TextFile::Token>> notice = ActivationServices::BulletinBoardNews();
    ASSERT_TRUE(notice);
    EXPECT_EQ(TM::TokensToString(*notice, false).rfind("NOTICE:", 0), 0u) << TM::TokensToString(*notice, false);

    RumorFile::KorvanmereRumor rumor;
    rumor.RumorText = {'H', 'i', 0xFE};
    // A limit this early is long past on the game's clock: the mill goes from two entries to three
    // with the import and back to two at the refresh.
    rumor.TimeLimit = 1;
    ClassicSaveServices::ImportClassicRumor(rumor);
    EXPECT_EQ(MillTexts().back(), "Hi");
    RulesServices::RefreshRumorMill();
    EXPECT_EQ(Manager().RumorMill().size(), 2u) << "the expired import is gone";
}

TEST_F(RumorMillWiringTest, TheDemoRumourRecordsUseOnlyTheRumourMacros)
{
    ASSERT_TRUE(StartGame(2));
    std::vector<int32_t> ids = {1400, 1401, 1402, 1403, 1407, 1408, 1410, 1457};
    for (int32_t id = 1450; id <= 1456; ++id)
        ids.push_back(id);
    for (int32_t id = 1475; id <= 1483; ++id)
        ids.push_back(id);
    const std::set<std::string> allowed = {"%fx1", "%fx2", "%ol1", "%fl1", "%hnr"};
    const std::regex macro("%[a-z0-9]+");
    for (int32_t id : ids)
    {
        const std::optional<std::vector<TextFile::Token>> tokens =
            KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(id);
        ASSERT_TRUE(tokens && !tokens->empty()) << "record " << id;
        // Kept in a variable because the regex iterators point into it for the whole loop below.
        const std::string text = TM::TokensToString(*tokens, false);
        for (std::sregex_iterator it(text.begin(), text.end(), macro), end; it != end; ++it)
            EXPECT_TRUE(allowed.count(it->str())) << "record " << id << ": " << it->str();
    }
}

TEST_F(RumorMillWiringTest, APasserByTellsTheSavesNewsOnceAndTheRegionUpdateBringsTheGeneralNews)
{
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(Arrive());
    // The clock is stopped, so the 180 frames bring people onto the street while it stays noon,
    // and the time moves on only when it is raised below.
    KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
    KorvanmereCore::Instance()->WorldTime().Now().Hour = 12;
    Frames(180);

    // The save's two conversation rumours; its notice (flags 1) stays out.
    const std::vector<std::string> saved = {"The guild seeks a courier for Millbrook.",
                                            "Lights were seen on Blackfen Barrow."};
    EXPECT_EQ(MillTexts(), saved);

    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr);
    const std::string first = AskNews(*window);
    EXPECT_NE(std::find(saved.begin(), saved.end(), first), saved.end()) << first;
    const std::string second = AskNews(*window);
    EXPECT_TRUE(second == "No news that I know of." || second.rfind("Nothing new, ", 0) == 0) << second;
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);

    // The region update's day: the seven general news join the save's rumours.
    const uint32_t now = KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
    // Minutes left to the next multiple of the period: 100 minutes into it, the period less 100.
    // One minute more steps over the boundary, and the factor 60 turns minutes into seconds for
    // RaiseTime.
    const uint32_t toUpdate = PlayerEntity::RegionConditionsMinutes - now % PlayerEntity::RegionConditionsMinutes;
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(static_cast<float>(toUpdate + 1) * 60.0f);
    Frames(1);
    std::set<int32_t> general;
    for (const TM::RumorMillEntry& entry : Manager().RumorMill())
        if (entry.textID >= 1450 && entry.textID <= 1456)
            general.insert(entry.textID);
    EXPECT_EQ(general, (std::set<int32_t>{1450, 1451, 1452, 1453, 1454, 1455, 1456}));
    const std::vector<std::string> texts = MillTexts();
    for (const std::string& rumor : saved)
        EXPECT_NE(std::find(texts.begin(), texts.end(), rumor), texts.end()) << rumor << " is still told";
}

} // namespace
} // namespace km
