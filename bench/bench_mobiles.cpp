// Enemies and townspeople: one frame of 200 animated enemy sprites and 500
// walking townspeople while the camera circles them, so that view
// directions change and frames advance (each enemy facing, drawing and
// stepping its animation; each person facing, turning and walking), with
// the headless drawing and without it.
#include "BenchContentRoot.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/images/TextureFileWriter.h"
#include "fixtures/scene/MonsterFixtures.h"
#include "fixtures/scene/TextureArchives.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/KorvanmereMobileUnit.h"
#include "scene/mobiles/MobilePersonBillboard.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kEnemies = 200;
constexpr int32_t kPeople = 500;
constexpr int32_t kPeopleArchive = 385;

void WriteArchives(const std::filesystem::path& folder)
{
    km::fixtures::TextureFileWriter monster;
    monster.records = km::fixtures::MonsterFixtures::ArchiveRecords();
    km::fixtures::WriteFile(folder / "TEXTURE.500", monster.Build());
    km::fixtures::TextureFileWriter people;
    for (int32_t r = 0; r < 16; ++r)
        people.records.push_back(km::fixtures::TextureArchives::Animated(4, 16, 40, static_cast<uint8_t>(20 + r)));
    km::fixtures::WriteFile(folder / "TEXTURE.385", people.Build());
}

// range(0): 1 draws through the headless device, 0 leaves the camera off
// (the sprites still face and follow it) to show the sprites' own share.
void BM_MobilesFrame(benchmark::State& state)
{
    const bool drawing = state.range(0) != 0;
    km::bench::BenchContentRoot root{"km-bench-mobiles", WriteArchives};
    km::fixtures::MonsterFixtures::RegisterAnimationSets();
    km::SceneObject* cameraObject = km::SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<km::Camera>()->SetEnabled(drawing);

    for (int32_t i = 0; i < kEnemies; ++i)
    {
        km::SceneObject* enemy = km::SceneObject::Create("Enemy");
        enemy->transform().SetPosition(km::Vector3(static_cast<float>(i % 20) * 3.0f, 0.0f,
                                                   static_cast<float>(i / 20) * 3.0f));
        enemy->transform().SetEulerAngles(km::Vector3(0.0f, static_cast<float>(i * 37 % 360), 0.0f));
        km::SceneObject* sprite = km::SceneObject::Create("Sprite", &enemy->transform());
        auto* unit = sprite->AddComponent<km::KorvanmereMobileUnit>();
        unit->SetEnemy(root.Root(), km::fixtures::MonsterFixtures::Monster(), km::MobileReactions::Hostile, 0);
    }
    std::vector<km::SceneObject*> walkers;
    for (int32_t i = 0; i < kPeople; ++i)
    {
        km::SceneObject* person = km::SceneObject::Create("Person");
        person->transform().SetPosition(km::Vector3(static_cast<float>(i % 25) * 2.5f - 5.0f, 0.0f,
                                                    static_cast<float>(i / 25) * 2.5f - 5.0f));
        km::SceneObject* sprite = km::SceneObject::Create("Sprite", &person->transform());
        sprite->AddComponent<km::MobilePersonBillboard>()->SetPerson(km::Races::DarkElf, km::Genders::Male, 0,
                                                                      false, 0, 0);
        walkers.push_back(person);
    }
    km::Engine::RunFrames(2, 1.0f / 60.0f);

    float angle = 0.0f;
    for (auto _ : state)
    {
        angle += 0.02f;
        cameraObject->transform().SetPosition(km::Vector3(30.0f + 60.0f * std::cos(angle), 1.7f,
                                                          30.0f + 60.0f * std::sin(angle)));
        cameraObject->transform().LookAt(km::Vector3(30.0f, 0.0f, 30.0f));
        // The people's motors: each walks a little and turns slowly.
        for (size_t i = 0; i < walkers.size(); ++i)
        {
            km::Transform& t = walkers[i]->transform();
            t.SetEulerAngles(km::Vector3(0.0f, angle * 20.0f + static_cast<float>(i * 13 % 360), 0.0f));
            t.SetPosition(t.position() + t.forward() * 0.02f);
        }
        km::Engine::RunFrame(1.0f / 60.0f);
    }
    state.counters["sprites"] = kEnemies + kPeople;
    km::EnemyAnimationSets::Reset();
}
BENCHMARK(BM_MobilesFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
