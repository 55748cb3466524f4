#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/activation/IActivatedPerson.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class MobilePersonAsset;
class MobilePersonMotor;

// Who one townsperson of the crowd is: race (and the race it is drawn as),
// gender, outfit, face, name and whether it is a guard. It builds the name
// and face and hands them to its visual. At creation the object registers
// itself as a civilian mobile. The player's activation clicks it as a
// townsperson.
class MobilePersonNPC : public Component, public IActivatedPerson
{
public:
    // The races townspeople are drawn as.
    enum class DisplayRaces : int32_t
    {
        Zizaru = 1,
        Qasirin = 2,
        Vardan = 3,
    };

    static constexpr int32_t numPersonOutfitVariants = 4;
    static constexpr int32_t numPersonFaceVariants = 24;
    // The first face record of each outfit variant 0 to 3.
    static constexpr std::array<int32_t, 4> maleQasirinFaceRecordIndex = {336, 312, 336, 312};
    static constexpr std::array<int32_t, 4> femaleQasirinFaceRecordIndex = {144, 144, 120, 96};
    static constexpr std::array<int32_t, 4> maleVardanFaceRecordIndex = {240, 264, 168, 192};
    static constexpr std::array<int32_t, 4> femaleVardanFaceRecordIndex = {72, 0, 48, 0};
    static constexpr std::array<int32_t, 4> maleZizaruFaceRecordIndex = {192, 216, 288, 240};
    static constexpr std::array<int32_t, 4> femaleZizaruFaceRecordIndex = {72, 72, 24, 72};
    // One randomised look in this many is a guard.
    static constexpr int32_t guardOdds = 32;

    // Values for setting a person by hand (ApplyPersonSettingsViaInspector).
    Races raceToBeSet = Races::Zizaru;
    Genders genderToBeSet = Genders::Male;
    // -1: a random outfit.
    int32_t outfitVariantToBeSet = -1;

    MobilePersonNPC() = default;
    // A copy (of a townsperson template) is a fresh person.
    MobilePersonNPC(const MobilePersonNPC& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MobilePersonNPC>(*this); }

    // --- the person ---
    Races Race() const { return race; }
    // The property's setter: stores the race alone (SetRace also sets the
    // display race).
    void SetRaceValue(Races value) { race = value; }
    DisplayRaces DisplayRace() const { return displayRace; }
    Genders Gender() const { return gender; }
    void SetGender(Genders value) { gender = value; }
    const std::string& NameNPC() const { return nameNPC; }
    void SetNameNPC(const std::string& value) { nameNPC = value; }
    int32_t PersonOutfitVariant() const { return personOutfitVariant; }
    void SetPersonOutfitVariant(int32_t value) { personOutfitVariant = value; }
    int32_t PersonFaceRecordId() const { return personFaceRecordId; }
    void SetPersonFaceRecordId(int32_t value) { personFaceRecordId = value; }
    // Set by the player's pickpocketing.
    bool PickpocketByPlayerAttempted() const override { return pickpocketByPlayerAttempted; }
    void SetPickpocketByPlayerAttempted(bool value) override { pickpocketByPlayerAttempted = value; }
    // --- as the player's activation sees it ---
    Kinds ActivationKind() const override { return Kinds::Townsperson; }
    std::string DisplayName() const override { return nameNPC; }
    bool IsGuard() const { return isGuard; }
    void SetIsGuard(bool value) { isGuard = value; }
    MobilePersonAsset* Asset() const { return asset.Get(); }
    void SetAsset(MobilePersonAsset* value);
    MobilePersonMotor* Motor() const { return motor.Get(); }
    void SetMotor(MobilePersonMotor* value);

    // A new random townsperson of the race: one in 32 a guard (male, outfit
    // 0); otherwise female or male on an even roll with a random outfit.
    void RandomiseNPC(Races race);
    // Stores the race and the display race.
    void SetRace(Races value)
    {
        race = value;
        displayRace = DisplayRaceOf(value);
    }
    // Builds the name (the current region's name bank) and a random face for
    // the race, gender and outfit, and hands them to the visual.
    void SetPerson();
    // Applies the values to be set (a random outfit for -1) and SetPerson;
    // the guard flag stays as it is.
    void ApplyPersonSettingsViaInspector();

    // Vardan and Qasirin as themselves, every other race as Zizaru.
    static DisplayRaces DisplayRaceOf(Races race);
    // The first face record of the outfit for the race (Vardan, Qasirin,
    // else the Zizaru tables) and gender.
    static int32_t FaceRecordBase(Races race, Genders gender, int32_t outfitVariant);

protected:
    void Awake() override;

private:
    Races race = Races::Zizaru;
    DisplayRaces displayRace = DisplayRaces::Zizaru;
    Genders gender = Genders::Male;
    std::string nameNPC;
    int32_t personOutfitVariant = 0;
    int32_t personFaceRecordId = 0;
    bool pickpocketByPlayerAttempted = false;
    bool isGuard = false;
    Handle<MobilePersonMotor> motor;
    Handle<MobilePersonAsset> asset;
};

} // namespace km
