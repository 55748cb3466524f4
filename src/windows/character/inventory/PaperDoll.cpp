/*
 * Keeps a two-panel character picture in step with a player entity. Refresh chooses the
 * background, has one renderer shared by the dolls repaint the body and worn items, hands its
 * texture to the character panel and then rewrites the armour labels. The background choice asks a
 * custom hook first, then turns map, location and race data into a file name, and skips the load
 * while that name is unchanged. Because the shared renderer also keeps the hit-test layout, a
 * click is answered from whichever doll was refreshed last.
 */
#include "windows/character/inventory/PaperDoll.h"

#include "classic_data/images/KMSize.h"
#include "classic_data/world/KMRegion.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/BodyParts.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/inventory/PaperDollRenderer.h"
#include "world/streaming/PlayerGPS.h"

#include <exception>

namespace km {

namespace {

// The 110 x 184 cut-out at (8, 7) ends at (118, 191), inside the full 125 x 198 picture, and
// matches the doll's size.
const KMSize backgroundFullSize(125, 198);
const Rect backgroundSubRect(8.0f, 7.0f, 110.0f, 184.0f);

std::unique_ptr<PaperDollRenderer>& RendererSlot()
{
    static std::unique_ptr<PaperDollRenderer> renderer;
    return renderer;
}

} // namespace

const std::array<Vector2, PaperDoll::armourLabelCount> PaperDoll::armourLabelPos{
    Vector2(70.0f, 12.0f), Vector2(20.0f, 38.0f), Vector2(86.0f, 38.0f),  Vector2(12.0f, 58.0f),
    Vector2(6.0f, 90.0f),  Vector2(18.0f, 120.0f), Vector2(22.0f, 168.0f),
};

// At scale 8 the target is 880 x 1472 pixels. The reference is valid only until
// ResetSharedRenderer, so fetch it anew rather than keep it.
PaperDollRenderer& PaperDoll::SharedRenderer()
{
    std::unique_ptr<PaperDollRenderer>& renderer = RendererSlot();
    if (!renderer)
        renderer = std::make_unique<PaperDollRenderer>(8.0f);
    return *renderer;
}

// The next use makes a renderer with an empty layout, so GetEquipIndex gives 255 until a Refresh
// has drawn items.
void PaperDoll::ResetSharedRenderer()
{
    RendererSlot().reset();
}

PaperDoll::PaperDoll(bool showArmorValues) : showArmorLabels(showArmorValues)
{
    const Vector2 size(static_cast<float>(paperDollWidth), static_cast<float>(paperDollHeight));
    SetSize(size);
    backgroundPanel = std::make_shared<Panel>();
    backgroundPanel->SetSize(size);
    characterPanel = std::make_shared<Panel>();
    characterPanel->SetSize(size);
    Components().Add(backgroundPanel);
    Components().Add(characterPanel);
    // Without the flag the label pointers stay null, which is why RefreshArmourValues tests the
    // same flag before using them.
    if (showArmorLabels)
        for (int32_t i = 0; i < armourLabelCount; ++i)
        {
            armourLabels[static_cast<size_t>(i)] =
                KorvanmereUI::AddDefaultShadowedTextLabel(armourLabelPos[static_cast<size_t>(i)], characterPanel.get());
            armourLabels[static_cast<size_t>(i)]->SetText("0");
        }
}

PaperDoll::~PaperDoll() = default;

void PaperDoll::Update()
{
    backgroundPanel->SetEnabled(true);
    characterPanel->SetEnabled(true);
    Panel::Update();
}

void PaperDoll::Refresh(PlayerEntity* playerEntity)
{
    PlayerEntity* entity = playerEntity ? playerEntity : PlayerEntity::Current();
    if (!entity)
        return;
    // Worked out once so that the picture and the labels agree; the background is refreshed either
    // way.
    const bool suppressed =
        InventoryServices::SuppressPaperDollBodyAndItems && InventoryServices::SuppressPaperDollBodyAndItems(*entity);
    RefreshBackground(*entity);
    PaperDollRenderer& renderer = SharedRenderer();
    renderer.Refresh(PaperDollRenderer::All, entity, suppressed);
    // Taken after the renderer's refresh and set anew each time, since a reset renderer or a
    // changed scale brings a new texture object.
    characterPanel->SetBackgroundTexture(renderer.PaperDollTexture());
    RefreshArmourValues(*entity, suppressed);
}

uint8_t PaperDoll::GetEquipIndex(int32_t x, int32_t y) const
{
    return SharedRenderer().GetEquipIndex(static_cast<float>(x), static_cast<float>(y));
}

PaperDollLayout::BackgroundPlace PaperDoll::CurrentPlace()
{
    PaperDollLayout::BackgroundPlace place;
    place.geographicBackgrounds = KorvanmereCore::Settings().EnableGeographicBackgrounds();
    // The place returned here still has region -1, so the race's picture is chosen.
    if (!place.geographicBackgrounds || !GameManager::HasInstance() || !KorvanmereCore::HasInstance())
        return place;
    GameManager* game = GameManager::Instance();
    const PlayerGPS* gps = game->PlayerGPS();
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    if (!gps || !reader)
        return place;
    try
    {
        MapsFile& maps = reader->MapFileReader();
        const KMPosition pixel = gps->CurrentMapPixel();
        // Political value 145 gives region 17; a value below 128 gives a negative index, which
        // BackgroundName answers with the race's picture.
        place.regionIndex = maps.GetPoliticIndex(pixel.X, pixel.Y) - 128;
        place.regionCount = maps.RegionCount();
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("PaperDoll: no region for the background: ") + e.what());
        // The index may already be set when RegionCount throws, so it is put back to none.
        place.regionIndex = -1;
        return place;
    }
    place.inTown = gps->IsPlayerInTown(true, false);
    if (const PlayerEnterExit* enterExit = game->PlayerEnterExit())
        place.inDungeon = enterExit->IsPlayerInsideDungeon();
    place.atGraveyard = gps->HasCurrentLocation() && gps->IsPlayerInLocationRect() &&
                        gps->CurrentLocationType() == KMRegion::LocationTypes::Graveyard;
    return place;
}

void PaperDoll::RefreshBackground(PlayerEntity& entity)
{
    // A racial override's background is asked for at every refresh.
    if (InventoryServices::CustomPaperDollBackground)
        if (std::shared_ptr<Texture2D> custom = InventoryServices::CustomPaperDollBackground(entity))
        {
            backgroundPanel->SetBackgroundTexture(std::move(custom));
            backgroundPanel->SetSize(Vector2(static_cast<float>(paperDollWidth), static_cast<float>(paperDollHeight)));
            // Without this, a later return to the earlier name would match and leave the custom
            // picture in place.
            lastBackgroundName.clear();
            return;
        }
    const std::string name =
        PaperDollLayout::BackgroundName(CurrentPlace(), entity.GetLiveRaceTemplate().PaperDollBackground);
    if (name == lastBackgroundName)
        return;
    const std::shared_ptr<Texture2D> full = ImageReader::GetTexture(name, 0, 0, false);
    if (!full)
    {
        // The old picture and name stay, so the next refresh tries the load again.
        Log::Warning("PaperDoll: no background picture " + name);
        return;
    }
    backgroundPanel->SetBackgroundTexture(ImageReader::GetSubTexture(full, backgroundSubRect, backgroundFullSize));
    backgroundPanel->SetSize(Vector2(static_cast<float>(paperDollWidth), static_cast<float>(paperDollHeight)));
    lastBackgroundName = name;
}

void PaperDoll::RefreshArmourValues(PlayerEntity& entity, bool suppress)
{
    if (!showArmorLabels)
        return;
    const int32_t decreased = entity.DecreasedArmorValueModifier();
    const int32_t increased = entity.IncreasedArmorValueModifier();
    for (int32_t i = 0; i < armourLabelCount; ++i)
    {
        TextLabel& label = *armourLabels[static_cast<size_t>(i)];
        // Suppressed labels are emptied, not hidden, and still take a colour.
        label.SetText(suppress ? std::string()
                               : std::to_string(PaperDollLayout::ArmourValueShown(
                                     entity.ArmorValues()[static_cast<size_t>(i)], decreased, increased)));
        label.SetTextColor(PaperDollLayout::ArmourValueColour(decreased, increased));
    }
}

} // namespace km
