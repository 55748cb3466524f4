/*
 * Runs a disease by game days rather than by magic rounds. Start stores the day of infection and,
 * unless the disease is permanent, rolls its days of symptoms. MagicRound then does nothing until
 * the day number changes, applies one roll of damage for each day passed, and counts the days down
 * until EndDisease sets the round count to 0. The save record carries these counters but not the
 * table row, which comes from the disease type when the properties are set.
 */
#include "magic/effects/DiseaseEffect.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/VitalEffect.h"
#include "rules/entity/KorvanmereEntity.h"

#include <array>

namespace km {

namespace {

// Fills both day columns of a permanent row, though IsDiseasePermanent tests only the minimum.
constexpr uint8_t kForever = DiseaseEffect::permanentDiseaseValue;

// The classic table, in disease order: STR INT WIL AGI END PER SPD LUC, HEA
// FAT SPL, the daily amount's range and the days' range.
const std::array<DiseaseData, 17>& ClassicTable()
{
    // GetClassicDiseaseData indexes this by the numeric value of Diseases, so the rows must keep
    // the order of that enum. As an example, the last row drains INT and spell points by 2 to 4 a
    // day, for 3 to 18 days.
    static const std::array<DiseaseData, 17> table = {
        DiseaseData(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 10, kForever, kForever), // WitchesPox
        DiseaseData(1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 30, kForever, kForever), // Plague
        DiseaseData(0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 5, 10, kForever, kForever), // YellowFever
        DiseaseData(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 5, kForever, kForever),  // StomachRot
        DiseaseData(1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 10, kForever, kForever), // Consumption
        DiseaseData(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 5, kForever, kForever),  // BrainFever
        DiseaseData(1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 10, kForever, kForever), // SwampRot
        DiseaseData(1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 5, 10, 3, 18),              // CalvaronsCurse
        DiseaseData(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 30, kForever, kForever), // Cholera
        DiseaseData(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 5, 30, kForever, kForever), // Leprosy
        DiseaseData(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 4, kForever, kForever),  // WoundRot
        DiseaseData(0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 2, 10, kForever, kForever), // RedDeath
        DiseaseData(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 5, 10, 3, 18),              // BloodRot
        DiseaseData(0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 10, kForever, kForever), // TyphoidFever
        DiseaseData(0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 10, kForever, kForever), // Dementia
        DiseaseData(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 10, kForever, kForever), // Chrondiasis
        DiseaseData(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 3, 18),               // WizardFever
    };
    return table;
}

// Whole days by integer division: minute 1439 is still day 0 and minute 1440 is day 1. An
// infection caught just before midnight therefore shows symptoms almost at once.
uint32_t Today() { return AfflictionSupport::ClassicMinuteNow() / DiseaseEffect::minutesPerDay; }

} // namespace

std::string DiseaseEffect::GetClassicDiseaseEffectKey(Diseases diseaseType)
{
    return std::string("Disease-") + DiseaseName(diseaseType);
}

DiseaseData DiseaseEffect::GetClassicDiseaseData(Diseases diseaseType)
{
    const int32_t index = static_cast<int32_t>(diseaseType);
    // A value outside the table gives a default row instead of reading past the array.
    if (index < 0 || index >= static_cast<int32_t>(ClassicTable().size()))
        return DiseaseData();
    return ClassicTable()[static_cast<size_t>(index)];
}

std::vector<TextFile::Token> DiseaseEffect::GetClassicContractedMessageTokens(Diseases diseaseType)
{
    if (diseaseType == Diseases::None)
        return {};
    return RSCTokens(100 + static_cast<int32_t>(diseaseType));
}

void DiseaseEffect::SetClassicDiseaseProperties(Diseases diseaseType)
{
    properties.Key = GetClassicDiseaseEffectKey(diseaseType);
    // DispelMagic lists a bundle only if one of its effects shows an icon, so a disease alone
    // never puts its bundle in that picker.
    properties.ShowSpellIcon = false;
    classicDiseaseType = diseaseType;
    diseaseData = GetClassicDiseaseData(diseaseType);
}

void DiseaseEffect::Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster)
{
    const KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    if (!manager || !manager->IsPlayerEntity() || !entity || entity->Level() < 2)
    {
        // Enemies and first-level characters never fall ill.
        EndDisease();
        DeclineStart();
        return;
    }
    // Counting starts from today, which keeps UpdateDisease idle until the day number changes;
    // that wait is the incubation.
    lastDay = Today();
    // A permanent disease leaves the counter at 0. That does not read as completed, because
    // completion is marked by 254.
    if (!IsDiseasePermanent())
        daysOfSymptomsLeft = AfflictionSupport::Range(diseaseData.daysOfSymptomsMin, diseaseData.daysOfSymptomsMax);
    IncumbentEffect::Start(manager, caster);
}

void DiseaseEffect::MagicRound() { UpdateDisease(); }

void DiseaseEffect::UpdateDisease()
{
    // An ended disease may get another round before it is removed, and this keeps it from doing
    // more harm.
    if (forcedRoundsRemaining == 0)
        return;
    const uint32_t today = Today();
    // Many rounds fall on one day, and only the first after a change of day gets past this test.
    if (today == lastDay || IsDiseaseCompleted())
        return;
    incubationOver = true;
    // Resting or travelling several days brings several days of symptoms.
    const int32_t days = static_cast<int32_t>(today - lastDay);
    // Each day makes its own damage roll, so three days bring three separate amounts, not one
    // amount tripled.
    for (int32_t day = 0; day < days; ++day)
        IncrementDailyDiseaseEffects();
    lastDay = today;
    if (!IsDiseasePermanent())
    {
        daysOfSymptomsLeft -= days;
        // With 3 days left and 2 passed, 1 remains and the disease goes on; one more day brings
        // the count to 0 and ends it.
        if (daysOfSymptomsLeft < 1)
        {
            daysOfSymptomsLeft = 0;
            EndDisease();
        }
    }
    // Shown once for each update, however many days it covered.
    AfflictionSupport::ShowHUDText(youFeelSomewhatBadKey, hudTextDelay);
}

void DiseaseEffect::IncrementDailyDiseaseEffects()
{
    // One roll serves the whole day: every flagged attribute and vital loses the same amount.
    const int32_t amount = AfflictionSupport::Range(diseaseData.minDamage, diseaseData.maxDamage);
    // The order must match KMCareer::Stats, since the loop turns the array index into the stat.
    const std::array<uint8_t, 8> flags = {diseaseData.STR, diseaseData.INT, diseaseData.WIL, diseaseData.AGI,
                                          diseaseData.END, diseaseData.PER, diseaseData.SPD, diseaseData.LUC};
    for (size_t i = 0; i < flags.size(); ++i)
        ChangeStatMod(static_cast<KMCareer::Stats>(i), -(amount * flags[i]));
    // The attributes are already changed here; without an entity only the vitals are skipped.
    KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    if (!entity)
        return;
    if (diseaseData.HEA)
        entity->DecreaseHealth(amount * diseaseData.HEA);
    if (diseaseData.FAT)
        entity->DecreaseFatigue(amount * diseaseData.FAT, false);
    if (diseaseData.SPL)
        entity->DecreaseMagicka(amount * diseaseData.SPL);
}

// Sets both end marks: 254 makes IsDiseaseCompleted true, and 0 rounds stops UpdateDisease and
// tells the manager to remove the bundle. The 254 must stay above any number of days a table row
// can roll, which is at most 18.
void DiseaseEffect::EndDisease()
{
    daysOfSymptomsLeft = completedDiseaseValue;
    forcedRoundsRemaining = 0;
}

// Compares keys, not types, so two classes that share a key would count as one disease.
bool DiseaseEffect::IsLikeKind(const IncumbentEffect& other) const { return other.Key() == Key(); }

nlohmann::json DiseaseEffect::GetSaveData() const
{
    nlohmann::json data;
    // The save's reader accepts only records that name their type.
    data["$type"] = SaveDataTypeName;
    data["forcedRoundsRemaining"] = forcedRoundsRemaining;
    data["incubationOver"] = incubationOver;
    data["lastDay"] = lastDay;
    data["daysOfSymptomsLeft"] = daysOfSymptomsLeft;
    // Null for a disease that adds no state of its own.
    data["customDiseaseData"] = GetCustomDiseaseSaveData();
    return data;
}

// A field missing from the record keeps its current value, and a record that is not an object
// changes nothing. Custom data is handed on whenever its field exists, even as null, so an
// override must accept null.
void DiseaseEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    forcedRoundsRemaining = dataIn.value("forcedRoundsRemaining", forcedRoundsRemaining);
    incubationOver = dataIn.value("incubationOver", incubationOver);
    lastDay = dataIn.value("lastDay", lastDay);
    daysOfSymptomsLeft = dataIn.value("daysOfSymptomsLeft", daysOfSymptomsLeft);
    if (const auto custom = dataIn.find("customDiseaseData"); custom != dataIn.end())
        RestoreCustomDiseaseSaveData(*custom);
}

} // namespace km
