#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

class KorvanmereQuestPopupWindow;

// The coven popup's answers to its texts: the vorai to be summoned.
class WitchCovenMacroDataSource : public MacroDataSource
{
public:
    explicit WitchCovenMacroDataSource(KorvanmereQuestPopupWindow& popup) : popup(popup) {}

    std::optional<std::string> Vorai() override;

private:
    KorvanmereQuestPopupWindow& popup;
};

} // namespace km
