/*
 * Chooses a townsperson's traits and turns them into a name and a face record. RandomiseNPC rolls
 * the traits and ApplyPersonSettingsViaInspector takes them from the preset fields; both end in
 * SetPerson, which reads race, gender and outfit from the members, so these must be stored before
 * it runs. A missing core or visual skips only the step that needs it.
 */
#include "creatures/towns/MobilePersonNPC.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/NameHelper.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>

namespace km {

// Carries over only the three preset values. Name, face, flags and the motor and asset handles
// start at their defaults, so a clone needs SetMotor and SetAsset of its own.
MobilePersonNPC::MobilePersonNPC(const MobilePersonNPC& other)
    : Component(other), raceToBeSet(other.raceToBeSet), genderToBeSet(other.genderToBeSet),
      outfitVariantToBeSet(other.outfitVariantToBeSet)
{
}

void MobilePersonNPC::SetAsset(MobilePersonAsset* value) { asset = value; }

void MobilePersonNPC::SetMotor(MobilePersonMotor* value) { motor = value; }

void MobilePersonNPC::Awake()
{
    ActiveSceneObjectDatabase::RegisterCivilianMobile(&sceneObject());
}

MobilePersonNPC::DisplayRaces MobilePersonNPC::DisplayRaceOf(Races value)
{
    switch (value)
    {
    case Races::Vardan: return DisplayRaces::Vardan;
    case Races::Qasirin: return DisplayRaces::Qasirin;
    default: return DisplayRaces::Zizaru;
    }
}

int32_t MobilePersonNPC::FaceRecordBase(Races value, Genders gender, int32_t outfitVariant)
{
    const bool female = gender == Genders::Female;
    const std::array<int32_t, 4>* table = nullptr;
    switch (value)
    {
    case Races::Vardan: table = female ? &femaleVardanFaceRecordIndex : &maleVardanFaceRecordIndex; break;
    case Races::Qasirin: table = female ? &femaleQasirinFaceRecordIndex : &maleQasirinFaceRecordIndex; break;
    default: table = female ? &femaleZizaruFaceRecordIndex : &maleZizaruFaceRecordIndex; break;
    }
    // The clamp keeps the index inside the four entries: for a female Vardan, outfit 2 gives 48,
    // and outfit 7 is read as 3 and gives 0.
    return (*table)[static_cast<size_t>(std::clamp(outfitVariant, 0, numPersonOutfitVariants - 1))];
}

void MobilePersonNPC::RandomiseNPC(Races value)
{
    if (Random::Range(0, guardOdds) == 0)
    {
        gender = Genders::Male;
        isGuard = true;
        personOutfitVariant = 0;
    }
    else
    {
        gender = Random::Range(0, 2) == 0 ? Genders::Female : Genders::Male;
        personOutfitVariant = Random::Range(0, numPersonOutfitVariants);
        isGuard = false;
    }
    SetRace(value);
    SetPerson();
}

void MobilePersonNPC::SetPerson()
{
    int32_t regionIndex = -1;
    if (GameManager::HasInstance())
        if (const PlayerGPS* gps = GameManager::Instance()->PlayerGPS())
            regionIndex = gps->CurrentRegionIndex();
    // Bank 0 stands in when there is no game manager, no GPS or a negative region index.
    const int32_t bank = regionIndex >= 0 ? MapsFile::GetNameBankOfRegion(regionIndex) : 0;
    if (KorvanmereCore::HasInstance())
        nameNPC = KorvanmereCore::Instance()->NameHelper().FullName(static_cast<NameHelper::BankTypes>(bank), gender);

    const int32_t faceVariant = Random::Range(0, numPersonFaceVariants);
    // A male Qasirin in outfit 1 has base 312, so face variant 5 gives record 317.
    personFaceRecordId = faceVariant + FaceRecordBase(race, gender, personOutfitVariant);
    if (MobilePersonAsset* visual = asset.Get())
        visual->SetPerson(race, gender, personOutfitVariant, isGuard, faceVariant, personFaceRecordId);
}

void MobilePersonNPC::ApplyPersonSettingsViaInspector()
{
    SetRace(raceToBeSet);
    gender = genderToBeSet;
    personOutfitVariant =
        outfitVariantToBeSet == -1 ? Random::Range(0, numPersonOutfitVariants) : outfitVariantToBeSet;
    SetPerson();
}

} // namespace km
