#pragma once

#include "engine/render/TextureFormat.h"
#include "rules/records/EffectTypes.h"
#include "ui/root/ISpellIconCollection.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

class Texture2D;

// Every picture that stands for a spell: the 69 classic spell icons cut from
// "ICON00I0.IMG", the five target and five element icons of "MASK04I0.IMG",
// and the icon packs (a PNG atlas with a metadata file of the same name and
// the extension ".txt") of the "SpellIcons" folders: the read-only assets'
// one first, then the user's own in the persistent data folder, then those
// the enabled mods contribute (the mod loaded last first). A key that is
// already loaded is skipped, so a shipped pack keeps its key.
//
// Built once, in the constructor (the UI root makes one per run); nothing is
// added or reloaded afterwards. Every failure is logged and skips only the
// item concerned. Icons are cut on the CPU from the decoded atlas and
// uploaded once each. Main thread only.
class SpellIconCollection : public ISpellIconCollection
{
public:
    static constexpr const char* sourceFolderName = "SpellIcons";
    static constexpr const char* spellIconsFile = "ICON00I0.IMG";
    static constexpr const char* spellTargetAndElementIconsFile = "MASK04I0.IMG";
    static constexpr int32_t classicSpellIconsRowCount = 20;
    static constexpr int32_t classicSpellIconsCount = 69;
    static constexpr int32_t spellTargetIconsCount = 5;
    static constexpr int32_t spellElementIconsCount = 5;
    // The classic pixel size of "MASK04I0.IMG", in which the cutting
    // rectangles are given.
    static constexpr int32_t targetAndElementSourceWidth = 40;
    static constexpr int32_t targetAndElementSourceHeight = 80;
    // Larger metadata files are refused unread.
    static constexpr uintmax_t maxMetadataBytes = 1024 * 1024;

    // One icon of a pack: its position, the effects it is meant for (kept
    // in the file, not used), and the cut texture (run time only).
    struct SpellIconSettings
    {
        int32_t index = 0;
        std::optional<std::vector<std::string>> suggestedEffects;
        std::shared_ptr<Texture2D> texture;
    };

    // A pack's metadata record: the members of the file in this order.
    struct SpellIconPack
    {
        std::string displayName;
        int32_t rowCount = 0;
        int32_t iconCount = 0;
        FilterMode filterMode = FilterMode::Point;
        std::optional<std::vector<SpellIconSettings>> icons;
    };

    // Loads the packs, then the classic icons, then the target and element
    // icons, and logs what it holds.
    SpellIconCollection();
    // The same from these pack folders (tests), each with whether the empty
    // metadata may be written there.
    explicit SpellIconCollection(std::vector<std::pair<std::filesystem::path, bool>> packFolders);

    // --- counts (the constants, whether or not the images loaded) ---
    int32_t SpellIconCount() const { return classicSpellIconsCount; }
    int32_t TargetIconCount() const { return spellTargetIconsCount; }
    int32_t ElementIconCount() const { return spellElementIconsCount; }

    // --- packs ---
    // The packs that loaded, by key, in the order they were added.
    const std::vector<std::pair<std::string, SpellIconPack>>& SpellIconPacks() const { return packs; }
    // False for an empty key; else whether a pack has that key.
    bool HasPack(std::string_view key) const;
    // The pack of a key; nullptr without one.
    const SpellIconPack* GetPack(std::string_view key) const;
    // The pack's icon count, or 69 without that pack.
    int32_t GetIconCount(std::string_view key) const;

    // --- lookups (nullptr where there is no icon) ---
    // A pack's icon; the classic icon of that index for an empty or unknown key.
    std::shared_ptr<Texture2D> GetSpellIcon(const SpellIcon& icon) const override;
    // A classic icon; none outside the icons loaded.
    std::shared_ptr<Texture2D> GetSpellIcon(int32_t index) const;
    // None for a value that is not one of the five, or while "MASK04I0.IMG" did not load.
    std::shared_ptr<Texture2D> GetSpellTargetIcon(TargetTypes targetType) const;
    std::shared_ptr<Texture2D> GetSpellElementIcon(ElementTypes elementType) const;

    // --- metadata and cutting ---
    // The metadata record of a file's text; none when it does not parse as
    // that record (a member naming a type, a wrong member type, a negative
    // count, an icons array shorter than iconCount or with a missing entry).
    static std::optional<SpellIconPack> ParseMetadata(std::string_view text);
    // The record as the file holds it (pretty-printed, members in order).
    static std::string WriteMetadata(const SpellIconPack& pack);
    // The metadata written beside an atlas that has none.
    static SpellIconPack EmptyMetadata(const std::string& displayName);
    // Fills icons with iconCount fresh entries and writes the metadata to
    // the path when one is given (false when that write failed).
    static bool CreateEmptyIconSettings(SpellIconPack& pack, const std::filesystem::path* path);
    // Cuts the pack's icons from the atlas into its icon entries; logs the
    // error and returns false for a missing or invalid pack, or an atlas
    // that is not a whole number of icons or holds fewer than iconCount.
    static bool TryLoadPackIcons(SpellIconPack* pack, const Texture2D& atlas, const std::filesystem::path* path);
    // The square cells of side `side` of an atlas in reading order (top-left
    // first), `count` of them; each a new texture with that filter mode.
    static std::vector<std::shared_ptr<Texture2D>> CutIcons(const Texture2D& atlas, int32_t side, int32_t count,
                                                            FilterMode filterMode);

private:
    void LoadSpellIconPacks(const std::filesystem::path& folder, bool writeEmptyMetadata);
    void LoadModSpellIconPacks();
    void LoadClassicSpellIcons();
    void LoadSpellTargetAndElementIcons();
    void LogContents() const;

    std::vector<std::shared_ptr<Texture2D>> spellIcons;
    std::vector<std::shared_ptr<Texture2D>> spellTargetIcons;
    std::vector<std::shared_ptr<Texture2D>> spellElementIcons;
    std::vector<std::pair<std::string, SpellIconPack>> packs;
};

} // namespace km
