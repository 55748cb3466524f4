#pragma once

#include <memory>

namespace km {

class IUserInterfaceManager;
class IUserInterfaceWindow;

// What a setting's control needs of the mod settings window that shows it.
class IModSettingsWindow
{
public:
    virtual ~IModSettingsWindow() = default;

    // The manager the window runs on (the colour picker opens on it).
    virtual IUserInterfaceManager* UiManager() const = 0;
    // The scale of the settings' texts and the width of one column, native units.
    virtual float TextScale() const = 0;
    virtual float LineWidth() const = 0;
    // The window itself, as the colour picker's previous window.
    virtual std::shared_ptr<IUserInterfaceWindow> AsPreviousWindow() = 0;
};

} // namespace km
