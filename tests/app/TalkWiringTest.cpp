/*
 * Drives conversations in the running demo game through the window's button handlers, the service
 * hooks and clicks on a passer-by, and checks what reaches the conversation list, the notebook,
 * the log and the rumour mill. Each test first starts the game or arrives in Harrowgate by day; a
 * data path or start method has to be set before that. State is then read through the shared
 * GameManager, KorvanmereCore and PlayerEntity instances. Windows close over the following frames,
 * so frames are run after Goodbye before the window stack is looked at again.
 */
#include "TalkFixture.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "core/content/ITextProvider.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "rules/RulesServices.h"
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
#include "fixtures/scene/RecordingTextureReplacement.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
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
    // A replacement registered by a test is global and would stay for the tests after it. The
    // destructor clears it even when a failed ASSERT leaves the test body early.
    ~TalkWiringTest() override { TextureReplacement::Reset(); }

    // Every variant of a text record, tokens joined.
    static std::vector<std::string> Variants(int32_t record)
    {
        // The result has at least one element: a missing record gives a single empty string, not
        // an empty list. Callers therefore test the first variant's text to see whether the record
        // is there.
        std::vector<std::string> variants;
        std::optional<std::vector<TextFile::Token>> tokens =
            KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(record);
        std::string text;
        for (const TextFile::Token& token : tokens.value_or(std::vector<TextFile::Token>{}))
        {
            // A separator ends the variant gathered so far and its own text is dropped: the tokens
            // "A", separator, "B", "C" give "A" and "BC".
            if (token.formatting == TextFile::Formatting::SubrecordSeparator)
            {
                variants.push_back(text);
                text.clear();
            }
            else
                text += token.text;
        }
        // No separator follows the last variant, so it is added after the loop.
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
    // An ASSERT, because the next line calls the hook and an empty one cannot be called.
    ASSERT_TRUE(TextServices::GetTalkState);
    EXPECT_TRUE(TextServices::GetTalkState().has_value());
    EXPECT_NE(GameManager::Instance()->TalkManager(), nullptr) << "the game scene's \"TalkManager\" object";
    EXPECT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::Talk));
    EXPECT_FALSE(log.Contains("Persistent window types without a registered class: Talk"));
    // The check above matches only a list that begins with Talk; this one also finds the name
    // further in, by the comma after it.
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
    // Of the last two arguments, 5 becomes the map ID, while 9 is combined with the record's
    // Position to make the name seed.
    SceneBuildingServices::SetupStaticNPC(*flat, record, 5, 9);
    StaticNPC* npc = flat->GetComponent<StaticNPC>();
    ASSERT_NE(npc, nullptr);
    // The hash comes from the three coordinates alone, in the order X, Y, Z, so the record's
    // Position does not enter it.
    EXPECT_EQ(npc->Data().hash, StaticNPC::GetPositionHash(100, 0, 40));
    // Exclusive or of the argument and the record's Position: 9 ^ 77 is 68. Two people placed with
    // the same argument but different Positions thus get different seeds.
    EXPECT_EQ(npc->Data().nameSeed, 9 ^ 77);
    EXPECT_EQ(npc->Data().mapID, 5);
    EXPECT_EQ(npc->ActivationKind(), IActivatedPerson::Kinds::Placed);
    EXPECT_EQ(npc->DisplayName(), npc->DisplayName()) << "the same seed, the same name";

    // Faction 0 outside a palace talks as the region's people; region 17
    // has two People factions (518 and 523): the lowest serves, said once.
    TM* manager = GameManager::Instance()->TalkManager();
    // Talked to twice so that the log count below can show that the choice of faction is reported
    // on the first talk only.
    for (int32_t i = 0; i < 2; ++i)
        manager->TalkToStaticNPC(*npc, false, false);
    ASSERT_TRUE(manager->PartnerData().has_value());
    EXPECT_EQ(manager->PartnerData()->factionData.id, 518);
    EXPECT_EQ(manager->PartnerData()->factionData.type, 15);
    EXPECT_EQ(manager->CurrentNPCType(), TM::NPCType::Static);
    EXPECT_EQ(log.Count("TalkManager: region 17 has 2 People factions; faction 518 speaks for it"), 1);
    EXPECT_NE(TopAs<Window>(), nullptr) << "the placed person talks";
    // The test made this object itself, so it also takes it out of the scene.
    Object::DestroyImmediate(flat);
}

TEST_F(TalkWiringTest, APasserByInHarrowgateTalksAboutPlacesOrganizationsAndWhereThePlayerIs)
{
    // By day, because the test needs a passer-by in the street to click.
    ASSERT_TRUE(ArriveByDay());
    EXPECT_TRUE(log.Contains("TalkManager: building list for Harrowgate ("));
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());

    auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr) << "the talk window is on top";
    EXPECT_EQ(window->NameLabel()->Text(), person->NameNPC());
    ASSERT_NE(window->PortraitTexture(), nullptr);
    // Compares pointers: the panel has to show the very texture the window holds, not an equal
    // copy.
    EXPECT_EQ(window->PortraitPanel()->BackgroundTexture().get(), static_cast<Texture*>(window->PortraitTexture().get()));
    const std::vector<std::string> greetings = Variants(7207);
    ASSERT_GE(window->ConversationList()->Count(), 1);
    const std::string greeting = window->ConversationList()->GetItem(0).textLabel->Text();
    // The greeting may be any variant of its record, so the test asks whether it is one of them
    // and does not expect a fixed text.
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
        // Starts at 1 because the first child is the way back to the parent list, as the captions
        // of the Banks list show further down.
        for (size_t i = 1; i < regional->listChildItems->size(); ++i)
            rows.push_back((*regional->listChildItems)[i]->index);
        EXPECT_NE(std::find(rows.begin(), rows.end(), 9), rows.end());
        // Rows 8 and 10 to 17 fail, and so do 20 and 25. Row 9 is the one exception inside the
        // first range, and the check before the loop makes sure it is present.
        for (int32_t row : rows)
            EXPECT_TRUE((row < 8 || row > 17 || row == 9) && row != 20 && row != 25) << "row " << row;
    }
    // Selecting a group opens it, so the current topics are now the group's children: the way back
    // and one bank.
    window->SelectTopicFromTopicList(IndexOf(*window, Internal("Banks")), false);
    ASSERT_EQ(window->ListCurrentTopics()->size(), 2u);
    EXPECT_EQ(Captions(*window)[0], Internal("PreviousList"));
    EXPECT_EQ(Captions(*window)[1], "The Bank of Korvanmere");
    EXPECT_EQ(window->TopicList()->SelectedIndex(), 1) << "a child list selects its first topic";
    window->ButtonOkay_OnMouseClick();
    // Which of the six records answers is left open; the test only rules out an answer from some
    // other record.
    const std::set<int32_t> whereIs{7251, 7266, 7281, 7256, 7271, 7286};
    EXPECT_TRUE(whereIs.count(GameManager::Instance()->TalkManager()->LastAnswerRecord()))
        << GameManager::Instance()->TalkManager()->LastAnswerRecord();
    // The greeting, then one question and its answer: each question asked adds two lines.
    EXPECT_EQ(window->ConversationList()->Count(), 3);

    // Tell me about: news, where am I, then the 34 organizations.
    window->ButtonTellMeAbout_OnMouseClick();
    const std::vector<std::string> topics = Captions(*window);
    // An ASSERT on the size, since fixed indexes are read next: 2 + 34 = 36.
    ASSERT_EQ(topics.size(), 36u);
    EXPECT_EQ(topics[0], Internal("AnyNews"));
    EXPECT_EQ(topics[1], Internal("WhereAmI"));
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Work);
    EXPECT_EQ(window->SelectedTalkCategory(), Window::TalkCategory::Location) << "categories are silent here";

    TM* manager = GameManager::Instance()->TalkManager();
    // Selecting a topic that is not a group asks it at once, without Okay. The same organization
    // is therefore asked about twice, and only the record of the second answer is checked, against
    // three of the six accepted above.
    window->SelectTopicFromTopicList(2, false);
    window->SelectTopicFromTopicList(2, false);
    EXPECT_TRUE((std::set<int32_t>{7251, 7266, 7281}).count(manager->LastAnswerRecord()))
        << "the second answer on one organization: " << manager->LastAnswerRecord();

    window->SelectTopicFromTopicList(1, false);
    // The answer is the line added last. Its index is kept because the same line is marked for the
    // notebook below.
    const int32_t whereAmI = window->ConversationList()->Count() - 1;
    const std::string answer = window->ConversationList()->GetItem(whereAmI).textLabel->Text();
    EXPECT_NE(answer.find("Harrowgate"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Korvanmere"), std::string::npos) << answer;

    // The greeting and the where-am-I answer marked: one note, the two
    // answers with a new line between them.
    PlayerEntity& player = *PlayerEntity::Current();
    const size_t notesBefore = player.Notebook().GetNotes().size();
    // The logbook button works on the selected line, so each line has to be selected before the
    // click that marks it.
    window->ConversationList()->SelectIndex(0);
    window->ButtonLogbook_OnMouseClick();
    window->ConversationList()->SelectIndex(whereAmI);
    window->ButtonLogbook_OnMouseClick();
    EXPECT_EQ(window->CopyIndexes(), (std::vector<int32_t>{0, whereAmI}));
    window->ButtonGoodbye_OnMouseClick();
    // Goodbye does not take the window off the stack at once; the frames let it close, and the
    // note is looked for after that.
    Frames(2);
    EXPECT_NE(Top(), window.get());
    const std::vector<std::vector<TextFile::Token>> notes = player.Notebook().GetNotes();
    ASSERT_EQ(notes.size(), notesBefore + 1);
    std::string note;
    for (const TextFile::Token& token : notes.back())
        note += token.text + "|";
    // The note's tokens are joined with a bar between them, so a long greeting may be broken up.
    // Its first ten characters are enough to recognise it.
    EXPECT_NE(note.find(greeting.substr(0, 10)), std::string::npos) << note;
    EXPECT_NE(note.find("Harrowgate"), std::string::npos) << note;

    // Talking again to the same person: the same partner, a fresh conversation.
    Click(person->sceneObject());
    // The window object is the same one as before. Its conversation, marks and chosen option must
    // therefore be set back for the new talk, which the next lines check.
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
    // Before the first show the window exists but has no portrait panel yet, so a portrait handed
    // over now has nothing to be drawn on.
    EXPECT_EQ(window->PortraitPanel(), nullptr);
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    ASSERT_EQ(TopAs<Window>(), window);
    ASSERT_NE(window->PortraitPanel(), nullptr);
    EXPECT_EQ(window->PortraitPanel()->BackgroundTexture().get(), static_cast<Texture*>(window->PortraitTexture().get()));
    EXPECT_EQ(window->PictureTexture(Window::Picture::LocationHighlighted)->width(), 107);
    // 107 by 10 is the size of a picture cut from the classic background; with a background of
    // twice the size the same cuts come out at 214 by 20.
    EXPECT_EQ(window->PictureTexture(Window::Picture::WorkGrayed)->height(), 10);

    // Work is asked without a topic list.
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Work);
    EXPECT_EQ(window->TopicList()->Count(), 0);
    // The question exists although no topic can be selected, which is what lets Okay ask it.
    EXPECT_FALSE(window->CurrentQuestion().empty());
    window->ButtonOkay_OnMouseClick();
    ASSERT_EQ(window->ConversationList()->Count(), 3);
    EXPECT_EQ(window->ConversationList()->GetItem(1).textColor, KorvanmereUI::KorvanmereQuestionTextColor);

    // A child list of only its back item has nothing selected.
    auto parent = std::make_shared<TM::ItemList>();
    auto back = std::make_shared<TM::ListItem>();
    back->type = TM::ListItemType::NavigationBack;
    back->listParentItems = parent;
    // Elsewhere a child list selects index 1, the first topic after the way back. Here there is no
    // index 1, so the selection has to be -1 and not the back item.
    window->SetListboxTopics(std::make_shared<TM::ItemList>(TM::ItemList{back}));
    EXPECT_EQ(window->TopicList()->SelectedIndex(), -1);

    // Two more questions: lines 0 to 6. Marks 0, 1, 2 and 5: answer,
    // question, answer, a new line, question.
    window->ButtonCategory_OnMouseClick(Window::TalkCategory::Location);
    window->ButtonOkay_OnMouseClick(); // opens the first group
    // Opening the group selected its first topic, so these two clicks each ask a question: 3 lines
    // + 2 × 2 = 7.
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
    // Only the key press is sent here. The window must outlast it, so a frame is run before the
    // release is sent.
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
        // Takes down a kind only when it differs from the one before, so a long answer spread over
        // several tokens counts once. Empty tokens are passed over, as they carry no question or
        // answer.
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
    // The marks of the last talk must not carry over: with none set in this one, closing leaves
    // the number of notes as it was.
    EXPECT_EQ(player.Notebook().GetNotes().size(), before + 1);
    Click(person->sceneObject());
    // The first click opens the group and the second asks, which makes three lines to mark.
    window->ButtonOkay_OnMouseClick();
    window->ButtonOkay_OnMouseClick();
    window->ButtonLogbook_OnRightMouseClick();
    EXPECT_EQ(window->CopyIndexes(), (std::vector<int32_t>{0, 1, 2}));
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);
    // One note from the four marks and one from the right click; the talk between them added
    // nothing.
    EXPECT_EQ(player.Notebook().GetNotes().size(), before + 2);
}

TEST_F(TalkWiringTest, ADoubleSizedBackgroundIsCutAtDoubleCoordinates)
{
    // A 640 x 400 background in place of the classic one; its pixel at (x, y)
    // from the top-left tells where it is.
    const auto at = [](int32_t x, int32_t y) {
        // Red and green hold the coordinates modulo 256, and blue tells which block of 256 they
        // fall in. The pixel (300, 260) becomes red 44, green 4 and blue 1 * 16 + 1 = 17, so no
        // two places in the picture share a colour.
        return Color32(static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256),
                       static_cast<uint8_t>(x / 256 * 16 + y / 256), 255);
    };
    std::vector<Color32> pixels(640 * 400);
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 640; ++x)
            pixels[static_cast<size_t>(399 - y) * 640 + static_cast<size_t>(x)] = at(x, y);
    auto background = std::make_shared<Texture2D>(640, 400, TextureFormat::ARGB32, false);
    background->SetPixels32(pixels);
    auto replacement = std::make_shared<fixtures::RecordingTextureReplacement>();
    replacement->images[Window::talkWindowImgName] = background;

    ASSERT_TRUE(ArriveByDay());
    // Registered after the arrival but before the click that first shows the window, which is when
    // the background is needed.
    TextureReplacement::Register(replacement);
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    const auto window = TopAs<Window>();
    ASSERT_NE(window, nullptr);

    // The pictures cut from the background: twice the native size, from
    // twice the native place.
    struct Cut
    {
        Window::Picture picture;
        int32_t x, y; // native, from the top-left
    };
    // The places are native ones. Each is doubled below to find the colours expected at two
    // opposite corners, which together fix both the position and the scale of the cut.
    for (const Cut& c : {Cut{Window::Picture::TellMeAboutGrayed, 4, 4}, Cut{Window::Picture::WhereIsGrayed, 4, 14},
                         Cut{Window::Picture::LocationHighlighted, 4, 26}, Cut{Window::Picture::PeopleHighlighted, 4, 36},
                         Cut{Window::Picture::ThingsHighlighted, 4, 46}, Cut{Window::Picture::WorkHighlighted, 4, 56}})
    {
        SCOPED_TRACE(testing::Message() << "picture " << static_cast<int32_t>(c.picture));
        const std::shared_ptr<Texture2D>& picture = window->PictureTexture(c.picture);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->width(), 214);
        ASSERT_EQ(picture->height(), 20);
        // Rows count from the bottom: row 19 is the top one.
        EXPECT_EQ(picture->GetPixel32(0, 19), at(2 * c.x, 2 * c.y));
        // The bottom-right corner. For LocationHighlighted at native (4, 26) the cut begins at (8,
        // 52), so this pixel must be the background's (221, 71).
        EXPECT_EQ(picture->GetPixel32(213, 0), at(2 * c.x + 213, 2 * c.y + 19));
    }
    // The lit options come from their own picture, at its own size.
    EXPECT_EQ(window->PictureTexture(Window::Picture::TellMeAboutHighlighted)->width(), 107);
}

TEST_F(TalkWiringTest, WithoutItsBackgroundTheWindowSaysSoAndLeavesTheWindowBeneath)
{
    // Set before the arrival, so that the game runs from its start on a data folder that lacks the
    // image.
    KorvanmereCore::Settings().SetMyKorvanmerePath(DemoFolderWithout(Window::talkWindowImgName).string());
    ASSERT_TRUE(ArriveByDay());
    const std::string failure = "Failed to load background image TALK01I0.IMG for talk window";
    // Kept before the click, because the failed window has to leave exactly this one on top.
    IUserInterfaceWindow* hud = Top();
    MobilePersonNPC* person = NearestPasserBy();
    ASSERT_NE(person, nullptr);
    Click(person->sceneObject());
    EXPECT_EQ(log.Count(failure), 1);
    EXPECT_EQ(Top(), hud) << "the talk window is gone";
    // The window that could not open must not leave the game paused behind it.
    EXPECT_FALSE(GameManager::IsGamePaused());

    // Pushed over another window it tries again and closes only itself.
    std::shared_ptr<KorvanmereMessageBox> box = KorvanmereUI::MessageBox("Beneath");
    Frames(1);
    ASSERT_EQ(Top(), static_cast<IUserInterfaceWindow*>(box.get()));
    // Counted with the message box already on the stack. The talk window is pushed and closes
    // itself, so the count has to come back to this number.
    const int32_t count = Windows().WindowCount();
    Windows().PushWindow(TalkManager::TalkWindow());
    Frames(2);
    // The failure is not remembered: a new show tries to load the image again and logs once more.
    EXPECT_EQ(log.Count(failure), 2);
    EXPECT_EQ(Top(), static_cast<IUserInterfaceWindow*>(box.get()));
    EXPECT_EQ(Windows().WindowCount(), count);

    // The game goes on: the person can be clicked again.
    box->CloseWindow();
    Frames(2);
    Click(person->sceneObject());
    EXPECT_EQ(log.Count(failure), 3);
    EXPECT_EQ(Top(), hud);
}

// --- the rumour mill ---

// The first variant of every mill entry, joined.
std::vector<std::string> MillTexts()
{
    std::vector<std::string> texts;
    // One text for each entry, in the mill's order, so the last text belongs to the last entry. An
    // entry without variants gives an empty string and keeps its place.
    for (const TM::RumorMillEntry& entry : GameManager::Instance()->TalkManager()->RumorMill())
        texts.push_back(entry.listRumorVariants.empty() ? "" : TM::TokensToString(entry.listRumorVariants[0], false));
    return texts;
}

// Asks the tell-me-about list's first topic (the news) and gives the answer.
std::string AskNews(Window& window)
{
    // Opening the section again brings its own list back, so index 0 is the news whatever was
    // listed before. The answer is then the last line of the conversation.
    window.ButtonTellMeAbout_OnMouseClick();
    window.SelectTopicFromTopicList(0, false);
    return window.ConversationList()->GetItem(window.ConversationList()->Count() - 1).textLabel->Text();
}

TEST_F(TalkWiringTest, TheRegionUpdateTheClassicImportAndBoardsReachTheRumourMill)
{
    ASSERT_TRUE(StartGame(5));
    ASSERT_TRUE(RulesServices::AddNonQuestRumor && RulesServices::RefreshRumorMill);
    ASSERT_TRUE(ClassicSaveServices::ImportClassicRumor && ActivationServices::BulletinBoardNews);
    TM& manager = *GameManager::Instance()->TalkManager();

    // Emptied first, so that the exact counts below depend only on what this test adds.
    manager.SetRumorMill({});
    RulesServices::AddNonQuestRumor(0, 0, -1, 10, 1475);
    RulesServices::AddNonQuestRumor(0, 0, -1, 100, 1450);
    ASSERT_EQ(manager.RumorMill().size(), 2u);
    const std::optional<std::vector<TextFile::Token>> notice = ActivationServices::BulletinBoardNews();
    ASSERT_TRUE(notice);
    // Searching backwards from position 0 can match only there, so this tests that the text begins
    // with the word.
    EXPECT_EQ(TM::TokensToString(*notice, false).rfind("NOTICE:", 0), 0u) << TM::TokensToString(*notice, false);

    RumorFile::KorvanmereRumor rumor;
    rumor.RumorText = {'H', 'i', 0xFE};
    // A time limit that has long passed in the game. The import still adds the entry, and only the
    // refresh below removes it, leaving the two rumours added through the hook.
    rumor.TimeLimit = 1;
    ClassicSaveServices::ImportClassicRumor(rumor);
    // The last of the three bytes does not reach the text.
    EXPECT_EQ(MillTexts().back(), "Hi");
    RulesServices::RefreshRumorMill();
    EXPECT_EQ(manager.RumorMill().size(), 2u) << "the expired import is gone";

    // The demo's rumour records name only the rumours' macros.
    std::vector<int32_t> ids = {1400, 1401, 1402, 1403, 1407, 1408, 1410, 1457};
    for (int32_t id = 1450; id <= 1456; ++id)
        ids.push_back(id);
    for (int32_t id = 1475; id <= 1483; ++id)
        ids.push_back(id);
    const std::set<std::string> allowed = {"%fx1", "%fx2", "%ol1", "%fl1", "%hnr"};
    // Takes the longest run of lower-case letters and digits after the sign, so "%fx1." is read as
    // "%fx1", while "%fx12" counts as a name of its own and fails.
    const std::regex macro("%[a-z0-9]+");
    for (int32_t id : ids)
    {
        const std::vector<std::string> variants = Variants(id);
        // A missing record comes back as one empty variant, so the second half of the condition is
        // the one that catches it.
        ASSERT_FALSE(variants.empty() || variants[0].empty()) << "record " << id;
        for (const std::string& text : variants)
            for (std::sregex_iterator it(text.begin(), text.end(), macro), end; it != end; ++it)
                EXPECT_TRUE(allowed.count(it->str())) << "record " << id << ": " << it->str();
    }
}

TEST_F(TalkWiringTest, APasserByTellsTheSavesNewsOnceAndTheRegionUpdateBringsTheGeneralNews)
{
    // Set before the arrival, which starts the game from this save instead of with a new
    // character.
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(ArriveByDay());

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
    // The save has two rumours, yet this person tells only one. The other is still in the mill, as
    // the end of the test shows.
    const std::string second = AskNews(*window);
    EXPECT_TRUE(second == "No news that I know of." || second.rfind("Nothing new, ", 0) == 0) << second;
    window->ButtonGoodbye_OnMouseClick();
    Frames(2);

    // The region update's day: the seven general news join the save's rumours.
    const uint32_t now = KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
    // The minutes left until the next multiple of the period. 30 minutes after a multiple this is
    // the period less 30; exactly on one it is a whole period and not 0, so the time moves on in
    // either case.
    const uint32_t toUpdate = PlayerEntity::RegionConditionsMinutes - now % PlayerEntity::RegionConditionsMinutes;
    // One minute more than needed, so that the clock lands past the boundary and not on it; the
    // factor of 60 turns minutes into seconds.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(static_cast<float>(toUpdate + 1) * 60.0f);
    Frames(1);
    std::set<int32_t> general;
    for (const TM::RumorMillEntry& entry : GameManager::Instance()->TalkManager()->RumorMill())
        if (entry.textID >= 1450 && entry.textID <= 1456)
            general.insert(entry.textID);
    // The set must hold all seven records; an entry that occurs twice would not change it.
    EXPECT_EQ(general, (std::set<int32_t>{1450, 1451, 1452, 1453, 1454, 1455, 1456}));
    const std::vector<std::string> texts = MillTexts();
    for (const std::string& rumor : saved)
        EXPECT_NE(std::find(texts.begin(), texts.end(), rumor), texts.end()) << rumor << " is still told";
}

} // namespace
} // namespace km
