#pragma once

#include "quests/SiteDetails.h"
#include "quests/talk/TalkResourceView.h"

namespace km {

class Place;

// A quest place as the talk reads it: its site, taken when the view is made.
class TalkPlaceView : public TalkResourceFields<ITalkPlace>
{
public:
    explicit TalkPlaceView(const Place& place);

    TalkSiteDetails SiteDetails() const override { return site; }

    // The talk's form of a quest site.
    static TalkSiteDetails TalkSite(const km::SiteDetails& details);

private:
    TalkSiteDetails site;
};

// A quest item as the talk reads it: its name, taken when the view is made.
class TalkItemView : public TalkResourceFields<ITalkItem>
{
public:
    explicit TalkItemView(const QuestResource& item, std::optional<std::string> name)
        : TalkResourceFields<ITalkItem>(item), name(std::move(name))
    {
    }

    std::optional<std::string> ItemName() const override { return name; }

private:
    std::optional<std::string> name;
};

} // namespace km
