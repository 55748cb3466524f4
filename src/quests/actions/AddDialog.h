#pragma once

#include "quests/actions/TopicResourcesAction.h"

namespace km {

// "add dialog for location _p_ person _n_ item _i_" (any of the three):
// the topics of those the quest has become available in dialogue.
class AddDialog : public TopicResourcesAction<AddDialog>
{
public:
    static constexpr const char* className = "AddDialog";
    static constexpr const char* placeGroup = "aPlace";

    explicit AddDialog(Quest* parentQuest) : TopicResourcesAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
