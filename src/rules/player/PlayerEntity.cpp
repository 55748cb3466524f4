/*
 * Sets up the player's entity, makes it reachable through one static pointer and ties it to game
 * events. The constructor subscribes to them: a new game runs the reset, exhaustion runs its
 * handler, and leaving a location or travelling clears the crime. The reset empties the player's
 * collections and records, then applies the default character. Race queries ask the racial form
 * first and fall back to the birth race.
 */
#include "rules/player/PlayerEntity.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/CharacterDocument.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

namespace km {

namespace {

// The player's entity: the last one made that still lives.
PlayerEntity* currentPlayer = nullptr;

} // namespace

PlayerEntity::PlayerEntity(KorvanmereEntityBehaviour* entityBehaviour) : KorvanmereEntity(entityBehaviour)
{
    currentPlayer = this;
    newGameConnection = StartGameBehaviour::OnNewGame().Add([this] { Reset(); });
    exhaustedConnection = OnExhausted().Add([this](KorvanmereEntity&) { HandleExhaustion(); });
    exitLocationConnection = PlayerGPS::OnExitLocationRect().Add([this] { SetCrimeCommitted(Crimes::None); });
    // A journey leaves any crime behind.
    fastTravelConnection =
        StreamingWorldServices::OnPostFastTravel().Add([this] { SetCrimeCommitted(Crimes::None); });
}

PlayerEntity::~PlayerEntity()
{
    // A newer entity may already have taken the pointer, and destroying the older one must not
    // clear it.
    if (currentPlayer == this)
        currentPlayer = nullptr;
}

PlayerEntity* PlayerEntity::Current()
{
    return currentPlayer;
}

uint32_t PlayerEntity::GameMinutes()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

void PlayerEntity::SetEntityDefaults()
{
    // Without a Mage template nothing below is applied, and the entity keeps the career, stats and
    // vitals it had.
    const std::optional<KMCareer> mage = GetClassCareerTemplate(ClassCareers::Mage);
    if (!mage)
        return;
    career = *mage;
    raceTemplate = CharacterDocument::GetRaceTemplate(Races::Zizaru);
    gender = Genders::Male;
    faceIndex = 0;
    reflexes = PlayerReflexes::Average;
    level = testPlayerLevel;
    // The roll is handed the whole entity, so the career, race and level are put in place before
    // it.
    maxHealth = FormulaHelper::RollMaxHealth(*this);
    name = testPlayerName;
    stats.SetDefaults();
    skills.SetDefaults();
    FillVitalSigns();
    armorValues.fill(100);
}

void PlayerEntity::Reset()
{
    equipTable.Clear();
    items.Clear();
    wagonItems.Clear();
    otherItems.Clear();
    lightSource.reset();
    spellbook.clear();
    factionData.Reset();
    globalVars.Reset();
    notebook.Clear();
    // Even when this returns early for lack of a template, the bookkeeping below is still cleared.
    SetEntityDefaults();
    startingLevelUpSkillSum = 0;
    currentLevelUpSkillSum = 0;
    goldPieces = 0;
    timeOfLastSkillIncreaseCheck = 0;
    timeOfLastSkillTraining = 0;
    // Written directly, so a new game does not go through SetCrimeCommitted as the event handlers
    // do.
    crimeCommitted = Crimes::None;
    rentedRooms.clear();
    VoraiSummonDay = 0;
    VoraiSummonIndex = 0;
    AnchorPosition.reset();
    skillUses.fill(0);
    if (RulesServices::ClearWorldVariants)
        RulesServices::ClearWorldVariants();
}

void PlayerEntity::ClearConstantEffects()
{
    KorvanmereEntity::ClearConstantEffects();
    // The flag belongs to this class, so the base call cannot clear it; left set, it would outlast
    // the effects just removed.
    isDerursStarEquipped = false;
}

RaceTemplate PlayerEntity::GetLiveRaceTemplate() const
{
    const std::optional<RulesServices::RacialOverride> form = RulesServices::RacialForm();
    // A form can be active without a race of its own, and then the birth race still counts.
    if (form && form->customRace)
        return *form->customRace;
    return raceTemplate;
}

Races PlayerEntity::Race() const
{
    // The number alone, without copying the template (combat asks it on every blow).
    const std::optional<RulesServices::RacialOverride> form = RulesServices::RacialForm();
    return static_cast<Races>(form && form->customRace ? form->customRace->ID : raceTemplate.ID);
}

bool PlayerEntity::SuppressesCombatVoices() const
{
    const std::optional<RulesServices::RacialOverride> form = RulesServices::RacialForm();
    return form && form->suppressOptionalCombatVoices;
}

void PlayerEntity::ChangeReactionMod(FactionFile::SocialGroups socialGroup, int32_t amount)
{
    const auto index = static_cast<int32_t>(socialGroup);
    // Amounts add up: +5 and then -2 leave 3. A group outside 0 to 10 is ignored, which keeps the
    // array index in range.
    if (index >= 0 && index < socialGroupCount)
        reactionMods[static_cast<size_t>(index)] += amount;
}

int32_t PlayerEntity::GetReactionMod(FactionFile::SocialGroups socialGroup) const
{
    const auto index = static_cast<int32_t>(socialGroup);
    return index >= 0 && index < socialGroupCount ? reactionMods[static_cast<size_t>(index)] : 0;
}

void PlayerEntity::SetEnemyAlert(bool alert)
{
    enemyAlertActive = alert;
    // Only raising the alert stamps the time. Ending it keeps the stamp, so the minute of the last
    // alert stays known.
    if (alert)
        lastEnemyAlertTime = GameMinutes();
}

float PlayerEntity::CarriedWeight() const
{
    // 1000 gold pieces add 2.5 to the weight. The wagon's items are not counted here.
    return items.GetWeight() + static_cast<float>(goldPieces) * 0.0025f;
}

std::string PlayerEntity::Summary() const
{
    return fmt::format("Player: {0}, {1}, level {2}, health {3}/{4}, fatigue {5}/{6}, magicka {7}/{8}", name,
                       career.Name, level, currentHealth, KorvanmereEntity::MaxHealth(), currentFatigue,
                       KorvanmereEntity::MaxFatigue(), currentMagicka, KorvanmereEntity::MaxMagicka());
}

} // namespace km
