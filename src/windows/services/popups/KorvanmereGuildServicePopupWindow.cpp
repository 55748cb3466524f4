/*
 * Drives the popup of a guild's NPC. The constructor works out the service, guild and membership,
 * Setup builds the buttons from them, and each push rereads the building and applies rank changes
 * and free healing. DoGuildService checks access, then opens a window, calls a custom handler or
 * starts a quest request. Joining and quest requests run on through boxes that can outlive the
 * popup's place on the stack, so their handlers hold a shared pointer to it. The members guild and
 * questPool carry the state between those steps.
 */
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"

#include "core/game/GameManager.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "magic/EntityEffectManager.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildGroupNames.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/IGuild.h"
#include "social/guilds/KnightlyOrder.h"
#include "social/guilds/Services.h"
#include "social/guilds/Temple.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/Dice100.h"

#include <fmt/format.h>
#include "windows/character/trade/KorvanmereTradeWindow.h"
#include "windows/services/popups/GuildServiceMacroDataSource.h"
#include "windows/services/popups/ServicePopupSupport.h"
#include "windows/services/spells/SpellbookItem.h"

namespace km {

namespace {

using namespace ServicePopupSupport;
using B = KorvanmereShortcut::Buttons;
using Modes = KorvanmereTradeWindow::WindowModes;
using S = GuildServices;

constexpr int32_t spellbookTemplate = 132;
constexpr int32_t emptySoulGemTemplate = 274;
constexpr int32_t emptySoulGemValue = 5000;

// Null when there is no guild or when the guild supplies no macros of its own.
IMacroContextProvider* MacrosOf(IGuild* guild) { return dynamic_cast<IMacroContextProvider*>(guild); }

bool CarriesIngredient(PlayerEntity& player)
{
    // Pack and wagon both count, matching what the potion maker lists, so a player with herbs only
    // in the wagon is let in.
    for (ItemCollection* items : {&player.Items(), &player.WagonItems()})
        for (int32_t i = 0; i < items->Count(); ++i)
            if (items->GetItemAt(i)->IsIngredient())
                return true;
    return false;
}

// The membership letter of a temple's own quests, by its deity's name.
std::optional<QuestListsManager::MembershipStatus> DeityStatus(Temple::Divines deity)
{
    using M = QuestListsManager::MembershipStatus;
    // Compared as exact text with the deity's name. A deity without a row gives no value, and
    // GetQuest then keeps the plain Member status.
    static const std::pair<const char*, M> statuses[] = {
        {"Vararud", M::Vararud}, {"Dudud", M::Dudud}, {"Varuvuz", M::Varuvuz}, {"Vivorozu", M::Vivorozu},
        {"Rizizero", M::Rizizero}, {"Reza", M::Reza}, {"Zazedazi", M::Zazedazi}, {"Rozurodu", M::Rozurodu}};
    const std::string name = Temple::DivineName(deity);
    for (const auto& [text, status] : statuses)
        if (name == text)
            return status;
    return std::nullopt;
}

std::string ServiceName(GuildServices service)
{
    // Indexed by the enumerator's value, so a name's place must match it. The 20 names cover 0 to
    // 19; a value beyond them, such as a custom service's, is logged as its number.
    static constexpr const char* names[] = {
        "Training",      "Quests",          "Repair",      "Identify",       "Donate",
        "CureDisease",   "BuyPotions",      "MakePotions", "BuySpells",      "BuySpellsMages",
        "MakeSpells",    "BuyMagicItems",   "MakeMagicItems", "SellMagicItems", "Teleport",
        "VoraiSummoning", "Spymaster",      "BuySoulgems", "ReceiveArmor",   "ReceiveHouse"};
    const auto value = static_cast<int32_t>(service);
    return value >= 0 && value < 20 ? names[value] : std::to_string(value);
}

} // namespace

KorvanmereGuildServicePopupWindow::KorvanmereGuildServicePopupWindow(IUserInterfaceManager* uiManager,
                                                                     StaticNPC* npc, GuildGroups group,
                                                                     int32_t buildingFaction)
    : KorvanmereQuestPopupWindow(uiManager), playerEntity(Player()), guildManager(&GuildManager::Instance()),
      serviceNPC(npc), guildGroup(group), buildingFactionId(buildingFaction),
      macroDataSource(std::make_unique<GuildServiceMacroDataSource>(*this))
{
    // The NPC's own faction selects the service, while the building's faction selects the guild
    // below. Without an NPC the faction is 0.
    npcService = static_cast<GuildNpcServices>(npc ? npc->Data().factionID : 0);
    service = km::Services::GetService(static_cast<int32_t>(npcService));
    guild = guildManager->GetGuild(guildGroup, buildingFactionId);
    // Taken once here; Setup reads it for the panel's picture and the join button.
    isMember = CountsAsMember(*guildManager, guildGroup);
    Log::Message("NPC offers guild service: " + ServiceName(service));
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
}

KorvanmereGuildServicePopupWindow::~KorvanmereGuildServicePopupWindow() = default;

bool KorvanmereGuildServicePopupWindow::CountsAsMember(GuildManager& manager, GuildGroups guildGroup)
{
    // These two groups count as joined without asking the manager, so their popups offer no
    // joining. For the rest, a guild that is not found counts as not joined.
    if (guildGroup == GuildGroups::SilentBrotherHood || guildGroup == GuildGroups::GeneralPopulace)
        return true;
    GuildManager::GuildPtr any = manager.GetGuild(guildGroup, 0);
    return any && any->IsMember();
}

MacroDataSource* KorvanmereGuildServicePopupWindow::GetMacroDataSource() { return macroDataSource.get(); }

void KorvanmereGuildServicePopupWindow::Setup()
{
    mainPanel = AddPopupPanel(*NativePanel(), 130, 51, isMember ? memberTextureName : baseTextureName);
    // Members get no join button, so joinButton stays null for them.
    if (!isMember)
        joinButton = AddPopupButton(Rect(5, 5, 120, 7), *mainPanel, B::GuildsJoin, nullptr,
                                    [this] { JoinButton_OnMouseClick(); });
    talkButton = AddPopupButton(Rect(5, 14, 120, 7), *mainPanel, B::GuildsTalk, &isTalkWindowDeferred,
                                [this] { TalkButton_OnMouseClick(); });
    serviceButton = AddPopupButton(Rect(5, 23, 120, 7), *mainPanel, km::Services::GetServiceShortcutButton(service),
                                   &isServiceWindowDeferred, [this] { ServiceButton_OnMouseClick(); });
    exitButton = AddPopupButton(Rect(44, 33, 43, 15), *mainPanel, B::GuildsExit, &isCloseWindowDeferred,
                                [this] { ExitButton_OnMouseClick(); });
    // The label is attached to the service button, which must therefore be created first.
    serviceLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 1),
                                              km::Services::GetServiceLabelText(service), serviceButton.get());
    serviceLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    serviceLabel->SetShadowPosition(Vector2(0, 0));
}

void KorvanmereGuildServicePopupWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Reread on each push, because the quality in it sets the size of the merchant stocks. Without
    // a game manager the earlier data stays.
    if (PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr)
        buildingDiscoveryData = enterExit->BuildingDiscoveryData();
    if (!playerEntity || !guild)
        return;
    // An empty result means there is nothing to tell, and no box appears.
    if (std::optional<IGuild::Tokens> rank = guild->UpdateRank(*playerEntity))
        ShowTokens(*rank, MacrosOf(guild.get()));
    if (guild->FreeHealing())
    {
        // Health is restored without asking, and a player at full health gets no message.
        if (playerEntity->CurrentHealth() < playerEntity->MaxHealth())
        {
            playerEntity->SetHealth(playerEntity->MaxHealth());
            KorvanmereUI::MessageBox(HealedId);
        }
        EntityEffectManager* effects = game ? game->PlayerEffectManager() : nullptr;
        // Attributes, unlike health, are restored only after a Yes. A missing game manager leaves
        // effects null, which skips the question.
        if (effects && effects->HasDamagedAttributes())
        {
            auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), TopWindow());
            box->SetTextTokens(TempleResetStats);
            box->AddButton(MessageBoxButtons::Yes);
            box->AddButton(MessageBoxButtons::No);
            box->OnButtonClick().Add([this](KorvanmereMessageBox*, MessageBoxButtons button) {
                ConfirmStatReset_OnButtonClick(button == MessageBoxButtons::Yes);
            }).Release();
            box->Show();
        }
    }
    // Stands outside the healing block, because a guild may grant either benefit without the
    // other.
    if (guild->FreeMagickaRecharge() && playerEntity->CurrentMagicka() < playerEntity->MaxMagicka())
    {
        ShowTokens(RandomTokens(SorcerorMagickaRecharge), nullptr, Self());
        playerEntity->SetMagicka(playerEntity->MaxMagicka());
    }
}

void KorvanmereGuildServicePopupWindow::ConfirmStatReset_OnButtonClick(bool yes)
{
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // The condition groups as (yes && game), so a No leaves the pointer null and cures nothing.
    // The box has been popped either way.
    if (EntityEffectManager* effects = yes && game ? game->PlayerEffectManager() : nullptr)
        effects->CureAllAttributes();
}

// ---------------------------------------------------------------- buttons

void KorvanmereGuildServicePopupWindow::TalkButton_OnMouseClick()
{
    if (serviceNPC && TalkManager::HasInstance())
        TalkManager::Instance()->TalkToStaticNPC(*serviceNPC, true, false);
}

void KorvanmereGuildServicePopupWindow::ExitButton_OnMouseClick() { CloseWindow(); }

void KorvanmereGuildServicePopupWindow::CloseAndPush(std::shared_ptr<IUserInterfaceWindow> window)
{
    // Closing first puts the new window in the popup's place instead of on top of it. The caller
    // builds the window before this runs, so its constructor finishes while the popup is still
    // open. A null window just closes the popup.
    CloseWindow();
    if (window && UIManager())
        UIManager()->PushWindow(std::move(window));
}


void KorvanmereGuildServicePopupWindow::DoGuildService()
{
    if (!guild || !playerEntity)
        return;
    // Guards custom and built-in services alike. A member is told about rank and a nonmember about
    // membership, and the popup stays open in both cases.
    if (!guild->CanAccessService(service))
    {
        if (guild->IsMember())
            ShowTokens(RandomTokens(InsufficientRankId), nullptr, Self());
        else
            KorvanmereUI::MessageBox(InternalText("serviceMembersOnly"));
        return;
    }
    km::Services::CustomGuildService handler;
    // Looked up before the switch, so a registered handler takes over even a service that has a
    // case below. An empty handler counts as none.
    if (km::Services::GetCustomGuildService(static_cast<int32_t>(service), handler) && handler)
    {
        CloseWindow();
        handler(this);
        return;
    }

    IUserInterfaceManager* manager = UIManager();
    KorvanmereUI* root = KorvanmereUI::Current();
    // Keeps the popup alive to the end of the method: CloseWindow takes it off the stack, yet
    // later steps still use its members.
    std::shared_ptr<KorvanmerePopupWindow> self = Self();
    // The stock pointer refers to a vector local to the calling case, so it is valid only during
    // this call. Null stands for a trade without merchant stock, as in repairing or identifying.
    const auto trade = [&](Modes mode, const std::vector<ItemPtr>* stock) {
        CloseWindow();
        PushTradeWindow(self, static_cast<int32_t>(mode), guild.get(), stock);
    };
    switch (service)
    {
    case S::Training:
        CloseWindow();
        UIWindowFactory::GetInstanceWithArgs(UIWindowType::GuildServiceTraining, {manager, npcService, guild.get()});
        return;
    case S::Quests:
        // The popup is not closed here; GetQuest decides what follows.
        GetQuest();
        return;
    case S::Repair:
        trade(Modes::Repair, nullptr);
        return;
    case S::Identify:
        trade(Modes::Identify, nullptr);
        return;
    case S::Donate:
        CloseAndPush(
            UIWindowFactory::GetInstanceWithArgs(UIWindowType::GuildServiceDonation, {manager, buildingFactionId}));
        return;
    case S::CureDisease:
        CloseAndPush(UIWindowFactory::GetInstanceWithArgs(UIWindowType::GuildServiceCureDisease,
                                                          {manager, buildingFactionId, guild.get()}));
        return;
    case S::BuyPotions:
    {
        // The stock is drawn while the popup is still open; trade closes it afterwards.
        const std::vector<ItemPtr> stock = GetMerchantPotions();
        trade(Modes::Buy, &stock);
        return;
    }
    case S::MakePotions:
        CloseWindow();
        // The popup is closed in either case, and a player without ingredients gets a message
        // instead of an empty potion maker.
        if (CarriesIngredient(*playerEntity))
        {
            if (root && manager)
                manager->PushWindow(root->GetPersistentWindow(UIWindowType::PotionMaker));
        }
        else
            KorvanmereUI::MessageBox(NoPotionIngredients);
        return;
    case S::BuySpells:
    case S::BuySpellsMages:
        CloseAndPush(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::SpellBook, {manager, std::shared_ptr<IUserInterfaceWindow>(self), true}));
        return;
    case S::MakeSpells:
        CloseWindow();
        // The same pattern as for potions: the required item is checked before the persistent
        // window is pushed.
        if (SpellbookItem::PlayerCarriesOne())
        {
            if (root && manager)
                manager->PushWindow(root->GetPersistentWindow(UIWindowType::SpellMaker));
        }
        else
            KorvanmereUI::MessageBox(InternalText("noSpellbook"));
        return;
    case S::BuyMagicItems:
    {
        // The false asks for magic items and a spellbook; soul gems join them when the guild also
        // sells those.
        const std::vector<ItemPtr> stock = GetMerchantMagicItems(false);
        trade(Modes::Buy, &stock);
        return;
    }
    case S::MakeMagicItems:
        CloseWindow();
        if (root && manager)
            manager->PushWindow(root->GetPersistentWindow(UIWindowType::ItemMaker));
        return;
    case S::SellMagicItems:
        trade(Modes::SellMagic, nullptr);
        return;
    case S::Teleport:
        CloseWindow();
        // The travel map is a shared persistent window, so teleporting is switched on just before
        // it is pushed. If there is no such window, the cast gives null and nothing opens.
        if (root && manager)
            if (auto travel = std::dynamic_pointer_cast<KorvanmereTravelMapWindow>(
                    root->GetPersistentWindow(UIWindowType::TravelMap)))
            {
                travel->ActivateTeleportationTravel();
                manager->PushWindow(travel);
            }
        return;
    case S::VoraiSummoning:
        VoraiSummoningService(static_cast<int32_t>(npcService));
        return;
    case S::Spymaster:
    {
        std::shared_ptr<KorvanmereMessageBox> box = ShowTokens(RandomTokens(SpymasterGreetingId), nullptr, self);
        StaticNPC* npc = serviceNPC;
        // The talk waits until the greeting is closed. The handler copies the NPC pointer and not
        // the popup, so it does not need the popup to be alive, but the NPC must still exist by
        // then.
        if (box)
            box->OnClose().Add([npc] {
                if (npc && TalkManager::HasInstance())
                    TalkManager::Instance()->TalkToStaticNPC(*npc, true, true);
            }).Release();
        return;
    }
    case S::BuySoulgems:
    {
        // The true leaves out magic items and the spellbook, so the list holds gems alone.
        const std::vector<ItemPtr> stock = GetMerchantMagicItems(true);
        trade(Modes::Buy, &stock);
        return;
    }
    case S::ReceiveArmor:
        CloseWindow();
        // Armor comes from a knightly order; with another kind of guild the cast gives null and
        // the popup merely closes.
        if (auto* order = dynamic_cast<KnightlyOrder*>(guild.get()))
            order->ReceiveArmor(*playerEntity);
        return;
    case S::ReceiveHouse:
        CloseWindow();
        if (auto* order = dynamic_cast<KnightlyOrder*>(guild.get()))
            order->ReceiveHouse();
        return;
    // Reached by a service with neither a case above nor a custom handler.
    default:
        CloseWindow();
        KorvanmereUI::MessageBox("Guild service not yet implemented.");
        return;
    }
}

// ---------------------------------------------------------------- stock

std::vector<KorvanmereGuildServicePopupWindow::ItemPtr>
KorvanmereGuildServicePopupWindow::GetMerchantMagicItems(bool onlySoulGems)
{
    std::vector<ItemPtr> stock;
    if (!playerEntity || !guild)
        return stock;
    // The same stock all day: the generator is seeded with the day number
    // and given its own state back afterwards.
    const RandomState saved = Random::State();
    // Whole days by integer division: minutes 2880 to 4319 all give the seed 2.
    Random::InitState(static_cast<int32_t>(ClassicMinutes() / 1440));
    // Quality 7 gives 7 / 2 + 2 = 5, and quality 0 still gives 2. The count applies to magic items
    // and to gems separately.
    const int32_t count = buildingDiscoveryData.quality / 2 + 2;
    if (!onlySoulGems)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            ItemPtr item = ItemBuilder::CreateRandomMagicItem(playerEntity->Level(), playerEntity->Gender(),
                                                              playerEntity->Race());
            // A failed creation uses up its turn, so the stock can be shorter than count.
            if (!item)
                continue;
            item->IdentifyItem();
            stock.push_back(std::move(item));
        }
        if (ItemPtr book = ItemBuilder::CreateItem(ItemGroups::MiscItems, spellbookTemplate))
            stock.push_back(std::move(book));
    }
    // Checked even when gems alone are wanted, so that list can come back empty. In the mixed
    // stock the items draw from the generator first, so its gems need not match those of the
    // gem-only list for the same day.
    if (guild->CanAccessService(S::BuySoulgems))
        for (int32_t i = 0; i < count; ++i)
        {
            ItemPtr gem;
            // A failed 25 percent roll, about three in four, gives an empty gem with a fixed value
            // and no soul; the others come filled.
            if (Dice100::FailedRoll(25))
            {
                gem = ItemBuilder::CreateItem(ItemGroups::MiscItems, emptySoulGemTemplate);
                if (gem)
                {
                    gem->value = emptySoulGemValue;
                    gem->trappedSoulType = MobileTypes::None;
                }
            }
            else
                gem = ItemBuilder::CreateRandomlyFilledSoulTrap();
            if (gem)
                stock.push_back(std::move(gem));
        }
    // The loops skip failures with continue, so they still arrive here. A return added above,
    // after the seeding, would leave the rest of the game running on the day's seed.
    Random::SetState(saved);
    return stock;
}

std::vector<KorvanmereGuildServicePopupWindow::ItemPtr> KorvanmereGuildServicePopupWindow::GetMerchantPotions()
{
    std::vector<ItemPtr> stock;
    // Quality 4 gives up to 5 potions. There is no day seed here, so the stock can differ between
    // two visits on the same day.
    for (int32_t i = 0; i < buildingDiscoveryData.quality + 1; ++i)
        if (ItemPtr potion = ItemBuilder::CreateRandomPotion(Random::Range(1, 5)))
            stock.push_back(std::move(potion));
    return stock;
}

// ---------------------------------------------------------------- joining

void KorvanmereGuildServicePopupWindow::JoinButton_OnMouseClick()
{
    // Closed before the boxes are made, so TopWindow() no longer finds this popup as their
    // previous window.
    CloseWindow();
    // Replaces the guild found by the constructor. The membership is recorded later, by
    // AddMembership, once the player has said Yes.
    guild = guildManager->JoinGuild(guildGroup, buildingFactionId);
    if (!guild)
    {
        KorvanmereUI::MessageBox("Joining guild " + GuildGroupNames::Name(guildGroup) + " not implemented.");
        return;
    }
    // Someone who already belongs gets no box; the popup has simply closed.
    if (guild->IsMember() || !playerEntity)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), TopWindow());
    if (guild->IsEligibleToJoin(*playerEntity))
    {
        box->SetTextTokens(guild->TokensEligible(*playerEntity), MacrosOf(guild.get()));
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No);
        // The box keeps the popup (already off the stack) until it is answered.
        std::shared_ptr<KorvanmerePopupWindow> self = Self();
        box->OnButtonClick().Add([this, self](KorvanmereMessageBox*, MessageBoxButtons button) {
            ConfirmJoinGuild_OnButtonClick(button == MessageBoxButtons::Yes);
        }).Release();
    }
    else
    {
        box->SetTextTokens(guild->TokensIneligible(*playerEntity));
        // A refusal has nothing to answer, so it gets no buttons and closes on a click.
        box->ClickAnywhereToClose = true;
    }
    box->Show();
}

void KorvanmereGuildServicePopupWindow::ConfirmJoinGuild_OnButtonClick(bool yes)
{
    PlayClick();
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
    if (!yes)
        return;
    // The guild is not null here, because the question is asked only after JoinGuild returned one.
    // The membership is recorded before the welcome is shown.
    guildManager->AddMembership(guildGroup, guild);
    ShowTokens(guild->TokensWelcome(), MacrosOf(guild.get()));
}

// ---------------------------------------------------------------- quests

int32_t KorvanmereGuildServicePopupWindow::GetFactionIdForGuild() const
{
    // These two groups cover several orders, so the group alone would not tell which one is meant;
    // the building's faction does.
    if (guildGroup == GuildGroups::KnightlyOrder || guildGroup == GuildGroups::HolyOrder)
        return buildingFactionId;
    return GuildManager::GetGuildFactionId(guildGroup);
}

void KorvanmereGuildServicePopupWindow::GetQuest()
{
    if (!guild || !playerEntity)
        return;
    // An NPC who already has an active quest with the player gets no second request, and the popup
    // just closes.
    if (QuestMachine::HasInstance() && QuestMachine::Instance()->IsLastNPCClickedAnActiveQuestor(MacrosOf(guild.get())))
    {
        CloseWindow();
        return;
    }
    QuestListsManager::MembershipStatus status = guild->IsMember() ? QuestListsManager::MembershipStatus::Member
                                                                   : QuestListsManager::MembershipStatus::Nonmember;
    // The status narrows step by step: Nonmember, then Member, then a letter of the deity's own
    // for a temple member. A deity without a letter leaves Member in place.
    if (guildGroup == GuildGroups::HolyOrder && guild->IsMember())
        if (auto* temple = dynamic_cast<Temple*>(guild.get()))
            status = DeityStatus(temple->Deity()).value_or(status);
    const int32_t factionId = GetFactionIdForGuild();
    // No pool becomes an empty one, which also replaces whatever an earlier request left behind.
    questPool = QuestListsManager::Instance()
                    .GetGuildQuestPool(guildGroup, status, factionId, guild->GetReputation(*playerEntity), guild->Rank())
                    .value_or(QuestListsManager::QuestPool{});
    // With the list option the quests are loaded only after the notice is closed, so questPool has
    // to keep its entries until then.
    if (KorvanmereCore::Settings().GuildQuestListBox())
    {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(), Self());
        box->SetTextTokens({TextFile::Token(TextFile::Formatting::Text, InternalText("gettingQuests1"), 0, 0),
                            TextFile::Token(TextFile::Formatting::JustifyCenter),
                            TextFile::Token(TextFile::Formatting::Text, InternalText("gettingQuests2"), 0, 0),
                            TextFile::Token(TextFile::Formatting::JustifyCenter)});
        box->ClickAnywhereToClose = true;
        // Captured by the handler so that the popup, and questPool with it, still exist when the
        // notice closes.
        std::shared_ptr<KorvanmerePopupWindow> self = Self();
        box->OnClose().Add([this, self] { GettingQuestsBox_OnClose(); }).Release();
        box->Show();
        return;
    }
    // Without the list one quest is chosen from the pool at once; OfferQuest also deals with there
    // being none.
    SetOfferedQuest(QuestListsManager::Instance().SelectQuest(questPool, factionId));
    OfferQuest();
}

void KorvanmereGuildServicePopupWindow::GettingQuestsBox_OnClose()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    const int32_t factionId = GetFactionIdForGuild();
    QuestMachine* machine = QuestMachine::HasInstance() ? QuestMachine::Instance() : nullptr;
    auto picker = std::make_shared<KorvanmereListPickerWindow>(&root->UserInterfaceManager(), TopWindow());
    // A row per entry that loads, so that row i stays entry i of the pool.
    for (auto entry = questPool.begin(); entry != questPool.end();)
    {
        try
        {
            // Each entry is loaded just to learn its name and then disposed of; the one picked is
            // loaded again in QuestPicker_OnItemPicked.
            std::unique_ptr<Quest> quest = QuestListsManager::Instance().LoadQuest(*entry, factionId, true);
            // Turned into an exception so that a null quest takes the same path as a failed load.
            if (!quest)
                throw std::runtime_error("no quest");
            // The localized name comes first, then the quest's display name, then its plain quest
            // name, so a row is blank only if all three are empty.
            std::string name = machine ? machine->GetLocalizedQuestDisplayName(quest->QuestName()) : std::string();
            if (name.empty())
                name = quest->DisplayName();
            if (name.empty())
                name = quest->QuestName();
            picker->ListBox().AddItem(name);
            quest->Dispose();
            ++entry;
        }
        catch (const std::exception& error)
        {
            Log::Warning(std::string("Guild quest list: an entry did not load: ") + error.what());
            // erase returns the following entry, so none is skipped. With A, B and C where B fails
            // to load, the rows are A and C and the pool is A and C, so row 1 picks C.
            entry = questPool.erase(entry);
        }
    }
    std::shared_ptr<KorvanmerePopupWindow> self = Self();
    picker->OnItemPicked().Add([this, self](int32_t index, const std::string&) { QuestPicker_OnItemPicked(index); })
        .Release();
    // Pushed even when no entry loaded; the list is then empty.
    root->UserInterfaceManager().PushWindow(picker);
}

void KorvanmereGuildServicePopupWindow::QuestPicker_OnItemPicked(int32_t index)
{
    PlayClick();
    // Takes the picker off the stack before the offer is shown.
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
    // The row is used directly as an index into questPool, which relies on the failed entries
    // having been erased. An index outside the pool offers nothing.
    if (index >= 0 && index < static_cast<int32_t>(questPool.size()))
    {
        SetOfferedQuest(
            QuestListsManager::Instance().LoadQuest(questPool[static_cast<size_t>(index)], GetFactionIdForGuild(), false));
        OfferQuest();
    }
}

void KorvanmereGuildServicePopupWindow::OfferQuest()
{
    if (offeredQuest)
    {
        Log::Message(fmt::format("Offering quest {0} from Guild {1} affecting factionId {2}", offeredQuest->QuestName(),
                                 GuildGroupNames::Name(guildGroup), offeredQuest->FactionId()));
        // Set before the prompt, so that the guild's macros are in place when the offer's text is
        // shown. A nonmember's offer goes without them.
        if (guild && guild->IsMember())
            offeredQuest->SetExternalMCP(MacrosOf(guild.get()));
        ShowOfferPrompt();
    }
    else
        ShowFailGetQuestMessage();
    // Emptied whether or not a quest was found, so the next request has to fill it again through
    // GetQuest.
    questPool.clear();
}

} // namespace km
