// The character sheet: layout, the values it shows, level-ups and its
// buttons.
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

#include "social/bank/KorvanmereBankingWindow.h"
#include "social/guilds/GuildManager.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/sheet/ClassAdvantages.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace km {

namespace {

using B = KorvanmereShortcut::Buttons;

// Some of these texts are format strings that callers pass on to fmt at run time, so their
// placeholders must fit the arguments given there.
std::string InternalText(const char* key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// Null while there is no core instance; the callers test for that before use. The pointer is
// borrowed and must not be deleted.
ITextProvider* Texts()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider().get() : nullptr;
}

std::string Ratio(int32_t a, int32_t b) { return fmt::format("{0}/{1}", a, b); }

} // namespace

KorvanmereCharacterSheetWindow::KorvanmereCharacterSheetWindow(IUserInterfaceManager* uiManager,
                                                               std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous), 320, 200)
{
    // Created here, but not placed on the panel until Setup.
    characterPortrait = std::make_shared<PaperDoll>(false);
    // The sheet does its own closing in Update, where CheckIfDoneLeveling can hold it open while
    // bonus points are unspent.
    SetAllowCancel(false);
}

KorvanmereCharacterSheetWindow::~KorvanmereCharacterSheetWindow() = default;

// May return null, so callers test the result before using it.
PlayerEntity* KorvanmereCharacterSheetWindow::GetPlayerEntity()
{
    // Asked each time: a new game or a load may bring another entity.
    playerEntity = PlayerEntity::Current();
    return playerEntity;
}

// Silent when there is no UI root.
void KorvanmereCharacterSheetWindow::PlayClick()
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
}

// Without a manager the message is dropped.
void KorvanmereCharacterSheetWindow::Post(const char* message)
{
    if (UIManager())
        UIManager()->PostMessage(message);
}

// The hotkey is the binding held at the moment of creation. The callback gets neither the sender
// nor the position, and it plays no sound of its own accord: each action calls PlayClick itself.
std::shared_ptr<Button> KorvanmereCharacterSheetWindow::AddButton(const Rect& rect,
                                                                  KorvanmereShortcut::Buttons shortcut,
                                                                  std::function<void()> onClick)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, NativePanel());
    button->SetHotkey(KorvanmereShortcut::GetBinding(shortcut));
    button->OnMouseClick.Add([onClick = std::move(onClick)](BaseScreenComponent*, Vector2) { onClick(); }).Release();
    return button;
}

// The click sound is handed over separately from the action, so an action passed here should not
// play it again. The callers give each button its own member flag for armed, which keeps one key's
// state apart from another's.
void KorvanmereCharacterSheetWindow::AddDeferredKey(Button& button, bool& armed, std::function<void()> action)
{
    KorvanmereUI::ActOnKeyRelease(button, armed, [this] { PlayClick(); }, std::move(action));
}

// Builds the widgets before it fills them: UpdatePlayerValues writes to the labels and, on a
// level-up, to statsRollout, so both must exist by the time it is called near the end.
void KorvanmereCharacterSheetWindow::Setup()
{
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName);
    if (!nativeTexture)
        throw std::runtime_error("KorvanmereCharacterSheetWindow: Could not load native texture.");
    ParentPanel()->SetBackgroundColor(GetScreenDimColor());
    NativePanel()->SetBackgroundTexture(nativeTexture);

    NativePanel()->Components().Add(characterPortrait);
    characterPortrait->SetPosition(paperDollPosition);

    // Places a label in native coordinates, that is, in the 320 by 200 space given to the base
    // class.
    const auto label = [this](float x, float y) { return KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(x, y), NativePanel()); };
    nameLabel = label(41, 4);
    raceLabel = label(41, 14);
    classLabel = label(46, 24);
    levelLabel = label(45, 34);
    goldLabel = label(39, 44);
    fatigueLabel = label(57, 54);
    healthLabel = label(52, 64);
    encumbranceLabel = label(90, 74);
    // One panel for each of the eight stats, 24 units apart: stat 0 is at y 17 and stat 7 at 17 +
    // 168 = 185. The label is a child of its panel so that centring works within the panel's 28
    // units, whatever the number's width.
    for (int32_t i = 0; i < 8; ++i)
    {
        statPanels[static_cast<size_t>(i)] =
            KorvanmereUI::AddPanel(Rect(141.0f, 17.0f + 24.0f * static_cast<float>(i), 28.0f, 6.0f), NativePanel());
        std::shared_ptr<TextLabel> stat =
            KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(0, 0), statPanels[static_cast<size_t>(i)].get());
        stat->SetHorizontalAlignment(HorizontalAlignment::Center);
        statLabels[static_cast<size_t>(i)] = stat;
    }

    AddButton(Rect(4, 3, 132, 8), B::CharacterSheetName, [this] { NameButton_OnClick(); });
    AddButton(Rect(4, 33, 132, 8), B::CharacterSheetLevel, [this] { LevelButton_OnClick(); });
    AddButton(Rect(4, 43, 132, 8), B::CharacterSheetGold, [this] { GoldButton_OnClick(); });
    AddButton(Rect(4, 63, 128, 8), B::CharacterSheetHealth, [this] {
        PlayClick();
        if (KorvanmereUI* root = KorvanmereUI::Current())
            if (std::shared_ptr<KorvanmereMessageBox> box =
                    root->CreateHealthStatusBox(root->UserInterfaceManager().TopWindowPtr()))
                box->Show();
    });
    AddButton(Rect(3, 84, 130, 8), B::CharacterSheetAffiliations, [this] {
        PlayClick();
        ShowAffiliationsDialog();
    });
    // Takes a pointer to the list getter and calls it at click time, so the dialog shows the
    // skills of the entity that is current then, not of the one present at setup.
    const auto skills = [this](std::vector<KMCareer::Skills> (KorvanmereEntity::*list)() const, bool twoColumn) {
        return [this, list, twoColumn] {
            PlayClick();
            if (PlayerEntity* player = GetPlayerEntity())
                ShowSkillsDialog((player->*list)(), twoColumn);
        };
    };
    AddButton(Rect(11, 106, 115, 8), B::CharacterSheetPrimarySkills, skills(&KorvanmereEntity::GetPrimarySkills, false));
    AddButton(Rect(11, 116, 115, 8), B::CharacterSheetMajorSkills, skills(&KorvanmereEntity::GetMajorSkills, false));
    AddButton(Rect(11, 126, 115, 8), B::CharacterSheetMinorSkills, skills(&KorvanmereEntity::GetMinorSkills, false));
    AddButton(Rect(11, 136, 115, 8), B::CharacterSheetMiscSkills, skills(&KorvanmereEntity::GetMiscSkills, true));

    // The mouse version of an action: sound, then message.
    const auto poster = [this](const char* message) {
        return [this, message] {
            PlayClick();
            Post(message);
        };
    };
    // The key version: no sound, because AddDeferredKey supplies it.
    const auto posted = [this](const char* message) { return [this, message] { Post(message); }; };
    std::shared_ptr<Button> inventory =
        AddButton(Rect(3, 151, 65, 12), B::CharacterSheetInventory, poster("kmuiOpenInventoryWindow"));
    AddDeferredKey(*inventory, isInventoryWindowDeferred, posted("kmuiOpenInventoryWindow"));
    std::shared_ptr<Button> spellbook =
        AddButton(Rect(69, 151, 65, 12), B::CharacterSheetSpellbook, poster("kmuiOpenSpellBookWindow"));
    AddDeferredKey(*spellbook, isSpellbookWindowDeferred, posted("kmuiOpenSpellBookWindow"));
    std::shared_ptr<Button> logbook =
        AddButton(Rect(3, 165, 65, 12), B::CharacterSheetLogbook, poster("kmuiOpenQuestJournalWindow"));
    AddDeferredKey(*logbook, isLogbookWindowDeferred, posted("kmuiOpenQuestJournalWindow"));
    std::shared_ptr<Button> history = AddButton(Rect(69, 165, 65, 12), B::CharacterSheetHistory, [this] {
        PlayClick();
        HistoryButton_OnClick();
    });
    AddDeferredKey(*history, isHistoryWindowDeferred, [this] { HistoryButton_OnClick(); });
    std::shared_ptr<Button> exit = AddButton(Rect(50, 179, 39, 19), B::CharacterSheetExit, [this] {
        PlayClick();
        if (CheckIfDoneLeveling())
            CloseWindow();
    });
    // The key acts in two steps. The press checks the level-up and arms the flag; the release
    // closes the window. A press refused because points remain leaves the flag false, so its
    // release does nothing.
    exit->OnKeyboardEvent.Add([this](BaseScreenComponent*, const GuiEvent& event) {
        if (event.type == GuiEventType::KeyDown)
        {
            PlayClick();
            isCloseWindowDeferred = CheckIfDoneLeveling();
        }
        else if (event.type == GuiEventType::KeyUp && isCloseWindowDeferred)
        {
            isCloseWindowDeferred = false;
            CloseWindow();
        }
    }).Release();

    // These areas are larger than the stat panels: for stat 0, y 6 to 26 around the panel at 17 to
    // 23. The index is the same one that the labels use.
    for (int32_t i = 0; i < 8; ++i)
        AddAttributePopupButton(i, Rect(141.0f, 6.0f + 24.0f * static_cast<float>(i), 28.0f, 20.0f));

    // Created now but added to the panel only when a level-up starts. Its change event keeps the
    // fatigue and encumbrance labels in step with the points being spent.
    statsRollout = std::make_shared<StatsRollout>(true, false);
    statsRollout->OnStatChanged.Add([this] { UpdateSecondaryStatLabels(); }).Release();

    UpdatePlayerValues();
    characterPortrait->Refresh(GetPlayerEntity());
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::CharacterSheet);
}

void KorvanmereCharacterSheetWindow::AddAttributePopupButton(int32_t stat, const Rect& rect)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, NativePanel());
    button->OnMouseClick.Add([this, stat](BaseScreenComponent*, Vector2) { AttributeButton_OnClick(stat); }).Release();
}

// Shows the description of one stat. During a level-up it returns before the click sound, so the
// popup areas stay inert while points are handed out.
void KorvanmereCharacterSheetWindow::AttributeButton_OnClick(int32_t stat)
{
    if (leveling)
        return;
    PlayClick();
    ITextProvider* texts = Texts();
    PlayerEntity* player = GetPlayerEntity();
    if (!texts || !player)
        return;
    KorvanmereUI::MessageBox(texts->GetStatDescriptionTextID(static_cast<KMCareer::Stats>(stat)), &player->Stats());
}

// The binding is read again on each opening, as the key may have been changed since the last one.
// Clearing the flags stops a press remembered from an earlier visit from closing the sheet at the
// next release.
void KorvanmereCharacterSheetWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    if (InputManager::HasInstance())
        toggleClosedBinding = InputManager::Instance()->GetBinding(InputManager::Actions::CharacterSheet);
    togglePressSeen = backPressSeen = isCloseWindowDeferred = false;
    Refresh();
}

// A window opened from here may have changed what the sheet shows, such as the name, so the values
// are read again.
void KorvanmereCharacterSheetWindow::OnReturn()
{
    KorvanmerePopupWindow::OnReturn();
    Refresh();
}

void KorvanmereCharacterSheetWindow::Refresh()
{
    // Before Setup there are no labels or stat panels to fill.
    if (!IsSetup())
        return;
    UpdatePlayerValues();
    characterPortrait->Refresh(GetPlayerEntity());
}

// Cancelling passes the same gate as the other ways out: with points still to spend, the player
// gets the message and the window stays.
void KorvanmereCharacterSheetWindow::CancelWindow()
{
    if (CheckIfDoneLeveling())
        KorvanmerePopupWindow::CancelWindow();
}

void KorvanmereCharacterSheetWindow::Update()
{
    KorvanmerePopupWindow::Update();
    const KorvanmereUI* root = KorvanmereUI::Current();
    // A hotkey sequence handled in this pass takes precedence, so the same key can't also close
    // the sheet.
    if (root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound)
        return;
    if (!InputManager::HasInstance())
        return;
    InputManager& input = *InputManager::Instance();
    // The release of the key that opened the sheet does not close it: only
    // a press seen while it is open counts.
    if (toggleClosedBinding != 0 && input.GetKeyDown(toggleClosedBinding, true))
        togglePressSeen = true;
    if (input.GetBackButtonDown())
        backPressSeen = true;
    // Closing needs a press and then a release, both seen by this window. A binding of 0 counts as
    // no key.
    const bool toggleUp = togglePressSeen && toggleClosedBinding != 0 && input.GetKeyUp(toggleClosedBinding, true);
    const bool backUp = backPressSeen && input.GetBackButtonUp();
    // The check comes last since it has effects: it may show a message box or store the new stats,
    // which must not happen without a release.
    if ((toggleUp || backUp) && CheckIfDoneLeveling())
    {
        togglePressSeen = backPressSeen = false;
        CloseWindow();
    }
}

// Fills the labels, and also starts a pending level-up. Calling it is therefore not a plain
// redraw: the first call with the ready flag set raises the level and puts the rollout on the
// sheet.
void KorvanmereCharacterSheetWindow::UpdatePlayerValues()
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player || !nameLabel)
        return;
    if (player->ReadyToLevelUp())
    {
        leveling = true;
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->PlayOneShot(SoundClips::LevelUp);
        int32_t pool = ordhelBonusPool;
        // An Ordhel level-up grants its fixed pool alone; level and maximum health stay as they
        // are. Otherwise the level is raised first, so the hit point formula receives the player
        // at the new level.
        if (!player->OrdhelLevelUp())
        {
            pool = FormulaHelper::BonusPool();
            player->SetLevel(player->Level() + 1);
            player->SetMaxHealth(player->RawMaxHealth() + FormulaHelper::CalculateHitPointsPerLevelUp(*player));
        }
        // The rollout object is reused for later level-ups, so it is added only when it has no
        // parent.
        if (!statsRollout->Parent())
            NativePanel()->Components().Add(statsRollout);
        // The rollout works on copies. The player's own stats do not change until
        // CheckIfDoneLeveling writes the result back.
        statsRollout->SetStats(player->Stats().Clone(), player->Stats().Clone(), pool);
        // Both flags are cleared at once, because this method runs again on each refresh; a flag
        // left set would grant another level. The leveling member carries the state from here on.
        player->SetReadyToLevelUp(false);
        player->SetOrdhelLevelUp(false);
    }

    nameLabel->SetText(player->Name());
    raceLabel->SetText(player->GetLiveRaceTemplate().Name);
    classLabel->SetText(player->Career().Name);
    levelLabel->SetText(std::to_string(player->Level()));
    goldLabel->SetText(std::to_string(player->GetGoldAmount()));
    // Fatigue is shown in units of 64, and integer division drops the rest: 6399 shows as 99, 6400
    // as 100.
    fatigueLabel->SetText(Ratio(player->CurrentFatigue() / 64, player->MaxFatigue() / 64));
    healthLabel->SetText(Ratio(player->CurrentHealth(), player->MaxHealth()));
    // The cast cuts the fraction, so a load of 37.9 shows as 37.
    encumbranceLabel->SetText(Ratio(static_cast<int32_t>(player->CarriedWeight()), player->MaxEncumbrance()));

    const KorvanmereStats& stats = player->Stats();
    for (int32_t i = 0; i < 8; ++i)
    {
        TextLabel& label = *statLabels[static_cast<size_t>(i)];
        const int32_t live = stats.GetLiveStatValue(i);
        const int32_t permanent = stats.GetPermanentStatValue(i);
        // The number is blanked during a level-up, while the rollout is on the sheet, and comes
        // back when CheckIfDoneLeveling has cleared leveling.
        label.SetText(leveling ? std::string() : std::to_string(live));
        // Live below permanent takes the drained colour, above it the increased one, equal the
        // default. With a permanent 50, a live 45 is drained and a live 55 is increased.
        label.SetTextColor(live < permanent   ? KorvanmereUI::KorvanmereCoreStatDrainedTextColor
                           : live > permanent ? KorvanmereUI::KorvanmereCoreStatIncreasedTextColor
                                              : KorvanmereUI::KorvanmereDefaultTextColor);
    }
}

// Previews the two values that depend on the stats being edited, using the rollout's working copy
// instead of the player's stats.
void KorvanmereCharacterSheetWindow::UpdateSecondaryStatLabels()
{
    PlayerEntity* player = GetPlayerEntity();
    if (!player || !statsRollout)
        return;
    const KorvanmereStats& working = statsRollout->WorkingStats();
    // The maximum is the sum of strength and endurance, already in shown units, so only the
    // current value is divided by 64. Strength 60 and endurance 50 give a maximum of 110.
    fatigueLabel->SetText(Ratio(player->CurrentFatigue() / 64, working.LiveStrength() + working.LiveEndurance()));
    encumbranceLabel->SetText(Ratio(static_cast<int32_t>(player->CarriedWeight()),
                                    FormulaHelper::MaxEncumbrance(working.LiveStrength())));
}

// The gate for leaving the sheet, with effects of its own. True means that the caller may close;
// false means that a message box is already up. When a level-up is finished, this call is also
// what commits it.
bool KorvanmereCharacterSheetWindow::CheckIfDoneLeveling()
{
    PlayerEntity* player = GetPlayerEntity();
    // With no level-up running, leaving the sheet clears the record of recently raised skills.
    if (!leveling)
    {
        if (player)
            player->ResetSkillsRecentlyRaised();
        return true;
    }
    // Unspent points block the exit only while some stat can still rise. With all stats at their
    // maximum the remaining points can't be placed, and the player would otherwise be stuck.
    if (statsRollout->BonusPool() > 0 && !statsRollout->WorkingStats().IsAllMax())
    {
        if (KorvanmereUI* root = KorvanmereUI::Current())
        {
            auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(),
                                                              root->UserInterfaceManager().TopWindowPtr());
            box->SetText(InternalText("mustDistributeBonusPoints"));
            box->ClickAnywhereToClose = true;
            box->Show();
        }
        return false;
    }
    // Cleared before UpdatePlayerValues, which would leave the stat numbers blank otherwise. The
    // stats are stored before it too, so that the labels show the new values.
    leveling = false;
    if (player)
        player->SetStats(statsRollout->WorkingStats());
    NativePanel()->Components().Remove(statsRollout.get());
    UpdatePlayerValues();
    return true;
}

// Without a player the list is empty.
std::vector<std::string> KorvanmereCharacterSheetWindow::GetClassSpecials()
{
    PlayerEntity* player = GetPlayerEntity();
    return player ? ClassSpecials(player->Career(), player->GetLiveRaceTemplate()) : std::vector<std::string>{};
}

// --- buttons ---

void KorvanmereCharacterSheetWindow::NameButton_OnClick()
{
    PlayClick();
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(&root->UserInterfaceManager(),
                                                           root->UserInterfaceManager().TopWindowPtr());
    box->SetTextBoxLabel(InternalText("enterNewName"));
    box->TextBox().SetText(nameLabel->Text());
    // An empty entry keeps the old name. The labels are filled again either way. The handler uses
    // this sheet, which must still exist when the input arrives.
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& text) {
        if (PlayerEntity* player = GetPlayerEntity(); player && !text.empty())
            player->SetName(text);
        UpdatePlayerValues();
    }).Release();
    box->Show();
}

void KorvanmereCharacterSheetWindow::GoldButton_OnClick()
{
    PlayClick();
    // The bank's overview of every region's account and loan.
    if (KorvanmereUI* root = KorvanmereUI::Current())
        KorvanmereBankingWindow::CreateBankingStatusBox(root->UserInterfaceManager().TopWindowPtr())->Show();
}

void KorvanmereCharacterSheetWindow::LevelButton_OnClick()
{
    PlayClick();
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return;
    // Progress is the fraction left after dividing by 15. With a skill gain of 10, (10 + 28) / 15
    // = 2.533 gives 53 percent; a gain of 2 gives exactly 2.0 and shows 0, so a completed step
    // reads 0 and not 100. Using floor instead of a cast keeps the fraction positive if the sum is
    // negative.
    const float p = static_cast<float>(player->CurrentLevelUpSkillSum() - player->StartingLevelUpSkillSum() + 28) / 15.0f;
    const int32_t percent = static_cast<int32_t>((p - std::floor(p)) * 100.0f);
    KorvanmereUI::MessageBox(fmt::format(fmt::runtime(InternalText("levelProgress")), percent));
}

// Shows the special advantages first and asks for the history window when that box closes. It
// plays no sound, since both the click handler and the deferred key do so before calling it.
void KorvanmereCharacterSheetWindow::HistoryButton_OnClick()
{
    const std::shared_ptr<KorvanmereMessageBox> box = KorvanmereUI::MessageBox(GetClassSpecials());
    if (box)
        box->OnClose().Add([this] { Post("kmuiOpenPlayerHistoryWindow"); }).Release();
}

// Builds one token list from the skill summaries. In two-column mode even indexes go left and odd
// ones right.
void KorvanmereCharacterSheetWindow::ShowSkillsDialog(const std::vector<KMCareer::Skills>& skills, bool twoColumn)
{
    ITextProvider* texts = Texts();
    PlayerEntity* player = GetPlayerEntity();
    if (!texts || !player)
        return;
    std::vector<TextFile::Token> tokens;
    const TextFile::Token newLine(TextFile::Formatting::NewLine);
    bool hasHandToHand = false;
    for (size_t i = 0; i < skills.size(); ++i)
    {
        hasHandToHand = hasHandToHand || skills[i] == KMCareer::Skills::HandToHand;
        const bool right = twoColumn && i % 2 == 1;
        const std::vector<TextFile::Token> summary = texts->GetSkillSummary(skills[i], right ? 136 : 0);
        tokens.insert(tokens.end(), summary.begin(), summary.end());
        const bool last = i + 1 == skills.size();
        // A line ends after each skill in one column, or after the right-hand one in two. The last
        // skill gets no break: five skills in two columns break after the second and fourth only.
        if (!last && (!twoColumn || right))
            tokens.push_back(newLine);
    }
    // If the list holds hand-to-hand, a line with its damage range follows, computed from the live
    // skill value. The break pushed first is needed because the loop leaves the last line open.
    if (hasHandToHand)
    {
        const int32_t skill = player->Skills().GetLiveSkillValue(KMCareer::Skills::HandToHand);
        tokens.push_back(newLine);
        tokens.emplace_back(TextFile::Formatting::Text,
                            fmt::format(fmt::runtime(InternalText("hthDamageFormatString")),
                                        texts->GetSkillName(KMCareer::Skills::HandToHand),
                                        FormulaHelper::CalculateHandToHandMinDamage(skill),
                                        FormulaHelper::CalculateHandToHandMaxDamage(skill)),
                            0, 0);
    }
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(),
                                                      root->UserInterfaceManager().TopWindowPtr());
    box->SetHighlightColor(KorvanmereUI::KorvanmereCoreStatIncreasedTextColor);
    box->SetTextTokens(tokens, nullptr, false);
    box->ClickAnywhereToClose = true;
    box->Show();
}

void KorvanmereCharacterSheetWindow::ShowAffiliationsDialog()
{
    const std::vector<GuildManager::GuildPtr> memberships = GuildManager::Instance().GetMemberships();
    PlayerEntity* player = PlayerEntity::Current();
    // Having no guilds and having no player end in the same message. Past this point the player
    // can be dereferenced for AffiliationTokens.
    if (memberships.empty() || !player)
    {
        KorvanmereUI::MessageBox(noAffiliationsMsgId);
        return;
    }
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(),
                                                      root->UserInterfaceManager().TopWindowPtr());
    box->SetTextTokens(AffiliationTokens(memberships, *player), nullptr, false);
    box->ClickAnywhereToClose = true;
    box->Show();
}

// Lays out a highlighted header and one row per guild, in the order given. Each row ends with a
// break, the last one included.
std::vector<TextFile::Token> KorvanmereCharacterSheetWindow::AffiliationTokens(
    const std::vector<std::shared_ptr<IGuild>>& memberships, PlayerEntity& player)
{
    using F = TextFile::Formatting;
    // The same tab token, set to 125, is used in the header and in the rows, which keeps the rank
    // column aligned under its heading.
    TextFile::Token tab = TextFile::TabToken();
    tab.x = 125;
    const TextFile::Token newLine(F::NewLine);
    std::vector<TextFile::Token> tokens{{F::TextHighlight, InternalText("affiliation"), 0, 0}, tab,
                                        {F::TextHighlight, InternalText("rank"), 0, 0}, newLine};
    for (const GuildManager::GuildPtr& guild : memberships)
    {
        tokens.emplace_back(F::Text, guild->GetAffiliation(), 0, 0);
        tokens.push_back(tab);
        // The reputation is turned into text first, so the localized format string receives two
        // strings, the title and the number.
        tokens.emplace_back(F::Text,
                            fmt::format(fmt::runtime(InternalText("affiliationFormatString")), guild->GetTitle(),
                                        std::to_string(guild->GetReputation(player))),
                            0, 0);
        tokens.push_back(newLine);
    }
    return tokens;
}

} // namespace km
