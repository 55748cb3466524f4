/*
 * Adds the developer console's quest commands: starting, listing, ending and purging quests,
 * teleporting to a quest marker, changing an NPC's reputation and collecting quest items. A
 * command is a struct of static strings plus a static Execute that takes the typed arguments and
 * returns the reply text, so a refusal or failure found here is reported as an ordinary reply. The
 * structs hold no quest data of their own; they ask the quest machine or the game manager afresh
 * on each run. QuestConsoleCommands::Register hands each struct to the console as a template
 * argument, and a struct that is not listed there cannot be typed by the player.
 */
#include "quests/console/QuestConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/PlayerEntity.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "social/talk/StaticNPC.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/KorvanmereHUD.h"

#include <fmt/format.h>

#include <optional>

namespace km {

namespace {

// The quest machine has to exist before a command runs, because the instance pointer is turned
// straight into a reference here.
QuestMachine& Machine()
{
    return *QuestMachine::Instance();
}

struct StartQuest
{
    // The registered description holds the syntax and the usage the sentence.
    static constexpr const char* name = "startquest";
    static constexpr const char* description = "startquest {quest ID}";
    static constexpr const char* usage = "Starts the specified quest";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // The description is returned here because for this command it is the string that shows
        // the syntax. Arguments after the first are ignored.
        if (args.empty())
            return description;
        // Seeding comes before parsing, so whatever parsing draws from this generator depends on
        // the frame in which the command was run.
        Random::InitState(Time::frameCount());
        std::unique_ptr<Quest> quest = Machine().ParseQuest(args[0]);
        if (!quest)
            return "Quest ID '" + args[0] + "' could not be found";
        // Ownership moves into the machine and the local pointer is null from here on, so the
        // lines below must use the returned reference.
        Quest& started = Machine().StartQuest(std::move(quest));
        // The messages are looked up by the quest's own name, not by the text that was typed.
        Machine().RestoreLocalizedQuestMessages(started.QuestName());
        return "Started quest '" + started.DisplayName() + "'";
    }
};

struct PrintQuests
{
    static constexpr const char* name = "print_quests";
    static constexpr const char* description = "Output current quests running on quest machine.";
    static constexpr const char* usage = "print_quests";

    static std::string Execute(const std::vector<std::string>&)
    {
        // The list holds identifiers, not quests, so each one is looked up again below and an
        // identifier that no longer resolves is left out of the reply.
        const std::vector<uint64_t> uids = Machine().GetAllQuests();
        if (uids.empty())
            return "NO QUESTS RUNNING";
        std::string reply;
        for (uint64_t uid : uids)
        {
            const Quest* quest = Machine().GetQuest(uid);
            if (!quest)
                continue;
            // Success only matters once the quest is complete. A running quest reads "Running"
            // whatever its success flag says, and a complete one without success reads "Finished
            // (ended)".
            const char* state = !quest->QuestComplete() ? "Running"
                                : quest->QuestSuccess() ? "Finished (success)"
                                                        : "Finished (ended)";
            // Each quest adds one line, such as: NAME 'Display name' [UID=12] - Running.
            fmt::format_to(std::back_inserter(reply), "{0} '{1}' [UID={2}] - {3}\n", quest->QuestName(),
                           quest->DisplayName(), quest->UID(), state);
        }
        return reply;
    }
};

// Tombstones one quest chosen by its UID, the number that print_quests shows in brackets.
struct EndQuest
{
    static constexpr const char* name = "endquest";
    static constexpr const char* description = "Tombstone quest. Does not issue reward.";
    static constexpr const char* usage = "endquest <questUID>";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // This test comes before the argument check, so with no quests the reply is the same even
        // when the argument is missing or malformed.
        if (Machine().QuestCount() == 0)
            return "No quests are running";
        // Anything but exactly one argument that parses as an integer leaves this empty and leads
        // to the help block.
        const std::optional<int32_t> uid = args.size() == 1 ? ConsoleArgs::ParseInt(args[0]) : std::nullopt;
        if (!uid)
            return HelpCommand::Block(name);
        // Negative numbers are stopped before the cast, since -1 would otherwise turn into
        // 18446744073709551615 and be looked up as a UID.
        Quest* quest = *uid < 0 ? nullptr : Machine().GetQuest(static_cast<uint64_t>(*uid));
        if (!quest)
            return fmt::format("Could not find quest {0}", *uid);
        // A tombstoned quest can still be found by its UID, so it is reported here instead of
        // being tombstoned a second time.
        if (quest->QuestTombstoned())
            return "Quest is already tombstoned";
        Machine().TombstoneQuest(*quest);
        return fmt::format("Tombstoned quest {0}", *uid);
    }
};

struct PurgeAllQuests
{
    static constexpr const char* name = "purgeallquests";
    static constexpr const char* description =
        "Immediately tombstones all quests then removes from quest machine. Does not issue rewards.";
    static constexpr const char* usage = "purgeallquests";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (Machine().QuestCount() == 0)
            return "Could not find any quests.";
        // The flag is what separates this command from purgenonstoryquests: false here takes every
        // quest, true there spares the story quests. The number in the reply is the machine's own
        // count.
        return fmt::format("Removed {0} quests.", Machine().PurgeAllQuests(false));
    }
};

struct PurgeNonStoryQuests
{
    static constexpr const char* name = "purgenonstoryquests";
    static constexpr const char* description =
        "Immediately tombstones all non-story quests then removes from quest machine. Does not issue rewards.";
    static constexpr const char* usage = "purgenonmqquests";

    static std::string Execute(const std::vector<std::string>&)
    {
        if (Machine().QuestCount() == 0)
            return "Could not find any quests.";
        return fmt::format("Removed {0} non-story quests.", Machine().PurgeAllQuests(true));
    }
};

// Works without a UID by taking the quest that the HUD debugger is showing. The checks run from
// the outside in: HUD, debugger, its display state, its selection, then the quest itself.
struct EndDebugQuest
{
    static constexpr const char* name = "enddebugquest";
    static constexpr const char* description =
        "Tombstone quest currently shown by HUD quest debugger (if any). Does not issue reward.";
    static constexpr const char* usage = "enddebugquest";

    static std::string Execute(const std::vector<std::string>&)
    {
        // There may be no HUD at all, in which case the debugger pointer stays null and the reply
        // is the same as for a closed debugger.
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        const HUDQuestDebugger* debugger = hud ? hud->QuestDebugger() : nullptr;
        if (!debugger || debugger->State() == HUDQuestDebugger::DisplayState::Nothing)
            return "Quest debugger is not open.";
        // The debugger holds an optional UID and not a quest, so the quest is fetched from the
        // machine. No selection and a UID that no longer resolves both end as null and share one
        // reply.
        Quest* quest = debugger->CurrentQuest() ? Machine().GetQuest(*debugger->CurrentQuest()) : nullptr;
        if (!quest)
            return "Quest debugger has no quest selected";
        if (quest->QuestTombstoned())
            return "Quest is already tombstoned";
        // Protected quests are refused before anything is changed, and the player is pointed to
        // the command that resets the main quest.
        if (QuestMachine::IsProtectedQuest(*quest))
            return "Cannot end main quest backbone with 'enddebugquest'. Use 'clearmqstate' instead. Not this will "
                   "clear ALL quests and ALL global variables.";
        Machine().TombstoneQuest(*quest);
        // The UID is read after tombstoning, which relies on TombstoneQuest leaving the quest
        // object in place.
        return fmt::format("Tombstoned quest {0}", quest->UID());
    }
};

// The person the player last clicked, as the quest machine keeps it.
struct ClickedNpc
{
    std::string displayName;
    int32_t factionID = 0;
};

// Reduces the machine's NPC record to the two values modnpcrep needs, with the display name
// already worked out. Empty when the machine has no clicked NPC.
std::optional<ClickedNpc> LastNpcClicked()
{
    const std::optional<StaticNPC::NPCData>& npc = Machine().LastNPCClicked();
    if (!npc)
        return std::nullopt;
    return ClickedNpc{StaticNPC::DisplayNameOf(*npc), npc->factionID};
}

// The change is made to the faction the NPC belongs to, so it reaches whatever else reads that
// faction's reputation.
struct ModNpcRep
{
    static constexpr const char* name = "modnpcrep";
    static constexpr const char* description =
        "Modify reputation with last NPC clicked by a positive or negative amount. Clamped at -100 through 100.";
    static constexpr const char* usage = "modnpcrep <amount>";

    static std::string Execute(const std::vector<std::string>& args)
    {
        const std::optional<int32_t> amount = args.size() == 1 ? ConsoleArgs::ParseInt(args[0]) : std::nullopt;
        if (!amount)
            return HelpCommand::Block(name);
        // The NPC is looked up only after the amount has parsed, so a malformed amount gives the
        // help block whether or not anyone was clicked.
        const std::optional<ClickedNpc> npc = LastNpcClicked();
        if (!npc)
            return "You must click an NPC before modifying your reputation with them.";
        if (!GameManager::Instance()->PlayerEntity()->FactionData().ChangeReputation(npc->factionID, *amount, false))
            return "Could not raise rep - unknown error.";
        // The reply repeats the amount that was asked for, not the reputation that results from
        // it.
        return fmt::format("Changed NPC rep for {0} by {1}", npc->displayName, *amount);
    }
};

// Moves the player in one of two ways: straight to the marker in a dungeon, or to a matching
// marker of the interior in a building. Outdoors there is no move, and the reply is the not-found
// text even when the location has a marker.
struct Tele2QMarker
{
    static constexpr const char* name = "tele2qmarker";
    static constexpr const char* description =
        "Teleport player to active quest marker (monster, NPC placement, item, etc.)";
    static constexpr const char* usage = "tele2qmarker";

    static std::string Execute(const std::vector<std::string>&)
    {
        static const std::string notFound = "Could not find quest marker at current location";
        QuestMarker marker;
        Vector3 buildingOrigin;
        // The call fills marker and buildingOrigin, so marker may only be read once it has
        // returned true.
        if (!Machine().GetCurrentLocationQuestMarker(marker, buildingOrigin))
            return notFound;
        GameManager* manager = GameManager::Instance();
        SceneObject* player = manager->PlayerObject();
        PlayerEnterExit* enterExit = manager->PlayerEnterExit();
        if (!player || !enterExit)
            return notFound;
        // In a dungeon the marker position is applied as a local position, relative to the
        // player's parent object. The building branch below works with world positions instead.
        if (enterExit->IsPlayerInsideDungeon())
            player->transform().SetLocalPosition(marker.Position());
        else if (enterExit->IsPlayerInsideBuilding() && enterExit->Interior())
        {
            // The interior's own editor marker of the quest marker's kind
            // nearest the player.
            Vector3 target;
            // The cast relies on quest marker types and interior marker types sharing the same
            // numbers. When no marker of that kind is found the player stays put.
            if (enterExit->Interior()->FindClosestMarker(
                    target, static_cast<KorvanmereInterior::InteriorMarkerTypes>(marker.markerType),
                    player->transform().position()))
                player->transform().SetPosition(target);
        }
        else
            return notFound;
        // This must come after the move, so that the player's footing is corrected at the new
        // place and not at the old one.
        manager->PlayerMotor<PlayerMotor>()->FixStanding();
        return "Finished";
    }
};

// The two older names run tele2qmarker and say they are going.
template <typename Names>
struct DeprecatedTele2QMarker
{
    // All texts come from the Names type, so each old name becomes a command type of its own that
    // can be registered separately.
    static constexpr const char* name = Names::name;
    static constexpr const char* description = Names::description;
    static constexpr const char* usage = Names::name;

    static std::string Execute(const std::vector<std::string>&)
    {
        // The teleport still happens, and its own reply comes first, for example
        // "Finished...tele2qspawn is deprecated - please use tele2qmarker".
        return Tele2QMarker::Execute({}) + "..." + name + " is deprecated - please use tele2qmarker";
    }
};

struct Tele2QSpawnNames
{
    static constexpr const char* name = "tele2qspawn";
    static constexpr const char* description = "Teleport player to quest spawn marker (monster, NPC placement)";
};

struct Tele2QItemNames
{
    static constexpr const char* name = "tele2qitem";
    static constexpr const char* description = "Teleport player to quest item marker";
};

struct GetAllQuestItems
{
    static constexpr const char* name = "getallquestitems";
    static constexpr const char* description = "Immediately give player a copy of any items referenced by active "
                                               "quests (including rewards). This can break quest execution flow.";
    static constexpr const char* usage = "getallquestitems";

    static std::string Execute(const std::vector<std::string>&)
    {
        // The quests' own item instances, not copies, go to the front.
        ItemCollection& items = GameManager::Instance()->PlayerEntity()->Items();
        // Counts the instances handed over. It also stays at zero when active quests have Item
        // resources but none of them holds an actual item.
        int32_t added = 0;
        for (uint64_t uid : Machine().GetAllActiveQuests())
        {
            const Quest* quest = Machine().GetQuest(uid);
            if (!quest)
                continue;
            // Resources of other kinds fail the cast and are skipped, as are Item resources
            // without an underlying item.
            for (QuestResource* resource : quest->GetAllResources())
                if (const auto* item = dynamic_cast<const Item*>(resource); item && item->KorvanmereCoreItem())
                {
                    // The quest keeps its pointer to this same instance, so whatever later happens
                    // to it in the inventory is also seen by the quest.
                    items.AddItem(item->KorvanmereCoreItem(), ItemCollection::AddPosition::Front, false);
                    ++added;
                }
        }
        if (added == 0)
            return "Could not find any active quests with Item resources.";
        return fmt::format("Transferred {0} items into player inventory", added);
    }
};

} // namespace

// A new command needs its name, description, usage and Execute in a struct above and one more line
// here.
void QuestConsoleCommands::Register()
{
    ConsoleArgs::Register<StartQuest>();
    ConsoleArgs::Register<PrintQuests>();
    ConsoleArgs::Register<EndQuest>();
    ConsoleArgs::Register<PurgeAllQuests>();
    ConsoleArgs::Register<PurgeNonStoryQuests>();
    ConsoleArgs::Register<EndDebugQuest>();
    ConsoleArgs::Register<ModNpcRep>();
    ConsoleArgs::Register<Tele2QMarker>();
    ConsoleArgs::Register<DeprecatedTele2QMarker<Tele2QSpawnNames>>();
    ConsoleArgs::Register<DeprecatedTele2QMarker<Tele2QItemNames>>();
    ConsoleArgs::Register<GetAllQuestItems>();
}

} // namespace km
