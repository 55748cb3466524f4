#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// The lines submitted to the console, newest first, and the cursor that the
// Up and Down keys move through them.
class ConsoleInputHistory
{
public:
    explicit ConsoleInputHistory(int32_t maxCapacity) : maxCapacity(maxCapacity) {}

    // Adds the line unless it equals the newest one (letter case ignored).
    void AddNewInputEntry(const std::string& input);
    // The line at the moved cursor; "" when not navigating.
    std::string Navigate(bool up);
    void Clear();

    const std::vector<std::string>& Entries() const { return inputHistory; }
    int32_t CurrentInput() const { return currentInput; }
    bool IsNavigating() const { return isNavigating; }

private:
    std::vector<std::string> inputHistory;
    int32_t maxCapacity;
    int32_t currentInput = 0;
    bool isNavigating = false;
};

} // namespace km
