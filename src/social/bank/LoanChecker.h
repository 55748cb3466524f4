#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace km {

// Watches the player's loans as game time passes. Once per new game day it
// settles every overdue loan out of its region's account, marking a default
// (and the crime) when the account falls short, and reminds the player on
// the HUD when the time left drops below six, three and one month.
class LoanChecker
{
public:
    static constexpr int64_t MinutesPerMonth = 43200;
    static constexpr float loanReminderHUDDelay = 3.0f;
    static constexpr std::array<int64_t, 3> reminderMonths{6, 3, 1};

    // `lastGameMinutes`: the classic minute of the player's previous daily check.
    static void CheckOverdueLoans(uint32_t lastGameMinutes);

    // Where the reminder lines go; none means the HUD's popup text (tests
    // put a recorder here).
    static std::function<void(const std::string& line, float seconds)> ReminderLine;

private:
    static void OverdueLoan(int32_t regionIndex);
};

} // namespace km
