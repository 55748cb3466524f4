#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "legal repute +10" or "legal repute -5": changes the player's legal
// reputation in the current region, kept within -100 to 100.
class LegalRepute : public QuestAction<LegalRepute>
{
public:
    static constexpr const char* className = "LegalRepute";
    struct SaveData_v1
    {
        int32_t amount = 0;
    };

    explicit LegalRepute(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    // The sum is taken in 32 bits before the clamp, so a large amount
    // ends at the limit instead of wrapping to the other end.
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {amount}; }
    void Restore(const SaveData_v1& data) { amount = data.amount; }

    int32_t Amount() const { return amount; }

private:
    int32_t amount = 0;
};

} // namespace km
