/*
 * Moves one cursor through a list whose index 0 is the latest line. AddNewInputEntry ends
 * navigation but may leave the cursor on an older line; the next Up then shows that line without
 * moving first.
 */
#include "core/console/ConsoleInputHistory.h"

#include "classic_data/files/TextCase.h"

#include <algorithm>

namespace km {

void ConsoleInputHistory::AddNewInputEntry(const std::string& input)
{
    isNavigating = false;
    if (!inputHistory.empty() && TextCase::EqualsIgnoreCase(input, inputHistory.front()))
        return;
    if (static_cast<int32_t>(inputHistory.size()) >= maxCapacity && !inputHistory.empty())
        inputHistory.pop_back();
    inputHistory.insert(inputHistory.begin(), input);
    const int32_t count = static_cast<int32_t>(inputHistory.size());
    // The insert shifts older lines by one, so the cursor follows: with C, B, A and the cursor on
    // B (1), submitting B gives B, C, B, A and cursor 2. A cursor on the last slot has just lost
    // its line, so it returns to 0.
    if (currentInput == maxCapacity - 1)
        currentInput = 0;
    else
        currentInput = std::clamp(currentInput + 1, 0, count - 1);
    // Recalling an older line and submitting it unchanged keeps the cursor
    // on that older copy; anything else starts again from the newest line.
    if (!TextCase::EqualsIgnoreCase(inputHistory[currentInput], input))
        currentInput = 0;
}

std::string ConsoleInputHistory::Navigate(bool up)
{
    const int32_t count = static_cast<int32_t>(inputHistory.size());
    if (isNavigating)
        currentInput += up ? 1 : -1;
    else if (up)
        isNavigating = count > 0;
    else
    {
        isNavigating = currentInput > 0;
        --currentInput;
    }
    // On an empty list count - 1 is -1 and the cursor can end there; the test below then returns
    // empty text.
    if (currentInput < 0)
        currentInput = 0;
    else if (currentInput > count - 1)
        currentInput = count - 1;
    if (!isNavigating || currentInput < 0 || currentInput >= count)
        return {};
    return inputHistory[currentInput];
}

void ConsoleInputHistory::Clear()
{
    inputHistory.clear();
    currentInput = 0;
    isNavigating = false;
}

} // namespace km
