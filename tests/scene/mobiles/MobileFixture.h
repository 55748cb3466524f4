#pragma once

#include "../BillboardFixture.h"

#include "engine/render/Camera.h"
#include "fixtures/scene/MonsterFixtures.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/MobileServices.h"

namespace km::fixtures {

// A ready content root with the monster archive and the animation sets, and
// a main camera looking along -z from (0, 0, 5) at a root at the origin
// that faces +z (so the camera sees its front).
class MobileFixture : public BillboardFixture
{
protected:
    MobileFixture()
    {
        MobileServices::Reset();
        WriteArchive(MonsterFixtures::archive, MonsterFixtures::ArchiveRecords());
        MonsterFixtures::RegisterAnimationSets();
        cameraObject = SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        PlaceCamera(Vector3(0.0f, 0.0f, 5.0f));
        root = SceneObject::Create("Root");
    }

    ~MobileFixture() override
    {
        EnemyAnimationSets::Reset();
        MobileServices::Reset();
    }

    // The camera at the position, looking at the origin.
    void PlaceCamera(const Vector3& position)
    {
        cameraObject->transform().SetPosition(position);
        cameraObject->transform().LookAt(Vector3());
    }

    SceneObject* cameraObject = nullptr;
    SceneObject* root = nullptr;
};

} // namespace km::fixtures
