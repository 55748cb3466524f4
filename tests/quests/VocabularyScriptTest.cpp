#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/QuestDataJson.h"
#include "quests/actions/BuiltInActions.h"
#include "rules/items/ItemHelper.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;

// A line of the vocabulary script and the class its marker comment names.
struct MarkedLine
{
    std::string className;
    std::string line;
};

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The game's vocabulary script "KMVOCAB", read in a world that supplies what
// it declares: a town with a tavern and the individual its person names.
class VocabularyScriptTest : public QuestFixture
{
protected:
    VocabularyScriptTest()
    {
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        world.AddTown("Harrowgate", 100, {MemoryQuestWorld::MakeBuilding(1, KMLocation::BuildingTypes::Tavern)});
        world.currentIndex = 0;
        world.AddFaction(352, 4, "Lady Serwenna");
        std::ifstream file(SourceAsset("Quests") / "KMVOCAB.txt");
        for (std::string line; std::getline(file, line);)
            lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    }

    // Every line after a comment of one word that names a built-in class.
    std::vector<MarkedLine> Marked() const
    {
        std::set<std::string> classes;
        for (const BuiltInActions::Entry& entry : BuiltInActions::Entries())
            classes.insert(entry.className);
        std::vector<MarkedLine> marked;
        for (size_t i = 0; i + 1 < lines.size(); ++i)
        {
            const std::string comment = lines[i].rfind("--", 0) == 0 ? Trimmed(lines[i].substr(2)) : std::string();
            if (classes.count(comment))
                marked.push_back({comment, Trimmed(lines[i + 1])});
        }
        return marked;
    }

    MemoryQuestWorld world;
    std::vector<std::string> lines;
};

TEST_F(VocabularyScriptTest, EveryLineReachesTheClassItIsWrittenFor)
{
    const std::vector<MarkedLine> marked = Marked();
    std::set<std::string> covered;
    for (const MarkedLine& entry : marked)
    {
        auto* found = dynamic_cast<ActionTemplate*>(machine->GetActionTemplate(entry.line));
        EXPECT_EQ(found ? found->TypeName() : "none", entry.className) << entry.line;
        covered.insert(entry.className);
    }
    for (const BuiltInActions::Entry& entry : BuiltInActions::Entries())
        EXPECT_TRUE(covered.count(entry.className)) << entry.className << " has no line";
}

TEST_F(VocabularyScriptTest, TheScriptParsesEveryBuiltLineIntoAnActionAndItsSaveReadsBack)
{
    std::unique_ptr<Quest> quest = machine->ParseQuest("KMVOCAB", lines, 0, false);
    ASSERT_TRUE(quest) << "the vocabulary script did not parse";

    // A class not built yet has a template that cannot make an action.
    size_t built = 0;
    for (const MarkedLine& entry : Marked())
        if (auto* found = dynamic_cast<ActionTemplate*>(machine->GetActionTemplate(entry.line));
            found && found->NewInstance(nullptr))
            ++built;
    size_t actions = 0;
    std::set<std::string> sources;
    for (Task* task : quest->Tasks())
        for (const auto& action : task->Actions())
        {
            ++actions;
            sources.insert(action->DebugSource());
        }
    EXPECT_EQ(actions, built) << "every line of a built class makes its action";
    EXPECT_TRUE(sources.count("climate mountainwoods"));

    // Every record of the quest is written and read back as it was.
    QuestMachine::QuestMachineData_v1 data;
    data.quests.push_back(quest->GetSaveData());
    const std::string text = QuestDataJson::ToJsonText(data);
    const QuestMachine::QuestMachineData_v1 back = QuestDataJson::FromJsonText(text);
    ASSERT_EQ(back.unreadable.size(), 1u);
    EXPECT_EQ(back.unreadable[0], "");
    EXPECT_EQ(QuestDataJson::ToJsonText(back), text);
}

} // namespace
} // namespace km
