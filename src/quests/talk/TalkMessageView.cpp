/*
 * Every call runs the stored lookup again and forwards to the message it returns; a null result
 * gives a count of 0 or an empty token list.
 */
#include "quests/talk/TalkMessageView.h"

#include "quests/Message.h"

namespace km {

TalkMessageView::TalkMessageView(std::function<Message*()> message) : message(std::move(message)) {}

int32_t TalkMessageView::VariantCount() const
{
    const Message* found = message();
    return found ? found->VariantCount() : 0;
}

std::vector<TextFile::Token> TalkMessageView::GetTextTokensByVariant(int32_t variant, bool expand) const
{
    Message* found = message();
    return found ? found->GetTextTokensByVariant(variant, expand) : std::vector<TextFile::Token>{};
}

} // namespace km
