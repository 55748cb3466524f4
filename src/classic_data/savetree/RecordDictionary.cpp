/*
 * Keeps an owning list and an id map of plain pointers into it, which must change together.
 */
#include "classic_data/savetree/RecordDictionary.h"

namespace km {

bool RecordDictionary::Add(std::unique_ptr<SaveTreeBaseRecord> record)
{
    const uint32_t id = record->RecordRoot().RecordID;
    // Trying the map first leaves the list untouched when the id is taken.
    if (!byId.emplace(id, record.get()).second)
        return false;
    records.push_back(std::move(record));
    return true;
}

void RecordDictionary::Clear()
{
    records.clear();
    byId.clear();
}

SaveTreeBaseRecord* RecordDictionary::Find(uint32_t recordId) const
{
    const auto found = byId.find(recordId);
    return found == byId.end() ? nullptr : found->second;
}

} // namespace km
