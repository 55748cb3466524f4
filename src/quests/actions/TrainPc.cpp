/*
 * Marks the quest a success, shows a message and completes at once, while the training itself
 * waits in the handler for the closing of the message box. The handler carries only copies of the
 * quest handle and the skill, and looks up machine, quest and player afresh when it runs.
 */
#include "quests/actions/TrainPc.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/CareerNames.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/player/PlayerEntity.h"
#include "time/WorldTime.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool TrainPc::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "skillName");
    const std::optional<KMCareer::Skills> parsed = CareerNames::SkillOf(name);
    if (!parsed)
        throw std::runtime_error(fmt::format("TrainPc: Skill name {0} is not a known Korvanmere skill", name));
    skill = *parsed;
    return true;
}

void TrainPc::Train(PlayerEntity& player, KMCareer::Skills skill)
{
    if (KorvanmereCore* core = KorvanmereCore::Instance())
    {
        KorvanmereDateTime& now = core->WorldTime().Now();
        // Noted before the clock is raised, so the stored time is the start of the training, not
        // its end.
        player.SetTimeOfLastSkillTraining(now.ToClassicKorvanmereTime());
        now.RaiseTime(trainingSeconds);
    }
    player.DecreaseFatigue(trainingFatigue, false);
    // The upper bound is exclusive: a multiplier of 2 gives a tally from 20 to 40.
    const int32_t tally = Random::Range(10, 21) * KorvanmereSkills::GetAdvancementMultiplier(skill);
    player.TallySkill(skill, static_cast<int16_t>(tally));
}

void TrainPc::Update(Task& /*caller*/)
{
    parentQuest->SetQuestSuccess(true);
    const std::shared_ptr<KorvanmereMessageBox> box = parentQuest->ShowMessagePopup(messageId);
    if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest); box && machine)
    {
        // The box outlives the action: it finds its quest again by uid and
        // trains nobody once the machine no longer holds it (removed, or a
        // load or new game in between). A quest that has just ended still counts.
        const QuestMachine::QuestHandle handle = machine->HandleOf(*parentQuest);
        // The skill is copied under its own name, so the handler does not capture the action,
        // which may be gone by then.
        box->OnClose()
            .Add([handle, skill = skill] {
                QuestMachine* current = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
                Quest* quest = current ? current->GetQuest(handle.questUID) : nullptr;
                // The uid alone is not enough: a quest found under the same uid after a load has
                // another generation and is refused.
                if (!quest || current->HandleOf(*quest).stateGeneration != handle.stateGeneration)
                    return;
                if (PlayerEntity* player = PlayerEntity::Current())
                    Train(*player, skill);
            })
            .Release();
    }
    // Does not wait for the box. Without a box or machine the action completes with no training.
    SetComplete();
}

} // namespace km
