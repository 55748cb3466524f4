/*
 * Checks how quest text macros are recognised and expanded, using a small fake quest in place of
 * real quest data. Each resource of that quest answers with text that reveals which macro form was
 * asked for, so an expected string proves both the resource and the form. Text goes in as a single
 * token and is read back from it, while a hook on the text services collects the talk topics that
 * expansion adds. The remaining tests cover recognising one macro in a word, quest strings, and
 * collecting the resources a message mentions.
 */
#include "text/TextFixture.h"
#include "text/TokenHelpers.h"
#include "text/IQuestMacroContext.h"
#include "text/QuestMacroHelper.h"
#include "text/TextServices.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace km {
namespace {

using fixtures::Text;
using fixtures::Tokens;
using MacroTypes = QuestMacroHelper::MacroTypes;

// A resource that answers each form with its symbol and the form's number.
class Resource : public IQuestResource
{
public:
    // With answers false the resource exists but gives no text, which separates "found but silent"
    // from "not found".
    Resource(Kinds kind, std::string name, bool answers = true) : kind(kind), name(std::move(name)), answers(answers) {}
    Kinds Kind() const override { return kind; }
    bool ExpandMacro(MacroTypes type, std::string& text) override
    {
        if (!answers)
            return false;
        // The first name form gives the bare name and the other forms add their enum number, so
        // "=contact_" expands to "Ilsa Marrow#5" and a mix-up of forms shows in the result.
        text = type == MacroTypes::NameMacro1 ? name : name + "#" + std::to_string(static_cast<int>(type));
        return true;
    }

private:
    Kinds kind;
    std::string name;
    bool answers;
};

class QuestSource : public MacroDataSource
{
public:
    std::optional<std::string> QuestDate() override { return "the 4th of Morning Star"; }
};

class Quest : public IQuestMacroContext
{
public:
    MacroDataSource* GetMacroDataSource() override { return &source; }
    uint64_t UID() const override { return 77; }
    IQuestResource* GetResource(std::string_view symbol) override
    {
        // The map compares std::string keys only, so the view has to be copied into a string for
        // the look-up.
        const auto found = resources.find(std::string(symbol));
        // The pointer leads into a map node, which stays put while the quest lives, so tests can
        // compare resources by address.
        return found == resources.end() ? nullptr : &found->second;
    }
    IMacroContextProvider* ExternalMCP() override { return nullptr; }

    QuestSource source;
    std::map<std::string, Resource> resources{
        {"contact", Resource(Resource::Kinds::Person, "Ilsa Marrow")},
        {"hideout", Resource(Resource::Kinds::Place, "the Drowned Lantern")},
        {"ring", Resource(Resource::Kinds::Item, "a silver ring")},
        {"bandit", Resource(Resource::Kinds::Foe, "the bandit")},
        {"mute", Resource(Resource::Kinds::Person, "", false)},
    };
};

class QuestMacroHelperTest : public fixtures::TextFixture
{
protected:
    QuestMacroHelperTest()
    {
        // The base constructor has already reset these hooks, so they must be set here and not
        // earlier. The base destructor resets them again, which keeps the lambda holding this from
        // reaching the next test.
        TextServices::GetPlayerRecords = [] { return TextServices::PlayerRecords{.name = "Aldric Vane"}; };
        TextServices::AddDialogForQuestInfoResource = [this](uint64_t uid, const std::string& symbol, int32_t type,
                                                             bool show) {
            topics.emplace_back(uid, symbol, type, show);
        };
    }

    // Expansion changes the token in place, so the result is read from the same token that was
    // passed in.
    std::string Expand(const std::string& text, bool reveal = false)
    {
        Tokens tokens = {Text(text)};
        helper.ExpandQuestMessage(quest, tokens, reveal);
        return tokens.front().text;
    }

    QuestMacroHelper helper;
    Quest quest;
    std::vector<std::tuple<uint64_t, std::string, int32_t, bool>> topics;
};

TEST_F(QuestMacroHelperTest, FindsTheLeftmostMacroOfAWordAndItsForm)
{
    // The token excludes surrounding punctuation, and index is where it starts in the word:
    // "to_a.b_" gives "_a.b_" at 2. The first closing underscore ends a symbol, so "_a_b_" yields
    // "_a_" and leaves "b_".
    const struct
    {
        const char* word;
        MacroTypes type;
        const char* token;
        const char* symbol;
        int32_t index;
    } cases[] = {
        {"_contact_.", MacroTypes::NameMacro1, "_contact_", "contact", 0},
        {"__contact_", MacroTypes::NameMacro2, "__contact_", "contact", 0},
        {"___contact_", MacroTypes::NameMacro3, "___contact_", "contact", 0},
        {"____contact_", MacroTypes::NameMacro4, "____contact_", "contact", 0},
        {"=contact_'s", MacroTypes::DetailsMacro, "=contact_", "contact", 0},
        {"==contact_", MacroTypes::FactionMacro, "==contact_", "contact", 0},
        {"=#contact_", MacroTypes::BindingMacro, "=#contact_", "contact", 0},
        {"(%qdt),", MacroTypes::ContextMacro, "%qdt", "qdt", 1},
        {"to_a.b_", MacroTypes::NameMacro1, "_a.b_", "a.b", 2},
        {"_a_b_", MacroTypes::NameMacro1, "_a_", "a", 0},
        {"plain", MacroTypes::None, "", "", 0},
    };
    for (const auto& c : cases)
    {
        const QuestMacroHelper::Macro macro = helper.GetMacro(c.word);
        EXPECT_EQ(macro.type, c.type) << c.word;
        EXPECT_EQ(macro.token, c.token) << c.word;
        EXPECT_EQ(macro.symbol, c.symbol) << c.word;
        EXPECT_EQ(macro.index, c.index) << c.word;
        EXPECT_EQ(macro.length, static_cast<int32_t>(std::string(c.token).size())) << c.word;
    }
}

TEST_F(QuestMacroHelperTest, ExpandsResourceFormsContextMacrosAndKeepsTheRest)
{
    // Unknown and silent resources leave their macro as written, whereas an unknown context macro
    // gets "[undefined]" added. Runs of spaces survive, and several macros in one word are each
    // replaced. In "_contact_ring_" the first macro uses up the middle underscore, so "ring_" has
    // no opening mark left.
    const struct
    {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"Find _contact_.", "Find Ilsa Marrow."},
        {"__contact_ ___contact_ ____contact_", "Ilsa Marrow#2 Ilsa Marrow#3 Ilsa Marrow#4"},
        {"=contact_ ==contact_ =#contact_", "Ilsa Marrow#5 Ilsa Marrow#6 Ilsa Marrow#8"},
        {"_nobody_ stays", "_nobody_ stays"},
        {"_mute_ stays", "_mute_ stays"},
        {"_contact_ring_", "Ilsa Marrowring_"},
        {"_ring_/_ring_", "a silver ring/a silver ring"},
        {"Hail  %pcn,  on %qdt.", "Hail  Aldric Vane,  on the 4th of Morning Star."},
        {"%pcn%pcn", "Aldric VaneAldric Vane"},
        {"%nosuch", "%nosuch[undefined]"},
        {" lead and trail ", " lead and trail "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
    // None of the cases above asked for links to be revealed, so the hook must not have been
    // called once.
    EXPECT_TRUE(topics.empty());
}

TEST_F(QuestMacroHelperTest, RevealedLinksBecomeTalkTopicsByResourceKind)
{
    Expand("_contact_ _hideout_ _ring_ _bandit_ __contact_ =hideout_ _mute_", true);
    using Topic = std::tuple<uint64_t, std::string, int32_t, bool>;
    // Only the single-underscore form adds a topic, so "__contact_" and "=hideout_" add none. The
    // foe adds none either, while "mute" does, although its text could not be expanded.
    EXPECT_EQ(topics, (std::vector<Topic>{{77, "contact", 2, true},
                                         {77, "hideout", 1, true},
                                         {77, "ring", 3, true},
                                         {77, "mute", 2, true}}));
}

TEST_F(QuestMacroHelperTest, QuestStringsExpandOnlyALeadingContextMacro)
{
    // The macro at the start decides what is replaced, and its later repeats change with it. When
    // the string starts with a resource macro, the whole text stays as it is, including the "%pcn"
    // further on.
    std::string text = "%pcn, yes, %pcn";
    helper.ExpandQuestString(quest, text);
    EXPECT_EQ(text, "Aldric Vane, yes, Aldric Vane");
    text = "_contact_ and %pcn";
    helper.ExpandQuestString(quest, text);
    EXPECT_EQ(text, "_contact_ and %pcn");
}

TEST_F(QuestMacroHelperTest, MessageResourcesInOrderOfMention)
{
    // Both tokens are scanned in order and every form counts. A resource mentioned twice is listed
    // twice, and "%pcn" adds nothing because it names no resource.
    const Tokens message = {Text("See _contact_ at =hideout_."), Text("Bring __contact_ the ring _ring_ %pcn")};
    const std::vector<IQuestResource*> found = helper.GetMessageResources(quest, &message);
    EXPECT_EQ(found, (std::vector<IQuestResource*>{quest.GetResource("contact"), quest.GetResource("hideout"),
                                                  quest.GetResource("contact"), quest.GetResource("ring")}));
    EXPECT_TRUE(helper.GetMessageResources(quest, nullptr).empty());
}

} // namespace
} // namespace km
