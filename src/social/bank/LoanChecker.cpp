/*
 * Goes through the loan of each region that has a bank account. A due date already past goes to
 * OverdueLoan, which pays what the account can cover and records a default if debt remains. A date
 * still ahead can yield two HUD lines, but only when the months left have dropped past a reminder
 * mark since the previous check. The caller has to pass the time of that previous check, since
 * nothing is remembered here between calls.
 */
#include "social/bank/LoanChecker.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/player/Crimes.h"
#include "rules/player/PlayerEntity.h"
#include "social/bank/KorvanmereBankManager.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

std::string InternalText(const char* key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : std::string();
}

std::string Format(const std::string& pattern, const std::string& first, const std::string& second = {})
{
    try
    {
        return fmt::format(fmt::runtime(pattern), first, second);
    }
    catch (const fmt::format_error&)
    {
        // A localized pattern with broken placeholders is shown as it stands instead of throwing
        // out of the daily check.
        return pattern;
    }
}

void Remind(const std::string& line)
{
    if (LoanChecker::ReminderLine)
        LoanChecker::ReminderLine(line, LoanChecker::loanReminderHUDDelay);
    else
        KorvanmereUI::AddHUDText(line, LoanChecker::loanReminderHUDDelay);
}

} // namespace

std::function<void(const std::string&, float)> LoanChecker::ReminderLine;

void LoanChecker::CheckOverdueLoans(uint32_t lastGameMinutes)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    const int64_t now = core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
    const auto regions = static_cast<int32_t>(KorvanmereBankManager::BankAccounts().size());
    for (int32_t region = 0; region < regions; ++region)
    {
        const int64_t due = KorvanmereBankManager::GetLoanDueDate(region);
        if (due == 0)
            continue;
        if (due < now)
        {
            Log::Message(fmt::format("loan overdue {0} < {1}", due, now));
            OverdueLoan(region);
            continue;
        }
        // Whole months left at the previous check and now, rounded down. With due 300000, a check
        // at 169000 gives 131000 / 43200 = 3 and one at 171000 gives 129000 / 43200 = 2, so the
        // three month mark is crossed.
        const int64_t monthsBefore = (due - static_cast<int64_t>(lastGameMinutes)) / MinutesPerMonth;
        const int64_t monthsNow = (due - now) / MinutesPerMonth;
        if (monthsNow >= monthsBefore)
            continue;
        // One long jump in time may pass several marks at once; the region still gets a single
        // reminder.
        const bool crossed = std::any_of(reminderMonths.begin(), reminderMonths.end(), [&](int64_t months) {
            return monthsBefore >= months && monthsNow < months;
        });
        if (!crossed)
            continue;
        const std::string regionName =
            TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedRegionName(region) : std::string();
        Remind(Format(InternalText("loanReminder"), std::to_string(KorvanmereBankManager::GetLoanedTotal(region))));
        // The division dropped the started month, so one is added back: in the example above the
        // player reads 3, not 2.
        Remind(Format(InternalText("loanReminder2"), std::to_string(monthsNow + 1), regionName));
    }
}

void LoanChecker::OverdueLoan(int32_t regionIndex)
{
    const auto payable = static_cast<int32_t>(
        std::min(KorvanmereBankManager::GetLoanedTotal(regionIndex), KorvanmereBankManager::GetAccountTotal(regionIndex)));
    KorvanmereBankManager::MakeTransaction(TransactionType::Repaying_loan_from_account, payable, regionIndex);
    // The default flag makes the reputation loss happen once, although later checks keep trying to
    // collect the rest.
    if (KorvanmereBankManager::HasLoan(regionIndex) && !KorvanmereBankManager::HasDefaulted(regionIndex))
    {
        KorvanmereBankManager::SetDefaulted(regionIndex, true);
        if (PlayerEntity* player = PlayerEntity::Current())
            player->LowerRepForCrime(regionIndex, Crimes::LoanDefault);
    }
}

} // namespace km
