// The curses' part of magic's registration: the bites that pass them on,
// the live racial override's answers to the rules, the HUD, the interface
// and the text macros, the classic start's curses and the console commands.
#include "magic/MagicRegistration.h"

#include "core/game/GameManager.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/CurseConsoleCommands.h"
#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/VampirismEffect.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextServices.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/UIServices.h"

#include <fmt/format.h>

namespace km {

namespace {

// Connects the player's racial override effect, vampirism or lycanthropy, to the hooks of the
// combat, rules, weapon, HUD, interface and text code. Bites and the classic start put curses in
// through the effect manager's AssignBundle; the other hooks fetch the current override through
// PlayerOverride at each call and ask it. Nothing is cached, so a curse gained or lost shows in
// the next answer. With no manager or no override each of those hooks falls back to the answer for
// an uncursed player.
RacialOverrideEffect* PlayerOverride()
{
    EntityEffectManager* manager = EntityEffectManager::OfPlayer();
    return manager ? manager->GetRacialOverrideEffect() : nullptr;
}

// Gives nullptr while there is no GameManager, so the hooks can be called before the game exists;
// callers must test the result.
PlayerEntity* Player() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerEntity() : nullptr; }

void RegisterBites()
{
    CombatServices::HasVampirism = [](KorvanmereEntity& entity) {
        EntityEffectManager* manager = EntityEffectManager::Of(entity);
        return manager && manager->HasVampirism();
    };
    // A bite's infection comes in even to a player immune to disease.
    CombatServices::AssignVampirism = [](KorvanmereEntity& target) {
        if (EntityEffectManager* manager = EntityEffectManager::Of(target))
            manager->AssignBundle(manager->CreateVampirismDisease(),
                                  AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::SpecialInfection);
    };
    CombatServices::AssignLycanthropy = [](KorvanmereEntity& target, int32_t lycanthropyType) {
        EntityEffectManager* manager = EntityEffectManager::Of(target);
        // The type is checked before it is cast to LycanthropyTypes: 1 and 2 pass, while 0 or 3
        // leaves the target uninfected.
        if (!manager || (lycanthropyType != 1 && lycanthropyType != 2))
            return;
        manager->AssignBundle(manager->CreateLycanthropyDisease(static_cast<LycanthropyTypes>(lycanthropyType)),
                              AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::SpecialInfection);
    };
}

void RegisterRulesAnswers()
{
    // An empty optional means no override at all, which differs from an override whose suppress
    // flags are false. The flags are read at this call, so a caller that keeps the answer won't
    // see later changes.
    RulesServices::PlayerRacialOverride = []() -> std::optional<RulesServices::RacialOverride> {
        const RacialOverrideEffect* effect = PlayerOverride();
        if (!effect)
            return std::nullopt;
        RulesServices::RacialOverride form;
        form.customRace = effect->CustomRace();
        form.suppressCrime = effect->SuppressCrime();
        form.suppressPopulationSpawns = effect->SuppressPopulationSpawns();
        form.suppressOptionalCombatVoices = effect->SuppressOptionalCombatVoices();
        return form;
    };
    RulesServices::RacialOverrideWeaponHit = [](KorvanmereEntity& target) {
        RacialOverrideEffect* effect = PlayerOverride();
        // The override is told of the hit with the player as the striker, so this hook is meant
        // for the player's own hits; the target is the entity he struck.
        if (PlayerEntity* player = Player(); effect && player)
            effect->OnWeaponHitEntity(*player, target);
    };
    WeaponServices::RacialOverrideWeapon = [](FPSWeapon& weapon) {
        RacialOverrideEffect* effect = PlayerOverride();
        // False covers both no override and an override that left the weapon alone, so the caller
        // can go on with its usual weapon.
        return effect && effect->SetFPSWeapon(weapon);
    };
    RulesServices::IsPlayerTransformedLycanthrope = [] {
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        return manager && manager->IsTransformedLycanthrope();
    };
    RulesServices::RacialOverrideAttackSound = []() -> std::optional<SoundClips> {
        RacialOverrideEffect* effect = PlayerOverride();
        PlayerEntity* player = Player();
        SoundClips clip = SoundClips::None;
        // The tests run left to right: the effect and player pointers must be known good before
        // the last call, which fills clip. A false from it discards clip and returns an empty
        // optional.
        if (!effect || !player || !effect->GetCustomRaceGenderAttackSoundData(*player, clip))
            return std::nullopt;
        return clip;
    };
    RulesServices::StartRacialOverrideQuest = [](bool isCureQuest) {
        if (RacialOverrideEffect* effect = PlayerOverride())
            effect->StartQuest(isCureQuest);
    };
}

void RegisterInterfaceAnswers()
{
    HUDServices::RacialOverrideHead = []() -> std::shared_ptr<Texture2D> {
        RacialOverrideEffect* effect = PlayerOverride();
        PlayerEntity* player = Player();
        ImageData head;
        // A null texture is returned when the override supplies no head of its own, the same
        // answer as for a player without an override.
        if (!effect || !player || !effect->GetCustomHeadImageData(*player, head))
            return nullptr;
        return head.texture;
    };
    UIServices::RacialOverrideAllowsFastTravel = [] {
        RacialOverrideEffect* effect = PlayerOverride();
        PlayerEntity* player = Player();
        // Permission is the default: only a live override with a player present can refuse,
        // through CheckFastTravel. Turning the null tests into a refusal would stop uncursed
        // players from travelling.
        return !effect || !player || effect->CheckFastTravel(*player);
    };
    UIServices::RacialOverrideAllowsRest = [] {
        RacialOverrideEffect* effect = PlayerOverride();
        PlayerEntity* player = Player();
        // Resting follows the same rule as fast travel, with CheckStartRest as the one possible
        // refusal.
        return !effect || !player || effect->CheckStartRest(*player);
    };
    TextServices::GetVampireClanName = []() -> std::optional<std::string> {
        // A dynamic_cast of a null pointer gives null, so the single test below covers both no
        // override and one of another kind, such as lycanthropy.
        const auto* vampirism = dynamic_cast<const VampirismEffect*>(PlayerOverride());
        if (!vampirism)
            return std::nullopt;
        return vampirism->GetClanName();
    };
}

void RegisterClassicStart()
{
    // A classic character keeps his curse: a vampire with his clan, a
    // lycanthrope with his kind and the shape-change spell.
    StartServices::RestoreClassicCurses = [](bool vampire, int32_t vampireClan, int32_t lycanthropyType) {
        EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        PlayerEntity* player = Player();
        if (!manager || !player)
            return;
        // Vampirism wins when both are given: vampire true with lycanthropyType 1 restores only
        // the vampire. With vampire false, a type other than 1 or 2 restores nothing.
        if (vampire)
        {
            manager->AssignBundle(manager->CreateVampirismCurse(), AssignBundleFlags::BypassSavingThrows);
            // The curse is assigned first because the clan is set on the live effect, fetched back
            // here as the racial override. The cast skips the clan if the current override isn't
            // vampirism.
            if (auto* vampirism = dynamic_cast<VampirismEffect*>(manager->GetRacialOverrideEffect()))
            {
                vampirism->SetVampireClan(static_cast<VampireClans>(vampireClan));
                Log::Message(fmt::format("Setting vampire clan to {0}", vampireClan));
            }
        }
        else if (lycanthropyType == 1 || lycanthropyType == 2)
        {
            manager->AssignBundle(manager->CreateLycanthropyCurse(), AssignBundleFlags::BypassSavingThrows);
            // As with the clan, the infection type can be set only once the assigned curse has
            // become the live override.
            if (auto* lycanthropy = dynamic_cast<LycanthropyEffect*>(manager->GetRacialOverrideEffect()))
                lycanthropy->SetInfectionType(static_cast<LycanthropyTypes>(lycanthropyType));
            // The spell is given outside the cast's test, so it doesn't depend on the infection
            // type having been set.
            player->AssignPlayerLycanthropySpell();
        }
    };
}

} // namespace

// The four groups fill separate hooks and look up the player only when called, so this can run
// before any game scene or player exists.
void MagicRegistration::RegisterCurses()
{
    RegisterBites();
    RegisterRulesAnswers();
    RegisterInterfaceAnswers();
    RegisterClassicStart();
    CurseConsoleCommands::Register();
}

} // namespace km
