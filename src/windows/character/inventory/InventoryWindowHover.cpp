// What the inventory window shows for the item under the pointer: the
// doll's tooltip, the information panel and the hover event.
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include "core/content/KorvanmereCore.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "text/macros/MacroHelper.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "windows/character/inventory/PaperDoll.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// Fills the information panel, the doll's tooltip and the hover event for the item under the
// pointer. The hover handlers find the item and pass it to UpdateItemInfoPanel, which turns it
// into tokens with their macros expanded; the overload that takes tokens then swaps the unit texts
// and shrinks the result until it fits. Gold has no item and goes straight to that overload. The
// doll also remembers the last slot, so that moving within one slot does not build the panel
// again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Past this check one character at least is not blank, so the last one is found too: "  ab "
    // gives first 2, last 3 and a length of 2.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void KorvanmereInventoryWindow::UpdateItemInfoPanel(const ItemPtr& item)
{
    if (!itemInfoPanelLabel || !item)
        return;
    std::vector<TextFile::Token> tokens = ItemInfoTokens(item);
    MacroHelper::ExpandMacros(tokens, item.get());
    // A painting keeps only its last token, trimmed. This has to follow the macro expansion, or
    // the text kept would still hold raw macros.
    if (item->ItemGroup() == ItemGroups::Paintings && !tokens.empty())
        tokens = {TextFile::Token(TextFile::Formatting::Text, Trim(tokens.back().text), 0, 0)};
    UpdateItemInfoPanel(std::move(tokens));
}

void KorvanmereInventoryWindow::UpdateItemInfoPanel(std::vector<TextFile::Token> tokens)
{
    if (!itemInfoPanelLabel)
        return;
    for (TextFile::Token& token : tokens)
    {
        if (token.formatting == TextFile::Formatting::JustifyCenter)
            token.formatting = TextFile::Formatting::NewLine;
        ReplaceAll(token.text, kgSrc, kgRep);
        ReplaceAll(token.text, damSrc, damRep);
        ReplaceAll(token.text, arSrc, arRep);
    }
    // Lines closer together, then smaller, until the text fits the panel:
    // a long description would otherwise run out of it below.
    const int32_t room = static_cast<int32_t>(itemInfoPanelRect.height);
    // Both start from the configured values on each call, so a short text after a long one is back
    // at full size.
    int32_t leading = itemInfoLeading;
    float scale = itemInfoTextScale;
    const auto layOut = [&] {
        itemInfoPanelLabel->SetExtraLeading(leading);
        itemInfoPanelLabel->SetTextScale(scale);
        itemInfoPanelLabel->SetText(tokens);
    };
    layOut();
    while (itemInfoPanelLabel->ActualTextHeight() > room && leading > 0)
    {
        --leading;
        layOut();
    }
    // The scale is held at the smallest allowed value, which ends the loop even when the text
    // still does not fit.
    while (itemInfoPanelLabel->ActualTextHeight() > room && scale > itemInfoSmallestTextScale)
    {
        scale = std::max(itemInfoSmallestTextScale, scale - 0.02f);
        layOut();
    }
}

void KorvanmereInventoryWindow::UpdateItemInfoPanelGold()
{
    PlayerEntity* player = GetPlayerEntity();
    if (!itemInfoPanelLabel || !player)
        return;
    const int32_t gold = player->GoldPieces();
    const float weight = static_cast<float>(gold) * InventoryCapacity::goldPieceWeightInKg;
    // A whole weight is shown without decimals, another one with two: 3 gives "3" and 2.5 gives
    // "2.50".
    const std::string weightText =
        weight == std::floor(weight) ? fmt::format("{0:.0f}", weight) : fmt::format("{0:.2f}", weight);
    UpdateItemInfoPanel(std::vector<TextFile::Token>{
        TextFile::Token(TextFile::Formatting::Text, fmt::format(fmt::runtime(goldAmount), gold), 0, 0),
        TextFile::Token(TextFile::Formatting::NewLine, std::string(), 0, 0),
        TextFile::Token(TextFile::Formatting::Text, fmt::format(fmt::runtime(goldWeight), weightText), 0, 0),
    });
}

void KorvanmereInventoryWindow::GoldButton_OnMouseEnter()
{
    UpdateItemInfoPanelGold();
}

void KorvanmereInventoryWindow::ItemListScroller_OnHover(const ItemPtr& item, ItemHoverLocation location)
{
    // A null item leaves the panel as it was, yet the event below still goes out with it, so its
    // handlers have to accept null.
    UpdateItemInfoPanel(item);
    RaiseOnItemHoverEvent(item, location);
}

void KorvanmereInventoryWindow::LocalItemListScroller_OnHover(const ItemPtr& item)
{
    ItemListScroller_OnHover(item, ItemHoverLocation::LocalList);
}

void KorvanmereInventoryWindow::RemoteItemListScroller_OnHover(const ItemPtr& item)
{
    ItemListScroller_OnHover(item, ItemHoverLocation::RemoteList);
}

void KorvanmereInventoryWindow::AccessoryItemsButton_OnMouseEnter(int32_t slot)
{
    PlayerEntity* player = GetPlayerEntity();
    const ItemPtr item = player ? player->ItemEquipTable().GetItem(static_cast<EquipSlots>(slot)) : nullptr;
    if (!item)
        return;
    UpdateItemInfoPanel(item);
    RaiseOnItemHoverEvent(item, ItemHoverLocation::Accessories);
}

void KorvanmereInventoryWindow::PaperDoll_OnMouseMove(int32_t x, int32_t y)
{
    const uint8_t index = paperDoll->GetEquipIndex(x, y);
    if (index == PaperDollLayout::noEquipIndex)
    {
        // Forgetting the slot here lets the same slot show its item again when the pointer comes
        // back to it.
        paperDoll->SetToolTipText(std::string());
        lastMouseOverPaperDollEquipIndex = PaperDollLayout::noEquipIndex;
        return;
    }
    if (index == lastMouseOverPaperDollEquipIndex)
        return;
    lastMouseOverPaperDollEquipIndex = index;
    if (index >= ItemEquipTable::EquipTableLength())
        return;
    PlayerEntity* player = GetPlayerEntity();
    const ItemPtr item = player ? player->ItemEquipTable().GetItem(static_cast<EquipSlots>(index)) : nullptr;
    // Over an empty slot the tooltip is cleared, but the panel keeps the text of the last item.
    paperDoll->SetToolTipText(item ? item->LongName() : std::string());
    if (!item)
        return;
    UpdateItemInfoPanel(item);
    RaiseOnItemHoverEvent(item, ItemHoverLocation::Paperdoll);
}

void KorvanmereInventoryWindow::RaiseOnItemHoverEvent(const ItemPtr& item, ItemHoverLocation location)
{
    if (OnItemHover.Count() > 0)
        OnItemHover.Raise(item, location);
}

} // namespace km
