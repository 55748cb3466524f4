// Speed of the bank on the demo data: 10,000 mixed transactions, the daily
// loan check with a loan in every one of the 62 regions, a frame of the
// banking window, and a turn of the purchase popup's house model, headless
// and on an off-screen OpenGL 3.3 context.
#include "BenchDemoText.h"
#include "GLBenchContext.h"

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/KorvanmereBankPurchasePopUp.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "social/bank/LoanChecker.h"
#include "ui/root/KorvanmereUI.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

using Bank = km::KorvanmereBankManager;
using km::TransactionType;

// The demo's house exterior.
constexpr uint32_t HouseModel = 1002;

km::bench::BenchContentRoot& Root()
{
    // Each benchmark calls Root() before Player(). Statics are destroyed in reverse order, so the
    // player goes before the content root.
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-bank");
    return *root;
}

// A player standing in region 17.
class BankPlayer : public km::PlayerEntity
{
public:
    BankPlayer() : km::PlayerEntity(nullptr) {}
    // BM_BankingWindowFrame fills account 17 to match this region.
    int32_t CurrentRegionIndex() const override { return 17; }
};

km::PlayerEntity& Player()
{
    static const std::unique_ptr<BankPlayer> player = [] {
        auto made = std::make_unique<BankPlayer>();
        made->SetEntityDefaults();
        return made;
    }();
    // Assigned outside the static's initialiser, so every call to Player() puts the hook back,
    // even though the player is made only once. The limit is read when the hook is called.
    km::RulesServices::LoanMaxPerLevel = [] { return Bank::loanMaxPerLevel; };
    return *player;
}

void BM_MixedTransactions(benchmark::State& state)
{
    Root();
    km::PlayerEntity& player = Player();
    constexpr int32_t Count = 10000;
    for (auto _ : state)
    {
        // Accounts and gold are set afresh in each iteration, so that all iterations begin from
        // the same state; this small cost is part of the measured time.
        Bank::SetupAccounts();
        player.SetGoldPieces(1'000'000);
        for (int32_t i = 0; i < Count; ++i)
        {
            // 62 and 5 share no factor, so every region meets all five kinds of transaction within
            // 310 steps. Region 0 gets a deposit at i = 0, a loan at 62, a letter at 124, a
            // withdrawal at 186 and a repayment at 248.
            const int32_t region = i % 62;
            switch (i % 5)
            {
            case 0: Bank::MakeTransaction(TransactionType::Depositing_gold, 200, region); break;
            case 1: Bank::MakeTransaction(TransactionType::Withdrawing_gold, 50, region); break;
            case 2: Bank::MakeTransaction(TransactionType::Borrowing_loan, 1000, region); break;
            case 3: Bank::MakeTransaction(TransactionType::Repaying_loan, 1100, region); break;
            default: Bank::MakeTransaction(TransactionType::Withdrawing_Letter, 100, region); break;
            }
        }
        // Clears what the letter withdrawals leave with the player, so the item list does not grow
        // from one iteration to the next.
        player.Items().Clear();
    }
    state.SetItemsProcessed(state.iterations() * Count);
    // The inverted rate is seconds per transaction: 10,000 in 20 ms give 0.000002, which the
    // console prints with a suffix as 2u.
    state.counters["us_each"] = benchmark::Counter(static_cast<double>(state.iterations() * Count),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MixedTransactions)->Unit(benchmark::kMillisecond);

void BM_DailyCheckWithALoanInEveryRegion(benchmark::State& state)
{
    Root();
    Player();
    // Reminders go to an empty function, so showing them is not part of the time; the hook is
    // cleared again after the loop.
    km::LoanChecker::ReminderLine = [](const std::string&, float) {};
    const uint32_t now = km::PlayerEntity::GameMinutes();
    for (auto _ : state)
    {
        // The check settles loans and so uses up its input, which is why the accounts are rebuilt
        // with the clock stopped. Even regions fall due 10 minutes ago, or at 0 early in the game,
        // with 5,000 on account against a loan of 1,100; odd ones fall due 259,199 minutes ahead.
        state.PauseTiming();
        Bank::SetupAccounts();
        // Half overdue (settled from the account), half six months off (reminded).
        for (int32_t region = 0; region < 62; ++region)
            Bank::BankAccounts()[static_cast<size_t>(region)] = {
                5000, 1100, region % 2 ? now + 6 * 43200 - 1 : (now > 10 ? now - 10 : 0), region, false};
        state.ResumeTiming();
        // The minutes are unsigned, so the guard is needed: at now = 100, subtracting a day of
        // 1,440 would wrap round to 4,294,965,956.
        km::LoanChecker::CheckOverdueLoans(now > 1440 ? now - 1440 : 0);
    }
    km::LoanChecker::ReminderLine = nullptr;
}
BENCHMARK(BM_DailyCheckWithALoanInEveryRegion)->Unit(benchmark::kMicrosecond);

void BM_BankingWindowFrame(benchmark::State& state)
{
    Root();
    Player();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    Bank::SetupAccounts();
    // Written after SetupAccounts, which would otherwise replace it.
    Bank::BankAccounts()[17] = {1200, 1100, 600000, 17, false};
    auto window = std::make_shared<km::KorvanmereBankingWindow>(&ui->UserInterfaceManager());
    ui->UserInterfaceManager().PushWindow(window);
    // One frame is run before the timing, so the window's first pass is not counted. The loop then
    // calls Update directly, without the rest of the engine.
    km::Engine::RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        window->Update();
        benchmark::DoNotOptimize(window->AccountLabel());
    }
    ui->UserInterfaceManager().PopWindow();
}
BENCHMARK(BM_BankingWindowFrame)->Unit(benchmark::kMicrosecond);

void PurchaseTurns(benchmark::State& state)
{
    Root();
    Player();
    km::Screen::SetSize(1280, 800);
    km::KorvanmereUI* ui = km::KorvanmereUI::Instance();
    km::BuildingSummary house;
    house.buildingKey = 1;
    house.ModelID = HouseModel;
    auto popup = std::make_shared<km::KorvanmereBankPurchasePopUp>(
        &ui->UserInterfaceManager(), nullptr,
        std::make_shared<const std::vector<km::BuildingSummary>>(std::vector<km::BuildingSummary>{house}));
    ui->UserInterfaceManager().PushWindow(popup);
    km::Engine::RunFrame(1.0f / 60.0f);
    // The list holds a single house, so row 0 is the one to select; the check below makes sure
    // that there is a model to turn.
    popup->SelectRow(0);
    if (!popup->ShownModel())
        return state.SkipWithError("the house model was not made");
    for (auto _ : state)
        popup->TurnModel();
    ui->UserInterfaceManager().PopWindow();
    km::Engine::RunFrame(1.0f / 60.0f);
}

void BM_PurchasePopupTurnHeadless(benchmark::State& state) { PurchaseTurns(state); }
BENCHMARK(BM_PurchasePopupTurnHeadless)->Unit(benchmark::kMillisecond);

void BM_PurchasePopupTurnGL(benchmark::State& state)
{
    // Fetched before the popup is built, so that the device exists by the time the model is made.
    // Without a device the run is skipped with the context's own error text.
    km::GLBenchContext& gl = km::GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    PurchaseTurns(state);
    // OpenGL may still be working through queued commands. The wait comes after the loop, so it is
    // not timed, and it keeps them from running on into the next benchmark.
    glFinish();
}
BENCHMARK(BM_PurchasePopupTurnGL)->Unit(benchmark::kMillisecond);

} // namespace
