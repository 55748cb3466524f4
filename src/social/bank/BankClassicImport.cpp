// The bank record of a classic save.
#include "social/bank/KorvanmereBankManager.h"

#include "classic_data/savetree/SaveTreeBaseRecord.h"
#include "engine/Log.h"

namespace km {

namespace {

// Reads four bytes, lowest first, so 01 02 00 00 gives 513. The caller must make sure that at + 3
// is inside the data. The widening casts come before the shifts because a byte shifted by 24 as a
// plain int could reach the sign bit.
uint32_t ReadUInt32(const std::vector<uint8_t>& data, size_t at)
{
    return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
           static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
}

} // namespace

// Sets up the accounts before looking at the record, so a missing, failed or different record
// leaves empty accounts and not those of the game before.
void KorvanmereBankManager::ReadNativeBankData(const SaveTreeBaseRecord* record)
{
    SetupAccounts();
    if (!record || record->RecordType() != RecordTypes::BankAccount || record->IsFailedRecord())
        return;
    ReadNativeBankEntries(record->RecordData());
}

// Reads as many whole entries as the data holds, in region order: gold at byte 0, loan at 4, due
// date at 8, defaulted flag at 12. With 30 bytes, two regions are read and the last 4 bytes
// ignored. Regions without an entry keep their fresh account.
void KorvanmereBankManager::ReadNativeBankEntries(const std::vector<uint8_t>& data)
{
    SetupAccounts();
    std::vector<BankRecordData_v1>& accounts = BankAccounts();
    size_t region = 0;
    for (size_t at = 0; at + ClassicEntryLength <= data.size(); at += ClassicEntryLength, ++region)
    {
        // More entries than regions: the surplus is dropped with a log line, and the accounts
        // already read stay.
        if (region >= accounts.size())
        {
            Log::Error("error reading bank data from classic save");
            return;
        }
        BankRecordData_v1& account = accounts[region];
        account.accountGold = static_cast<int32_t>(ReadUInt32(data, at));
        account.loanTotal = static_cast<int32_t>(ReadUInt32(data, at + 4));
        account.loanDueDate = ReadUInt32(data, at + 8);
        account.hasDefaulted = data[at + 12] != 0;
        account.regionIndex = static_cast<int32_t>(region);
    }
}

} // namespace km
