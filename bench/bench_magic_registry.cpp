// The effect registry: template look-ups by key and by classic key, effect
// instancing, the demo's standard spell table converted to bundles, and a
// two-day catch-up of magic rounds raised to 200 handlers.
#include "classic_data/tables/KorvanmereSpellReader.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/TempDir.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace km {
namespace {

// One variant per classic (type, subtype) that the game's spells use, each
// a duration, chance and magnitude effect.
constexpr std::pair<int, int> classicEffects[] = {
    {0, 255},  {1, 0},   {3, 0},   {3, 1},   {3, 2},   {4, 0},   {6, 1},   {7, 2},   {8, 0},   {8, 1},
    {9, 0},    {10, 8},  {11, 8},  {12, 255}, {13, 0},  {13, 1},  {14, 255}, {15, 255}, {16, 255}, {17, 255},
    {18, 255}, {19, 255}, {20, 255}, {21, 255}, {22, 255}, {23, 0},  {24, 0},  {25, 255}, {26, 255}, {27, 255},
    {28, 255}, {29, 255}, {30, 255}, {31, 255}, {33, 0},  {34, 255}, {35, 255}, {39, 1},  {40, 255}, {43, 255},
    {44, 255}};
// Signed 32-bit, to match the loop index and the type used for variant numbers. The table holds 41
// pairs, so variants run from 0 to 40, and a pair added to the table needs no other change here.
constexpr int32_t variantTotal = static_cast<int32_t>(std::size(classicEffects));

// One class stands in for 41 effects. SetProperties fills one EffectProperties per pair of the
// table, and Properties answers with the one that currentVariant selects.
class BenchEffect : public EntityEffect<BenchEffect>
{
public:
    // There is no bounds check, so currentVariant must lie between 0 and variantTotal - 1.
    const EffectProperties& Properties() const override { return variants[static_cast<size_t>(currentVariant)]; }

protected:
    void SetProperties() override
    {
        variantCount = variantTotal;
        for (int32_t i = 0; i < variantTotal; ++i)
        {
            EffectProperties& p = variants[static_cast<size_t>(i)];
            // The copy has to come first: it carries over the common properties, and the lines
            // below then replace what differs. Done later, it would overwrite the keys.
            p = properties;
            // The pair {10, 8} becomes "Bench-10-8", one of the keys that BM_LookUpByKey asks for.
            // The format and those literals must change together.
            p.Key = fmt::format("Bench-{0}-{1}", classicEffects[i].first, classicEffects[i].second);
            p.ClassicKey = MakeClassicKey(static_cast<uint8_t>(classicEffects[i].first),
                                          static_cast<uint8_t>(classicEffects[i].second));
            p.SupportDuration = p.SupportChance = p.SupportMagnitude = true;
        }
    }

private:
    std::array<EffectProperties, std::size(classicEffects)> variants;
};

// A plain effect of one kind, as most effect classes are.
class PlainEffect : public EntityEffect<PlainEffect>
{
protected:
    // Sets the single properties record and leaves variantCount alone. The key is the one that
    // BM_InstantiateEffect puts in its entry.
    void SetProperties() override
    {
        properties.Key = "Bench-Plain";
        properties.SupportDuration = properties.SupportMagnitude = true;
    }
};

// The shared setting of these benchmarks: a generated demo data folder and a started broker that
// holds both bench effects.
struct Registry
{
    Registry()
    {
        // The reset comes before the broker's scene object is created, because that object has to
        // stay in place for the later benchmarks.
        Engine::Reset();
        // The quotes keep paths with spaces as one argument each. Normal output is dropped, while
        // error output still reaches the console.
        const std::string command = fmt::format("\"{0}\" \"{1}\" > /dev/null", KM_MAKE_DEMO_DATA, folder.Path().string());
        // A throw here leaves the static in TheRegistry unbuilt, so the next call would try the
        // whole construction again.
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("make-demo-data failed");
        const std::string vessa = (folder.Path() / "VESSA2").string();
        // The lambda holds its own copy of the path, so it stays valid after this constructor
        // returns. It is set ahead of StartUp, so that spell data read from then on comes from the
        // demo folder.
        KorvanmereSpellReader::SetDataFolderProvider([vessa] { return vessa; });
        broker = SceneObject::Create(EntityEffectBroker::objectName)->AddComponent<EntityEffectBroker>();
        broker->StartUp();
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<BenchEffect>());
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<PlainEffect>());
    }

    // Members are built before the constructor body runs, so the folder exists when the command
    // writes into it. It lasts as long as the registry.
    fixtures::TempDir folder{"km-bench-magic"};
    EntityEffectBroker* broker = nullptr;
};

Registry& TheRegistry()
{
    // Built on the first call and shared afterwards. The benchmarks call this ahead of their timed
    // loops, so the set-up is not measured.
    static Registry registry;
    return registry;
}

void BM_LookUpByKey(benchmark::State& state)
{
    EntityEffectBroker& broker = *TheRegistry().broker;
    // Three keys that BenchEffect registers and one that it does not, so a quarter of the look-ups
    // ask for an unregistered bench key. The count must stay at four for the mask below: i & 3
    // gives 0, 1, 2, 3, 0 and so on.
    const std::string keys[] = {"Bench-10-8", "Bench-44-255", "Bench-4-0", "Missing-Key"};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(broker.GetEffectTemplate(keys[i++ & 3]));
}
BENCHMARK(BM_LookUpByKey);

void BM_LookUpByClassicKey(benchmark::State& state)
{
    EntityEffectBroker& broker = *TheRegistry().broker;
    // The same mix by number: (32, 255) is not in classicEffects, while the other three pairs are.
    const int32_t keys[] = {BaseEntityEffect::MakeClassicKey(10, 8), BaseEntityEffect::MakeClassicKey(44, 255),
                            BaseEntityEffect::MakeClassicKey(4, 0), BaseEntityEffect::MakeClassicKey(32, 255)};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(broker.GetEffectTemplate(keys[i++ & 3]));
}
BENCHMARK(BM_LookUpByClassicKey);

void BM_InstantiateEffect(benchmark::State& state)
{
    EntityEffectBroker& broker = *TheRegistry().broker;
    const EffectEntry entry{"Bench-Plain", BaseEntityEffect::DefaultEffectSettings(), {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(broker.InstantiateEffect(entry));
}
BENCHMARK(BM_InstantiateEffect);

void BM_ConvertDemoTable(benchmark::State& state)
{
    EntityEffectBroker& broker = *TheRegistry().broker;
    // A copy, so the conversion, which is handed non-const records, works on data of this
    // benchmark and not on the broker's table.
    std::map<int32_t, SpellRecordData> spells = broker.StandardSpells();
    for (auto _ : state)
        for (auto& [id, spell] : spells)
        {
            // A fresh bundle for each spell, so nothing carries over from the spell before it.
            EffectBundleSettings bundle;
            benchmark::DoNotOptimize(
                broker.ClassicSpellRecordDataToEffectBundleSettings(spell, BundleTypes::Spell, bundle));
        }
    // One iteration converts the whole table, so the time divided by this count gives the cost of
    // one spell.
    state.counters["spells"] = static_cast<double>(spells.size());
}
BENCHMARK(BM_ConvertDemoTable)->Unit(benchmark::kMicrosecond);

// A broker whose clock moves two days and a bit each frame.
class SteppedBroker : public EntityEffectBroker
{
public:
    uint32_t minute = 1000;

protected:
    uint32_t CurrentClassicMinute() const override { return minute; }
};

void BM_CatchUpTwoDaysToManyHandlers(benchmark::State& state)
{
    // Called for its effect alone. The registry's constructor resets the engine, so it must have
    // run before the stepped broker is created.
    TheRegistry();
    auto* clock = SceneObject::Create("SteppedBroker")->AddComponent<SteppedBroker>();
    clock->InitMagicRoundTimer();
    // The handlers capture this by reference. Locals are destroyed in reverse order, so the
    // counter outlives the vector of connections.
    int64_t calls = 0;
    std::vector<Connection> handlers;
    for (int32_t i = 0; i < 200; ++i)
        handlers.push_back(EntityEffectBroker::OnNewMagicRound().Add([&calls] { ++calls; }));
    for (auto _ : state)
    {
        // Two days are 2,880 minutes, so a step of 3000 passes them by 120. The first step moves
        // the clock from 1000 to 4000.
        clock->minute += 3000;
        clock->UpdateMagicRoundClock();
    }
    benchmark::DoNotOptimize(calls);
    // An average per iteration, which shows how many rounds one step of the clock really raised.
    state.counters["rounds"] = static_cast<double>(clock->MagicRoundsSinceStartup()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CatchUpTwoDaysToManyHandlers)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km
