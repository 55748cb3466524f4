#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::demo {

// The people that quests place, standing flats of archive 182 after its six
// first records: a child (6), a merchant and a merchant woman (7, 8), a mage
// of either sex (9, 10), the town watch's clerk (11) and a vampire clan's
// elder (12). FACTION.TXT gives The Merchants, The Mages Guild, The Royal
// Guard and the vampire clans these flats, so a quest person of those
// factions shows as a person and can be clicked.
struct DemoQuestPeople
{
    static constexpr int Archive = 182;
    static constexpr int FirstRecord = 6;
    static constexpr int ChildRecord = 6;
    static constexpr int MerchantRecord = 7;
    static constexpr int MerchantWomanRecord = 8;
    static constexpr int MageRecord = 9;
    static constexpr int MageWomanRecord = 10;
    static constexpr int WatchClerkRecord = 11;
    static constexpr int ClanElderRecord = 12;

    // Records 6 to 12, one frame each.
    static std::vector<fixtures::TextureRecordLayout> Records();
};

} // namespace km::demo
