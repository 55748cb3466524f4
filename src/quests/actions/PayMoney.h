#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "pay 50 gold|money do _paid_ otherwise do _short_": the player pays from
// the purse ("gold") or also from letters of credit ("money") and the
// paid task is set, else the other; an amount of 0 sets neither.
class PayMoney : public QuestAction<PayMoney>
{
public:
    static constexpr const char* className = "PayMoney";
    struct SaveData_v1
    {
        Symbol paidTaskSymbol;
        Symbol notTaskSymbol;
        int32_t amount = 0;
        bool goldOnly = false;
    };

    explicit PayMoney(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {paidTaskSymbol, notTaskSymbol, amount, goldOnly}; }
    void Restore(const SaveData_v1& data)
    {
        paidTaskSymbol = data.paidTaskSymbol;
        notTaskSymbol = data.notTaskSymbol;
        amount = data.amount;
        goldOnly = data.goldOnly;
    }

    int32_t Amount() const { return amount; }
    bool GoldOnly() const { return goldOnly; }

private:
    Symbol paidTaskSymbol;
    Symbol notTaskSymbol;
    int32_t amount = 0;
    bool goldOnly = false;
};

} // namespace km
