// The chain's handlers for what belongs to someone: loot containers
// (corpses, treasure, shop shelves, house containers), placed people,
// townspeople and enemies, and picking pockets.
#include "player/activation/PlayerActivate.h"

#include "classic_data/tables/KMCareer.h"
#include "core/content/ContentServices.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerText.h"
#include "player/activation/FrameSeededRandom.h"
#include "player/activation/IActivatedPerson.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/loot/ContainerItems.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/MobileServices.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

#include <string_view>

namespace km {

namespace {

using LootContainerTypes = KorvanmereLoot::LootContainerTypes;

constexpr const char* OpenInventoryMessage = "kmuiOpenInventoryWindow";

// The log line is written before the popup, so the log keeps the text in the order the player saw
// it.
void HUDText(const std::string& text)
{
    Log::Message("HUD: " + text);
    ActionServices::Popup(text);
}

// The message hook is optional; while none is installed the message is dropped silently.
void Post(const char* message)
{
    if (GameServices::PostMessage)
        GameServices::PostMessage(message);
}

std::vector<TextFile::Token> TextTokens(const std::string& text)
{
    return {TextFile::Token(TextFile::Formatting::Text, text, 0, 0)};
}

// True for exactly one entry, and that entry must match the arrow template. Arrows lying beside
// anything else, an empty container or a missing item catalogue give false, and the corpse then
// goes the usual way through the inventory window.
bool OnlyArrows(const ContainerItems& items)
{
    IItemServices* catalogue = GameRulesServices::Items();
    return catalogue && items.Count() == 1 && items.Items().front() &&
           catalogue->IsOfTemplate(*items.Items().front(), ItemGroups::Weapons, PlayerActivate::ArrowTemplateIndex);
}

} // namespace

// --- loot ---

void PlayerActivate::OpenInventoryOn(KorvanmereLoot& loot, const char* why)
{
    // The inventory window takes the container as its loot target when it
    // opens.
    Log::Message(fmt::format("PlayerActivate: inventory on '{0}' ({1})", loot.sceneObject().name(), why));
    // The target therefore goes in before the message that opens the window is posted.
    if (ActivationServices::SetLootTarget)
        ActivationServices::SetLootTarget(loot);
    Post(OpenInventoryMessage);
}

// Called straight after a container was stocked. Listeners get a pointer to the live collection,
// not a copy. The house branch counts the items only after this event.
void PlayerActivate::RaiseOnLootSpawned(KorvanmereLoot& loot)
{
    if (LootSpawnedEvent& event = OnLootSpawned(); event.Count() > 0)
    {
        ContainerLootSpawnedEventArgs args;
        args.ContainerType = loot.ContainerType;
        args.Loot = &loot.Items();
        event.Raise(*this, args);
    }
}

void PlayerActivate::ActivateLootContainer(const RaycastHit& hit, KorvanmereLoot& loot)
{
    // Corpses are left out here because they have a range of their own, and because Info mode
    // names a corpse at any distance. Every other container type is refused in every mode when it
    // is too far away.
    if (loot.ContainerType != LootContainerTypes::CorpseMarker && hit.distance > TreasureActivationDistance)
    {
        TooFar();
        return;
    }
    // Restocks in this click draw from the frame's own sequence.
    const FrameSeededRandom seeded;
    // May be null; the house and shop branches then work with a default building record, and a
    // shelf is never treated as part of an open shop.
    PlayerEnterExit* enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    switch (loot.ContainerType)
    {
    case LootContainerTypes::CorpseMarker:
        if (currentMode == PlayerActivateModes::Info)
        {
            // A corpse without a name gives no text at all, not a sentence with a gap in it.
            if (loot.entityName.empty())
                return;
            if (loot.isEnemyClass)
                HUDText(ContentServices::LocalizedText("youSeeADeadPerson"));
            else
                HUDText(ReplaceFirst(ContentServices::LocalizedText("youSeeADead"), "%s", loot.entityName));
            return;
        }
        if (hit.distance > CorpseActivationDistance)
        {
            TooFar();
            return;
        }
        // Only a click that finds the body already empty switches its sphere collider off. The
        // arrow branch below leaves the collider on, so a body cleared that way is dealt with by a
        // later click.
        if (loot.Items().Count() == 0)
        {
            HUDText(ContentServices::LocalizedText("theBodyHasNoTreasure"));
            if (auto* sphere = loot.sceneObject().GetComponent<SphereCollider>())
                sphere->SetEnabled(false);
            return;
        }
        // GiveAll is called only once the content is known to be arrows. If it returns false, the
        // click falls through to the inventory window.
        if (OnlyArrows(loot.Items()) && ActivationServices::GiveAll(loot.Items()))
        {
            HUDText(ContentServices::LocalizedText("youCollectArrows"));
            return;
        }
        OpenInventoryOn(loot, "corpse");
        return;

    case LootContainerTypes::HouseContainers: {
        const DiscoveredBuilding building = enterExit ? enterExit->BuildingDiscoveryData() : DiscoveredBuilding{};
        // No ship is owned without a bank.
        if (DungeonServices::HouseOwned(building.buildingKey))
        {
            // The player's own container is opened as it stands: no stocking, no spawn event and
            // no question. The date is written here because the stocking call is skipped.
            loot.stockedDate = 1;
            OpenInventoryOn(loot, "own house");
            return;
        }
        // Stocking has to come before the count below, or a container that has yet to be filled
        // would be taken for an empty one.
        if (loot.IsStockDue())
        {
            loot.StockHouseContainer(building);
            RaiseOnLootSpawned(loot);
        }
        // An empty container ends the click without a message, so the player is not asked about
        // property that isn't there.
        if (loot.Items().Count() == 0)
            return;
        // Set before the question is put, so it stays set whichever answer the player gives.
        loot.houseOwned = true;
        ActivationMessageBox box;
        // Without a core instance, a provider or the text record the box keeps no tokens, but it
        // is still shown with its yes and no buttons.
        if (const std::shared_ptr<ITextProvider> provider =
                KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider() : nullptr)
            box.tokens = provider->GetRSCTokens(PrivatePropertyId).value_or(std::vector<TextFile::Token>{});
        box.yesNo = true;
        const std::string name = loot.sceneObject().name();
        // The answer can come long after this call has returned, so the callback holds a handle
        // that it tests, and its own copy of the name, instead of the reference passed in.
        Handle<KorvanmereLoot> target(&loot);
        box.onButton = [name, target](bool yes) {
            if (yes)
            {
                Log::Message(fmt::format("PlayerActivate: inventory on '{0}' (private property)", name));
                if (target && ActivationServices::SetLootTarget)
                    ActivationServices::SetLootTarget(*target);
                Post(OpenInventoryMessage);
            }
            else
                Log::Message("PlayerActivate: loot target cleared");
        };
        Log::Message(fmt::format("PlayerActivate: loot target '{0}' (private property)", name));
        ActivationServices::MessageBox(box);
        return;
    }

    case LootContainerTypes::ShopShelves:
        // Stock is settled before the choice between buying and stealing, so both ways show the
        // same goods.
        if (loot.IsStockDue())
        {
            loot.StockShopShelf(enterExit ? enterExit->BuildingDiscoveryData() : DiscoveredBuilding{});
            RaiseOnLootSpawned(loot);
        }
        // Only inside an open shop does the shelf lead to trade. In any other case the same click
        // counts as stealing, and the stealing hook runs before the inventory opens.
        if (enterExit && enterExit->IsPlayerInsideOpenShop())
        {
            Log::Message(fmt::format("PlayerActivate: trade window (Buy) on '{0}', {1} items",
                                     loot.sceneObject().name(), loot.Items().Count()));
            if (ActivationServices::OpenTradeWindow)
                ActivationServices::OpenTradeWindow(loot);
            return;
        }
        if (ActivationServices::SetShopShelfStealing)
            ActivationServices::SetShopShelfStealing();
        OpenInventoryOn(loot, "shop shelf stealing");
        return;

    // The remaining types have no owner to ask and are not stocked here; the range check above is
    // all they need.
    default:
        OpenInventoryOn(loot, "container");
        return;
    }
}

// --- people ---

void PlayerActivate::ActivatePerson(const RaycastHit& hit, IActivatedPerson& person, bool touchSpellReadied)
{
    // Each kind of person sets its own order of mode, range and hook checks. A readied touch spell
    // takes the click away from townspeople and enemies, but placed people answer it all the same.
    switch (person.ActivationKind())
    {
    case IActivatedPerson::Kinds::Placed:
        if (person.HasTextAction())
            return;
        // Looking comes before the range check, so a placed person can be named from any distance.
        if (currentMode == PlayerActivateModes::Info)
        {
            HUDText(ReplaceFirst(ContentServices::LocalizedText("youSee"), "%s", person.DisplayName()));
            if (ActivationServices::QuestDebuggerReputation)
                if (const std::optional<int32_t> reputation = ActivationServices::QuestDebuggerReputation(person))
                    HUDText(fmt::format("Debugger: Your reputation with this NPC is {0}.", *reputation));
            return;
        }
        if (hit.distance > StaticNPCActivationDistance)
        {
            TooFar();
            return;
        }
        // A click made while the screen is still fading in is swallowed.
        if (const FadeBehaviour* fade = SceneObject::FindObjectOfType<FadeBehaviour>(); fade && fade->FadeInProgress())
            return;
        // Quests have first claim on the click. A hook that returns true has used it up, and
        // nothing after it runs.
        if (ActivationServices::QuestClickStaticNPC && ActivationServices::QuestClickStaticNPC(person))
            return;
        // A counter (shop, guild, tavern) takes the click first; else the person talks.
        if (ActivationServices::ClickStaticNPC && ActivationServices::ClickStaticNPC(person))
            return;
        Log::Message("PlayerActivate: talk to '" + person.DisplayName() + "'");
        if (ActivationServices::TalkToStaticNPC)
            ActivationServices::TalkToStaticNPC(person);
        return;

    case IActivatedPerson::Kinds::Townsperson:
        if (touchSpellReadied)
            return;
        if (currentMode == PlayerActivateModes::Steal)
        {
            // One attempt for each townsperson. The mark is set only after the range check, so a
            // click from too far away does not use the attempt up.
            if (person.PickpocketByPlayerAttempted())
                return;
            if (hit.distance > PickpocketDistance)
            {
                TooFar();
                return;
            }
            person.SetPickpocketByPlayerAttempted(true);
            // The null target tells Pickpocket that the victim is a townsperson, so failure brings
            // a crime and the guards.
            Pickpocket(nullptr);
            return;
        }
        if (hit.distance > MobileNPCActivationDistance)
        {
            TooFar();
            return;
        }
        Log::Message("PlayerActivate: talk to townsperson '" + person.DisplayName() + "'");
        if (ActivationServices::TalkToMobileNPC)
            ActivationServices::TalkToMobileNPC(person);
        return;

    case IActivatedPerson::Kinds::Enemy:
        if (touchSpellReadied)
            return;
        // In every mode but Steal a click on an enemy just names it, at any distance.
        if (currentMode != PlayerActivateModes::Steal)
        {
            const std::string name = MobileServices::LocalizedEnemyName
                                         ? MobileServices::LocalizedEnemyName(person.EnemyId())
                                         : person.DisplayName();
            constexpr std::string_view vowels = "aeiouAEIOU";
            // The first letter picks the sentence: "Orc" takes the "an" text and "Rat" the "a"
            // text. An empty name is tested first because front() must not be called on it.
            const bool an = !name.empty() && vowels.find(name.front()) != std::string_view::npos;
            HUDText(ReplaceFirst(ContentServices::LocalizedText(an ? "youSeeAn" : "youSeeA"), "%s", name));
            return;
        }
        // Enemies that are not of a class cannot be robbed, and the click on them ends without a
        // message.
        if (!person.IsClassEnemy() || person.PickpocketByPlayerAttempted())
            return;
        if (hit.distance > PickpocketDistance)
        {
            TooFar();
            return;
        }
        person.SetPickpocketByPlayerAttempted(true);
        Pickpocket(&person);
        return;
    }
}

// Settles one attempt whose range and mark the caller has already dealt with. The skill is tallied
// before the roll, so failures count as practice too. A null target means a townsperson, otherwise
// it is the enemy being robbed.
void PlayerActivate::Pickpocket(IActivatedPerson* target)
{
    if (IPlayerEntity* player = GameRulesServices::Player())
        player->TallySkill(KMCareer::Skills::Pickpocket, 1);
    if (!Dice100::SuccessRoll(ActivationServices::PickpocketChance(target)))
    {
        HUDText(ContentServices::LocalizedText("youAreNotSuccessful"));
        // Failure against a townsperson is a crime and calls the guards. An enemy gets no crime
        // report; it is passed true when it was not yet hostile.
        if (!target)
        {
            ActivationServices::Crime(ActivationServices::Crimes::Pickpocketing);
            ActivationServices::CityGuards(true);
        }
        else
            target->MakeHostileToPlayer(!target->IsHostile());
        return;
    }
    ActivationMessageBox box;
    // The test asks for a failed roll at 33, so roughly two successful attempts in three find gold
    // and the rest find nothing.
    if (Dice100::FailedRoll(33))
    {
        // The added 1 keeps a find from being zero gold. A 1 takes the singular text; a 4 has "%d"
        // replaced by "4" in the plural one.
        const int32_t pinched = Random::Range(0, 6) + 1;
        ActivationServices::GiveGold(pinched);
        box.tokens = TextTokens(pinched == 1 ? ContentServices::LocalizedText("youPinchedGoldPiece")
                                             : ReplaceFirst(ContentServices::LocalizedText("youPinchedGoldPieces"),
                                                            "%d", std::to_string(pinched)));
        // The crime is tallied only when gold was taken, not when the pocket was empty.
        ActivationServices::TallyCrime(true, 1);
    }
    else
    {
        box.wrapText = true;
        if (const std::shared_ptr<ITextProvider> provider =
                KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider() : nullptr)
            box.tokens = provider->GetRandomTokens(NoGoldPickpocketId, false).value_or(std::vector<TextFile::Token>{});
    }
    // Both outcomes of a successful roll end in this box; a failed roll has already returned with
    // its HUD text.
    ActivationServices::MessageBox(box);
}

} // namespace km
