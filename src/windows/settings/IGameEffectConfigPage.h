#pragma once

#include <string>

namespace km {

class Panel;

// One page of the post-processing effects window: the controls of one
// effect group, built into a panel the window gives it. Built-in pages and
// the pages mods add both stand behind this interface. Main thread only.
class IGameEffectConfigPage
{
public:
    virtual ~IGameEffectConfigPage() = default;

    // Unique key of the page; it tags the page's panel and list row.
    virtual std::string Key() const = 0;
    // The list row's text.
    virtual std::string Title() const = 0;
    // Builds the page's controls inside `parent`.
    virtual void Setup(Panel* parent) = 0;
    // Puts the current settings into the controls (writing nothing back).
    virtual void ReadSettings() = 0;
    // Applies the page's settings to the renderer.
    virtual void DeploySettings() = 0;
    // Writes the page's default values into the settings.
    virtual void SetDefaults() = 0;
};

} // namespace km
