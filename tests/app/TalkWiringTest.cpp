#include "TalkFixture.h"

#include "core/content/ITextProvider.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "text/TextManager.h"
#include "text/TextServices.h"
#include "time/WorldTime.h"
#include "ui/root/UIWindowFactory.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace km {
namespace {

using TM = TalkManager;
using Window = KorvanmereTalkWindow;

// The talk in the demo game: a new character in Harrowgate, every
// reputation 0, in Talk mode before the nearest passer-by.
class TalkWiringTest : public fixtures::TalkFixture
{
protected:
    // Every variant of a text record, tokens joined.
    static std::vector<std::string> Variants(int32_t record)
    {
        std::vector<std::string> variants;
        std::optional<std::vector<TextFile::Token>> tokens =
            KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(record);
        std::string text;
        for (const TextFile::Token& token : tokens.value_or(std::vector<TextFile::Token>{}))
        {
            if (token.formatting == TextFile::Formatting::SubrecordSeparator)
            {
                variants.push_back(text);
                text.clear();
            }
            else
                text += token.text;
        }
        variants.push_back(text);
        return variants;
    }
};

TEST_F(TalkWiringTest, TheTalkHooksAndWindowAreTheGames)
{
    ASSERT_TRUE(StartGame(5));
    EXPECT_TRUE(ActivationServices::TalkToMobileNPC && ActivationServices::TalkToStaticNPC);
    EXPECT_TRUE(SceneBuildingServices::SetupStaticNPC && DungeonServices::SetupInteriorNPC &&
                DungeonServices::SetupDungeonNPC);
    ASSERT_TRUE(TextServices::GetTalkState);
    EXPECT_TRUE(TextServices::GetTalkState().has_value());
    EXPECT_NE(GameManager::Instance()->TalkManager(), nullptr) << "the game scene's \"TalkManager\" object";
    EXPECT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::Talk));
    EXPECT_FALSE(log.Contains("Persistent window types without a registered class: Talk"));
    for (const auto& entry : log.Entries())
        if (entry.message.find("Persistent window types without a registered class") != std::string::npos)
            EXPECT_EQ(entry.message.find("Talk,"), std::string::npos) << entry.message;

    // A placed flat person gets its component from its layout data.
    SceneObject* flat = SceneObject::Create("Placed");
    KMBlock::RmbBlockFlatObjectRecord record;
    record.XPos = 100;
    record.YPos = 0;
    record.ZPos = 40;
    record.FactionID = 0;
    record.Position = 77;
    SceneBuildingServices::SetupStaticNPC(*flat, record, 5, 9);
    StaticNPC* npc = flat->GetComponent<StaticNPC>();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->Data().hash, StaticNPC::GetPositionHash(100, 0, 40));
    EXPECT_EQ(npc->Data().nameSeed, 9 ^ 77);
    EXPECT_EQ(npc->Data().mapID, 5);
    EXPECT_EQ(npc->ActivationKind(), IActivatedPerson::Kinds::Placed);
    EXPECT_EQ(npc->DisplayName(), npc->DisplayName()) << "the same seed, the same name";

    // Faction 0 outside a palace talks as the region's people; region 17
    // has two People factions (518 and 523): the lowest serves, said once.
    TM* manager = GameManager::Instance()->TalkManager();
    for (int32_t i = 0; i < 2; ++i)
        manager->TalkToStaticNPC(*npc, false, false);
    ASSERT_TRUE(manager->PartnerData().has_value());
    EXPECT_EQ(manager->PartnerData()->factionData.id, 518);
    EXPECT_EQ(manager->PartnerData()->factionData.type, 15);
    EXPECT_EQ(manager->CurrentNPCType(), TM::NPCType::Static);
    EXPECT_EQ(log.Count("TalkManager: region 17 has 2 People factions; faction 518 speaks for it"), 1);
    EXPECT_NE(TopAs<Window>(), nullptr) << "the placed person talks";
    Object::DestroyImmediate(flat);
}

TEST_F(TalkWiringTest, APasserByInHarrowgateTalksAboutPlacesOrganizationsAndWhereThePlayerIs)
{
    ASSERT_TRUE(ArriveByDay());
    EXPECT_TRUE(log.Contains("TalkManager: building list for Harrowgate ("));
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());

    auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr) << "the talk window is on top";
    EXPECT_EQ(window->NameLabel()->Text(), person->NameNPC());
    ASSERT_NE(window->PortraitTexture(), nullptr);
    EXPECT_EQ(window->PortraitPanel()->BackgroundTexture().get(), static_cast<Texture*>(window->PortraitTexture().get()));
    const std::vector<std::string> greetings = Variants(7207);
    ASSERT_GE(window->ConversationList()->Count(), 1);
    const std::string greeting = window->ConversationList()->GetItem(0).textLabel->Text();
    EXPECT_NE(std::find(greetings.begin(), greetings.end(), greeting), greetings.end()) << greeting;

    // Where is, Location: the town's groups (its houses are left out),
    // Regional last.
    EXPECT_EQ(window->SelectedTalkOption(), Window::TalkOption::WhereIs);
    EXPECT_EQ(window->SelectedTalkCategory(), Window::TalkCategory::Location);
    EXPECT_EQ(Captions(*window), (std::vector<std::string>{Internal("Banks"), Internal("Generalstores"),
                                                             Internal("Guilds"), Internal("Taverns"),
                                                             Internal("Regional")}));
    // Regional: of the knightly orders only region 17's own (row 9); no bank,
    // general store or tavern row, as Harrowgate has them.
    {
        const TM::ListItemPtr regional = window->ListCurrentTopics()->back();
        std::vector<int32_t> rows;
        for (size_t i = 1; i < regional->listChildItems->size(); ++i)
            rows.push_back((*regional->listChildItems)[i]->index);
        EXPECT_NE(std::find(rows.begin(), rows.end(), 9), rows.end());
        for (int32_t row : rows)
            EXPECT_TRUE((row < 8 || row > 17 || row == 9) && row != 20 && row != 25) << "row " << row;
    }
    window->SelectTopicFromTopicList(IndexOf(*window, Internal("Banks")), false);
    ASSERT_EQ(window->ListCurrentTopics()->size(), 2u);
    EXPECT_EQ(Captions(*window)[0], Internal("PreviousList"));
    EXPECT_EQ(Captions(*window)[1], "The Bank of Korvanmere");
    EXPECT_EQ(window->TopicList()->SelectedIndex(), 1) << "a child list selects its first topic";
    window->ButtonOkay_OnMouseClick();
    const std::set<int32_t> whereIs{7251, 7266, 7281, 7256, 7271, 7286};
    EXPECT_TRUE(whereIs.count(GameManager::Instance()->TalkManager()->LastAnswerRecord()))
        << GameManager::Instance()->TalkManager()->LastAnswerRecord();
    EXPECT_EQ(window->ConversationList()->Count(), 3);

    // Tell me about: news, where am I, then the 34 organizations.
    window->ButtonTellMeAbout_OnMouseClick();
    const std::vector<std::string> topics = Captions(*window);
    ASSERT_EQ(topics.size(), 36u);
    EXPECT_EQ(topics[0], Internal("AnyNews"));
    EXPECT_EQ(topics[1], Internal("WhereAmI"));
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Work);
    EXPECT_EQ(window->SelectedTalkCategory(), Window::TalkCategory::Location) << "categories are silent here";

    TM* manager = GameManager::Instance()->TalkManager();
    window->SelectTopicFromTopicList(2, false);
    window->SelectTopicFromTopicList(2, false);
    EXPECT_TRUE((std::set<int32_t>{7251, 7266, 7281}).count(manager->LastAnswerRecord()))
        << "the second answer on one organization: " << manager->LastAnswerRecord();

    window->SelectTopicFromTopicList(1, false);
    const int32_t whereAmI = window->ConversationList()->Count() - 1;
    const std::string answer = window->ConversationList()->GetItem(whereAmI).textLabel->Text();
    EXPECT_NE(answer.find("Harrowgate"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Korvanmere"), std::string::npos) << answer;

    // The greeting and the where-am-I answer marked: one note, the two
    // answers with a new line between them.
    PlayerEntity& player = *PlayerEntity::Current();
    const size_t notesBefore = player.Notebook().GetNotes().size();
    window->ConversationList()->SelectIndex(0);
    window->ButtonLogbook_OnMouseClick();
    window->ConversationList()->SelectIndex(whereAmI);
    window->ButtonLogbook_OnMouseClick();
    EXPECT_EQ(window->CopyIndexes(), (std::vector<int32_t>{0, whereAmI}));
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);
    EXPECT_NE(Top(), window.get());
    const std::vector<std::vector<TextFile::Token>> notes = player.Notebook().GetNotes();
    ASSERT_EQ(notes.size(), notesBefore + 1);
    std::string note;
    for (const TextFile::Token& token : notes.back())
        note += token.text + "|";
    EXPECT_NE(note.find(greeting.substr(0, 10)), std::string::npos) << note;
    EXPECT_NE(note.find("Harrowgate"), std::string::npos) << note;

    // Talking again to the same person: the same partner, a fresh conversation.
    Click(person->sceneObject());
    ASSERT_EQ(TopAs<Window>(), window);
    EXPECT_TRUE(manager->SameTalkTargetAsBefore());
    EXPECT_EQ(window->ConversationList()->Count(), 1);
    EXPECT_TRUE(window->CopyIndexes().empty());
    EXPECT_EQ(window->SelectedTalkOption(), Window::TalkOption::WhereIs);
}

TEST_F(TalkWiringTest, TheWindowsPortraitListsWorkMarksAndGoodbye)
{
    ASSERT_TRUE(ArriveByDay());
    // The portrait is given before the window's first show: it is held, then shown.
    std::shared_ptr<Window> window = TalkManager::TalkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PortraitPanel(), nullptr);
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    ASSERT_EQ(TopAs<Window>(), window);
    ASSERT_NE(window->PortraitPanel(), nullptr);
    EXPECT_EQ(window->PortraitPanel()->BackgroundTexture().get(), static_cast<Texture*>(window->PortraitTexture().get()));
    EXPECT_EQ(window->PictureTexture(Window::Picture::LocationHighlighted)->width(), 107);
    EXPECT_EQ(window->PictureTexture(Window::Picture::WorkGrayed)->height(), 10);

    // Work is asked without a topic list.
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Work);
    EXPECT_EQ(window->TopicList()->Count(), 0);
    EXPECT_FALSE(window->CurrentQuestion().empty());
    window->ButtonOkay_OnMouseClick();
    ASSERT_EQ(window->ConversationList()->Count(), 3);
    EXPECT_EQ(window->ConversationList()->GetItem(1).textColor, KorvanmereUI::KorvanmereQuestionTextColor);

    // A child list of only its back item has nothing selected.
    auto parent = std::make_shared<TM::ItemList>();
    auto back = std::make_shared<TM::ListItem>();
    back->type = TM::ListItemType::NavigationBack;
    back->listParentItems = parent;
    window->SetListboxTopics(std::make_shared<TM::ItemList>(TM::ItemList{back}));
    EXPECT_EQ(window->TopicList()->SelectedIndex(), -1);

    // Two more questions: lines 0 to 6. Marks 0, 1, 2 and 5: answer,
    // question, answer, a new line, question.
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Location);
    window->ButtonOkay_OnMouseClick(); // opens the first group
    window->ButtonOkay_OnMouseClick();
    window->ButtonOkay_OnMouseClick();
    ASSERT_EQ(window->ConversationList()->Count(), 7);
    for (int32_t line : {0, 1, 2, 5})
    {
        window->ConversationList()->SelectIndex(line);
        window->ButtonLogbook_OnMouseClick();
    }
    EXPECT_EQ(window->ConversationList()->GetItem(5).shadowColor, Window::markedShadowColor);
    PlayerEntity& player = *PlayerEntity::Current();
    const size_t before = player.Notebook().GetNotes().size();
    window->ButtonGoodbye_OnKeyboardEvent(true);
    Frames(1);
    EXPECT_EQ(Top(), window.get()) << "Goodbye's key closes on its release";
    window->ButtonGoodbye_OnKeyboardEvent(false);
    Frames(2);
    EXPECT_NE(Top(), window.get());
    ASSERT_EQ(player.Notebook().GetNotes().size(), before + 1);
    std::vector<TextFile::Formatting> kinds;
    bool newLineBeforeLast = false;
    const std::vector<std::vector<TextFile::Token>> notes = player.Notebook().GetNotes();
    for (const TextFile::Token& token : notes.back())
    {
        using F = TextFile::Formatting;
        if ((token.formatting == F::TextQuestion || token.formatting == F::TextAnswer) && !token.text.empty() &&
            (kinds.empty() || kinds.back() != token.formatting))
            kinds.push_back(token.formatting);
        if (kinds.size() == 3 && token.formatting == F::NewLine && token.text.empty())
            newLineBeforeLast = true;
    }
    using F = TextFile::Formatting;
    EXPECT_EQ(kinds, (std::vector<F>{F::TextAnswer, F::TextQuestion, F::TextAnswer, F::TextQuestion}));
    EXPECT_TRUE(newLineBeforeLast);

    // No marks, no note; a right click marks every line, greeting included.
    Click(person->sceneObject());
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);
    EXPECT_EQ(player.Notebook().GetNotes().size(), before + 1);
    Click(person->sceneObject());
    window->ButtonOkay_OnMouseClick();
    window->ButtonOkay_OnMouseClick();
    window->ButtonLogbook_OnRightMouseClick();
    EXPECT_EQ(window->CopyIndexes(), (std::vector<int32_t>{0, 1, 2}));
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);
    EXPECT_EQ(player.Notebook().GetNotes().size(), before + 2);
}

} // namespace
} // namespace km
