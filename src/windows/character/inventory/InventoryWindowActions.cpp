// What the inventory window does to one item: information, equipping,
// variants, using, moving between collections (with stack splits and gold)
// and dropping gold.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/InventoryWindowSupport.h"

#include "classic_data/tables/KMCareer.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "rules/records/EffectTypes.h"
#include "rules/records/Poisons.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/inventory/InventoryQuestItems.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/PaperDoll.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>

namespace km {

using InventoryWindowSupport::DropIcons;
using InventoryWindowSupport::InternalText;

namespace {

// EquipRefusal returns this id or the next one as its answer, so neither may be 0, which stands
// for no refusal.
constexpr int32_t brokenItemTextId = 29;
constexpr int32_t forbiddenEquipmentTextId = 1068;
constexpr int32_t goldPromptTextId = 25;
constexpr int32_t noSpellsTextId = 12;
constexpr int32_t readMapTextId = 499;
constexpr int32_t enchantmentsTextId = 1016;
constexpr int32_t paintingTextId = 250;
// This index and the next are looked up together with the group UselessItems2; the index alone
// does not settle the item.
constexpr int32_t lanternTemplateIndex = 248;
constexpr int32_t oilTemplateIndex = 252;


// A whole number typed into a box; none for anything else.
std::optional<int32_t> ParseWholeNumber(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "12a" stops before the end, and a value too large for
    // int32_t sets the error. "-5" does parse, so range checks are left to the callers.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

bool ControlHeld()
{
    // Without an input manager the key counts as not held, and TransferItem then asks for an
    // amount only when a limit calls for it.
    if (!InputManager::HasInstance())
        return false;
    InputManager& input = *InputManager::Instance();
    return input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
}

void Post(const char* message)
{
    if (IUserInterfaceManager* manager = KorvanmereUI::UIManager())
        manager->PostMessage(message);
}

} // namespace

std::vector<TextFile::Token> KorvanmereInventoryWindow::ItemInfoTokens(const ItemPtr& item)
{
    // ShowInfoPopup takes an empty list as nothing to show and opens no box.
    if (!item || !KorvanmereCore::HasInstance())
        return {};
    // A painting's description is its own, drawn from its seed.
    if (item->ItemGroup() == ItemGroups::Paintings)
        return item->InitPaintingInfo(paintingTextId).value_or(std::vector<TextFile::Token>{});
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    if (!provider)
        return {};
    return ItemHelper::GetItemInfo(*item, *provider);
}

void KorvanmereInventoryWindow::ShowInfoPopup(const ItemPtr& item)
{
    PlayClick();
    const std::vector<TextFile::Token> tokens = ItemInfoTokens(item);
    KorvanmereUI* root = KorvanmereUI::Current();
    if (tokens.empty() || !root)
        return;
    km::UserInterfaceManager& manager = root->UserInterfaceManager();
    auto box = std::make_shared<KorvanmereMessageBox>(&manager, manager.TopWindowPtr());
    box->SetTextTokens(tokens, item.get());
    // A second box, shown when the first is dismissed, for a recipe's
    // ingredients or the classic powers; only that box closes on a click.
    const auto chain = [&](const auto& fill) {
        auto next = std::make_shared<KorvanmereMessageBox>(&manager, box);
        fill(*next);
        next->ClickAnywhereToClose = true;
        box->AddNextMessageBox(std::move(next));
    };
    if (item->IsPotionRecipe())
    {
        // A recipe without a macro source still gets its second box, only with no ingredients in
        // it.
        MacroDataSource* source = item->GetMacroDataSource();
        const std::vector<TextFile::Token> ingredients =
            source ? source->PotionRecipeIngredients(TextFile::Formatting::JustifyCenter)
                   : std::vector<TextFile::Token>{};
        chain([&](KorvanmereMessageBox& next) { next.SetTextTokens(ingredients, item.get()); });
    }
    else if (item->HasLegacyEnchantments())
    {
        chain([&](KorvanmereMessageBox& next) { next.SetTextTokens(enchantmentsTextId, item.get()); });
    }
    else
    {
        if (item->ItemGroup() == ItemGroups::Paintings)
        {
            const ImageData picture = ImageReader::GetImageData(
                item->GetPaintingFilename(), static_cast<int32_t>(item->GetPaintingFileIdx()), 0, true, true);
            // Without a texture the box shows the description alone.
            if (picture.texture)
            {
                Panel& image = *box->ImagePanel();
                image.SetBackgroundTexture(picture.texture);
                image.SetPosition(Vector2(0.0f, 5.0f));
                image.SetVerticalAlignment(VerticalAlignment::None);
                image.SetSize(Vector2(static_cast<float>(picture.width), static_cast<float>(picture.height)));
            }
        }
        // Nothing is chained behind the box in this branch, so a click anywhere may close it.
        box->ClickAnywhereToClose = true;
    }
    box->Show();
}

// Returns the id of the text that explains the refusal, or 0 when the item may be worn. Condition
// is tested first, so a broken item that is also forbidden is reported as broken. Without a player
// only the condition counts.
int32_t KorvanmereInventoryWindow::EquipRefusal(const KorvanmereCoreItem& item)
{
    if (item.currentCondition < 1)
        return brokenItemTextId;
    PlayerEntity* player = GetPlayerEntity();
    if (!player)
        return 0;
    const KMCareer& career = player->Career();
    const int32_t material = item.NativeMaterialValue();
    using MF = KMCareer::MaterialFlags;
    if (item.ItemGroup() == ItemGroups::Weapons)
    {
        // The weapon skill is cast as it stands, being a flag already, while the material below is
        // a number and has to be shifted into one.
        if (career.IsProficiencyForbidden(static_cast<KMCareer::ProficiencyFlags>(item.GetWeaponSkillUsed())))
            return forbiddenEquipmentTextId;
        // Material 3 becomes 1 << 3 = 8. A value outside 0 to 9 has no flag to test and is not
        // refused.
        if (material >= 0 && material <= 9 && career.IsMaterialForbidden(static_cast<MF>(1 << material)))
            return forbiddenEquipmentTextId;
    }
    else if (item.ItemGroup() == ItemGroups::Armor)
    {
        if (item.IsShield())
        {
            // Templates 109 to 112 give bits 0 to 3: template 111 gives bit 2, so flag 4.
            const int32_t bit = item.TemplateIndex() - 109;
            if (bit >= 0 && bit <= 3 && career.IsShieldForbidden(static_cast<KMCareer::ShieldFlags>(1 << bit)))
                return forbiddenEquipmentTextId;
        }
        else
        {
            // The kind of armour sits above the low byte of the material: 0x0203 >> 8 is 2, so
            // flag 4, and 0x0100 gives kind 1, flag 2.
            const int32_t kind = material >> 8;
            if (kind >= 0 && kind <= 2 && career.IsArmorForbidden(static_cast<KMCareer::ArmorFlags>(1 << kind)))
                return forbiddenEquipmentTextId;
        }
        // Stands after both branches, so shields are tested for material too. Only 0x200 to 0x20F
        // pass the range: 0x203 gives 3, so flag 8. Armour of kinds 0 and 1 lies below 0x200 and
        // has no material to forbid here.
        if (material >= 0x200 && material <= 0x2FF && material - 0x200 < 16 &&
            career.IsMaterialForbidden(static_cast<MF>(1 << (material - 0x200))))
            return forbiddenEquipmentTextId;
    }
    return 0;
}

void KorvanmereInventoryWindow::EquipItem(const ItemPtr& item)
{
    // Arrows are turned away without a message or a refresh.
    PlayerEntity* player = GetPlayerEntity();
    if (!item || !player || item->IsOfTemplate(ItemGroups::Weapons, arrowTemplateIndex))
        return;
    if (const int32_t refusal = EquipRefusal(*item); refusal != 0)
    {
        // A broken item's record speaks of the item; the refusal of the
        // career does not.
        KorvanmereUI::MessageBox(refusal, refusal == brokenItemTextId ? item.get() : nullptr);
        return;
    }
    // The result lists the pieces that had to come off. Their armour values are taken away and the
    // new piece's added, so the totals follow what is worn; with no result the values stay as they
    // are.
    if (const std::optional<std::vector<ItemPtr>> taken = player->ItemEquipTable().EquipItem(item, true, true))
    {
        for (const ItemPtr& off : *taken)
            if (off)
                player->UpdateEquippedArmorValues(*off, false);
        player->UpdateEquippedArmorValues(*item, true);
    }
    Refresh(true);
}

void KorvanmereInventoryWindow::UnequipItem(const ItemPtr& item, bool refreshPaperDoll)
{
    PlayerEntity* player = GetPlayerEntity();
    if (!item || !player)
        return;
    // The slot is emptied, and the armour values are lowered by the piece that came out of it, if
    // there was one.
    if (const ItemPtr out = player->ItemEquipTable().UnequipItem(item->EquipSlot()))
        player->UpdateEquippedArmorValues(*out, false);
    // The item is already among the player's items, so it is only put back in its place in the
    // preferred order.
    player->Items().ReorderItem(item, preferredOrder);
    Refresh(refreshPaperDoll);
}

void KorvanmereInventoryWindow::NextVariant(const ItemPtr& item)
{
    if (!item)
        return;
    item->NextVariant();
    // A worn item shows on the paper doll, so only the doll is redrawn; otherwise the window
    // refreshes and leaves the doll alone.
    if (item->IsEquipped())
    {
        if (paperDoll)
            paperDoll->Refresh(GetPlayerEntity());
    }
    else
        Refresh(false);
}

// Offers the use to the item itself, then to its quest, then to a handler registered for its
// template, and last to the built-in kinds below. The first three can end the use, and then the
// enchantment step at the bottom is skipped as well. A null collection shuts off the handlers and
// the branches that must remove the item.
void KorvanmereInventoryWindow::UseItem(const ItemPtr& item, ItemCollection* collection)
{
    PlayerEntity* player = GetPlayerEntity();
    if (!item || !player)
        return;
    if (collection && item->UseItem(*collection))
        return;
    if (item->IsQuestItem())
    {
        // A quest that is gone ends the use, logged; the item stays.
        const std::optional<bool> taken = InventoryQuestItems::Use(*item);
        if (!taken)
        {
            Log::Error("KorvanmereCoreItem references a quest that could not be found.");
            return;
        }
        // False goes on, for example with a quest letter that still has to be read.
        if (*taken)
            return;
    }
    ItemHelper& helper = KorvanmereCore::ItemHelper();
    // A handler that returns false declines, and the built-in uses below get their turn.
    if (ItemHelper::ItemUseHandler handler; collection && helper.GetItemUseHandler(item->TemplateIndex(), handler) &&
                                            handler(*item, *collection))
        return;

    const auto box = [](const std::string& text, IMacroContextProvider* mcp) { KorvanmereUI::MessageBox(text, false, mcp); };
    // An artifact in the Books group does not open the reader and is matched against the later
    // branches.
    if (item->ItemGroup() == ItemGroups::Books && !item->IsArtifact())
    {
        if (InventoryServices::OpenBook && InventoryServices::OpenBook(*item))
            Post("kmuiOpenBookReaderWindow");
        else
            box(InternalText("bookUnavailable"), nullptr);
    }
    else if (item->IsPotion())
    {
        // The order of the tests matters: the potion is drunk first, and one is removed only if
        // that gave true and there is a collection to remove it from.
        if (InventoryServices::DrinkPotion && InventoryServices::DrinkPotion(*player, *item) && collection)
            collection->RemoveOne(item.get());
    }
    else if (item->IsPotionRecipe())
        box(InternalText("cannotUseThis"), nullptr);
    else if ((item->IsOfTemplate(ItemGroups::MiscItems, mapTemplateIndex) ||
              item->IsOfTemplate(ItemGroups::Maps, mapTemplateIndex)) &&
             collection)
    {
        // RecordLocationFromMap catches its own failures, so the map is used up whether or not it
        // revealed a place.
        RecordLocationFromMap(item);
        collection->RemoveItem(item.get());
        Refresh(false);
    }
    else if (item->TemplateIndex() == spellbookTemplateIndex)
    {
        // The spellbook opens only with at least one spell in it; otherwise a message says so.
        if (player->SpellbookCount() > 0)
            Post("kmuiOpenSpellBookWindow");
        else
            KorvanmereUI::MessageBox(noSpellsTextId);
    }
    else if (item->ItemGroup() == ItemGroups::Drugs && collection)
    {
        // The poison number is the template index plus 58, so an index of 80 would give 138. The
        // player is passed as both parties.
        FormulaHelper::InflictPoison(*player, *player, static_cast<Poisons>(item->TemplateIndex() + 58), true);
        collection->RemoveItem(item.get());
    }
    else if (item->IsLightSource())
    {
        // Tested before the lit state, so a spent light gets the empty message and is neither lit
        // nor doused.
        if (item->currentCondition < 1)
            box(InternalText("lightEmpty"), item.get());
        else if (player->LightSource() == item)
        {
            box(InternalText("lightDouse"), item.get());
            player->SetLightSource(nullptr);
        }
        else
        {
            box(InternalText("lightLight"), item.get());
            player->SetLightSource(item);
        }
    }
    else if (item->ItemGroup() == ItemGroups::UselessItems2 && item->TemplateIndex() == oilTemplateIndex && collection)
    {
        // The lantern is sought among the player's own items, even when the oil is used from
        // another collection.
        const ItemPtr lantern =
            player->Items().GetItem(ItemGroups::UselessItems2, lanternTemplateIndex, true, false, false);
        // The flask must fit whole. With a maximum of 100, a lantern at 70 takes a flask of 30,
        // while one at 71 is left alone and reported full. Without a lantern nothing happens and
        // the oil stays.
        if (lantern && lantern->currentCondition + item->currentCondition <= lantern->maxCondition)
        {
            lantern->currentCondition += item->currentCondition;
            // One flask leaves: split off a stack first, then removed.
            const ItemPtr flask = item->IsAStack() ? collection->SplitStack(item, 1) : item;
            collection->RemoveItem(flask.get());
            box(InternalText("lightRefuel"), lantern.get());
            Refresh(false);
        }
        else if (lantern)
            box(InternalText("lightFull"), lantern.get());
    }
    else
        NextVariant(item);

    // Reached after the built-in uses, whichever branch ran. The window closes before the payloads
    // run, so their effects do not play out behind an open inventory.
    if (item->IsEnchanted())
    {
        CloseWindow();
        if (RulesServices::DoItemEnchantmentPayloads)
            RulesServices::DoItemEnchantmentPayloads(*player, EnchantmentPayloadFlags::Used, *item, collection, 0);
    }
}

void KorvanmereInventoryWindow::RecordLocationFromMap(const ItemPtr& /*item*/)
{
    // The throws below serve as jumps to the handler, so a missing tracker, an empty result and a
    // failing lookup all end in the same readMapFail message, with the cause in the log.
    try
    {
        PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
        if (!gps)
            throw std::runtime_error("no position tracker");
        const KMLocation location = gps->DiscoverRandomLocation();
        // An empty name is how the tracker's answer shows that no place was found.
        if (location.Name.empty())
            throw std::runtime_error("no undiscovered location");
        const std::string name = TextManager::Instance()->GetLocalizedLocationName(location.MapTableData.MapId,
                                                                                   location.Name);
        gps->SetLocationRevealedByMapItem(name);
        if (PlayerEntity* player = GetPlayerEntity())
        {
            std::string note = InternalText("readMap");
            // Four is the length of "%map". Only the first marker is replaced, and a text without
            // one is noted as it is.
            if (const size_t at = note.find("%map"); at != std::string::npos)
                note.replace(at, 4, name);
            player->Notebook().AddNote(note, -1);
        }
        KorvanmereUI::MessageBox(readMapTextId);
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("KorvanmereInventoryWindow: reading a map failed: ") + e.what());
        KorvanmereUI::MessageBox(InternalText("readMapFail"));
    }
}

// Goes through the refusals first, then settles how much moves: the whole item at once, or a part
// asked for in a box whose answer arrives later in SplitStackPopup_OnGotUserInput. `limit` is the
// most that may go; none means the whole stack may.
void KorvanmereInventoryWindow::TransferItem(const ItemPtr& item, ItemCollection* from, ItemCollection* to,
                                             std::optional<int32_t> limit, bool blockTransport, bool equip,
                                             bool allowSplitting)
{
    if (!item || !from || !to)
        return;
    if (blockTransport && item->ItemGroup() == ItemGroups::Transportation)
        return;
    // Summoned items are refused in both directions, whichever collection they come from.
    if (item->IsSummoned())
    {
        KorvanmereUI::MessageBox(InternalText("cannotRemoveItem"));
        return;
    }
    // Moving such a map reads it and uses it up; it never reaches the other collection. Maps of
    // the Maps group are not caught here and move like other items.
    if (item->IsOfTemplate(ItemGroups::MiscItems, mapTemplateIndex))
    {
        RecordLocationFromMap(item);
        from->RemoveItem(item.get());
        Refresh(false);
        return;
    }
    if (item->IsQuestItem())
    {
        // A quest or symbol that is gone stops the move, logged; the item
        // stays where it was.
        const std::optional<bool> allowDrop = InventoryQuestItems::AllowsDrop(*item);
        if (!allowDrop)
            return;
        // Only leaving the player's own list can be refused; taking a quest item in passes, and so
        // does dropping one when the setting allows it.
        if (!KorvanmereCore::Settings().CanDropQuestItems() && !*allowDrop && from == localItems)
        {
            KorvanmereUI::MessageBox(InternalText("cannotRemoveItem"));
            return;
        }
        // The remote list is the wagon only while usingWagon is set, and stowing an item there
        // does not count as dropping it.
        InventoryQuestItems::Moved(*item, from == localItems, usingWagon && to == remoteItems);
    }
    // A light that leaves the player's items is put out first, or the player would still be lit by
    // something no longer carried.
    if (PlayerEntity* player = GetPlayerEntity(); player && from == localItems && player->LightSource() == item)
        player->SetLightSource(nullptr);

    // Kept in a member because the popup's answer is checked against it after this method has
    // returned. A stack of 20 with a limit of 8 gives 8, without a limit 20; below 1 nothing can
    // move.
    maxAmount = limit.value_or(item->stackCount);
    if (maxAmount < 1)
        return;
    const bool control = ControlHeld();
    // The player is asked when holding control, or when the limit covers only part of the stack.
    const bool ask = control || (limit && *limit < item->stackCount);
    if (!ask)
    {
        DoTransferItem(item, from, to, equip);
        return;
    }
    if (item->IsAStack() && allowSplitting)
    {
        // Remembered for the popup's answer. The item is held by a shared pointer, but the two
        // collections are bare pointers and must still exist when the answer comes.
        stackItem = item;
        stackFrom = from;
        stackTo = to;
        stackEquip = equip;
        std::string prompt = InternalText("howManyItems");
        if (const size_t at = prompt.find("{0}"); at != std::string::npos)
            prompt.replace(at, 3, std::to_string(maxAmount));
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        const std::vector<TextFile::Token> tokens{TextFile::Token(TextFile::Formatting::Text, prompt, 0, 0)};
        auto box = std::make_shared<KorvanmereInputMessageBox>(&root->UserInterfaceManager(), &tokens, 8,
                                                               std::string(), true,
                                                               root->UserInterfaceManager().TopWindowPtr());
        box->TextPanelDistanceY = 0;
        box->InputDistanceX = 15;
        box->TextBox().SetNumeric(true);
        // Control starts from 0 so that the player picks a number; a limit starts from the most
        // that can go, ready to confirm.
        box->TextBox().SetText(control ? std::string("0") : std::to_string(maxAmount));
        // The handler captures `this`, so the window has to outlive the box.
        box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& text) {
            SplitStackPopup_OnGotUserInput(text);
        }).Release();
        box->Show();
        return;
    }
    // Reached by single items and by stacks that may not be split. They go whole or not at all:
    // with a limit of 3, a stack of 5 stays where it is.
    if (!limit || *limit >= item->stackCount)
        DoTransferItem(item, from, to, equip);
}

void KorvanmereInventoryWindow::SplitStackPopup_OnGotUserInput(const std::string& input)
{
    const std::optional<int32_t> count = ParseWholeNumber(input);
    // With maxAmount at 8, an answer of 8 passes, while 9 or a text that is no number moves
    // nothing.
    if (!count || *count > maxAmount || !stackItem || !stackFrom || !stackTo)
        return;
    // The part split off is still in the source collection, from which DoTransferItem moves it on.
    // Without a part only the lists are redrawn.
    if (const ItemPtr part = stackFrom->SplitStack(stackItem, *count))
        DoTransferItem(part, stackFrom, stackTo, stackEquip);
    else
        Refresh(false);
}

void KorvanmereInventoryWindow::DoTransferItem(const ItemPtr& item, ItemCollection* from, ItemCollection* to,
                                               bool equip)
{
    PlayerEntity* player = GetPlayerEntity();
    // Gold reaching the player turns from an item into a number: 50 pieces on a purse of 120 make
    // 170, and the item is removed. The early return skips the transfer, equipping and the end of
    // a choice.
    if (player && to == localItems && item->IsOfTemplate(ItemGroups::Currency, goldPiecesTemplateIndex))
    {
        player->SetGoldPieces(player->GoldPieces() + item->stackCount);
        from->RemoveItem(item.get());
        Refresh(false);
        if (KorvanmereUI* root = KorvanmereUI::Current())
            root->PlayOneShot(SoundClips::GoldPieces);
        return;
    }
    // Quest items go to the front of the list, others to their place in the preferred order.
    to->Transfer(item, from, item->IsQuestItem() ? ItemCollection::AddPosition::Front : preferredOrder);
    // Equipping waits until the item is in the target collection.
    if (equip)
        EquipItem(item);
    Refresh(false);
    PlayClick();
    // Taking a piece from the offered list ends the choice; taking one from the wagon does not.
    if (chooseOne && from == remoteItems && !usingWagon)
    {
        // Boxes lying over this window are popped first so that CloseWindow finds it on top. The
        // count keeps the loop from popping the last window.
        if (IUserInterfaceManager* manager = uiManager)
            while (manager->TopWindow() && manager->TopWindow() != this && manager->WindowCount() > 1)
                manager->PopWindow();
        // Copied before closing, so the call below does not depend on what closing does to the
        // member. The callback runs with the window already closed.
        std::function<void(const ItemPtr&)> callback = chooseOneCallback;
        CloseWindow();
        if (callback)
            callback(item);
    }
}

void KorvanmereInventoryWindow::GoldButton_OnMouseClick()
{
    PlayClick();
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereInputMessageBox>(&root->UserInterfaceManager(), goldPromptTextId, 8,
                                                           std::string(), true, false,
                                                           root->UserInterfaceManager().TopWindowPtr());
    box->InputDistanceY = -6;
    box->TextPanelDistanceY = 0;
    box->InputDistanceX = 15;
    box->TextBox().SetNumeric(true);
    // DropGoldPopup_OnGotUserInput refuses 0, so confirming the box unchanged drops nothing.
    box->TextBox().SetText("0");
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& text) {
        DropGoldPopup_OnGotUserInput(text);
    }).Release();
    box->Show();
}

void KorvanmereInventoryWindow::DropGoldPopup_OnGotUserInput(const std::string& input)
{
    PlayerEntity* player = GetPlayerEntity();
    const std::optional<int32_t> parsed = ParseWholeNumber(input);
    // With 100 pieces in the purse, 1 to 100 are accepted; 0, 101 or a text that is no number end
    // it without a message.
    if (!player || !parsed || *parsed < 1 || *parsed > player->GoldPieces() || !remoteItems)
        return;
    int32_t amount = *parsed;
    if (usingWagon)
    {
        // The wagon's room is worked out from its weight limit and the weight it already carries.
        const int32_t canHold =
            InventoryCapacity::ComputeCanHoldAmount(player->GoldPieces(), InventoryCapacity::goldPieceWeightInKg,
                                                    static_cast<float>(ItemHelper::WagonKgLimit),
                                                    remoteItems->GetWeight());
        if (canHold < amount)
        {
            // The amount is only ever lowered: asking for 500 with room for 200 moves 200, and the
            // message names that figure. With no room the message still shows, and the drop ends
            // after it.
            amount = canHold;
            KorvanmereUI::MessageBox(fmt::format(fmt::runtime(wagonFullGold), amount));
            if (amount < 1)
                return;
        }
    }
    // The same amount goes into the remote list as an item and out of the purse as a number, so no
    // gold is made or lost. It was checked against the purse above, which therefore cannot fall
    // below zero.
    remoteItems->AddItem(ItemBuilder::CreateGoldPieces(amount), preferredOrder);
    player->SetGoldPieces(player->GoldPieces() - amount);
    Refresh(false);
    UpdateItemInfoPanelGold();
}

} // namespace km
