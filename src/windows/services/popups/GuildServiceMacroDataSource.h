#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

class KorvanmereQuestPopupWindow;

// The guild service popup's answers to its texts: the vorai to be summoned.
class GuildServiceMacroDataSource : public MacroDataSource
{
public:
    explicit GuildServiceMacroDataSource(KorvanmereQuestPopupWindow& popup) : popup(popup) {}

    std::optional<std::string> Vorai() override;

private:
    KorvanmereQuestPopupWindow& popup;
};

} // namespace km
