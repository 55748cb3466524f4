#pragma once

#include "social/talk/TalkQuestRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Quest;

// A quest as the talk reads it. A view by uid finds the quest in the
// scene's quest machine at every call, so it answers "nothing" once the
// quest is removed instead of pointing into it. A view of a quest not yet
// registered (at its start) holds the quest itself and lives only for the
// call it is made for.
class TalkQuestView : public ITalkQuest
{
public:
    explicit TalkQuestView(uint64_t questUID);
    explicit TalkQuestView(Quest& unregistered);

    // The quest, or nullptr once it is gone.
    Quest* Resolve() const;

    uint64_t UID() const override { return questUID; }
    std::shared_ptr<ITalkMessage> GetMessage(int32_t id) const override;
    std::vector<std::shared_ptr<ITalkQuestResource>> GetAllResources() const override;
    void ExpandMacros(std::vector<TextFile::Token>& tokens, bool revealDialogLinks) override;

private:
    uint64_t questUID = 0;
    Quest* unregistered = nullptr;
};

} // namespace km
