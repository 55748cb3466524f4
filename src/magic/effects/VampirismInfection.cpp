/*
 * Carries the player from the vampire's infection to the full curse over several days. Start notes
 * the day and region, and ProgressDisease compares that day with today to play first a dream
 * movie, then a death movie. When the death movie closes, DeployFullBlownVampirism moves the clock
 * and the player, hands out the clan's spells and assigns the curse bundle. The movie callbacks
 * look the infection up again through the manager instead of keeping a pointer to it.
 */
#include "magic/effects/VampirismInfection.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/RacialOverrideEffect.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// The live infection of the manager, looked up when a movie closes: the
// infection may have been cured or the game loaded since it was shown.
VampirismInfection* LiveInfection(EntityEffectManager* manager)
{
    return manager ? manager->FindIncumbentEffect<VampirismInfection>() : nullptr;
}

} // namespace

void VampirismInfection::SetProperties()
{
    properties.Key = VampirismInfectionKey;
    properties.ShowSpellIcon = false;
    classicDiseaseType = Diseases::None;
    diseaseData = DiseaseData();
    // Both ends of the symptom range are permanent, so the infection does not run out after a
    // rolled number of days.
    diseaseData.daysOfSymptomsMin = permanentDiseaseValue;
    diseaseData.daysOfSymptomsMax = permanentDiseaseValue;
    bypassSavingThrows = true;
}

// The clan follows from the region where the infection was caught, not from where the player is
// when it breaks out. Without the hook it is Lyrevi.
VampireClans VampirismInfection::InfectionVampireClan() const
{
    const auto& clanOf = CurseSupport::Current().VampireClanOfRegion;
    return clanOf ? static_cast<VampireClans>(clanOf(infectionRegionIndex)) : VampireClans::Lyrevi;
}

void VampirismInfection::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    DiseaseEffect::Start(newManager, newCaster);
    startingDay = CurseSupport::Today();
    if (const auto& region = CurseSupport::Current().CurrentRegionIndex)
        infectionRegionIndex = region();
}

void VampirismInfection::BecomeIncumbent()
{
    DiseaseEffect::BecomeIncumbent();
    // A vampire or lycanthrope catches no second curse.
    if (manager && manager->GetRacialOverrideEffect())
        EndDisease();
}

// A second infection ends itself, so the first keeps its starting day and region.
void VampirismInfection::AddState(IncumbentEffect& /*incumbent*/) { EndDisease(); }

void VampirismInfection::ProgressDisease()
{
    if (!IsIncumbent() || forcedRoundsRemaining == 0 || IsDiseaseCompleted())
        return;
    // For an infection caught on day 100, nothing happens that day, the dream is due from day 101
    // and the death from day 104. One call advances by one stage at most, so even a late dream
    // comes before the death.
    const uint32_t days = CurseSupport::DaysSince(startingDay);
    if (days < 1)
        return;
    const auto& play = CurseSupport::Current().PlayMovie;
    EntityEffectManager* owner = manager;
    // The scheduled flag keeps repeated calls from queueing the dream again while it has yet to
    // play; the death branch waits for the played flag.
    if (!warningDreamVideoScheduled && !warningDreamVideoPlayed)
    {
        warningDreamVideoScheduled = true;
        if (play)
            play(warningDreamVideo, [owner] {
                if (VampirismInfection* live = LiveInfection(owner))
                    live->WarningDreamVideoCompleted();
            });
    }
    else if (days >= 4 && warningDreamVideoPlayed && !fakeDeathVideoPlayed)
    {
        // Set before the movie starts, so that further calls while it runs do not start it twice.
        fakeDeathVideoPlayed = true;
        if (play)
            play(fakeDeathVideo, [owner] {
                // Deployment hangs on this callback: if the infection was cured in the meantime,
                // the lookup gives null and no curse follows.
                if (VampirismInfection* live = LiveInfection(owner))
                    live->DeployFullBlownVampirism();
            });
    }
}

std::optional<CurseSupport::Cemetery> VampirismInfection::GetRandomCemetery() const
{
    const CurseSupport::World& world = CurseSupport::Current();
    const int32_t region = world.CurrentRegionIndex ? world.CurrentRegionIndex() : -1;
    const std::vector<CurseSupport::Cemetery> cemeteries =
        world.Cemeteries ? world.Cemeteries(region) : std::vector<CurseSupport::Cemetery>{};
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (cemeteries.empty())
        return std::nullopt;
    // Without a PickIndex hook the first cemetery is taken. The clamp keeps a pick out of range
    // usable: with three cemeteries a pick of 3 becomes 2.
    const int32_t pick = world.PickIndex ? world.PickIndex(static_cast<int32_t>(cemeteries.size())) : 0;
    return cemeteries[static_cast<size_t>(std::clamp(pick, 0, static_cast<int32_t>(cemeteries.size()) - 1))];
}

void VampirismInfection::DeployFullBlownVampirism()
{
    EntityEffectManager* owner = manager;
    auto* player = owner ? dynamic_cast<PlayerEntity*>(owner->Entity()) : nullptr;
    if (!owner || !player)
        return;
    const CurseSupport::World& world = CurseSupport::Current();
    if (world.CloseRestWindow)
        world.CloseRestWindow();
    player->SetPreventEnemySpawns(true);

    // The cemetery is looked for before the clock moves, so that a region
    // without one still gives the curse (the player wakes where he stands).
    const std::optional<CurseSupport::Cemetery> cemetery = GetRandomCemetery();
    const int32_t hour = CurseSupport::HourNow();
    // Taking off the hours already passed makes the player wake at the same hour whenever this
    // runs: at hour 5 the jump is 18000 seconds shorter, at hour 20 it is 72000 shorter. Minutes
    // past the hour carry over.
    if (world.RaiseTime)
        world.RaiseTime(static_cast<float>(deploymentSeconds - hour * 3600));
    if (EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true))
        broker->SetSyntheticTimeIncrease(true);
    if (cemetery)
    {
        Log::Message(fmt::format("Vampirism deployed in {0}", cemetery->name));
        if (world.RespawnInDungeon)
            world.RespawnInDungeon(cemetery->worldX, cemetery->worldZ);
    }
    else
    {
        Log::Warning("VampirismInfection.GetRandomCemetery() could not find a cemetery in this region. "
                     "The player wakes where he is.");
    }

    player->AssignPlayerVampireSpells(InfectionVampireClan());
    if (world.FadeHUDFromBlack)
        world.FadeHUDFromBlack();
    if (world.MessageBoxRecord)
        world.MessageBoxRecord(deployedMessageRecord);
    EndDisease();
    // Last: the curse's start cures every disease, this infection among
    // them, so nothing of this instance may be touched afterwards.
    owner->AssignBundle(owner->CreateVampirismCurse(), AssignBundleFlags::BypassSavingThrows);
}

// warningDreamVideoScheduled is not written, so a game saved before the dream was marked as played
// can schedule it again after loading.
nlohmann::json VampirismInfection::GetCustomDiseaseSaveData() const
{
    return nlohmann::json{{"warningDreamVideoPlayed", warningDreamVideoPlayed},
                          {"fakeDeathVideoPlayed", fakeDeathVideoPlayed},
                          {"startingDay", startingDay},
                          {"infectionRegionIndex", infectionRegionIndex}};
}

void VampirismInfection::RestoreCustomDiseaseSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    // A missing key keeps the value the infection already has.
    warningDreamVideoPlayed = dataIn.value("warningDreamVideoPlayed", warningDreamVideoPlayed);
    fakeDeathVideoPlayed = dataIn.value("fakeDeathVideoPlayed", fakeDeathVideoPlayed);
    startingDay = dataIn.value("startingDay", startingDay);
    infectionRegionIndex = dataIn.value("infectionRegionIndex", infectionRegionIndex);
}

} // namespace km
