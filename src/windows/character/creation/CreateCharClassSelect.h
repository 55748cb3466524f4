#pragma once

#include "classic_data/tables/KMCareer.h"
#include "ui/windows/KorvanmereListPickerWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace km {

// The list of classic classes: every "CLASS*.CFG" of the classic data
// folder in ascending name order but the last one listed, each shown under
// its localized name, then "Custom". Picking a class shows its description
// (TEXT.RSC 2100 + position) for Yes or No and plays the drums; Yes closes
// the list. Picking "Custom" closes it at once with no class (index -1).
// The classes are read once, at the first set-up. Main thread only.
class CreateCharClassSelect : public KorvanmereListPickerWindow
{
public:
    static constexpr int32_t startClassDescriptionID = 2100;

    CreateCharClassSelect(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous);
    ~CreateCharClassSelect() override;

    // The chosen class (its Name the localized list text); none for the custom entry or after No.
    const std::optional<KMCareer>& SelectedClass() const { return selectedClass; }
    int32_t SelectedClassIndex() const { return selectedClassIndex; }
    const std::vector<KMCareer>& ClassList() const { return classList; }

    // Reads the class files of a folder as the list does: all but the last by name.
    static std::vector<KMCareer> ReadClassList(const std::string& folder);

protected:
    void Setup() override;

private:
    void ItemPicked(int32_t index, const std::string& text);

    std::vector<KMCareer> classList;
    std::optional<KMCareer> selectedClass;
    int32_t selectedClassIndex = -1;
    bool listSetup = false;
};

} // namespace km
