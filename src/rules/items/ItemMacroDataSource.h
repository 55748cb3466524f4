#pragma once

#include "rules/items/KorvanmereCoreItem.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace km {

// The answers of an item's text macros: name, worth, material, condition,
// weight, damage, armour modifier, book author, held soul, potion, the
// painting words and artist, and the lists of potion ingredients and magic
// powers. Macros it does not answer stay unanswered (the base behaviour).
// A painting's words come from the classic generator seeded by the
// painting, so they repeat when asked in the same order after
// InitPaintingInfo.
class KorvanmereCoreItem::ItemMacroDataSource : public MacroDataSource
{
public:
    static constexpr std::array<int32_t, 8> conditionThresholds{1, 5, 15, 40, 60, 75, 91, 101};

    explicit ItemMacroDataSource(KorvanmereCoreItem& parent);

    std::optional<std::string> ItemName() override;
    std::optional<std::string> Worth() override;
    std::optional<std::string> Material() override;
    std::optional<std::string> Condition() override;
    std::optional<std::string> Weight() override;
    std::optional<std::string> WeaponDamage() override;
    std::optional<std::string> ArmourMod() override;
    std::optional<std::string> BookAuthor() override;
    std::optional<std::string> HeldSoul() override;
    std::optional<std::string> Potion() override;
    std::optional<std::string> PaintingSubject() override;
    std::optional<std::string> PaintingAdjective() override;
    std::optional<std::string> PaintingPrefix1() override;
    std::optional<std::string> PaintingPrefix2() override;
    std::optional<std::string> ArtistName() override;
    Tokens PotionRecipeIngredients(TextFile::Formatting format) override;
    Tokens MagicPowers(TextFile::Formatting format) override;

private:
    friend class KorvanmereCoreItem;

    // The first token of a painting word record (macros expanded when
    // asked), else the fallback.
    std::string PaintingWord(int32_t recordId, bool expandMacros, const char* fallback);

    std::array<std::string, 8> conditions;
    std::string paintingFilename;
    uint32_t paintingFileIdx = 0;
    std::optional<Tokens> paintingInfo;
    int32_t paintingSub = 0;
    int32_t paintingAdj = 0;
    int32_t paintingPp1 = 0;
    int32_t paintingPp2 = 0;
    KorvanmereCoreItem& parent;
};

} // namespace km
