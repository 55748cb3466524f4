// Growth of reading "KeyBinds.txt" at start-up: a file of N entries naming
// no known action is read, applied, filled with the defaults and written
// back, as the start does. At 1x, 4x and 16x the size the time should grow
// by 4 and 16, not 16 and 256; past the cap on a table's entries (a file
// that big is plainly not the game's) it stays where the cap puts it.
#include "engine/Log.h"
#include "player/KeyBindData.h"
#include "player/KeyBindings.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

namespace {

class Bindings : public km::KeyBindings
{
};

// `unknown` primary entries of made-up actions on keys of their own, beside
// the game's default keys.
std::string FileOfUnknownActions(int64_t unknown)
{
    std::string text = R"({"actionKeyBinds": {"W": "MoveForwards", "S": "MoveBackwards")";
    for (int64_t i = 0; i < unknown; ++i)
        text += fmt::format(R"(, "Key{0}": "NoSuchAction{0}")", i);
    text += "}}";
    return text;
}

void BM_LoadKeyBindsWithUnknownActions(benchmark::State& state)
{
    km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
    const std::string text = FileOfUnknownActions(state.range(0));
    size_t written = 0;
    for (auto _ : state)
    {
        Bindings bindings;
        bindings.ApplyKeyBindData(km::KeyBindData_v1::FromJson(text));
        bindings.ResetDefaults(true);
        written = bindings.MakeKeyBindData().ToJson().size();
        km::KeyBindings::ResetStatics();
    }
    km::Log::ResetHandler();
    state.counters["entries"] = static_cast<double>(state.range(0));
    state.counters["written bytes"] = static_cast<double>(written);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadKeyBindsWithUnknownActions)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

} // namespace
