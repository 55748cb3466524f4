// The travel map's hot paths: redrawing region 17's location dots from the
// index of locations by map pixel (the buffer of 320 x 160 pixels is cleared
// and each indexed location tested against the politic map), the name
// search over 1,000 names, and the travel time of a 500-pixel journey.
#include "engine/Log.h"
#include "maps/travel/KorvanmereDistance.h"
#include "maps/travel/TravelMapOverlays.h"
#include "maps/travel/TravelTimeCalculator.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unordered_map>
#include <vector>

namespace {

using namespace km;

// The filtering loop stands in the benchmark itself, and its result is passed to DrawDots, so one
// iteration covers both the politic test and the drawing.
void BM_Region17DotsRedraw(benchmark::State& state)
{
    // Region 17 of the demo world: x 125-249, y 124-185; five locations.
    std::vector<uint8_t> politic(1000 * 500, 64);
    // Rows are 1,000 pixels wide, so pixel (x, y) sits at y * 1000 + x. The rectangle marks 125 x
    // 62 = 7,750 pixels with 145 and leaves the rest at 64.
    for (int y = 124; y < 186; ++y)
        for (int x = 125; x < 250; ++x)
            politic[static_cast<size_t>(y * 1000 + x)] = 128 + 17;
    // Keys pack a map pixel as x + y * 1000. The last entry, at x 310, lies outside the marked
    // rectangle, so its pixel reads 64 and four dots of the five entries are drawn.
    const std::unordered_map<int32_t, Color32> index{{180 + 150 * 1000, Color32(1, 2, 3, 255)},
                                                     {200 + 140 * 1000, Color32(4, 5, 6, 255)},
                                                     {210 + 170 * 1000, Color32(7, 8, 9, 255)},
                                                     {230 + 160 * 1000, Color32(10, 11, 12, 255)},
                                                     {310 + 160 * 1000, Color32(13, 14, 15, 255)}};
    // The buffers and the dot list outlive the iterations, so a redraw works on storage that
    // earlier ones have already grown.
    TravelMapOverlays::Buffer dots, outline;
    std::vector<TravelMapOverlays::Dot> drawn;
    for (auto _ : state)
    {
        drawn.clear();
        // Key 150180 splits into row 150 and column 180. The keys must stay below 500,000, as the
        // look-up has no bounds check.
        for (const auto& [id, color] : index)
            if (politic[static_cast<size_t>((id / 1000) * 1000 + id % 1000)] == 128 + 17)
                drawn.push_back({id % 1000, id / 1000, color});
        TravelMapOverlays::DrawDots(dots, &outline, Color32(0, 0, 0, 128), {39, 106}, 1.0f, drawn);
        benchmark::DoNotOptimize(dots.data());
    }
}
BENCHMARK(BM_Region17DotsRedraw)->Unit(benchmark::kMicrosecond);

void BM_FindBestMatches1000Names(benchmark::State& state)
{
    // Log output is swallowed while the search runs, so that writing messages does not enter the
    // figures; the handler is put back at the end.
    Log::SetHandler([](LogType, const std::string&, const std::string&) {});
    const char* first[] = {"Black", "Wraith", "Ash", "Mill", "Harrow", "Stone", "Raven", "Oak", "Frost", "Iron"};
    const char* second[] = {"fen", "moor", "vale", "brook", "gate", "hold", "crest", "wood", "fall", "mere"};
    const char* kind[] = {"Barrow", "Cairn", "Cemetery", "Keep", "Shrine", "Farm", "Manor", "Inn", "Hall", "Cave"};
    std::vector<std::string> names;
    // The units, tens and hundreds of i pick the three parts, so all 1,000 names differ: 0 gives
    // "Blackfen Barrow", 111 gives "Wraithmoor Cairn".
    for (int i = 0; i < 1000; ++i)
        names.push_back(fmt::format("{0}{1} {2}", first[i % 10], second[(i / 10) % 10], kind[(i / 100) % 10]));
    auto distance = KorvanmereDistance::GetDistance();
    distance->SetDictionary(names);
    // The query is name 111 in lower case with one letter dropped, so no name equals it and the
    // search has to match approximately.
    for (auto _ : state)
        benchmark::DoNotOptimize(distance->FindBestMatches("wraitmoor cairn", 1000));
    Log::ResetHandler();
}
BENCHMARK(BM_FindBestMatches1000Names)->Unit(benchmark::kMillisecond);

void BM_CalculateTravelTime500Pixels(benchmark::State& state)
{
    std::vector<uint8_t> climate(1000 * 500, 231);
    // A band 100 columns wide gets a second climate value. The journey runs from x 10 to x 510 and
    // so has to cross the whole band.
    for (int x = 300; x < 400; ++x)
        for (int y = 0; y < 500; ++y)
            climate[static_cast<size_t>(y * 1000 + x)] = 223;
    // The look-up holds the climate table by reference, so the table must outlive the calculator,
    // and it expects x in 0-999 and y in 0-499.
    TravelTimeCalculator calculator(
        [&climate](int32_t x, int32_t y) { return climate[static_cast<size_t>(y * 1000 + x)]; });
    // The ends lie 500 columns and 250 rows apart, so x is the longer axis.
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.CalculateTravelTime({10, 100}, {510, 350}, true, true, true, false, false));
}
BENCHMARK(BM_CalculateTravelTime500Pixels)->Unit(benchmark::kMicrosecond);

} // namespace
