// What the start of a game asks of the player's entity: the new character
// with its starting gear, and the import of a classic save's character,
// records and money.
#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartServices.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "engine/Log.h"
#include "rules/RulesRegistration.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace km {

namespace {

// Looks the player up at each call instead of keeping a pointer, so the start hooks can be
// registered before a player exists. Callers get a reference that is never null, at the price of
// an exception when there is no player.
PlayerEntity& ThePlayer()
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        throw std::runtime_error("The player object carries no player entity.");
    return *player;
}

// The document the start holds is one the rules made (a new character's or
// an imported one's), or one character creation stored.
CharacterDocument& RulesDocument(CharacterDocumentValues& values) { return static_cast<CharacterDocument&>(values); }

void GiveStartingGear(PlayerEntity& player, const CharacterDocumentValues& document)
{
    // The purse passes through this local: it is read, handed to the gear assignment and then
    // written back. The later SetGoldPieces overwrites any amount stored on the player in between.
    int32_t gold = player.GoldPieces();
    // A negative class index, such as -1, becomes 0 so that the gear assignment gets a
    // non-negative index; isCustom is passed separately and still tells a custom class apart.
    const int32_t classIndex = document.classIndex >= 0 ? document.classIndex : 0;
    KorvanmereCore::ItemHelper().AssignStartingGear(player, player.BirthRace(), classIndex, document.isCustom, gold);
    player.SetGoldPieces(gold);
    const ItemCollection& items = player.Items();
    // Used for the log line alone. The loop does not stop at the first match, so the last weapon
    // in the pack gives the name, and a pack without weapons is logged as "empty".
    std::string weapon = "empty";
    for (int32_t i = 0; i < items.Count(); ++i)
        if (const ItemPtr item = items.GetItemAt(i); item->ItemGroup() == ItemGroups::Weapons)
            weapon = item->LongName();
    // The lambda takes unsigned char because std::tolower has undefined behaviour for negative
    // values other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(weapon.begin(), weapon.end(), weapon.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Log::Message(fmt::format("New character: the {0}'s {1} pack ({2} items) and {3} gold", document.career.Name,
                             weapon, items.Count(), gold));
}

// The new game's region state, for the log.
std::string RegionSummary(PlayerEntity& player)
{
    const int32_t region = player.CurrentRegionIndex();
    // The bounds test must precede the casts below: -1 converted to size_t would become a huge
    // index into both the region data and the region names.
    if (region < 0 || region >= PlayerEntity::RegionCount)
        return "Regions: 12 simulation steps; the player is in no region";
    const RegionDataRecord& record = player.RegionData()[static_cast<size_t>(region)];
    return fmt::format("Regions: 12 simulation steps; {0} price level {1}, legal reputation {2}",
                       MapsFile::RegionNames()[static_cast<size_t>(region)], record.PriceAdjustment, record.LegalRep);
}

// The death of the player object's entity goes to its PlayerDeath.
void ListenForDeath(const Handle<SceneObject>& player, KorvanmereEntity* entity)
{
    // A behaviour may carry no entity yet, and its entity may be set to null.
    if (!entity)
        return;
    // The listener captures a handle rather than a raw pointer, because the entity may outlive the
    // scene object. Each call adds another listener without looking for an earlier one, so
    // connecting the same entity twice reports its death twice.
    entity->OnDeath()
        .Add([player](KorvanmereEntity& dead) {
            SceneObject* object = player.Get();
            // PlayerDeath is looked up when the death happens, so the component may be added after
            // this connection is made. Without the object or the component the event is ignored.
            PlayerDeath* death = object ? object->GetComponent<PlayerDeath>() : nullptr;
            const auto* playerEntity = dynamic_cast<const PlayerEntity*>(&dead);
            if (death && playerEntity)
                death->EntityDied(playerEntity->Race(), playerEntity->Gender());
        })
        .Release();
}

} // namespace

void RulesRegistration::ConnectPlayerDeath(KorvanmereEntityBehaviour& behaviour)
{
    const Handle<SceneObject> player(&behaviour.sceneObject());
    // Covers entities set later. The previous entity, the unnamed first argument, is left alone
    // and keeps its listener.
    behaviour.OnSetEntity()
        .Add([player](KorvanmereEntity*, KorvanmereEntity* entity) { ListenForDeath(player, entity); })
        .Release();
    // Covers an entity that was already in place before the subscription above.
    ListenForDeath(player, behaviour.Entity().get());
}

void RulesRegistration::RegisterStart()
{
    // The pointer is taken by reference so that a default document created here reaches the
    // caller, who can then use the same one for later steps.
    StartServices::AssignNewCharacter = [](std::shared_ptr<CharacterDocumentValues>& document) {
        PlayerEntity& player = ThePlayer();
        try
        {
            // A failed reset is logged and does not stop the start: the character is still
            // assigned, over whatever state the reset left.
            player.Reset();
        }
        catch (const std::exception& error)
        {
            Log::Error(error.what());
        }
        if (!document)
            document = std::make_shared<CharacterDocument>(CharacterDocument::NewCharacter());
        // RulesDocument is an unchecked static_cast, so the object must really be a
        // CharacterDocument. A new character starts at level 1 with 0 and true as the last
        // arguments, where the import passes the saved base health and false.
        player.AssignCharacter(&RulesDocument(*document), 1, 0, true);
    };
    StartServices::SetLastGameMinutes = [](uint32_t minutes) { ThePlayer().SetLastGameMinutes(minutes); };
    StartServices::AssignStartingGear = [](const CharacterDocumentValues& document) {
        GiveStartingGear(ThePlayer(), document);
    };
    StartServices::FinishNewCharacter = [] {
        PlayerEntity& player = ThePlayer();
        // The current sum has to be computed before it is copied as the starting sum. If it comes
        // to 90, both are 90 and the new character begins with no progress towards a level.
        player.SetCurrentLevelUpSkillSum();
        player.SetStartingLevelUpSkillSum(player.CurrentLevelUpSkillSum());
        player.InitializeRegionData();
        Log::Message(RegionSummary(player));
        Log::Message(player.Summary());
    };
    StartServices::SetGodMode = [](bool godMode) {
        // Unlike the hooks that go through ThePlayer, this one tolerates a missing player: the
        // request is dropped and not remembered.
        if (PlayerEntity* player = PlayerEntity::Current())
            player->SetGodMode(godMode);
    };
    StartServices::SetPlayerCareer = [](const KMCareer& career) { ThePlayer().SetCareer(career); };
    StartServices::ImportClassicCharacter = [](SaveGames& saves) {
        PlayerEntity& player = ThePlayer();
        // Both pointers are dereferenced untested, so the save must have its tree and variables
        // loaded before this hook runs.
        const SaveTree& tree = *saves.SaveTree();
        const SaveVars& vars = *saves.SaveVars();
        // One null test covers both a missing record and one of another type. It comes before the
        // first change to the player, so this failure leaves the current character untouched.
        const auto* record = dynamic_cast<const CharacterRecord*>(tree.FindRecord(RecordTypes::Character));
        if (!record)
            throw std::runtime_error("SaveTree CharacterRecord not found.");
        // The lycanthropy is learnt first, and stripped from the document.
        LycanthropyTypes lycanthropy = LycanthropyTypes::None;
        player.AssignDiseasesAndPoisons(tree, lycanthropy);
        auto document = std::make_shared<CharacterDocument>(record->ToCharacterDocument(lycanthropy));
        if (saves.BioFile())
            document->backStory = saves.BioFile()->Lines;
        const CharacterRecordData& data = record->ParsedData();
        // Level and base health come from the parsed record, not from the document. The steps
        // below build on the character assigned here.
        player.AssignCharacter(document.get(), data.level, data.baseHealth, false);
        // Diseases need the level: enemies and first-level characters never fall ill.
        player.AssignClassicDiseases(tree);
        player.SetCurrentLevelUpSkillSum();

        player.biographyResistDiseaseMod = vars.BiographyResistDiseaseMod();
        player.biographyResistMagicMod = vars.BiographyResistMagicMod();
        player.biographyAvoidHitMod = vars.BiographyAvoidHitMod();
        player.biographyResistPoisonMod = vars.BiographyResistPoisonMod();
        player.biographyFatigueMod = vars.BiographyFatigueMod();
        player.FactionData().ImportClassicReputation(vars);
        player.GlobalVars().ImportClassicGlobalVars(vars);
        player.SetTimeOfLastSkillIncreaseCheck(vars.LastSkillCheckTime());

        player.AssignItemsAndSpells(tree);
        Log::Message(fmt::format("Classic save: {0} carried and {1} wagon items imported", player.Items().Count(),
                                 player.WagonItems().Count()));
        player.SetGoldPieces(static_cast<int32_t>(data.physicalGold));
        player.SetGodMode(vars.GodMode());
        player.SetLastGameMinutes(vars.GameTime());
        // The flag picks the vampire membership list when the document's classic transformed race
        // is Vampire, and the normal list otherwise.
        player.AssignGuildMemberships(tree, document->classicTransformedRace == Races::Vampire);

        const std::vector<RegionDataRecord> regions = vars.RegionData();
        // Clearing first gives regions absent from the save default values instead of those of an
        // earlier game. The copy is limited to the shorter side: 60 saved records for 62 slots
        // would leave the last two cleared, and 70 would lose the last eight.
        player.RegionData() = {};
        std::copy_n(regions.begin(), std::min(regions.size(), player.RegionData().size()),
                    player.RegionData().begin());
        player.SetCurrentBreath(vars.BreathRemaining());
        player.SetCrimeCommittedQuietly(static_cast<Crimes>(vars.CrimeCommitted()));
        player.BackStory = document->backStory;
        if (lycanthropy != LycanthropyTypes::None)
            player.AssignPlayerLycanthropySpell();
        // Runs after the items, spells and any lycanthropy spell are in place, so the check sees
        // the finished inventory.
        KorvanmereCore::ItemHelper().ValidateSpellbookItem(player);
        Log::Message(player.Summary() + fmt::format(", gold {0}", player.GoldPieces()));

        StartServices::ClassicImport imported;
        imported.lycanthropyType = static_cast<int32_t>(lycanthropy);
        // The player was given a raw pointer; sharing ownership here keeps the document alive for
        // the caller after this function returns.
        imported.document = document;
        return imported;
    };
}

} // namespace km
