#pragma once

#include "social/talk/TalkQuestRecords.h"

#include <cstdint>
#include <string>

namespace km {

class QuestResource;

// A quest resource as the talk reads it: its symbol's name and its
// information and rumours message ids (0 for none), taken when the view is
// made. They are fixed once the script is parsed, and the talk keeps the
// view long after the quest may be gone.
class TalkResourceView : public ITalkQuestResource
{
public:
    explicit TalkResourceView(const QuestResource& resource);

    Kind ResourceKind() const override { return Kind::Other; }
    std::string SymbolName() const override { return symbolName; }
    int32_t InfoMessageID() const override { return infoMessageID; }
    int32_t RumorsMessageID() const override { return rumorsMessageID; }

private:
    std::string symbolName;
    int32_t infoMessageID = 0;
    int32_t rumorsMessageID = 0;
};

} // namespace km
