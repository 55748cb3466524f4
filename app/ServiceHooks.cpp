/*
 * Hands the hook ledger one row for each service struct: a name, the function that lists the
 * struct's hooks and the function that resets them. Only the addresses of these functions are
 * passed on, so no hook is listed, filled or cleared here. The hooks themselves are filled
 * elsewhere, for example by RegisterGameStart and WeaponRegistration::RegisterWithGame. The
 * includes above the function mirror its rows, since taking the two addresses needs the full
 * declaration of each struct.
 */
#include "ServiceHooks.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/world/WorldMapServices.h"
#include "core/content/ContentServices.h"
#include "core/game/GameServices.h"
#include "core/game/StartServices.h"
#include "creatures/CreatureServices.h"
#include "magic/MagicServices.h"
#include "maps/MapsServices.h"
#include "social/SocialServices.h"
#include "player/PlayerServices.h"
#include "player/activation/ActivationServices.h"
#include "player/motor/MotionServices.h"
#include "player/transitions/EnterExitServices.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/formulas/CombatServices.h"
#include "scene/GameRulesServices.h"
#include "scene/QuestServices.h"
#include "quests/QuestEngineServices.h"
#include "save/SaveServices.h"
#include "scene/SaveComponentServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/retro/RetroViewServices.h"
#include "sound/SoundServices.h"
#include "social/talk/TalkServices.h"
#include "text/TextServices.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/UIServices.h"
#include "utility/HookLedger.h"
#include "windows/WindowsServices.h"
#include "windows/character/inventory/InventoryServices.h"
#include "world/environment/EnvironmentServices.h"
#include "world/music/MusicServices.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

// A struct can have a row here only if it offers static ListHooks and Reset functions of the kind
// the ledger takes. The rows read no game state and don't depend on one another, so none has to
// wait for the scene, the player or the interface.
void RegisterServiceHooks()
{
    // Each row names its struct three times: once as text and twice in code. The compiler checks
    // the two function names but not the text, so a row made by copying another needs all three
    // changed; otherwise one struct's hooks would stand under another's name.
    HookLedger::Register("ActionServices", &ActionServices::ListHooks, &ActionServices::Reset);
    HookLedger::Register("ActivationServices", &ActivationServices::ListHooks, &ActivationServices::Reset);
    HookLedger::Register("ActorServices", &ActorServices::ListHooks, &ActorServices::Reset);
    HookLedger::Register("ClassicSaveServices", &ClassicSaveServices::ListHooks, &ClassicSaveServices::Reset);
    HookLedger::Register("CombatServices", &CombatServices::ListHooks, &CombatServices::Reset);
    HookLedger::Register("CreatureServices", &CreatureServices::ListHooks, &CreatureServices::Reset);
    HookLedger::Register("ContentServices", &ContentServices::ListHooks, &ContentServices::Reset);
    HookLedger::Register("DungeonServices", &DungeonServices::ListHooks, &DungeonServices::Reset);
    HookLedger::Register("EnterExitServices", &EnterExitServices::ListHooks, &EnterExitServices::Reset);
    HookLedger::Register("EnvironmentServices", &EnvironmentServices::ListHooks, &EnvironmentServices::Reset);
    HookLedger::Register("GameRulesServices", &GameRulesServices::ListHooks, &GameRulesServices::Reset);
    HookLedger::Register("GameServices", &GameServices::ListHooks, &GameServices::Reset);
    HookLedger::Register("HUDServices", &HUDServices::ListHooks, &HUDServices::Reset);
    HookLedger::Register("InterfaceServices", &InterfaceServices::ListHooks, &InterfaceServices::Reset);
    HookLedger::Register("InventoryServices", &InventoryServices::ListHooks, &InventoryServices::Reset);
    HookLedger::Register("MagicServices", &MagicServices::ListHooks, &MagicServices::Reset);
    HookLedger::Register("MapsServices", &MapsServices::ListHooks, &MapsServices::Reset);
    HookLedger::Register("MobileServices", &MobileServices::ListHooks, &MobileServices::Reset);
    HookLedger::Register("MotionServices", &MotionServices::ListHooks, &MotionServices::Reset);
    HookLedger::Register("MusicServices", &MusicServices::ListHooks, &MusicServices::Reset);
    HookLedger::Register("PlayerServices", &PlayerServices::ListHooks, &PlayerServices::Reset);
    // The quest hooks are split over two structs, this one from the scene library and
    // QuestEngineServices from the quest library. They are separate sets of hooks, so each needs
    // its own row.
    HookLedger::Register("QuestServices", &QuestServices::ListHooks, &QuestServices::Reset);
    HookLedger::Register("QuestEngineServices", &QuestEngineServices::ListHooks, &QuestEngineServices::Reset);
    HookLedger::Register("RetroViewServices", &RetroViewServices::ListHooks, &RetroViewServices::Reset);
    HookLedger::Register("RulesServices", &RulesServices::ListHooks, &RulesServices::Reset);
    // SaveComponentServices and SaveServices are likewise two structs from two headers, and a row
    // for one doesn't cover the other.
    HookLedger::Register("SaveComponentServices", &SaveComponentServices::ListHooks, &SaveComponentServices::Reset);
    HookLedger::Register("SaveServices", &SaveServices::ListHooks, &SaveServices::Reset);
    HookLedger::Register("SocialServices", &SocialServices::ListHooks, &SocialServices::Reset);
    HookLedger::Register("SceneBuildingServices", &SceneBuildingServices::ListHooks, &SceneBuildingServices::Reset);
    HookLedger::Register("SoundServices", &SoundServices::ListHooks, &SoundServices::Reset);
    // Several places fill this one struct: RegisterGameStart sets the clock, player, world and
    // interface hooks, and WeaponRegistration sets ResetWeapons, ApplyWeaponSettings and
    // SetWeaponState. They still share a single row, because rows go by struct and not by who
    // fills it.
    HookLedger::Register("StartServices", &StartServices::ListHooks, &StartServices::Reset);
    HookLedger::Register("StreamingWorldServices", &StreamingWorldServices::ListHooks, &StreamingWorldServices::Reset);
    HookLedger::Register("TalkServices", &TalkServices::ListHooks, &TalkServices::Reset);
    HookLedger::Register("TextServices", &TextServices::ListHooks, &TextServices::Reset);
    HookLedger::Register("UIServices", &UIServices::ListHooks, &UIServices::Reset);
    HookLedger::Register("WeaponServices", &WeaponServices::ListHooks, &WeaponServices::Reset);
    HookLedger::Register("WindowsServices", &WindowsServices::ListHooks, &WindowsServices::Reset);
    HookLedger::Register("WorldMapServices", &WorldMapServices::ListHooks, &WorldMapServices::Reset);
}

} // namespace km
