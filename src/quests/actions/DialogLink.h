#pragma once

#include "quests/actions/TopicResourcesAction.h"

namespace km {

// "dialog link for location _p_ person _n_ item _i_" (any of the three):
// the topics of those the quest has are held back from dialogue until an
// "add dialog" line frees them, and each pair of them is linked both ways.
class DialogLink : public TopicResourcesAction<DialogLink>
{
public:
    static constexpr const char* className = "DialogLink";
    static constexpr const char* placeGroup = "aSite";

    explicit DialogLink(Quest* parentQuest) : TopicResourcesAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
