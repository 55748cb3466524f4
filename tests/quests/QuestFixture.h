#pragma once

#include "core/content/ContentRootFixture.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SingleInstance.h"
#include "fixtures/LogCapture.h"
#include "quests/ActionTemplate.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/Task.h"
#include "rules/items/ItemHelper.h"
#include "text/TextManager.h"
#include "text/TextRegex.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace km::fixtures {

// What the test actions read and record, shared by all of them.
struct TestActionState
{
    std::map<std::string, bool> conditions;
    std::vector<std::string> calls;
    void Reset()
    {
        conditions.clear();
        calls.clear();
    }
};

inline TestActionState& ActionState()
{
    static TestActionState state;
    return state;
}

// A test action of the line "test <kind> <name>": a trigger condition
// ("cond", "always") that reads ActionState().conditions[name], or a
// command that records "<name>" ("cmd"), cuts the update short ("break"),
// ends the quest ("end"), throws ("throw") or retires the quests of that
// name through the machine ("retire").
class TestAction : public ActionTemplate
{
public:
    explicit TestAction(Quest* quest) : ActionTemplate(quest) {}

    const std::string& Pattern() const override
    {
        static const std::string pattern = R"(test (?<kind>cond|always|cmd|break|end|throw|retire) (?<name>\w+))";
        return pattern;
    }
    std::string TypeName() const override { return "TestAction"; }
    std::shared_ptr<ActionTemplate> NewInstance(Quest* quest) const override
    {
        return std::make_shared<TestAction>(quest);
    }
    std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* quest) override
    {
        if (!Regex().Search(source))
            return nullptr;
        auto action = std::make_shared<TestAction>(quest);
        action->kind = std::string(Regex().Group(source, "kind"));
        action->name = std::string(Regex().Group(source, "name"));
        action->isTriggerCondition = action->kind == "cond" || action->kind == "always";
        action->isAlwaysOnTriggerCondition = action->kind == "always";
        action->allowRearm = action->kind != "end";
        return action;
    }
    bool CheckTrigger(Task& /*caller*/) override { return ActionState().conditions[name]; }
    void Update(Task& /*caller*/) override
    {
        ActionState().calls.push_back(name);
        if (kind == "throw")
            throw std::runtime_error("boom in " + name);
        if (kind == "retire")
            for (const uint64_t uid : QuestMachine::Instance()->FindQuests(name))
                QuestMachine::Instance()->TombstoneQuest(*QuestMachine::Instance()->GetQuest(uid));
        if (kind == "break")
            parentQuest->SetQuestBreak(true);
        if (kind == "end")
        {
            parentQuest->SetQuestBreak(true);
            parentQuest->EndQuest();
        }
        SetComplete();
    }
    std::any GetSaveData() override { return kind + " " + name; }
    void RestoreSaveData(const std::any& data) override
    {
        const std::string saved = std::any_cast<std::string>(data);
        kind = saved.substr(0, saved.find(' '));
        name = saved.substr(saved.find(' ') + 1);
    }

    std::string kind;
    std::string name;
};

// The game's own quest tables in the read-only assets, the content root
// with its world clock, and a quest machine whose templates end with the
// test action (registered through OnRegisterCustomActions).
class QuestFixture : public ContentRootFixture
{
protected:
    QuestFixture()
    {
        ActionState().Reset();
        QuestMachine::ResetStatics();
        std::filesystem::copy(SourceAsset("Tables"), Assets() / "Tables");
        core = CreateRoot();
        customActions = QuestMachine::OnRegisterCustomActions().Add(
            [] { QuestMachine::Instance()->RegisterAction(std::make_shared<TestAction>(nullptr)); });
        machine = SceneObject::Create(QuestMachine::objectName)->AddComponent<QuestMachine>();
        machine->EnsureStarted();
    }

    ~QuestFixture() override
    {
        if (gameTexts)
        {
            LocalizationStore::Reset();
            SingleInstance<TextManager>::Clear();
        }
        QuestMachine::ResetStatics();
        ActionState().Reset();
    }

    // The game's own quest scripts beside the tables, its texts (the
    // messages' dates and names read them) with a text manager over them,
    // and its item templates.
    void UseTheGamesScriptsAndTexts()
    {
        std::filesystem::copy(SourceAsset("Quests"), Assets() / "Quests");
        std::filesystem::copy(SourceAsset("Localization"), Assets() / "Localization",
                              std::filesystem::copy_options::recursive);
        LocalizationStore::Reset();
        SingleInstance<TextManager>::Clear();
        TextManager::Register();
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        gameTexts = true;
    }

    // A script of the lines, joined: header, the messages and the logic.
    static std::vector<std::string> Script(const std::string& name, const std::vector<std::string>& qbn,
                                           const std::vector<std::string>& qrc = {"Message: 1011", "Hello."})
    {
        std::vector<std::string> lines = {"Quest: " + name, "QRC:"};
        lines.insert(lines.end(), qrc.begin(), qrc.end());
        lines.push_back("QBN:");
        lines.insert(lines.end(), qbn.begin(), qbn.end());
        return lines;
    }

    std::unique_ptr<Quest> Parse(const std::string& name, const std::vector<std::string>& qbn,
                                 const std::vector<std::string>& qrc = {"Message: 1011", "Hello."})
    {
        return machine->ParseQuest(name, Script(name, qbn, qrc), 0, false);
    }

    Quest& Start(const std::string& name, const std::vector<std::string>& qbn)
    {
        std::unique_ptr<Quest> quest = Parse(name, qbn);
        EXPECT_TRUE(quest) << name << " did not parse";
        return machine->StartQuest(std::move(quest));
    }

    static std::vector<std::string>& Calls() { return ActionState().calls; }
    static void SetCondition(const std::string& name, bool value) { ActionState().conditions[name] = value; }

    void AdvanceSeconds(uint64_t seconds)
    {
        KorvanmereDateTime& now = core->WorldTime().Now();
        now.FromSeconds(now.ToSeconds() + seconds);
    }

    LogCapture log;
    KorvanmereCore* core = nullptr;
    QuestMachine* machine = nullptr;
    Connection customActions;

private:
    bool gameTexts = false;
};

} // namespace km::fixtures
