#pragma once

#include "classic_data/character/Genders.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Random names in the classic style, glued together from the parts of the
// name banks and drawn with the classic generator, so a caller that seeds
// KMRandom first gets the same name for the same seed.
class NameHelper
{
public:
    enum class BankTypes : int32_t
    {
        Zizaru = 0,
        Qasirin = 1,
        Vardan = 2,
        DarkElf = 3,
        HighElf = 4,
        WoodElf = 5,
        Felkar = 6,
        Imperial = 7,
        Monster1 = 8,
        Monster2 = 9,
        Monster3 = 10,
    };
    static constexpr int32_t BankTypeCount = 11;

    struct NameSet
    {
        int32_t setIndex = 0;
        std::vector<std::string> parts;
    };

    struct NameBank
    {
        int32_t setCount = 0;
        std::vector<NameSet> sets;
    };

    using BankDictionary = std::map<BankTypes, NameBank>;

    static constexpr const char* nameGenFilename = "NameGen";
    static constexpr const char* textString = "Text";
    static constexpr const char* txtExt = ".txt";
    static constexpr const char* vardanSuffixKey = "vardanSurnameImmutableSuffix";

    // Loads the banks: the built-in resource "NameGen", replaced by
    // "Text/NameGen.txt" of the read-only assets when that file exists.
    NameHelper();

    // First name and surname with one space between, or the first name alone.
    std::string FullName(BankTypes type, Genders gender);
    std::string FirstName(BankTypes type, Genders gender);
    std::string Surname(BankTypes type);
    std::string MonsterName(Genders gender);

    bool HasBanks() const { return bankDict.has_value(); }
    const std::optional<BankDictionary>& Banks() const { return bankDict; }

    // The bank type of a name ("Zizaru") or number ("0"); none for others.
    static std::optional<BankTypes> ParseBankType(std::string_view key);
    static std::string_view BankTypeName(BankTypes type);
    // Parses name banks text; throws std::runtime_error on text that does
    // not hold banks. A text of JSON null gives none.
    static std::optional<BankDictionary> ParseBanks(std::string_view text);

private:
    void LoadBanks();
    const NameBank& GetBank(BankTypes type) const;
    static const std::string& Pick(const NameBank& bank, size_t set, BankTypes type);

    std::string GetRandomFirstName(const NameBank& bank, BankTypes type, Genders gender);
    std::string GetRandomSurname(const NameBank& bank, BankTypes type);
    std::string GetRandomVardanSurname(const NameBank& bank);
    std::string GetRandomQasirinName(const NameBank& bank, Genders gender);
    std::string GetRandomMonsterName(Genders gender);

    std::optional<BankDictionary> bankDict;
};

} // namespace km
