#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class IUserInterfaceWindow;

// How the archaeologists extension talks to the player: message boxes of
// rows, classic text records, Yes/No questions and HUD lines. Each defaults
// to the game's interface (nothing without a UI root); tests replace them to
// read what would be shown. Main thread only.
struct ArchaeologistsUI
{
    // A click-to-close box of rows over the top window.
    static inline std::function<void(const std::vector<std::string>& rows)> ShowRows;
    // A click-to-close box of a classic text record.
    static inline std::function<void(int32_t textId)> ShowTextRecord;
    // A box of rows with Yes and No over `previous` (No the default when
    // `noDefault`); any button closes it, Yes then runs `onYes`.
    static inline std::function<void(IUserInterfaceWindow* previous, const std::vector<std::string>& rows,
                                     bool noDefault, std::function<void()> onYes)>
        AskYesNo;
    // A line on the HUD.
    static inline std::function<void(const std::string& text)> HudText;

    // ShowRows when set; nothing otherwise.
    static void Show(const std::vector<std::string>& rows)
    {
        if (ShowRows)
            ShowRows(rows);
    }

    // Points every hook at the game's interface.
    static void UseGameInterface();
};

} // namespace km
