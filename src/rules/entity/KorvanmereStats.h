#pragma once

#include "classic_data/tables/KMCareer.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace km {

// The eight attributes of a living thing, indexed by KMCareer::Stats: the
// permanent values (what creation, levelling and saves set) and the live
// modifiers and cap changes that effects hand over whole. Rules read the
// live value: permanent plus modifier, at least 0 and at most the highest
// attribute value plus the cap change. The record answers the attribute
// macros of texts about it. Main thread only.
class KorvanmereStats : public IMacroContextProvider
{
public:
    static constexpr int32_t Count = 8;
    static constexpr int32_t DefaultValue = 50;

    // Answers the attribute macros with the live values of its record; the
    // rating macro rates the attribute named by the last attribute macro.
    class StatsMacroDataSource : public MacroDataSource
    {
    public:
        static constexpr std::array<int32_t, 10> statThresholds{10, 20, 30, 40, 50, 60, 70, 80, 90, 1000};
        static constexpr std::array<const char*, Count> statRatingKeys{
            "strRatings", "intRatings", "wilRatings", "agiRatings",
            "endRatings", "perRatings", "spdRatings", "lucRatings"};

        explicit StatsMacroDataSource(const KorvanmereStats& parent) : parent(&parent) {}

        std::optional<std::string> Str() override;
        std::optional<std::string> Int() override;
        std::optional<std::string> Wil() override;
        std::optional<std::string> Agi() override;
        std::optional<std::string> End() override;
        std::optional<std::string> Per() override;
        std::optional<std::string> Spd() override;
        std::optional<std::string> Luck() override;
        // Word i of the attribute's ten rating words, i the number of
        // thresholds the last value reaches (9 at most). A missing list
        // throws std::runtime_error; a list too short gives an empty word.
        std::optional<std::string> AttributeRating() override;

        KMCareer::Stats lastStat = KMCareer::Stats::Strength;
        int32_t lastStatValue = 0;

    private:
        std::optional<std::string> Live(KMCareer::Stats stat);

        const KorvanmereStats* parent;
    };

    int32_t Strength = DefaultValue;
    int32_t Intelligence = DefaultValue;
    int32_t Willpower = DefaultValue;
    int32_t Agility = DefaultValue;
    int32_t Endurance = DefaultValue;
    int32_t Personality = DefaultValue;
    int32_t Speed = DefaultValue;
    int32_t Luck = DefaultValue;
    // Live modifier and cap change of each attribute.
    std::array<int32_t, Count> mods{};
    std::array<int32_t, Count> maxMods{};

    KorvanmereStats() = default;
    // Copies the values and modifiers; the copy makes its own data source.
    KorvanmereStats(const KorvanmereStats& other);
    KorvanmereStats& operator=(const KorvanmereStats& other);
    ~KorvanmereStats() override;

    // Every permanent value 50, no modifiers.
    void SetDefaults();
    // Takes the other's permanent values; the modifiers stay.
    void Copy(const KorvanmereStats& other);
    // The permanent values with no modifiers.
    KorvanmereStats Clone() const;
    // Takes the career's eight attributes; no career changes nothing.
    void SetPermanentFromCareer(const KMCareer* career);

    // 0 for a stat or index outside 0..7.
    int32_t GetPermanentStatValue(KMCareer::Stats stat) const;
    int32_t GetPermanentStatValue(int32_t index) const;
    // A stat or index outside 0..7 changes nothing.
    void SetPermanentStatValue(KMCareer::Stats stat, int32_t value);
    void SetPermanentStatValue(int32_t index, int32_t value);

    // Permanent plus modifier: 0 when below 0, else at most the highest
    // attribute value (FormulaHelper::MaxStatValue) plus the cap change,
    // taken as a 16-bit signed value. 0 for a stat or index outside 0..7.
    int32_t GetLiveStatValue(KMCareer::Stats stat) const;
    int32_t GetLiveStatValue(int32_t index) const;

    int32_t LiveStrength() const { return GetLiveStatValue(KMCareer::Stats::Strength); }
    int32_t LiveIntelligence() const { return GetLiveStatValue(KMCareer::Stats::Intelligence); }
    int32_t LiveWillpower() const { return GetLiveStatValue(KMCareer::Stats::Willpower); }
    int32_t LiveAgility() const { return GetLiveStatValue(KMCareer::Stats::Agility); }
    int32_t LiveEndurance() const { return GetLiveStatValue(KMCareer::Stats::Endurance); }
    int32_t LivePersonality() const { return GetLiveStatValue(KMCareer::Stats::Personality); }
    int32_t LiveSpeed() const { return GetLiveStatValue(KMCareer::Stats::Speed); }
    int32_t LiveLuck() const { return GetLiveStatValue(KMCareer::Stats::Luck); }

    int32_t PermanentStrength() const { return Strength; }
    int32_t PermanentIntelligence() const { return Intelligence; }
    int32_t PermanentWillpower() const { return Willpower; }
    int32_t PermanentAgility() const { return Agility; }
    int32_t PermanentEndurance() const { return Endurance; }
    int32_t PermanentPersonality() const { return Personality; }
    int32_t PermanentSpeed() const { return Speed; }
    int32_t PermanentLuck() const { return Luck; }

    // Copies the first eight modifiers and cap changes. An array shorter
    // than eight changes nothing and logs an error.
    void AssignMods(std::span<const int32_t> statMods, std::span<const int32_t> statMaxMods);

    // True when every permanent value is the highest attribute value.
    bool IsAllMax() const;

    // The macro data source, made on first use and kept.
    MacroDataSource* GetMacroDataSource() override;

    // Equal permanent values, modifiers and cap changes.
    bool operator==(const KorvanmereStats& other) const;

private:
    // The field of a stat index (const or not); null outside 0..7.
    template <typename Self>
    static auto Slot(Self& self, int32_t index) -> decltype(&self.Strength);

    std::unique_ptr<StatsMacroDataSource> dataSource;
};

} // namespace km
