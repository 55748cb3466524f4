/*
 * Runs training as a chain of boxes: TrainingService makes the offer, Confirm checks the purse and
 * lists the skills, Picked checks the chosen skill and takes the gold, and TrainSkill applies the
 * results. The steps are static and hand on a copied Context, so none of them needs the window
 * object. Nothing is charged or recorded before a skill passes Picked.
 */
#include "windows/services/popups/KorvanmereGuildServiceTraining.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/IGuild.h"
#include "social/guilds/Temple.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/ListBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/popups/ServicePopupSupport.h"

namespace km {

namespace {

using namespace ServicePopupSupport;
using S = GuildNpcServices;
using D = Temple::Divines;

// The temples' trainers and the deity whose skills they teach.
std::optional<D> TempleDeity(GuildNpcServices service)
{
    switch (service)
    {
    case S::TAr_Training: return D::Dudud;
    case S::TZe_Training: return D::Rozurodu;
    case S::TMa_Training: return D::Reza;
    case S::TAk_Training: return D::Vararud;
    case S::TJu_Training: return D::Vivorozu;
    case S::TDi_Training: return D::Varuvuz;
    case S::TSt_Training: return D::Zazedazi;
    case S::TKy_Training: return D::Rizizero;
    default: return std::nullopt;
    }
}

} // namespace

KorvanmereGuildServiceTraining::KorvanmereGuildServiceTraining(IUserInterfaceManager* uiManager,
                                                               GuildNpcServices service, IGuild* guild)
    : KorvanmerePopupWindow(uiManager, TopWindow()), context{uiManager, service, guild, Player()}
{
    // A virtual call from a constructor stays in this class, so a derived override of
    // TrainingService does not run here.
    TrainingService();
}

void KorvanmereGuildServiceTraining::TrainingService()
{
    if (!context.playerEntity || !context.guild)
        return;
    const uint32_t now = ClassicMinutes();
    // At least 720 minutes must have passed: after a training at minute 1000, minute 1719 gives
    // 719 > 719 and is refused, while 1720 is accepted.
    if (now - context.playerEntity->TimeOfLastSkillTraining() > minutesBetweenTrainings - 1)
    {
        auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), TopWindow());
        box->SetTextTokens(TrainingOfferId, dynamic_cast<IMacroContextProvider*>(context.guild));
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No);
        // Captures a copy of the context instead of this; the pointers inside it must stay valid
        // until the box is answered.
        box->OnButtonClick().Add([context = context](KorvanmereMessageBox*, MessageBoxButtons button) {
            Confirm(context, button == MessageBoxButtons::Yes);
        }).Release();
        box->Show();
    }
    else
        ShowTokens(RandomTokens(TrainingToSoonId));
}

void KorvanmereGuildServiceTraining::ConfirmTraining_OnButtonClick(bool yes) { Confirm(context, yes); }

void KorvanmereGuildServiceTraining::TrainingSkill_OnItemPicked(int32_t index) { Picked(context, index); }

std::vector<KMCareer::Skills> KorvanmereGuildServiceTraining::GetTrainingSkills() { return SkillsOf(context); }

void KorvanmereGuildServiceTraining::Confirm(const Context& context, bool yes)
{
    // The box is popped first, whatever the answer, so the early returns below do not leave it
    // open.
    if (context.manager)
        context.manager->PopWindow();
    if (!yes || !context.playerEntity || !context.guild || !context.manager)
        return;
    // Gold equal to the price is enough. This only tests the purse; Picked deducts.
    if (context.playerEntity->GetGoldAmount() < context.guild->GetTrainingPrice())
    {
        KorvanmereUI::MessageBox(NotEnoughGoldId);
        return;
    }
    auto picker = std::make_shared<KorvanmereListPickerWindow>(context.manager, TopWindow());
    km::KorvanmereCore* core = km::KorvanmereCore::Instance();
    ITextProvider* text = core ? core->TextProvider().get() : nullptr;
    // Rows must keep the order of SkillsOf, as Picked calls it again to turn the row index back
    // into a skill.
    for (KMCareer::Skills skill : SkillsOf(context))
        picker->ListBox().AddItem(text ? text->GetSkillName(skill) : std::to_string(static_cast<int32_t>(skill)));
    picker->OnItemPicked().Add([context](int32_t index, const std::string&) { Picked(context, index); }).Release();
    context.manager->PushWindow(picker);
}

std::vector<KMCareer::Skills> KorvanmereGuildServiceTraining::SkillsOf(const Context& context)
{
    // A temple trainer's deity decides the skills; for other services the result is empty and the
    // guild's own list is used.
    if (const std::optional<D> deity = TempleDeity(context.npcService))
        return Temple::GetTrainingSkills(*deity);
    return context.guild ? context.guild->TrainingSkills() : std::vector<KMCareer::Skills>{};
}

void KorvanmereGuildServiceTraining::Picked(const Context& context, int32_t index)
{
    if (context.manager)
        context.manager->PopWindow();
    const std::vector<KMCareer::Skills> skills = SkillsOf(context);
    if (!context.playerEntity || !context.guild || index < 0 || index >= static_cast<int32_t>(skills.size()))
        return;
    const KMCareer::Skills skill = skills[static_cast<size_t>(index)];
    // The limit itself still trains: with a maximum of 50, a skill of 50 passes and 51 is turned
    // away before any gold is taken.
    if (context.playerEntity->Skills().GetPermanentSkillValue(skill) > context.guild->GetTrainingMax(skill))
    {
        ShowTokens(RandomTokens(TrainingTooSkilledId), dynamic_cast<IMacroContextProvider*>(context.guild));
        return;
    }
    context.playerEntity->DeductGoldAmount(context.guild->GetTrainingPrice());
    TrainSkill(context, skill);
}

void KorvanmereGuildServiceTraining::TrainSkill(const Context& context, KMCareer::Skills skill)
{
    PlayerEntity& player = *context.playerEntity;
    // Stamped before the clock moves, so the session's own 180 minutes count towards the wait and
    // 540 remain afterwards.
    player.SetTimeOfLastSkillTraining(ClassicMinutes());
    if (km::KorvanmereCore* core = km::KorvanmereCore::Instance())
        core->WorldTime().Now().RaiseTime(trainingSeconds);
    player.SetFatigue(player.CurrentFatigue() - trainingFatigue);
    // A multiplier of 2 and a draw of 15 tally 30 uses; the product has to fit in int16_t.
    const int32_t uses = KorvanmereSkills::GetAdvancementMultiplier(skill) * Random::Range(10, 21);
    player.TallySkill(skill, static_cast<int16_t>(uses));
    KorvanmereUI::MessageBox(TrainSkillId);
}

} // namespace km
