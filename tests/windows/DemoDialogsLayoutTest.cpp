// The boxes, the logbook and the talk window on the demo's own pictures and
// fonts, on a 1280 x 800 screen, with the classic fonts and with the
// distance-field fonts the game draws by default: every line of a box and of
// a logbook page stays inside its box or page, the talk window's parts leave
// the words of its picture clear, and the buttons of a quest's question name
// the choices its text offers.
#include "DemoScreenFixture.h"
#include "../quests/TestQuestPlace.h"

#include "quests/Message.h"
#include "quests/QuestMachine.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/reading/KorvanmereQuestJournalWindow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

// A quest script's messages as its text section writes them: the id of
// each ("Message:  1010", "QuestorOffer:  [1000]") and its lines.
std::map<int32_t, std::vector<std::string>> ScriptMessages(const fs::path& script)
{
    std::map<int32_t, std::vector<std::string>> messages;
    std::ifstream in(script);
    static const std::regex head(R"(^\s*[A-Za-z]+:\s+\[?(\d+)\]?\s*$)");
    std::string line;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch match;
        if (line.rfind("QBN:", 0) == 0)
            break;
        if (std::regex_match(line, match, head))
            current = &messages[std::stoi(match[1])];
        else if (line.find_first_not_of(" \t") == std::string::npos)
            current = nullptr;
        else if (current)
            current->push_back(line);
    }
    return messages;
}

class DemoDialogsLayoutTest : public fixtures::DemoScreenFixture
{
protected:
    void SetUp() override
    {
        DemoScreenFixture::SetUp();
        km::Screen::SetSize(1280, 800);
        Frame();
    }

    // Runs `check` with the classic fonts, then with the scalable ones.
    void WithBothFonts(const std::function<void()>& check)
    {
        {
            SCOPED_TRACE("classic fonts");
            check();
        }
        UseBuiltScalableFonts();
        SCOPED_TRACE("scalable fonts");
        check();
    }

    // Each of `parts` lies inside `area`.
    static void ExpectInside(const Rect& area, const std::vector<Place>& parts, const std::string& where)
    {
        for (const Place& part : parts)
            EXPECT_TRUE(Holds(area, part.rect)) << part.what << " leaves " << where << " " << Describe(area);
    }

    // The runs of a text label, in native units.
    static std::vector<Place> Runs(MultiFormatTextLabel& label, KorvanmereBaseWindow& window)
    {
        std::vector<Place> runs;
        for (const std::shared_ptr<TextLabel>& run : label.TextLabels())
            if (!run->Text().empty())
                runs.push_back({NativeRect(*run, window), "\"" + run->Text() + "\" at " + Describe(NativeRect(*run, window))});
        return runs;
    }
};

// Every message of the game's own quests shown in a box with two buttons,
// as a prompt shows it: the box stays on the 320 x 200 screen and every
// line of its text inside the box's border.
TEST_F(DemoDialogsLayoutTest, EveryQuestMessageFitsItsBoxAndTheBoxTheScreen)
{
    std::vector<std::pair<std::string, Message>> messages;
    for (const fs::directory_entry& script : fs::directory_iterator(SourceAsset("Quests")))
        for (const auto& [id, lines] : ScriptMessages(script.path()))
            messages.emplace_back(script.path().filename().string() + " " + std::to_string(id),
                                  Message(nullptr, id, lines));
    ASSERT_GT(messages.size(), 40u);
    const Rect screen(0, 0, 320, 200);
    WithBothFonts([&] {
        for (auto& [name, message] : messages)
            for (int32_t variant = 0; variant < message.VariantCount(); ++variant)
            {
                SCOPED_TRACE(name + " variant " + std::to_string(variant));
                auto box = std::make_shared<KorvanmereMessageBox>(&ui->UserInterfaceManager(), nullptr, false, -1);
                box->SetTextTokens(message.GetTextTokensByVariant(variant, false), nullptr, false);
                box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
                box->Show();
                Frame();
                Panel& panel = *box->MessagePanel();
                const Rect outer = NativeRect(panel, *box);
                EXPECT_TRUE(Holds(screen, outer)) << "the box " << Describe(outer) << " leaves the screen";
                const Rect inner(outer.x + static_cast<float>(panel.LeftMargin()),
                                 outer.y + static_cast<float>(panel.TopMargin()),
                                 outer.width - static_cast<float>(panel.LeftMargin() + panel.RightMargin()),
                                 outer.height - static_cast<float>(panel.TopMargin() + panel.BottomMargin()));
                ExpectInside(inner, Runs(*box->Label(), *box), "the box's border");
                box->CloseWindow();
                Frame();
            }
    });
}

// The Barrow Ward's first log step, longer than a line of the logbook's
// page, and a page full of such steps: every row stays on the page, and
// every row maps to its entry.
TEST_F(DemoDialogsLayoutTest, TheLogbookWrapsItsEntriesAndKeepsThemOnThePage)
{
    const std::vector<std::string> step = ScriptMessages(SourceAsset("Quests") / "HGBARROW.txt").at(1010);
    ASSERT_FALSE(step.empty());
    std::shared_ptr<KorvanmereQuestJournalWindow> journal;
    const auto open = [&] {
        journal = std::make_shared<KorvanmereQuestJournalWindow>(&ui->UserInterfaceManager());
        journal->SetDisplayMode(JournalDisplay::ActiveQuests);
        ui->UserInterfaceManager().PushWindow(journal);
        Frame();
    };
    const auto expectOnThePage = [&](size_t firstRows) {
        MultiFormatTextLabel& page = *journal->QuestLogLabel();
        const std::vector<Place> runs = Runs(page, *journal);
        ASSERT_GE(runs.size(), firstRows);
        // Within the page's sides, and beginning above its foot (the last
        // row may reach a little past it, as a full classic page does).
        const Rect area = NativeRect(page, *journal);
        for (const Place& run : runs)
            EXPECT_TRUE(Holds(Rect(area.x, area.y, area.width, area.height + run.rect.height - 1), run.rect))
                << run.what << " leaves the page " << Describe(area);
        // Each run is one row of the page, mapped to its step, and each step
        // shown has its row below it: a click finds the step it lands on.
        for (const std::shared_ptr<TextLabel>& run : page.TextLabels())
            EXPECT_EQ(run->NumTextLines(), 1) << "\"" << run->Text() << "\" takes rows the page does not map";
        const std::vector<int32_t>& map = journal->EntryLineMap();
        const std::set<int32_t> shown(map.begin(), map.end());
        EXPECT_EQ(map.size(), page.TextLabels().size() + shown.size());
        ui->UserInterfaceManager().PopWindow();
        Frame();
    };
    QuestMachine::ResetStatics();
    auto* machine = SceneObject::Create(QuestMachine::objectName)->AddComponent<QuestMachine>();
    WithBothFonts([&] {
        machine->ClearQuests();
        fixtures::StartQuestWithMessages(*machine, "HGBARROW", {{1010, step}}).AddLogStep(0, 1010);
        open();
        expectOnThePage(step.size() + 1);
        for (int i = 0; i < 8; ++i)
            fixtures::StartQuestWithMessages(*machine, "Q" + std::to_string(i), {{1010, step}}).AddLogStep(0, 1010);
        open();
        expectOnThePage(step.size() + 1);
    });
    QuestMachine::ResetStatics();
}

// A question of the game's own quests with its own buttons (promptmulti)
// says which choice each button makes: the word on each button, as the
// demo's button picture shows it, stands in the question's text. (The
// vocabulary quest is read only to check the words parse; nothing starts
// it.)
TEST_F(DemoDialogsLayoutTest, EveryQuestionWithItsOwnButtonsNamesEachButtonInItsText)
{
    std::map<int32_t, std::string> buttonWords;
    for (const fixtures::DemoLabel& label : labels)
        if (label.picture.rfind("BUTTONS.RCI#", 0) == 0)
            buttonWords[std::stoi(label.picture.substr(12))] = label.text;
    ASSERT_EQ(buttonWords.size(), 21u);
    static const std::regex promptmulti(R"(^\s*promptmulti\s+(\d+)((\s+\d+(:\w+)?\s+\S+)+)\s*$)");
    static const std::regex option(R"((\d+)(:\w+)?\s+\S+)");
    int questions = 0;
    for (const fs::directory_entry& script : fs::directory_iterator(SourceAsset("Quests")))
    {
        if (script.path().stem() == "KMVOCAB")
            continue;
        const std::map<int32_t, std::vector<std::string>> messages = ScriptMessages(script.path());
        std::ifstream in(script.path());
        std::string line;
        while (std::getline(in, line))
        {
            std::smatch match;
            if (!std::regex_match(line, match, promptmulti))
                continue;
            ++questions;
            SCOPED_TRACE(script.path().filename().string() + ": " + line);
            const auto found = messages.find(std::stoi(match[1]));
            ASSERT_NE(found, messages.end()) << "the question's message is missing";
            std::string text;
            for (const std::string& row : found->second)
                text += row + "\n";
            const std::string options = match[2];
            for (std::sregex_iterator it(options.begin(), options.end(), option), end; it != end; ++it)
            {
                const std::string& word = buttonWords[std::stoi((*it)[1])];
                EXPECT_TRUE(std::regex_search(text, std::regex("\\b" + word + "\\b")))
                    << "the text never says \"" << word << "\", the word on its button:\n" << text;
            }
        }
    }
    EXPECT_GE(questions, 1);
}

// The talk window over its picture, with one of the longest questions of
// the demo's town: the question, the lists and
// the buttons leave every word of the picture clear (the tones' captions
// among them).
TEST_F(DemoDialogsLayoutTest, TheTalkWindowLeavesEveryWordOfItsPictureClear)
{
    FactionFile::FactionData guild;
    guild.id = 40;
    guild.name = "The Mages Guild";
    player->FactionData().SetFactionDict({{guild.id, guild}});
    SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
    std::shared_ptr<KorvanmereTalkWindow> talk;
    WithBothFonts([&] {
        ExpectEveryWordClear({"TALK01I0.IMG", 320, 200,
                              [&] {
                                  talk = std::make_shared<KorvanmereTalkWindow>(&ui->UserInterfaceManager());
                                  Push(talk);
                                  Frame();
                                  return talk.get();
                              },
                              {[&] {
                                  talk->PlayerSaysLabel()->SetText(
                                      "Pardon me, good person, would you know where The Harrowgate Barrel is?");
                              }}});
        // The question keeps to its own place, above the partner's name.
        EXPECT_TRUE(Holds(Rect(123, 8, 124, 38), NativeRect(*talk->PlayerSaysLabel(), *talk)))
            << Describe(NativeRect(*talk->PlayerSaysLabel(), *talk));
        ui->UserInterfaceManager().PopWindow();
        Frame();
    });
    TalkManager::OwnWindow().reset();
}

} // namespace
} // namespace km
