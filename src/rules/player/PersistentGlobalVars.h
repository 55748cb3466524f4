#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace km {

class SaveVars;

// One quest global variable: its number, its name from the quests' table
// and whether it is set.
struct GlobalVar
{
    int32_t index = 0;
    std::string name;
    bool value = false;

    bool operator==(const GlobalVar&) const = default;
};

// The 64 numbered yes/no variables that span quests, for the current game:
// reset for a new game, saved with the player, restored on loading and
// taken over from a classic save. Main thread only.
class PersistentGlobalVars
{
public:
    static constexpr int32_t totalGlobalVars = 64;

    // The 64 variables, each named from row i of the quests' table, all false.
    void Reset();
    // Throws std::out_of_range for a number that is not present.
    bool GetGlobalVar(int32_t key) const;
    // Throws std::runtime_error "Could not locate key {0} in GlobalVars".
    GlobalVar GetGlobalVarDetails(int32_t key) const;
    void SetGlobalVar(int32_t key, bool value);
    void ZeroAllGlobalVars();

    // Every record, by number.
    std::vector<GlobalVar> SerializeGlobalVars() const;
    // None or empty resets. A record numbered outside 0..63, or repeating a
    // number, is logged and dropped; a missing number comes back reset.
    void DeserializeGlobalVars(const std::vector<GlobalVar>* globalVarsList);
    // Takes the first 64 bytes of a classic save's variables (0 or 1 each;
    // another value throws, the variables before it taken over).
    void ImportClassicGlobalVars(std::span<const uint8_t> globalVars);
    void ImportClassicGlobalVars(const SaveVars& saveVars);

    const std::map<int32_t, GlobalVar>& GlobalVarsDict() const { return globalVarsDict; }

    // The variable's name from the quests' table; empty without one.
    static std::string TableName(int32_t index);

private:
    std::map<int32_t, GlobalVar> globalVarsDict;
};

} // namespace km
