#pragma once

#include "classic_data/tables/KMCareer.h"
#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class CreateCharCustomClass;
class KorvanmereFont;
class KorvanmereListPickerWindow;
class Panel;
class TextLabel;
class Texture2D;

// The special advantages of a custom class ("CUST01I0.IMG", with the add
// overlay "CUST02I0.IMG"), or in its second mode the special disadvantages,
// over the class designer. Up to seven entries, each a first choice and for
// most a second one picked from a further list; each costs difficulty
// points, whose sum moves the designer's dagger. Pairs that contradict each
// other (a resistance and a weakness to the same effect, say) are refused
// across both lists, silently. The lists belong to the designer, which
// outlives the window; ParseCareerData writes the entries into the class.
// Main thread only.
class CreateCharSpecialAdvantageWindow : public KorvanmerePopupWindow,
                                         public std::enable_shared_from_this<CreateCharSpecialAdvantageWindow>
{
public:
    // One entry: a first choice, its second ("" for none, and while it is
    // still being picked) and its cost.
    struct SpecialAdvDis
    {
        std::string primaryStringKey;
        std::string secondaryStringKey;
        int32_t difficulty = 0;
        bool operator==(const SpecialAdvDis&) const = default;
    };
    using List = std::vector<SpecialAdvDis>;

    static constexpr const char* nativeImgName = "CUST01I0.IMG";
    static constexpr const char* nativeImgOverlayName = "CUST02I0.IMG";
    static constexpr int32_t maxItems = 7;
    static constexpr int32_t maxLabels = 14;
    static constexpr float labelSpacing = 8.0f;
    static constexpr float tandemLabelSpacing = 6.0f;
    static constexpr int32_t advPickerItemCount = 12;
    static constexpr float defaultSpellPointMod = 0.5f;
    static constexpr Rect addAdvantageButtonRect = Rect(80.0f, 4.0f, 72.0f, 22.0f);
    static constexpr Rect exitButtonRect = Rect(6.0f, 179.0f, 155.0f, 13.0f);

    // The first choices of each mode, in list order.
    static const std::vector<const char*>& AdvantageStringKeys();
    static const std::vector<const char*>& DisadvantageStringKeys();
    // The second choices of a first one; empty for none.
    static const std::vector<const char*>& SecondaryStringKeys(const std::string& primary);

    // `advDisList`, `otherList` and `advantageData` belong to `designer`, which
    // must outlive the window; nothing is touched once the designer is gone.
    CreateCharSpecialAdvantageWindow(IUserInterfaceManager* uiManager, List& advDisList, const List& otherList,
                                     KMCareer& advantageData, std::shared_ptr<CreateCharCustomClass> designer,
                                     bool isDisadvantages);
    ~CreateCharSpecialAdvantageWindow() override;

    bool IsDisadvantages() const { return isDisadvantages; }

    // --- costs and exclusions ---
    // The cost of an entry; 0 for a pair the table does not know.
    static int32_t GetAdvDisAdjustment(const std::string& primary, const std::string& secondary);
    // The two first choices contradict each other (either order) when their
    // second choices are the same.
    static bool IsMatchingAdvPair(const std::string& primaryA, const std::string& primaryB);
    // A candidate repeats an entry of either list, or forms a matching pair
    // with one.
    static bool CannotAddAdvantage(const SpecialAdvDis& candidate, const List& list, const List& other);

    // --- writing the class ---
    // Sets the class fields and adds the flags of every entry; clears nothing.
    static void ParseCareerData(const List& list, KMCareer& career);
    void ParseCareerData();

    // --- actions (the controls' handlers) ---
    // Pushes the first-choice picker unless the list is full.
    void OpenPrimaryPicker();
    // A first choice taken from the picker (by key).
    void PickPrimary(const std::string& key);
    // A second choice taken from the picker (by key).
    void PickSecondary(const std::string& key);
    // The second-choice picker left by the back control.
    void CancelSecondary();
    // Removes the entry a row shows; a row that shows none does nothing.
    void ClickLabel(int32_t label);

    // --- parts (nullptr before Setup) ---
    TextLabel* Label(int32_t index) const;
    // The index of the entry a row shows, or -1.
    int32_t LabelTag(int32_t index) const;
    Panel* AdvantagePanel() const { return advantagePanel.get(); }
    Panel* OverlayPanel() const { return overlayPanel.get(); }
    Button* AddButton() const { return addAdvantageButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    KorvanmereListPickerWindow* PrimaryPicker() const { return primaryPicker.get(); }
    KorvanmereListPickerWindow* SecondaryPicker() const { return secondaryPicker.get(); }

protected:
    void Setup() override;

private:
    // The designer, or nullptr once it is gone (the lists went with it).
    std::shared_ptr<CreateCharCustomClass> Designer() const { return designer.lock(); }
    // Lays the rows out from the list.
    void UpdateLabels();
    // Hands the list's cost to the designer, which moves its dagger.
    void UpdateDifficultyAdjustment();
    void FillPicker(KorvanmereListPickerWindow& picker, const std::vector<const char*>& keys);
    // The key a picker's row carries.
    static std::string PickedKey(const KorvanmereListPickerWindow& picker, int32_t index);

    KMCareer* advantageData;
    List* advDisList;
    const List* otherList;
    std::weak_ptr<CreateCharCustomClass> designer;
    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Texture2D> nativeOverlayTexture;
    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<Panel> advantagePanel;
    std::shared_ptr<Panel> overlayPanel;
    bool isDisadvantages;
    std::shared_ptr<KorvanmereListPickerWindow> primaryPicker;
    std::shared_ptr<KorvanmereListPickerWindow> secondaryPicker;
    std::shared_ptr<Button> addAdvantageButton;
    std::shared_ptr<Button> exitButton;
    std::array<std::shared_ptr<TextLabel>, maxLabels> advantageLabels;
};

} // namespace km
