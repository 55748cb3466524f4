/*
 * Stands in for a townsperson's visual in the tests, keeping the arguments of the last SetPerson
 * call and reporting a size and idle state that a test can set directly.
 */
#pragma once

#include "scene/mobiles/MobilePersonAsset.h"

namespace km::fixtures {

// A townsperson visual that records what it is told, of the size given.
class RecordingPersonAsset : public MobilePersonAsset
{
public:
    bool IsIdle() const override { return idle; }
    void SetIsIdle(bool value) override { idle = value; }
    void SetPerson(Races race, Genders gender, int32_t variant, bool isGuard, int32_t faceVariant,
                   int32_t faceRecordId) override
    {
        lastRace = race;
        lastGender = gender;
        lastVariant = variant;
        lastGuard = isGuard;
        lastFaceVariant = faceVariant;
        lastFaceRecord = faceRecordId;
        // Counts calls, so a test can tell that no new look was made even when the values would be
        // the same.
        ++people;
    }
    Vector3 GetSize() const override { return size; }

    Vector3 size = Vector3(1.0f, 2.0f, 0.0f);
    bool idle = false;
    Races lastRace = Races::None;
    Genders lastGender = Genders::Male;
    int32_t lastVariant = -1, lastFaceVariant = -1, lastFaceRecord = -1;
    bool lastGuard = false;
    int32_t people = 0;
};

} // namespace km::fixtures
