// What activation, the HUD, the interface and the streaming world read of
// the player's entity: the purse, crimes, the cart, the faction records, the
// quest flags, the race's heads, sunlight and the size of a loot pile.
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "rules/RulesRegistration.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/ItemGroups.h"
#include "scene/loot/KorvanmereLoot.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/UIServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <algorithm>
#include <limits>

namespace km {

namespace {

// The hooks below call this when they run, not when they are registered, so they can be set before
// a player exists and follow a change of player.
PlayerEntity* Player() { return PlayerEntity::Current(); }

} // namespace

// Fills the static hooks through which other parts of the game reach the player's entity. The
// lambdas capture nothing, so they hold no pointer that could go stale. Without a player the
// actions do nothing and the questions answer false or nullopt.
void RulesRegistration::RegisterActivationAndHUD()
{
    ActivationServices::AddGold = [](int32_t amount) {
        if (PlayerEntity* player = Player())
            player->SetGoldPieces(player->GoldPieces() + amount);
    };
    ActivationServices::RecordCrime = [](ActivationServices::Crimes crime) {
        // The crime is carried over by its number, so the two Crimes enums must keep the same
        // values; a crime added to one needs the same number in the other.
        if (PlayerEntity* player = Player())
            player->SetCrimeCommitted(static_cast<Crimes>(crime));
    };
    ActivationServices::TallyCrimeGuildRequirements = [](bool thievingCrime, int32_t amount) {
        if (PlayerEntity* player = Player())
            player->TallyCrimeGuildRequirements(
                thievingCrime, static_cast<uint8_t>(std::clamp(amount, 0, int32_t{std::numeric_limits<uint8_t>::max()})));
    };
    ActivationServices::PlayerHasCart = [] {
        const PlayerEntity* player = Player();
        return player && player->HasItem(ItemGroups::Transportation, ItemKinds::Small_cart);
    };
    ActivationServices::GiveAllToPlayer = [](ContainerItems& from) {
        PlayerEntity* player = Player();
        // The container arrives as an interface, and TransferAll needs the concrete collection;
        // another kind of container, or no player, leaves the contents where they are.
        if (auto* items = dynamic_cast<ItemCollection*>(&from); player && items)
            player->Items().TransferAll(items);
    };

    HUDServices::FactionFace = [](int32_t factionId) -> std::optional<int32_t> {
        PlayerEntity* player = Player();
        PersistentFactionData::FactionData data;
        // An unknown faction gives nullopt, so the HUD can tell it from a faction whose face
        // number is 0.
        if (!player || !player->FactionData().GetFactionData(factionId, data))
            return std::nullopt;
        return data.face;
    };
    HUDServices::GlobalVar = [](int32_t index) {
        PlayerEntity* player = Player();
        return player && player->GlobalVars().GetGlobalVar(index);
    };
    // The heads come from the race's template and not from the player's entity, so this works
    // before there is a player.
    HUDServices::PaperDollHeads = [](Races race, Genders gender) {
        const RaceTemplate races = CharacterDocument::GetRaceTemplate(race);
        return gender == Genders::Female ? races.PaperDollHeadsFemale : races.PaperDollHeadsMale;
    };
    UIServices::PlayerTakesSunlightDamage = [] {
        const PlayerEntity* player = Player();
        return player && player->Career().DamageFromSunlight;
    };
    StreamingWorldServices::LootItemCount = [](SceneObject& object) -> std::optional<int32_t> {
        const KorvanmereLoot* loot = object.GetComponent<KorvanmereLoot>();
        // An object without a loot component gives nullopt, which differs from a pile that is
        // there but empty and counts 0.
        if (!loot)
            return std::nullopt;
        return loot->Items().Count();
    };
}

} // namespace km
