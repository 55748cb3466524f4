// The player's frame and fixed-step work, and exhaustion.
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/StateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "player/motor/PlayerMotor.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

namespace km {

namespace {

// The classic text records of the exhaustion box: enemies near, or none.
constexpr int32_t ExhaustedNoEnemiesRecord = 1071;
constexpr int32_t ExhaustedEnemiesRecord = 1072;
// Game minutes after which an enemy alert ends.
constexpr uint32_t EnemyAlertMinutes = 480;

// Yields an empty string when the provider or the record is absent; HandleExhaustion takes that as
// having no box to show.
std::string RecordText(int32_t id)
{
    const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider();
    const std::optional<std::vector<TextFile::Token>> tokens = provider ? provider->GetRSCTokens(id) : std::nullopt;
    std::string text;
    if (tokens)
        for (const TextFile::Token& token : *tokens)
            if (!token.text.empty())
                text += (text.empty() ? "" : "\n") + token.text;
    return text;
}

bool LoadInProgress()
{
    return GameServices::LoadInProgress && GameServices::LoadInProgress();
}

int32_t HostileCityWatch(bool includingPacified, bool stopLookingIfFound)
{
    if (!GameManager::HasInstance())
        return 0;
    // The two flags go to the manager in the opposite order from this function's parameters; both
    // are bool, so a swap would compile unnoticed.
    return GameManager::Instance()->HowManyEnemiesOfType(PlayerEntity::CityWatchId, stopLookingIfFound,
                                                          includingPacified);
}

} // namespace

PlayerMotor* PlayerEntity::Motor()
{
    // The pointer is looked up on first use and then kept. While it is still null, each call tries
    // again.
    if (!playerMotor && GameManager::HasInstance())
        playerMotor = GameManager::Instance()->PlayerMotor();
    return playerMotor;
}

float PlayerEntity::FatigueLossMultiplier() const
{
    if (!career.Athleticism)
        return 1.0f;
    return KorvanmereEntity::ImprovedAthleticism() ? 0.8f : 0.9f;
}

PlayerEntity::Motion PlayerEntity::ReadMotion()
{
    // Without a motor the defaults are returned; callers test hasMotor before they trust the other
    // fields.
    Motion motion;
    PlayerMotor* motor = Motor();
    if (!motor)
        return motion;
    motion.hasMotor = true;
    motion.climbing = motor->IsClimbing();
    motion.running = motor->IsRunning();
    motion.standingStill = motor->IsStandingStill();
    motion.swimming = motor->IsSwimming();
    motion.jumping = motor->IsJumping();
    motion.riding = motor->IsRiding();
    return motion;
}

bool PlayerEntity::GameInProgress() const
{
    return GameManager::HasInstance() && GameManager::Instance()->StateManager() &&
           GameManager::Instance()->StateManager()->CurrentState() == StateManager::StateTypes::Game;
}

void PlayerEntity::FixedStepUpdate()
{
    if (GameManager::ClassicUpdate())
        ClassicStep();
}

void PlayerEntity::ClassicStep()
{
    const Motion motion = ReadMotion();
    if (!motion.hasMotor)
        return;

    if (motion.running && !motion.riding)
    {
        // Every third running step counts as one use of the skill. The counter is kept when the
        // player stops, so two steps now and one later still make a use. Riding does not count.
        if (++runningTallyCounter == 3)
        {
            TallySkill(KMCareer::Skills::Running, 1);
            runningTallyCounter = 0;
        }
    }

    // A breath of 0 also means that no breath is being held. Returning here is essential: the
    // drowning test at the end of this method would otherwise kill a player on dry land.
    if (!GameServices::Place().submerged || IsWaterBreathing())
    {
        currentBreath = 0;
        return;
    }
    if (currentBreath == 0)
        currentBreath = RulesServices::DeepBreath ? RulesServices::DeepBreath(MaxBreath()) : MaxBreath();
    // One point of breath goes every 20th step: 19 steps bring the tally from 0 to 19, and the
    // next one spends the point and resets it. Sauren get the point back when the draw is 1, so
    // their breath lasts longer.
    if (breathUpdateTally >= 19)
    {
        --currentBreath;
        breathUpdateTally = 0;
        if (GetLiveRaceTemplate().ID == static_cast<int32_t>(Races::Sauren) && Random::Range(0, 2) == 1)
            ++currentBreath;
    }
    else
        ++breathUpdateTally;
    if (currentBreath <= 0)
        SetHealth(0, false);
}

void PlayerEntity::Update(KorvanmereEntityBehaviour* /*sender*/)
{
    // Leaving here does not move lastGameMinutes, so minutes that pass during a load remain for a
    // later update to work through.
    if (LoadInProgress() || currentHealth < 1)
        return;

    if (guardsArriveCountdown > 0.0f)
    {
        guardsArriveCountdown -= Time::deltaTime();
        if (guardsArriveCountdown <= 0.0f)
        {
            // The guards appear only if the player is still at the location where the countdown
            // was set. After leaving it, the countdown simply runs out with no effect.
            StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
            if (world && guardsArriveCountdownLocation &&
                world->CurrentPlayerLocationObject() == guardsArriveCountdownLocation)
                SpawnCityGuards(true);
        }
    }

    const Motion motion = ReadMotion();

    const uint32_t now = GameMinutes();
    if (now < lastGameMinutes)
    {
        // A clock set back (a console command, a mod) resynchronises
        // instead of stopping the player's upkeep every frame.
        Log::Warning(fmt::format("lastGameMinutes {0} greater than gameMinutes: {1}; resynchronised.",
                                 lastGameMinutes, now));
        lastGameMinutes = now;
    }

    // A latch: upkeep waits for the first frame in the Game state, then continues in other states
    // as well, as the flag is not lowered here.
    if (!gameStarted)
    {
        if (!GameInProgress())
            return;
        gameStarted = true;
    }

    if (enemyAlertActive && now - lastEnemyAlertTime > EnemyAlertMinutes)
        enemyAlertActive = false;

    // The exhaustion flag outlives its box until no window is open at all, which keeps
    // HandleExhaustion from starting again beneath it. With no window counter installed, the flag
    // drops at the next update.
    if (displayingExhaustedPopup && (!GameServices::WindowCount || GameServices::WindowCount() == 0))
        displayingExhaustedPopup = false;

    if (motion.hasMotor)
    {
        const float multiplier = FatigueLossMultiplier();
        // The product is cut to a whole number: a constant of 11 at a multiplier of 0.9 costs 9.
        const auto loss = [multiplier](int32_t constant) { return static_cast<int32_t>(multiplier * constant); };
        // Fatigue is charged once per update in which the minute changed, not once per minute: a
        // jump of 60 minutes costs the same as one. Climbing takes precedence over running, and
        // running over swimming.
        if (now != lastGameMinutes)
        {
            int32_t fatigueLoss = loss(DefaultFatigueLoss);
            if (motion.climbing)
                fatigueLoss = loss(ClimbingFatigueLoss);
            else if (motion.running && !motion.standingStill)
                fatigueLoss = loss(RunningFatigueLoss);
            else if (motion.swimming)
            {
                // Sauren, and swimmers whose skill roll succeeds, pay only the default loss. The
                // use of the skill is tallied either way.
                if (GetLiveRaceTemplate().ID != static_cast<int32_t>(Races::Sauren) &&
                    Dice100::FailedRoll(skills.GetLiveSkillValue(KMCareer::Skills::Swimming)))
                    fatigueLoss = loss(SwimmingFatigueLoss);
                TallySkill(KMCareer::Skills::Swimming, 1);
            }
            // Resting spares the fatigue but not the rest of the block: swimming uses and item
            // expiry still go ahead.
            if (!isResting)
                SetFatigue(currentFatigue - fatigueLoss, false);
            items.RemoveExpiredItems();
        }
        if (motion.jumping)
        {
            // IsJumping stays true over many frames, so this flag charges fatigue and a skill use
            // only once per jump. It is rearmed in the first frame without a jump.
            if (!CheckedCurrentJump)
            {
                SetFatigue(currentFatigue - loss(JumpingFatigueLoss), false);
                TallySkill(KMCareer::Skills::Jumping, 1);
                CheckedCurrentJump = true;
            }
        }
        else
            CheckedCurrentJump = false;
    }

    // Time passing: the daily work, the world's cycles, and the encounters
    // and guards of every elapsed minute.
    PassTime(lastGameMinutes, now, motion);
    // Must follow PassTime, which needs the old value to know the elapsed span.
    lastGameMinutes = now;

    // Cleared only after PassTime has read it, so a request to prevent normalizing covers exactly
    // one full catch-up.
    preventNormalizingReputations = false;
    HandleStartingCrimeGuildQuests();
    // Pacified guards are left out and the search stops at the first match, as only zero or not
    // zero matters here.
    if (HostileCityWatch(false, true) == 0)
        haveShownSurrenderToGuardsDialogue = false;
}

void PlayerEntity::HandleExhaustion()
{
    // Fatigue may still be at zero while the box is open, so the flag stops a second collapse on
    // top of the first.
    if (displayingExhaustedPopup || currentHealth == 0)
        return;
    const bool enemiesNearby = GameManager::HasInstance() && GameManager::Instance()->AreEnemiesNearby(false, false);
    if (PlayerMotor* motor = Motor())
        motor->SetCancelMovement(true);
    const bool swimming = ReadMotion().swimming;

    const std::string text = swimming ? RulesText::Text("exhaustedInWater")
                                      : RecordText(enemiesNearby ? ExhaustedEnemiesRecord : ExhaustedNoEnemiesRecord);
    // Raised before the box is shown, so that a call arriving meanwhile returns at once, and
    // lowered again if there is nothing to show.
    displayingExhaustedPopup = true;
    if (GameServices::MessageBox && !text.empty())
        GameServices::MessageBox(text);
    else
        displayingExhaustedPopup = false;

    // Collapsing near enemies or in water is fatal, and the return skips the recovery below. In
    // water the drowning text is chosen even when enemies are near.
    if (enemiesNearby || swimming)
    {
        SetHealth(0, false);
        return;
    }
    if (KorvanmereCore* core = KorvanmereCore::Instance())
        core->WorldTime().Now().RaiseTime(3600.0f);
    // SetHealth caps the sum at the maximum, so recovery cannot overfill it.
    SetHealth(currentHealth + FormulaHelper::CalculateHealthRecoveryRate(*this), false);
    SetFatigue(currentFatigue + FormulaHelper::CalculateFatigueRecoveryRate(MaxFatigue()), false);
    SetMagicka(currentMagicka + FormulaHelper::CalculateSpellPointRecoveryRate(*this), false);
    TallySkill(KMCareer::Skills::Medical, 1);
}

} // namespace km
