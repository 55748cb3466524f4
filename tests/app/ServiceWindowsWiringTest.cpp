/*
 * Plays through the service windows in a running demo game and checks what they do to the player's
 * gold, items, health, skills and clock. The tests begin with ArriveWithGold(), which gives a
 * known purse and a standing clock, so prices and times can be compared exactly. From there a test
 * either walks in with Enter() and clicks a person picked by faction id, or posts the message that
 * opens a maker window. After a button press it runs a few frames, then asks TopAs() for the
 * window now on top. Sounds and some outcomes are read from the audio event log and the game log.
 */
#include "ClickOn.h"
#include "TransitionsFixture.h"

#include "core/content/ITextProvider.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/Collider.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SerializableStateManager.h"
#include "scene/readers/SoundReader.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "social/guilds/IGuild.h"
#include "social/talk/StaticNPC.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/movies/FLCPlayer.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/elements/EnchantmentListPicker.h"
#include "windows/services/crafting/KorvanmereItemMakerWindow.h"
#include "windows/services/crafting/KorvanmerePotionMakerWindow.h"
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"
#include "windows/services/popups/KorvanmereMerchantServicePopupWindow.h"
#include "windows/services/popups/KorvanmereTavernWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using fixtures::ClickOn;

// The service windows in the demo game started from its classic save:
// Aldric in Harrowgate with 5000 gold on a day that is no holiday.
class ServiceWindowsWiringTest : public fixtures::TransitionsFixture
{
protected:
    // Must succeed before anything else in a test, since Player(), Clock() and the windows are
    // used without further checks afterwards. Returns false if the game could not be started, and
    // callers wrap it in ASSERT_TRUE to stop there.
    bool ArriveWithGold()
    {
        // The start method has to be in place before Arrive() runs.
        CommandLine::Current().startMethod = "classic:0";
        if (!Arrive())
            return false;
        Player().SetGoldPieces(5000);
        KorvanmereDateTime& now = Clock();
        // Noon: the keepers stand at their counters.
        KorvanmereCore::Instance()->WorldTime().TimeScale = 0.0f;
        // The hour is written straight into the game's own clock through the reference, and
        // raising it by zero seconds moves it no further. With the time scale at 0, frames run
        // later don't carry the time away from noon.
        now.Hour = 12;
        now.RaiseTime(0.0f);
        // Steps in whole days of 86400 seconds, so the hour is still 12 when the loop ends.
        // Holidays are looked up by region, which is why this waits until the player has been
        // placed in the world. An id of 0 means no holiday.
        while (FormulaHelper::GetHolidayId(now.ToClassicKorvanmereTime(), Player().CurrentRegionIndex()) != 0)
            now.RaiseTime(86400.0f);
        return true;
    }
    static PlayerEntity& Player() { return *PlayerEntity::Current(); }
    // How often the UI has played the clip of that classic sound.
    static int32_t TimesPlayed(SoundClips clip)
    {
        // The log keeps growing, so a test takes this count before an action and expects one more
        // after it. A clip that can't be loaded matches no entry and counts as 0 both times, which
        // makes the "+ 1" check fail instead of passing by accident.
        const AudioClipPtr sound = KorvanmereCore::Instance()->SoundReader().GetAudioClip(clip);
        int32_t times = 0;
        for (const AudioEventLog::Entry& shot : AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot))
            times += sound && shot.name == sound->name() ? 1 : 0;
        return times;
    }
    // Hands out a reference to the live clock: what is written through it changes the game's time.
    static KorvanmereDateTime& Clock() { return KorvanmereCore::Instance()->WorldTime().Now(); }

    // Walks into a building of the block from the street.
    bool Enter(const std::string& blockName, int32_t record)
    {
        // The record number picks the building within the block: in BANKAA04.RMB, record 0 leads
        // to the bank and record 2 to the guild hall. An unknown block, a door not found or a
        // failed transition all give false.
        SceneObject* block = Block(blockName);
        StaticDoor door;
        if (!block || !FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, record, door))
            return false;
        if (!enterExit->TransitionInterior(&block->transform(), door, false, false))
            return false;
        // Lets the interior run for ten frames before its data is read and its people are looked
        // up.
        Frames(10);
        // Entered without the street door's click, the building is not yet
        // discovered: its record is what that click would give.
        DiscoveredBuilding building = enterExit->BuildingDiscoveryData();
        // Works on a copy, which takes effect with SetBuildingDiscoveryData() below. Quality is
        // set to 10 for whichever building is entered; a test that needs another value has to
        // overwrite it, as the guild's stock check does with 1.
        building.buildingKey = door.buildingKey;
        building.buildingType = enterExit->BuildingType();
        building.factionID = static_cast<int32_t>(enterExit->FactionID());
        building.quality = 10;
        // A name that is already there is kept. The rented room is later compared with this name,
        // so it shouldn't be blank.
        if (building.displayName.empty())
            building.displayName = "The counter";
        enterExit->SetBuildingDiscoveryData(building);
        return enterExit->Interior() != nullptr;
    }

    // The key is held down for one frame before it is released, so the press and the release are
    // not reported within the same frame. Two more frames let the window act on it.
    static void PressReturn()
    {
        Input::ReportKey(KeyCode::Return, true);
        Frames(1);
        Input::ReportKey(KeyCode::Return, false);
        Frames(2);
    }

    // The labels are joined with nothing between them. Labels "Shall we" and "begin?" would give
    // "Shall webegin?", so search for a phrase that lies within one label.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text();
        return text;
    }

    // Lets a test compare labels with the game's own text by key instead of repeating the wording.
    static std::string Internal(const char* key)
    {
        return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
    }

    // Closes whatever stands over the HUD.
    static void CloseAll()
    {
        // Stops at one window, because the HUD at the bottom of the stack has to stay.
        while (Windows().WindowCount() > 1)
            Windows().PopWindow();
        Frames(2);
    }
};

// Checks the wiring first and then proves it with one real click at the bank.
TEST_F(ServiceWindowsWiringTest, TheServiceWindowsAndTheCounterRoutingAreTheGames)
{
    ASSERT_TRUE(ArriveWithGold());
    EXPECT_TRUE(ActivationServices::ClickStaticNPC);
    for (UIWindowType type : {UIWindowType::GuildServicePopup, UIWindowType::GuildServiceTraining,
                              UIWindowType::GuildServiceDonation, UIWindowType::GuildServiceCureDisease,
                              UIWindowType::MerchantRepairPopup, UIWindowType::MerchantServicePopup,
                              UIWindowType::Tavern, UIWindowType::ItemMaker, UIWindowType::PotionMaker,
                              UIWindowType::QuestOffer, UIWindowType::WitchesCovenPopup, UIWindowType::VoraiSummoned})
        EXPECT_TRUE(UIWindowFactory::IsRegistered(type)) << UIWindowTypeName(type);
    // The log may rightly name other window types as having no class, so the message itself is no
    // failure; it must just not mention these two. If the message was never logged the loop checks
    // nothing, and the two assertions after it carry the proof.
    for (const auto& entry : log.Entries())
        if (entry.message.find("Persistent window types without a registered class") != std::string::npos)
        {
            EXPECT_EQ(entry.message.find("ItemMaker"), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find("PotionMaker"), std::string::npos) << entry.message;
        }
    ASSERT_NE(KorvanmereUI::Instance()->GetPersistentWindow(UIWindowType::ItemMaker), nullptr);
    ASSERT_NE(KorvanmereUI::Instance()->GetPersistentWindow(UIWindowType::PotionMaker), nullptr);

    // The bank's clerk serves for The Merchants: his click opens the bank's popup.
    ASSERT_TRUE(Enter("BANKAA04.RMB", 0));
    // People are found by faction id. The same id, 510, finds the innkeeper in the tavern test;
    // the building entered decides which of them it is.
    StaticNPC* clerk = PersonOf(510);
    ASSERT_NE(clerk, nullptr);
    Click(*clerk);
    auto service = TopAs<KorvanmereMerchantServicePopupWindow>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentService(), KorvanmereMerchantServicePopupWindow::Services::Banking);
    EXPECT_EQ(service->ServiceLabel()->Text(), Internal("serviceBanking"));
    EXPECT_TRUE(log.Contains("faction id: 510, social group: 1"));
}

// Follows one rental from the click to the saved scene, then buys a meal and tries to buy another.
TEST_F(ServiceWindowsWiringTest, TheGoldenGoatRentsARoomAndServesStew)
{
    ASSERT_TRUE(ArriveWithGold());
    ASSERT_TRUE(Enter("GENRAA02.RMB", 1));
    ASSERT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::Tavern);
    StaticNPC* innkeeper = PersonOf(510);
    ASSERT_NE(innkeeper, nullptr);
    Click(*innkeeper);
    auto tavern = TopAs<KorvanmereTavernWindow>();
    ASSERT_NE(tavern, nullptr) << "the innkeeper's click opens the tavern";

    // Room, 1 day, Yes.
    tavern->RoomButton()->TriggerMouseClick();
    Frames(2);
    auto days = TopAs<KorvanmereInputMessageBox>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->TextBox().Text(), "1");
    // Accepts the suggested "1" unchanged, so the rental below is for exactly one day.
    PressReturn();
    auto offer = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(offer, nullptr);
    // Read once the offer is up, so that the same figure can be looked for in the text and then
    // subtracted from the purse.
    const int32_t price = tavern->TradePrice();
    EXPECT_GT(price, 0);
    EXPECT_NE(BoxText(*offer).find(std::to_string(price)), std::string::npos) << BoxText(*offer);
    // Taken before the offer is accepted, as the expiry is counted from this moment. The clock
    // stands still, so one day later is exactly now + 86400 with no tolerance.
    const uint64_t now = Clock().ToSeconds();
    ASSERT_FALSE(offer->Buttons().empty());
    offer->Buttons().front()->TriggerMouseClick();
    Frames(2);
    EXPECT_EQ(Player().GetGoldAmount(), 5000 - price);
    ASSERT_EQ(Player().RentedRooms().size(), 1u);
    const RoomRental_v1& room = Player().RentedRooms().front();
    EXPECT_EQ(room.name, enterExit->BuildingDiscoveryData().displayName);
    EXPECT_EQ(room.expiryTime, now + 86400);
    EXPECT_TRUE(room.allocatedBedIndex == 0 || room.allocatedBedIndex == 1)
        << "the demo's taverns have two rest markers: one of them is the room's bed, not " << room.allocatedBedIndex;
    // The scene's name is the key under which the rented interior is kept as permanent, and the
    // log line ends with the same name.
    const std::string scene = enterExit->Interior()->sceneObject().name();
    EXPECT_TRUE(SaveLoadManager::StateManager()->ContainsPermanentScene(scene));
    EXPECT_TRUE(log.Contains("Rented room for 1 days. " + scene)) << scene;
    CloseAll();

    // Food: stew at health 10 restores 6 for 3 gold; a second meal is refused.
    const int32_t gold = Player().GetGoldAmount();
    // Health is lowered so that the meal's effect can be seen: 10 + 6 = 16.
    Player().SetHealth(10);
    Click(*innkeeper);
    tavern = TopAs<KorvanmereTavernWindow>();
    ASSERT_NE(tavern, nullptr);
    tavern->FoodButton()->TriggerMouseClick();
    Frames(2);
    auto menu = TopAs<KorvanmereListPickerWindow>();
    ASSERT_NE(menu, nullptr);
    // Eleven entries make index 10 the last one, and its label is checked before it is used, so a
    // reordered menu fails here and not at the price.
    ASSERT_EQ(menu->ListBox().Count(), 11);
    EXPECT_EQ(menu->ListBox().GetItem(10).textLabel->Text(), Internal("tavernStew"));
    menu->ListBox().SelectIndex(10);
    menu->ListBox().UseSelectedItem();
    Frames(2);
    EXPECT_EQ(Player().CurrentHealth(), 16);
    EXPECT_EQ(Player().GetGoldAmount(), gold - 3);
    CloseAll();
    // The time hasn't moved since the first meal. The refusal must also cost nothing, so the gold
    // is still 3 below what it was before eating.
    Click(*innkeeper);
    TopAs<KorvanmereTavernWindow>()->FoodButton()->TriggerMouseClick();
    Frames(2);
    auto refusal = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(BoxText(*refusal), Internal("youAreNotHungry"));
    EXPECT_EQ(Player().GetGoldAmount(), gold - 3);
}

// Doesn't rely on a particular power being in the list: it searches for one that fits, then checks
// the price, the sound and the state of the sword.
TEST_F(ServiceWindowsWiringTest, TheItemMakerEnchantsTheLongsword)
{
    ASSERT_TRUE(ArriveWithGold());
    Windows().PostMessage("kmuiOpenItemMakerWindow");
    Frames(3);
    auto maker = TopAs<KorvanmereItemMakerWindow>();
    ASSERT_NE(maker, nullptr);
    KorvanmereItemMakerWindow::ItemPtr sword;
    // Leaving out the first letter matches "Longsword" and "longsword" alike. If several items
    // match, the last one is used.
    for (const auto& item : maker->ItemsFiltered())
        if (item->ItemName().find("ongsword") != std::string::npos)
            sword = item;
    ASSERT_NE(sword, nullptr) << "the weapons tab offers the longsword";
    maker->SelectItem(sword);
    ASSERT_FALSE(maker->PowerTemplates().empty());

    // The first power the sword can hold: each tried with its first variant.
    const int32_t power = FormulaHelper::GetItemEnchantmentPower(sword.get());
    bool chosen = false;
    // Goes down the list of powers until one fits. The loop can't run forever: with 5 entries,
    // entry 5 fails the ASSERT_LT below and ends the test.
    for (int32_t entry = 0; !chosen; ++entry)
    {
        maker->SelectItem(sword);
        maker->PowersButton_OnMouseClick();
        Frames(1);
        auto primary = TopAs<KorvanmereListPickerWindow>();
        ASSERT_NE(primary, nullptr);
        ASSERT_LT(entry, primary->ListBox().Count()) << "no power fits the sword's " << power << " points";
        primary->ListBox().SelectIndex(entry);
        primary->ListBox().UseSelectedItem();
        Frames(1);
        // Some powers go straight in, others ask for a variant in a second picker. Both pickers
        // are of the same class, so the pointer is compared with the maker's secondary picker to
        // tell which one is on top.
        if (auto secondary = TopAs<KorvanmereListPickerWindow>();
            secondary && secondary.get() == maker->SecondaryPicker())
        {
            ASSERT_GT(secondary->ListBox().Count(), 0);
            secondary->ListBox().UseSelectedItem();
            Frames(1);
        }
        ASSERT_EQ(Top(), maker.get()) << "the pickers close";
        ASSERT_GE(maker->PowersList()->EnchantmentCount(), 1);
        // Both limits matter: the sword must be able to hold the power, and the 5000 gold must
        // cover it. Otherwise the next entry is tried.
        chosen = maker->GetTotalEnchantmentCost() <= power && maker->GetTotalGoldCost() <= 5000;
    }
    // Kept in a variable because the list of powers is empty after the enchanting. Gold is ten
    // times this cost: a cost of 120 would mean 1200 gold and leave 3800.
    const int32_t cost = maker->PowersList()->GetTotalEnchantmentCost(true);
    EXPECT_EQ(maker->GetTotalGoldCost(), 10 * cost);

    const int32_t made = TimesPlayed(SoundClips::MakeItem);
    maker->EnchantButton_OnMouseClick();
    Frames(2);
    EXPECT_EQ(TimesPlayed(SoundClips::MakeItem), made + 1) << "the enchanting is heard";
    EXPECT_EQ(Player().GetGoldAmount(), 5000 - 10 * cost);
    // The test still holds its own pointer to the sword, so it can look at it after the maker has
    // dropped its selection.
    EXPECT_TRUE(sword->IsEnchanted());
    EXPECT_EQ(maker->SelectedItem(), nullptr);
    EXPECT_EQ(maker->PowersList()->EnchantmentCount(), 0);
}

// Two gems and one plant go into the pack before the window opens.
TEST_F(ServiceWindowsWiringTest, TheItemMakersIngredientsTabOffersTheGemsAndNoOtherIngredient)
{
    ASSERT_TRUE(ArriveWithGold());
    const ItemPtr ruby = ItemBuilder::CreateItem(ItemGroups::Gems, static_cast<int32_t>(Gems::Ruby));
    const ItemPtr amber = ItemBuilder::CreateItem(ItemGroups::Gems, static_cast<int32_t>(Gems::Amber));
    const ItemPtr twigs =
        ItemBuilder::CreateItem(ItemGroups::PlantIngredients1, static_cast<int32_t>(PlantIngredients1::Twigs));
    for (const ItemPtr& item : {ruby, amber, twigs})
    {
        // Shows that the twigs count as an ingredient too, so their absence from the tab further
        // down comes from the tab's own filter.
        EXPECT_TRUE(item->IsIngredient()) << item->ItemName();
        Player().Items().AddItem(item);
    }
    Windows().PostMessage("kmuiOpenItemMakerWindow");
    Frames(3);
    auto maker = TopAs<KorvanmereItemMakerWindow>();
    ASSERT_NE(maker, nullptr);
    ClickOn(*maker->TabButton(KorvanmereItemMakerWindow::TabPages::Ingredients));
    ASSERT_EQ(maker->SelectedTabPage(), KorvanmereItemMakerWindow::TabPages::Ingredients);
    const auto& offered = maker->ItemsFiltered();
    // Compares pointers, not names: the very ruby created above must be listed, and another ruby
    // in the pack would not do.
    const auto lists = [&](const ItemPtr& item) { return std::find(offered.begin(), offered.end(), item) != offered.end(); };
    EXPECT_TRUE(lists(ruby));
    EXPECT_TRUE(lists(amber));
    EXPECT_FALSE(lists(twigs)) << "only gems are enchanted";
}

// Uses whichever recipe the broker lists first, so the ingredients are worked out from the recipe
// and not written down here.
TEST_F(ServiceWindowsWiringTest, ThePotionMakerBrewsARecipeFromItsIngredients)
{
    ASSERT_TRUE(ArriveWithGold());
    EntityEffectBroker* broker = MagicRegistration::Broker();
    ASSERT_NE(broker, nullptr);
    ASSERT_FALSE(broker->GetPotionRecipeKeys().empty());
    const int32_t key = broker->GetPotionRecipeKeys().front();
    const PotionRecipe* recipe = broker->GetPotionRecipe(key);
    ASSERT_NE(recipe, nullptr);
    const ItemGroups ingredientGroups[] = {ItemGroups::Gems, ItemGroups::PlantIngredients1,
                                           ItemGroups::PlantIngredients2, ItemGroups::CreatureIngredients1,
                                           ItemGroups::CreatureIngredients2, ItemGroups::CreatureIngredients3,
                                           ItemGroups::MiscellaneousIngredients1, ItemGroups::MetalIngredients,
                                           ItemGroups::MiscellaneousIngredients2};
    for (const PotionRecipe::Ingredient& ingredient : recipe->Ingredients)
    {
        bool given = false;
        // A recipe names its ingredients by id alone, while creating an item needs the group as
        // well. The first group that knows the id is taken, and "given" keeps an id known to two
        // groups from being handed out twice, which would upset the item count at the end.
        for (ItemGroups group : ingredientGroups)
            if (!given && ItemHelper::GetGroupIndex(group, ingredient.id) >= 0)
            {
                Player().Items().AddItem(ItemBuilder::CreateItem(group, ingredient.id));
                given = true;
            }
        ASSERT_TRUE(given) << ingredient.id;
    }
    // The recipe itself, so the picker lists it.
    ItemPtr note = ItemBuilder::CreateItem(ItemGroups::MiscItems, 278);
    note->SetPotionRecipeKey(key);
    Player().Items().AddItem(note);

    Windows().PostMessage("kmuiOpenPotionMakerWindow");
    Frames(3);
    auto maker = TopAs<KorvanmerePotionMakerWindow>();
    ASSERT_NE(maker, nullptr);
    // Exactly one recipe means that the note just added is the source, and that index 0 below
    // refers to it.
    ASSERT_EQ(maker->Recipes().size(), 1u);
    maker->AddRecipeToCauldron(0, recipe->DisplayName());
    EXPECT_EQ(maker->Cauldron().size(), recipe->Ingredients.size());
    // Counted with the ingredients already in the cauldron but not yet mixed; the final count is
    // measured against this.
    const int32_t carried = Player().Items().Count();
    const int32_t brewed = TimesPlayed(SoundClips::MakePotion);
    maker->MixButton_OnMouseClick();
    Frames(2);
    EXPECT_EQ(TimesPlayed(SoundClips::MakePotion), brewed + 1) << "the brewing is heard";
    EXPECT_TRUE(log.Contains("Potion matched: " + recipe->DisplayName()));
    // Potions can lie in one stack, so the stack sizes are added up instead of counting entries.
    int32_t potions = 0;
    for (int32_t i = 0; i < Player().Items().Count(); ++i)
        if (Player().Items().GetItemAt(i)->IsPotion() && Player().Items().GetItemAt(i)->PotionRecipeKey() == key)
            potions += Player().Items().GetItemAt(i)->stackCount;
    EXPECT_EQ(potions, 1);
    // One entry comes and one goes for each ingredient: with 12 carried and a recipe of 3, 12 + 1
    // - 3 = 10 remain.
    EXPECT_EQ(Player().Items().Count(), carried + 1 - static_cast<int32_t>(recipe->Ingredients.size()))
        << "each ingredient used up";
    EXPECT_TRUE(maker->Cauldron().empty());
}

// One visit to the guild hall covers the waiting time, a full training session, the questor and
// the guild's stock.
TEST_F(ServiceWindowsWiringTest, TheHallsTrainerTrainsAMemberOnceIn720MinutesAndTheQuestorHasNoWork)
{
    ASSERT_TRUE(ArriveWithGold());
    ASSERT_TRUE(Enter("BANKAA04.RMB", 2));
    StaticNPC* trainer = PersonOf(61);
    ASSERT_NE(trainer, nullptr);
    Click(*trainer);
    // The guild's welcome (a restored magicka, a rank) comes in boxes over the popup.
    for (int32_t i = 0; i < 4 && !TopAs<KorvanmereGuildServicePopupWindow>() && TopAs<KorvanmereMessageBox>(); ++i)
    {
        // At most four boxes are dismissed. The loop ends early once the popup is on top, or when
        // the top window is not a message box.
        Windows().PopWindow();
        Frames(1);
    }
    auto popup = TopAs<KorvanmereGuildServicePopupWindow>();
    ASSERT_NE(popup, nullptr) << "the trainer's click opens the guild's popup";
    EXPECT_TRUE(log.Contains("NPC offers guild service: Training"));
    EXPECT_TRUE(popup->IsMemberImage()) << "Aldric is a member of the Mages Guild";
    EXPECT_EQ(popup->JoinButton(), nullptr);
    EXPECT_EQ(popup->Service(), GuildServices::Training);

    // 719 minutes after the last training: too soon; 720: the offer.
    const uint32_t now = Clock().ToClassicKorvanmereTime();
    Player().SetTimeOfLastSkillTraining(now - 719);
    popup->ServiceButton()->TriggerMouseClick();
    Frames(2);
    auto soon = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(soon, nullptr);
    // Either of two wordings is accepted as the refusal.
    EXPECT_TRUE(BoxText(*soon).find("trained") != std::string::npos ||
                BoxText(*soon).find("Come back later") != std::string::npos)
        << BoxText(*soon);
    CloseAll();

    // Exactly 720 minutes is already enough, so the limit is inclusive.
    Player().SetTimeOfLastSkillTraining(now - 720);
    Click(*trainer);
    TopAs<KorvanmereGuildServicePopupWindow>()->ServiceButton()->TriggerMouseClick();
    Frames(2);
    auto offer = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(BoxText(*offer).find("Shall we begin?"), std::string::npos) << BoxText(*offer);
    ASSERT_FALSE(offer->Buttons().empty());
    offer->Buttons().front()->TriggerMouseClick();
    Frames(2);
    auto skills = TopAs<KorvanmereListPickerWindow>();
    ASSERT_NE(skills, nullptr);
    ASSERT_GT(skills->ListBox().Count(), 0);
    // The first skill, well below the guild's maximum.
    Player().Skills().SetPermanentSkillValue(popup->Guild()->TrainingSkills().front(), 10);
    const int32_t fatigue = Player().CurrentFatigue();
    const uint64_t before = Clock().ToSeconds();
    skills->ListBox().SelectIndex(0);
    skills->ListBox().UseSelectedItem();
    Frames(2);
    // At level 3, for example, the price is 300 and 4700 gold remain.
    EXPECT_EQ(Player().GetGoldAmount(), 5000 - Player().Level() * 100) << "a member pays level x 100";
    // 10800 seconds are 3 x 3600. The match is exact because nothing but the training moves the
    // clock.
    EXPECT_EQ(Clock().ToSeconds(), before + 10800) << "three hours pass";
    EXPECT_NEAR(Player().CurrentFatigue(), fatigue - 1980, 64) << "1980 raw units, and a frame of play after";
    // The stamp is the time before the three hours pass, not after. As those hours are 180 of the
    // 720 minutes, the next session is open 540 minutes after this one ends.
    EXPECT_EQ(Player().TimeOfLastSkillTraining(), now);
    CloseAll();

    // The questor: the guilds of the demo have no quests in their lists.
    StaticNPC* questor = PersonOf(63);
    ASSERT_NE(questor, nullptr);
    Click(*questor);
    auto questPopup = TopAs<KorvanmereGuildServicePopupWindow>();
    ASSERT_NE(questPopup, nullptr);
    questPopup->ServiceButton()->TriggerMouseClick();
    Frames(2);
    auto noWork = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(noWork, nullptr);
    EXPECT_TRUE(BoxText(*noWork).find("work") != std::string::npos ||
                BoxText(*noWork).find("Nothing today") != std::string::npos)
        << BoxText(*noWork);
    // The answer box is now on top, so the popup is looked for anywhere in the stack and not with
    // TopAs().
    EXPECT_TRUE(Windows().ContainsWindow(questPopup.get())) << "the popup stays beneath";

    // The guild's magic items are the same all day; its potions differ.
    DiscoveredBuilding hall = questPopup->BuildingDiscoveryData();
    // Lowers the quality of 10 that Enter() gave the building, because the number of goods
    // expected below is the one for quality 1.
    hall.quality = 1;
    questPopup->SetBuildingDiscoveryData(hall);
    const auto first = questPopup->GetMerchantMagicItems(false);
    const auto second = questPopup->GetMerchantMagicItems(false);
    // Equal sizes make the shared index in the loop below valid, and at least three entries make
    // index 2 valid.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GE(first.size(), 3u);
    EXPECT_TRUE(first[2]->IsOfTemplate(ItemGroups::MiscItems, 132)) << "quality 1: two magic items, then the spellbook";
    // Compares names, so the second call may build new items as long as they are the same goods in
    // the same order.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->ItemName(), second[i]->ItemName()) << i;
    // Just the number is checked here, not which potions they are.
    EXPECT_EQ(questPopup->GetMerchantPotions().size(), 2u);
}

// Checks the data the windows draw on without opening any of them, so a gap in the demo's files is
// reported by name.
TEST_F(ServiceWindowsWiringTest, TheDemoHoldsThePicturesAndTextsOfTheServiceWindows)
{
    ASSERT_TRUE(ArriveWithGold());
    struct Picture
    {
        const char* name;
        int32_t width, height;
    };
    const Picture pictures[] = {{"TVRN00I0.IMG", 130, 44}, {"REPR01I0.IMG", 130, 51}, {"GNRC01I0.IMG", 130, 42},
                                {"GILD00I0.IMG", 130, 51}, {"GILD01I0.IMG", 130, 51}, {"DAED00I0.IMG", 130, 51},
                                {"ITEM01I0.IMG", 81, 36},  {"MASK00I0.IMG", 320, 200}};
    for (const Picture& picture : pictures)
    {
        std::shared_ptr<Texture2D> texture = KorvanmereUI::GetTextureFromImg(picture.name);
        // Stops the test at the first picture that can't be loaded, since the size checks need a
        // texture.
        ASSERT_NE(texture, nullptr) << picture.name;
        EXPECT_EQ(texture->width(), picture.width) << picture.name;
        EXPECT_EQ(texture->height(), picture.height) << picture.name;
    }
    ITextProvider* text = KorvanmereCore::Instance()->TextProvider().get();
    // Asks whether the record exists and not what it says.
    for (const int32_t id : {8, 16, 30, 34, 260, 261, 262, 350, 402, 403, 454, 465, 480, 481, 482, 484, 600, 702, 703,
                             1650, 1651, 1652, 1653, 1657, 1658, 3100, 4022, 4023, 5100, 5102, 5221})
        EXPECT_TRUE(text->GetRSCTokens(id).has_value()) << "record " << id;
    // A key without a text can come back as an empty string or as the key itself, so both count as
    // not found.
    for (const char* key : {"tavernAle", "tavernStew", "roomFreeForKnightSuchAsYou", "youAreNotHungry", "serviceBanking",
                            "serviceSell", "serviceDonateHowMuch", "freeHolidayCuring", "curedDisease",
                            "serviceMembersOnly", "serviceSummonCost1", "serviceSummonCost2", "serviceSummonCost3",
                            "gettingQuests1", "gettingQuests2", "noRoomInItem", "noEnchantments", "enterNewName",
                            "noRecipes", "reqIngredients", "potionMixed", "potionFailed", "noSpellbook"})
        EXPECT_FALSE(Internal(key).empty() || Internal(key) == key) << key;
    // The summoned vorai's animations (the coven's of day 155 and the stormy one).
    for (const char* movie : {"ZEVIVIR.FLC", "ZHALGOTH.FLC"})
    {
        // A new player for each movie, so that the first one being ready can't pass for the
        // second.
        FLCPlayer player;
        player.Load(movie);
        EXPECT_TRUE(player.FLCFile().ReadyToPlay()) << movie;
    }
}

} // namespace
} // namespace km
