#include "player/weapons/FPSWeapon.h"

#include "classic_data/images/CifRciFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/ContentServices.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/Gui.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/activation/ActivationServices.h"
#include "player/motor/MotorContext.h"
#include "player/weapons/FirstPersonScreen.h"
#include "player/weapons/WeaponManager.h"
#include "player/weapons/WeaponServices.h"
#include "scene/GameRulesServices.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"
#include "sound/KorvanmereAudioSource.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

namespace km {

bool FPSWeapon::moddedWeaponHUDAnimsEnabled = false;

namespace {

const char* const NotReadyMessage =
    "FPSWeapon: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

std::string AtlasKey(const std::string& fileName, MetalTypes metal)
{
    return fmt::format("{0} (metal {1})", fileName, static_cast<int32_t>(metal));
}

// The smallest square side up to the maximum that takes every size unscaled.
int32_t AtlasSide(const std::vector<RectPacker::Size>& sizes, int32_t padding, int32_t maxSize)
{
    for (int32_t side = 64; side < maxSize; side *= 2)
    {
        const RectPacker::Placement placement = RectPacker::Pack(sizes, padding, side);
        if (placement.fits && placement.scale >= 1.0f)
            return side;
    }
    return maxSize;
}

FilterMode MainFilter()
{
    return static_cast<FilterMode>(std::clamp(KorvanmereCore::Settings().MainFilterMode(), 0, 2));
}

} // namespace

void FPSWeapon::Awake() { animation = StartRoutine(AnimateWeapon()); }

KorvanmereAudioSource* FPSWeapon::Sound() const { return GetComponent<KorvanmereAudioSource>(); }

// --- swings ---

void FPSWeapon::OnAttackDirection(MouseDirections direction)
{
    WeaponStates state;
    switch (direction)
    {
    case MouseDirections::Left:
        state = WeaponStates::StrikeLeft;
        break;
    case MouseDirections::Right:
        state = WeaponStates::StrikeRight;
        break;
    case MouseDirections::DownLeft:
        state = WeaponStates::StrikeDownLeft;
        break;
    case MouseDirections::Down:
        state = WeaponStates::StrikeDown;
        break;
    case MouseDirections::DownRight:
        state = WeaponStates::StrikeDownRight;
        break;
    case MouseDirections::UpLeft:
    case MouseDirections::Up:
    case MouseDirections::UpRight:
        state = WeaponStates::StrikeUp;
        break;
    default:
        return;
    }
    if (weaponState != WeaponStates::Idle)
    {
        // Only the release of a drawn bow is taken while a swing plays.
        if (WeaponType != WeaponTypes::Bow || weaponState != WeaponStates::StrikeUp || state != WeaponStates::StrikeDown)
            return;
        weaponState = state;
    }
    else
    {
        weaponState = state;
        if (WeaponType != WeaponTypes::Bow)
        {
            currentFrame = 0;
            animTicks = 0;
        }
    }
    UpdateWeapon();
}

void FPSWeapon::ChangeWeaponState(WeaponStates state)
{
    weaponState = state;
    if (state == WeaponStates::Idle || WeaponType != WeaponTypes::Bow)
    {
        currentFrame = 0;
        animTicks = 0;
    }
    UpdateWeapon();
}

// --- sounds ---

void FPSWeapon::PlayActivateSound()
{
    KorvanmereAudioSource* sound = Sound();
    if (!sound || DrawWeaponSound < 0)
        return;
    if (AudioSource* source = sound->AudioSource())
        source->SetPitch(1.0f);
    sound->PlayOneShot(DrawWeaponSound, 0.0f, 1.0f);
}

void FPSWeapon::PlaySwingSound()
{
    KorvanmereAudioSource* sound = Sound();
    if (!sound || SwingWeaponSound < 0)
        return;
    if (AudioSource* source = sound->AudioSource())
        source->SetPitch(AttackSpeedScale);
    sound->PlayOneShot(SwingWeaponSound, 0.0f, 1.1f);
}

void FPSWeapon::PlayAttackVoice(int32_t customSound)
{
    KorvanmereAudioSource* sound = Sound();
    if (!sound)
        return;
    if (customSound >= 0)
    {
        sound->PlayOneShot(customSound, 0.0f, 1.0f);
        return;
    }
    const int32_t voice = WeaponServices::PlayerAttackVoice ? WeaponServices::PlayerAttackVoice() : -1;
    if (voice < 0)
        return;
    AudioSource* source = sound->AudioSource();
    const float pitch = source ? source->pitch() : 1.0f;
    if (source)
        source->SetPitch(pitch + Random::Range(0.0f, 0.3f));
    sound->PlayOneShot(voice, 0.0f, 1.0f);
    if (source)
        source->SetPitch(pitch);
}

// --- atlases ---

std::shared_ptr<FPSWeapon::WeaponAtlas> FPSWeapon::BuildWeaponAtlas(const std::string& fileName, MetalTypes metalType,
                                                                    int32_t padding, int32_t border, bool dilate)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    const std::filesystem::path folder = core ? core->Vessa2Path() : std::string();
    CifRciFile cif;
    if (!cif.Load((folder / fileName).string(), FileUsage::UseMemory, true))
    {
        Log::Error(fmt::format("FPSWeapon: cannot read the weapon file {0}; no weapon is drawn.", fileName));
        return nullptr;
    }
    cif.LoadPalette((folder / cif.PaletteName()).string());
    auto atlas = std::make_shared<WeaponAtlas>();
    atlas->FileName = fileName;
    atlas->MetalType = metalType;
    std::vector<std::shared_ptr<Texture2D>> frames;
    std::vector<RectPacker::Size> sizes;
    const bool dye = metalType != MetalTypes::None && metalType != MetalTypes::Steel;
    for (int32_t record = 0; record < cif.RecordCount(); ++record)
    {
        const int32_t frameCount = cif.GetFrameCount(record);
        const KMSize size = cif.GetSize(record);
        atlas->WeaponIndices.push_back(
            RecordIndex{static_cast<int32_t>(frames.size()), frameCount, size.Width, size.Height});
        for (int32_t frame = 0; frame < frameCount; ++frame)
        {
            std::shared_ptr<KMBitmap> bitmap = cif.GetKMBitmap(record, frame);
            KMBitmap dyed = dye ? ImageProcessing::ChangeDye(*bitmap, ImageProcessing::GetMetalDyeColor(metalType),
                                                             DyeTargets::WeaponsAndArmor)
                                : *bitmap;
            KMSize bordered;
            std::vector<Color32> colors = cif.GetColor32(dyed, 0, border, bordered);
            if (dilate && border > 0)
                ImageProcessing::DilateColors(colors, bordered);
            auto texture = std::make_shared<Texture2D>(bordered.Width, bordered.Height, TextureFormat::ARGB32, false);
            texture->SetPixels32(colors);
            frames.push_back(texture);
            sizes.push_back(RectPacker::Size{bordered.Width, bordered.Height});
        }
    }
    const int32_t side = AtlasSide(sizes, padding, maxAtlasSize);
    atlas->AtlasTexture = std::make_shared<Texture2D>(side, side, TextureFormat::ARGB32, false);
    atlas->WeaponRects = RectPacker::PackTextures(*atlas->AtlasTexture, frames, padding, side, false);
    const float dx = static_cast<float>(border) / static_cast<float>(side);
    for (Rect& rect : atlas->WeaponRects)
        rect = Rect(rect.x + dx, rect.y + dx, rect.width - 2.0f * dx, rect.height - 2.0f * dx);
    Log::Message(fmt::format("FPSWeapon: built the atlas of {0}: {1} frames in {2} x {2}", AtlasKey(fileName, metalType),
                             frames.size(), side));
    return atlas;
}

std::shared_ptr<FPSWeapon::WeaponAtlas> FPSWeapon::GetWeaponAtlas(const std::string& fileName, MetalTypes metalType,
                                                                  std::shared_ptr<CustomWeaponAnimation>& custom)
{
    std::shared_ptr<WeaponAtlas> cached;
    for (const std::shared_ptr<WeaponAtlas>& slot : weaponAtlasCache)
        if (slot && slot->FileName == fileName && slot->MetalType == metalType)
            cached = slot;
    std::shared_ptr<CustomWeaponAnimation> cachedCustom;
    for (const std::shared_ptr<CustomWeaponAnimation>& slot : customWeaponAnimationCache)
        if (slot && slot->FileName == fileName && slot->MetalType == metalType)
            cachedCustom = slot;
    custom = cachedCustom;
    if (cached)
        return cached;
    std::shared_ptr<WeaponAtlas> atlas = BuildWeaponAtlas(fileName, metalType, atlasPadding, atlasBorder, true);
    if (!atlas || cachedCustom)
        return atlas;
    // Replacement frames, looked for under the weapon's own name when mods ask.
    std::string replacementName = fileName;
    if (moddedWeaponHUDAnimsEnabled && SpecificWeapon)
        if (std::string modded = WeaponBasics::GetModdedWeaponFilename(*SpecificWeapon); !modded.empty())
            replacementName = modded;
    auto found = std::make_shared<CustomWeaponAnimation>();
    found->FileName = fileName;
    found->MetalType = metalType;
    for (size_t record = 0; record < atlas->WeaponIndices.size(); ++record)
        for (int32_t frame = 0; frame < atlas->WeaponIndices[record].frameCount; ++frame)
        {
            std::shared_ptr<Texture2D> texture;
            if (TextureReplacement::TryImportCifRci(replacementName, static_cast<int32_t>(record), frame, true,
                                                    texture) &&
                texture)
            {
                texture->SetFilterMode(MainFilter());
                texture->SetWrapMode(TextureWrapMode::Mirror);
                found->Textures[MaterialReader::MakeTextureKey(0, static_cast<int32_t>(record), frame, 0)] = texture;
            }
        }
    if (!found->Textures.empty())
        custom = found;
    return atlas;
}

void FPSWeapon::TryCacheReadiedWeaponAtlas(MetalTypes metalType, WeaponTypes weaponType, bool isRightHand)
{
    const std::string fileName = WeaponBasics::GetWeaponFilename(weaponType);
    std::shared_ptr<CustomWeaponAnimation> custom;
    std::shared_ptr<WeaponAtlas> atlas = GetWeaponAtlas(fileName, metalType, custom);
    const size_t slot = isRightHand ? 0 : 1;
    weaponAtlasCache[slot] = atlas;
    customWeaponAnimationCache[slot] = custom;
}

bool FPSWeapon::LoadWeaponAtlas()
{
    std::shared_ptr<CustomWeaponAnimation> custom;
    std::shared_ptr<WeaponAtlas> atlas = GetWeaponAtlas(WeaponBasics::GetWeaponFilename(WeaponType), MetalType, custom);
    if (!atlas)
        return false;
    weaponAtlas = atlas;
    weaponAtlas->AtlasTexture->SetFilterMode(MainFilter());
    customTextures = custom ? custom->Textures : std::map<int32_t, std::shared_ptr<Texture2D>>{};
    weaponAnims = WeaponBasics::GetWeaponAnims(WeaponType);
    currentWeaponType = WeaponType;
    currentMetalType = MetalType;
    animTickTime = GetAnimTickTime();
    return true;
}

float FPSWeapon::GetAnimTickTime() const
{
    if (WeaponType == WeaponTypes::Bow || !GameRulesServices::Player())
        return bowTickTime;
    return WeaponServices::MeleeAnimTime(WeaponType, WeaponHands);
}

// --- the sprite ---

void FPSWeapon::UpdateWeapon()
{
    if (!weaponAtlas || weaponAtlas->WeaponRects.empty() || weaponAtlas->WeaponIndices.empty() || !weaponAnims)
        return;
    if (!ShowWeapon || WeaponType == WeaponTypes::None)
    {
        weaponState = WeaponStates::Idle;
        currentFrame = 0;
    }
    WeaponManager* manager = WeaponManager::Current();
    if (WeaponType == WeaponTypes::Bow && manager && !manager->Sheathed && !WeaponServices::PlayerHasArrow())
    {
        manager->SheathWeapons();
        ActivationServices::MidScreenText(ContentServices::LocalizedText("youHaveNoArrows"), 1.5f);
    }
    const WeaponAnimation& anim = (*weaponAnims)[static_cast<size_t>(weaponState)];
    const int32_t record = WeaponType == WeaponTypes::Bow ? 0 : anim.Record;
    if (record < 0 || static_cast<size_t>(record) >= weaponAtlas->WeaponIndices.size())
    {
        Log::Message("Index out of range exception for weapon animation. Probably due to weapon breaking + being "
                     "unequipped during animation.");
        return;
    }
    const RecordIndex& index = weaponAtlas->WeaponIndices[static_cast<size_t>(record)];
    const size_t rectIndex = static_cast<size_t>(index.startIndex + currentFrame);
    if (currentFrame < 0 || rectIndex >= weaponAtlas->WeaponRects.size())
    {
        Log::Message("Index out of range exception for weapon animation. Probably due to weapon breaking + being "
                     "unequipped during animation.");
        return;
    }
    currentRecord = record;
    const auto found = customTextures.find(MaterialReader::MakeTextureKey(0, record, currentFrame, 0));
    curCustomTexture = found != customTextures.end() ? found->second : nullptr;
    const bool mirrored = FlipHorizontal && (weaponState == WeaponStates::Idle ||
                                             weaponState == WeaponStates::StrikeDown ||
                                             weaponState == WeaponStates::StrikeUp);
    const Rect r = weaponAtlas->WeaponRects[rectIndex];
    if (mirrored)
        curAnimRect = curCustomTexture ? Rect(1.0f, 0.0f, -1.0f, 1.0f) : Rect(r.x + r.width, r.y, -r.width, r.height);
    else
        curAnimRect = curCustomTexture ? Rect(0.0f, 0.0f, 1.0f, 1.0f) : r;

    const float filter = FirstPersonScreen::FilterScale();
    weaponScaleX = screenRect.width / nativeScreenWidth * filter;
    weaponScaleY = screenRect.height / nativeScreenHeight * filter;
    const float width = weaponScaleX * static_cast<float>(index.width);
    const float height = weaponScaleY * static_cast<float>(index.height);
    const float top = screenRect.y + screenRect.height - height - weaponOffsetHeight;
    float left;
    switch (anim.Alignment)
    {
    case WeaponAlignment::Left:
        left = screenRect.x + anim.Offset * screenRect.width;
        break;
    case WeaponAlignment::Center:
        left = screenRect.x + screenRect.width / 2.0f - width / 2.0f;
        break;
    case WeaponAlignment::Right:
    default:
        left = mirrored ? screenRect.x + anim.Offset * screenRect.width
                        : screenRect.x + screenRect.width * (1.0f - anim.Offset) - width;
        break;
    }
    weaponPosition = Rect(left, top, width, height);
    animTickTime = GetAnimTickTime();
}

void FPSWeapon::OnDrawGui()
{
    screenRect = FirstPersonScreen::ScreenRect();
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!core || !core->IsReady() || !core->IsPathValidated())
    {
        if (!notReadyLogged)
            KorvanmereCore::LogMessage(NotReadyMessage, true);
        notReadyLogged = true;
        return;
    }
    notReadyLogged = false;
    if (WeaponType == WeaponTypes::None || MotorContext::IsGamePaused() ||
        (GameServices::LoadInProgress && GameServices::LoadInProgress()))
        return;
    bool changed = false;
    if (!weaponAtlas || WeaponType != currentWeaponType || MetalType != currentMetalType)
    {
        if (!LoadWeaponAtlas())
            return;
        changed = true;
    }
    weaponOffsetHeight = FirstPersonScreen::LargeHUDOffset();
    const SettingsManager& settings = KorvanmereCore::Settings();
    const WeaponManager* manager = WeaponManager::Current();
    const bool sheathed = manager && manager->Sheathed;
    if (screenRect.width != lastScreenWidth || screenRect.height != lastScreenHeight ||
        settings.LargeHUD() != lastLargeHUD || settings.LargeHUDDocked() != lastLargeHUDDocked ||
        sheathed != lastSheathed || weaponOffsetHeight != lastOffsetHeight || changed)
    {
        lastScreenWidth = screenRect.width;
        lastScreenHeight = screenRect.height;
        lastLargeHUD = settings.LargeHUD();
        lastLargeHUDDocked = settings.LargeHUDDocked();
        lastSheathed = sheathed;
        lastOffsetHeight = weaponOffsetHeight;
        UpdateWeapon();
    }
    if (!ShowWeapon || !Gui::repainting())
        return;
    Gui::SetDepth(drawDepth);
    const Texture2D* texture = curCustomTexture ? curCustomTexture.get() : weaponAtlas->AtlasTexture.get();
    Gui::DrawTextureWithTexCoords(weaponPosition, *texture, curAnimRect, true, Tint);
}

// --- frames ---

Routine FPSWeapon::AnimateWeapon()
{
    while (true)
    {
        AnimationStep();
        co_await WaitForSeconds(animTickTime);
    }
}

void FPSWeapon::AnimationStep()
{
    if (!weaponAnims || !ShowWeapon)
        return;
    const int32_t before = currentFrame;
    const WeaponAnimation& anim = (*weaponAnims)[static_cast<size_t>(weaponState)];
    const bool unarmed = WeaponType == WeaponTypes::Melee || WeaponType == WeaponTypes::Werecreature;
    if (unarmed && weaponState == WeaponStates::StrikeLeft)
    {
        if (leftUnarmedAnimIndex < leftUnarmedAnims.size())
        {
            currentFrame = leftUnarmedAnims[leftUnarmedAnimIndex++];
            ++animTicks;
            UpdateWeapon();
            return;
        }
        leftUnarmedAnimIndex = 0;
        ChangeWeaponState(WeaponStates::Idle);
        return;
    }
    if (WeaponType == WeaponTypes::Bow && weaponState == WeaponStates::StrikeUp)
    {
        if (currentFrame < anim.NumFrames - 1)
            ++currentFrame;
        ++animTicks;
    }
    else
    {
        ++currentFrame;
        ++animTicks;
        if (currentFrame >= anim.NumFrames)
        {
            if (weaponState != WeaponStates::Idle)
            {
                const bool bow = WeaponType == WeaponTypes::Bow;
                ChangeWeaponState(WeaponStates::Idle);
                if (bow)
                    ShowWeapon = false;
                return;
            }
            currentFrame = WeaponType == WeaponTypes::Bow && !KorvanmereCore::Settings().BowDrawback() ? 3 : 0;
        }
    }
    if (currentFrame != before)
        UpdateWeapon();
}

} // namespace km
