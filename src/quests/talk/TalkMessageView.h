#pragma once

#include "social/talk/TalkQuestRecords.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace km {

class Message;

// A quest message as the talk reads it, found again at every call (through
// its quest's uid for a view the talk keeps): a message that is gone has no
// variants.
class TalkMessageView : public ITalkMessage
{
public:
    explicit TalkMessageView(std::function<Message*()> message);

    int32_t VariantCount() const override;
    std::vector<TextFile::Token> GetTextTokensByVariant(int32_t variant, bool expand) const override;

private:
    std::function<Message*()> message;
};

} // namespace km
