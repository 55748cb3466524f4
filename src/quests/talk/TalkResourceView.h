#pragma once

#include "social/talk/TalkQuestRecords.h"

#include <cstdint>
#include <memory>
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

    // The view of the resource's class: a person, a place, an item, or
    // this plain one for anything else.
    static std::shared_ptr<ITalkQuestResource> Of(const QuestResource& resource);

private:
    std::string symbolName;
    int32_t infoMessageID = 0;
    int32_t rumorsMessageID = 0;
};

// The common fields of the talk's person, place and item views.
template <typename Interface>
class TalkResourceFields : public Interface
{
public:
    explicit TalkResourceFields(const QuestResource& resource) : fields(resource) {}
    std::string SymbolName() const override { return fields.SymbolName(); }
    int32_t InfoMessageID() const override { return fields.InfoMessageID(); }
    int32_t RumorsMessageID() const override { return fields.RumorsMessageID(); }

private:
    TalkResourceView fields;
};

} // namespace km
