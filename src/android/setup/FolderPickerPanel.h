#pragma once

#include "engine/Event.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <string>

namespace km {

// What the setup wizard asks of a folder chooser, desktop or phone: the
// folder reached, whether it may be confirmed, how many of the path's last
// characters the path line shows, and the two events the owner listens to.
class FolderPickerPanel : public Panel
{
public:
    static constexpr int32_t minWidth = 200;
    static constexpr int32_t minHeight = 100;

    const std::string& CurrentPath() const { return currentPath; }
    bool ConfirmEnabled() const { return confirmEnabled; }
    void SetConfirmEnabled(bool value) { confirmEnabled = value; }
    int32_t MaxPathLabelChars() const { return maxChars; }
    void SetMaxPathLabelChars(int32_t value) { maxChars = value; }

    Event<> OnConfirmPath;
    Event<> OnPathChanged;

protected:
    void RaiseOnConfirmPathEvent()
    {
        if (OnConfirmPath.Count() > 0)
            OnConfirmPath.Raise();
    }
    void RaisePathChangedEvent()
    {
        if (OnPathChanged.Count() > 0)
            OnPathChanged.Raise();
    }

    int32_t maxChars = 43;
    std::string currentPath;
    bool confirmEnabled = true;
};

} // namespace km
