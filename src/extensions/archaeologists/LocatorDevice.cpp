/*
 * Marks a quest's dungeon target on the screen, and hands out and takes away the items that switch
 * the marker on. Activation stores the target in questTargetPos and enables the component; each
 * GUI draw then projects that point through the main camera and draws the indicator there. A zero
 * questTargetPos means "no target" throughout. Quest starts, loads and dungeon exits drive the
 * rest, with the carried items as the record of whether a device is active. Questions about
 * dungeon, quest marker and items go through the static world functions, which Awake fills if
 * needed.
 */
#include "extensions/archaeologists/LocatorDevice.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "maps/automap/Automap.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Place.h"
#include "rules/items/ItemCollection.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/dungeons/RDBLayout.h"
#include "text/tables/StringTableCSVParser.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

void LocatorDevice::UseGame()
{
    world.InsideDungeon = [] {
        const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
        return enterExit && enterExit->IsPlayerInsideDungeon();
    };
    // Without an automap the dungeon counts as 0 percent explored, which falls short of any
    // positive requirement in LocatorItem::UseItem.
    world.ExploredPercentage = [] {
        const Automap* automap = SceneObject::FindObjectOfType<Automap>(true);
        return automap ? automap->ExploredPercentage() : 0;
    };
    world.SmallerDungeons = [] { return KorvanmereCore::Settings().SmallerDungeons(); };
    world.QuestMarkerHere = [](QuestMarker& marker, Vector3& origin) {
        const QuestMachine* machine = QuestMachine::Instance();
        return machine && machine->GetCurrentLocationQuestMarker(marker, origin);
    };
    world.PlayerItems = []() -> ItemCollection* {
        PlayerEntity* player = PlayerEntity::Current();
        return player ? &player->Items() : nullptr;
    };
    world.WagonItems = []() -> ItemCollection* {
        PlayerEntity* player = PlayerEntity::Current();
        return player ? &player->WagonItems() : nullptr;
    };
}

LocatorDevice* LocatorDevice::Find()
{
    return SceneObject::FindObjectOfType<LocatorDevice>(true);
}

std::string LocatorDevice::NoTargetMessage()
{
    const std::map<std::string, std::string> texts = StringTableCSVParser::LoadDictionary("ArchaeologistsModData.csv");
    const auto found = texts.find("NoTargetKnown");
    return found != texts.end() ? found->second : "The locator device stays silent: no target is known here.";
}

void LocatorDevice::Awake()
{
    // InsideDungeon stands for the whole set: when it is already filled, none of the other
    // functions is replaced, so a test's world survives.
    if (!world.InsideDungeon)
        UseGame();
    if (!ArchaeologistsUI::ShowRows)
        ArchaeologistsUI::UseGameInterface();
    // Subscribed at once and disabled at once: a device used before the
    // first frame finds the component idle and listening.
    questStarted = QuestMachine::OnQuestStarted().Add([this](Quest& quest) { QuestMachine_OnQuestStarted(quest); });
    loaded = SaveLoadManager::OnLoad().Add([this](const SaveData_v1& data) { SaveLoadManager_OnLoad(data); });
    // Both exit events share one handler. Running it twice does no harm, as the second pass finds
    // the target cleared and the activated devices gone.
    auto leave = [this](const PlayerEnterExit::TransitionEventArgs& args) { OnTransitionToDungeonExterior(args); };
    preTransition = PlayerEnterExit::OnPreTransition().Add(leave);
    dungeonExterior = PlayerEnterExit::OnTransitionDungeonExterior().Add(leave);
    SetEnabled(false);
}

// Does nothing once the picture is held, so Start and each draw can call it; after a failed load
// the next draw tries again.
void LocatorDevice::LoadIndicator()
{
    if (indicatorTexure)
        return;
    indicatorTexure = KorvanmereUI::GetTextureFromImg(indicatorFilename, TextureFormat::ARGB32, true);
    if (indicatorTexure)
        indicatorSize = Vector2(static_cast<float>(indicatorTexure->width()),
                                static_cast<float>(indicatorTexure->height()));
}

void LocatorDevice::Start()
{
    LoadIndicator();
}

bool LocatorDevice::HasQuestTarget() const
{
    QuestMarker marker;
    Vector3 origin;
    return world.QuestMarkerHere && world.QuestMarkerHere(marker, origin);
}

Vector3 LocatorDevice::GetQuestTargetLocation() const
{
    QuestMarker marker;
    Vector3 origin;
    if (!world.QuestMarkerHere || !world.QuestMarkerHere(marker, origin))
    {
        Log::Message("Problem getting quest marker.");
        return Vector3();
    }
    // The flat position counts from its dungeon block, so the block's grid index times the block
    // side is added, then the origin. With dungeonX 2, flat x 5 and origin x 100, x is 2 × RDBSide
    // + 105. The grid is flat, hence no such term for y.
    return Vector3(static_cast<float>(marker.dungeonX) * RDBLayout::RDBSide + marker.flatPosition.x + origin.x,
                   marker.flatPosition.y + origin.y,
                   static_cast<float>(marker.dungeonZ) * RDBLayout::RDBSide + marker.flatPosition.z + origin.z);
}

void LocatorDevice::ActivateDevice()
{
    questTargetPos = GetQuestTargetLocation();
    if (questTargetPos == Vector3())
        return;
    SetEnabled(true);
    Log::Message(fmt::format("Locator device activated, target is at: {0} {1} {2}", questTargetPos.x,
                             questTargetPos.y, questTargetPos.z));
}

void LocatorDevice::DeactivateDevice()
{
    questTargetPos = Vector3();
    SetEnabled(false);
    Log::Message("Locator device deactivated.");
}

std::vector<std::shared_ptr<KorvanmereCoreItem>> LocatorDevice::GetLocators(const ItemCollection& collection)
{
    std::vector<std::shared_ptr<KorvanmereCoreItem>> locators;
    for (int32_t i = 0; i < collection.Count(); ++i)
        if (ItemPtr item = collection.GetItemAt(i); item && LocatorItem::IsLocator(*item))
            locators.push_back(std::move(item));
    return locators;
}

std::vector<std::shared_ptr<KorvanmereCoreItem>> LocatorDevice::GetLocators() const
{
    ItemCollection* items = world.PlayerItems ? world.PlayerItems() : nullptr;
    return items ? GetLocators(*items) : std::vector<std::shared_ptr<KorvanmereCoreItem>>{};
}

void LocatorDevice::RemoveActiveDevices(ItemCollection& collection)
{
    // GetLocators returns its own list of shared pointers, so removing from the collection does
    // not disturb the loop, and the item stays alive during its removal.
    for (const std::shared_ptr<KorvanmereCoreItem>& item : GetLocators(collection))
        if (item->nativeMaterialValue == LocatorItem::ACTIVATED)
            collection.RemoveItem(item.get());
}

bool LocatorDevice::MarkerRect(const Vector3& projected, Vector2 indicator, float screenW, float screenH,
                               Vector2 target, float hudHeight, float& left, float& top, float& width, float& height)
{
    // A point behind the camera still projects to screen coordinates, so without this test a disc
    // would appear when looking away from the target. The outputs stay untouched.
    if (projected.z <= 0.0f)
        return false;
    if (target.x <= 0.0f || target.y <= 0.0f)
    {
        // Screen points count y from the bottom, GUI rectangles from the top: on a 1080 high
        // screen y 300 becomes top 780.
        left = projected.x;
        top = screenH - projected.y;
    }
    else
    {
        // The point is in pixels of the smaller target and is scaled to the part of the screen
        // left by the HUD. With a 320 × 200 target, a 1920 × 1080 screen and an 80 high HUD, (160,
        // 50) gives left 960 and top 1000 - 250 = 750.
        const float h = screenH - hudHeight;
        left = projected.x / target.x * screenW;
        top = h - h * (projected.y / target.y);
    }
    // Depth 40 divides the size by 2.5, so a 64 wide picture is drawn 25.6 wide. The lower bound
    // keeps near targets from being enlarged, the upper one keeps far ones from shrinking to
    // nothing.
    const float d = std::clamp(projected.z / 16.0f, 1.0f, 16.0f);
    width = indicator.x / d;
    height = indicator.y / d;
    return true;
}

void LocatorDevice::OnDrawGui()
{
    if (GameManager::IsGamePaused() || questTargetPos == Vector3())
        return;
    LoadIndicator();
    if (!indicatorTexure)
        return;
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    const Vector3 projected = camera->WorldToScreenPoint(questTargetPos);
    const SettingsManager& settings = KorvanmereCore::Settings();
    Vector2 target;
    float hudHeight = 0.0f;
    // In retro mode the camera projects into its render texture. Otherwise target stays zero,
    // which makes MarkerRect take the point as screen pixels and ignore hudHeight.
    if (settings.RetroRenderingMode() >= 1 && camera->targetTexture())
    {
        target = Vector2(static_cast<float>(camera->targetTexture()->width()),
                         static_cast<float>(camera->targetTexture()->height()));
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        if (hud && hud->LargeHUD() && hud->LargeHUD()->Enabled() && settings.LargeHUDDocked())
            hudHeight = static_cast<float>(hud->LargeHUD()->ScreenHeight());
    }
    float left = 0, top = 0, width = 0, height = 0;
    if (!MarkerRect(projected, indicatorSize, static_cast<float>(AScreen::width()),
                    static_cast<float>(AScreen::height()), target, hudHeight, left, top, width, height))
        return;
    Gui::SetDepth(guiDepth);
    Gui::DrawTexture(Rect(left, top, width, height), *indicatorTexure);
}

void LocatorDevice::QuestMachine_OnQuestStarted(Quest& quest)
{
    if (quest.FactionId() != GuildFactionId)
        return;
    for (QuestResource* resource : quest.GetAllResources())
    {
        const Place* place = dynamic_cast<const Place*>(resource);
        if (!place || place->Site().siteType != SiteTypes::Dungeon)
            continue;
        if (world.SmallerDungeons && world.SmallerDungeons())
        {
            ArchaeologistsUI::Show({SMALLDUNGEON_MSG});
        }
        else if (ItemCollection* items = world.PlayerItems ? world.PlayerItems() : nullptr)
            items->AddItem(std::make_shared<LocatorItem>(LocatorItem::BASEVALUE),
                           ItemCollection::AddPosition::DontCare, true);
        // The first dungeon place settles the matter: a quest with several dungeons gives one
        // device at most.
        return;
    }
}

void LocatorDevice::SaveLoadManager_OnLoad(const SaveData_v1&)
{
    // The target from before the load must go first, as the loaded items may hold no activated
    // device. Only the player's items are searched, not the wagon, and the first activated device
    // is enough, since there is one marker to show.
    DeactivateDevice();
    for (const std::shared_ptr<KorvanmereCoreItem>& item : GetLocators())
        if (item->nativeMaterialValue == LocatorItem::ACTIVATED)
        {
            ActivateDevice();
            return;
        }
}

void LocatorDevice::OnTransitionToDungeonExterior(const PlayerEnterExit::TransitionEventArgs& args)
{
    // Lets other kinds of transition pass without touching the devices.
    if (args.TransitionType != PlayerEnterExit::TransitionType::ToDungeonExterior)
        return;
    DeactivateDevice();
    if (ItemCollection* items = world.PlayerItems ? world.PlayerItems() : nullptr)
        RemoveActiveDevices(*items);
    if (ItemCollection* wagon = world.WagonItems ? world.WagonItems() : nullptr)
        RemoveActiveDevices(*wagon);
}

} // namespace km
