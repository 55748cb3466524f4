#include "player/weapons/FPSSpellCasting.h"

#include "classic_data/images/CifRciFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SingleInstance.h"
#include "player/motor/MotorContext.h"
#include "player/weapons/FirstPersonScreen.h"
#include "player/weapons/WeaponBasics.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace km {
namespace {

const char* const NotReadyMessage =
    "FPSSpellCasting: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

} // namespace

FPSSpellCasting* FPSSpellCasting::Current() { return SingleInstance<FPSSpellCasting>::Current(); }

void FPSSpellCasting::Awake()
{
    SingleInstance<FPSSpellCasting>::Set(this);
    animation = StartRoutine(AnimateCast());
}

void FPSSpellCasting::PlayOneShot(ElementTypes elementType)
{
    if (IsPlayingAnim())
        return;
    SetCurrentAnims(elementType, 0, false);
    currentFrame = 0;
}

void FPSSpellCasting::SetCurrentAnims(ElementTypes elementType, int32_t border, bool dilate)
{
    if (const auto found = castAnims.find(elementType); found != castAnims.end())
    {
        currentAnims = &found->second;
        currentAnimType = elementType;
        return;
    }
    const std::string fileName = WeaponBasics::GetMagicAnimFilename(elementType);
    KorvanmereCore* core = KorvanmereCore::Instance();
    const std::filesystem::path folder = core ? core->Vessa2Path() : std::string();
    const std::string path = (folder / fileName).string();
    CifRciFile cif;
    if (!cif.Load(path, FileUsage::UseMemory, true))
        throw std::runtime_error(fmt::format("Could not load spell anims file {0}", path));
    cif.LoadPalette((folder / cif.PaletteName()).string());
    const auto filter = static_cast<FilterMode>(std::clamp(KorvanmereCore::Settings().MainFilterMode(), 0, 2));
    std::vector<AnimationRecord> records;
    for (int32_t record = 0; record < cif.RecordCount(); ++record)
    {
        std::shared_ptr<Texture2D> texture;
        if (!TextureReplacement::TryImportCifRci(fileName, record, 0, true, texture) || !texture)
        {
            KMSize size;
            std::vector<Color32> colors = cif.GetColor32(*cif.GetKMBitmap(record, 0), 0, border, size);
            if (dilate && border > 0)
                ImageProcessing::DilateColors(colors, size);
            texture = std::make_shared<Texture2D>(size.Width, size.Height, TextureFormat::ARGB32, false);
            texture->SetPixels32(std::move(colors));
        }
        texture->SetFilterMode(filter);
        records.push_back(AnimationRecord{texture, cif.GetSize(record)});
    }
    auto [it, inserted] = castAnims.emplace(elementType, std::move(records));
    currentAnims = &it->second;
    currentAnimType = elementType;
}

Routine FPSSpellCasting::AnimateCast()
{
    while (true)
    {
        if (currentAnims && currentFrame >= 0)
        {
            ++currentFrame;
            if (currentFrame == releaseFrame && !released)
            {
                released = true;
                RaiseOnReleaseFrameEvent();
            }
            if (currentFrame >= static_cast<int32_t>(frameIndices.size()))
            {
                currentFrame = -1;
                released = false;
            }
        }
        co_await WaitForSeconds(animSpeed);
    }
}

void FPSSpellCasting::PlaceHands(int32_t record)
{
    const KMSize size = (*currentAnims)[static_cast<size_t>(record)].Size;
    const float filter = FirstPersonScreen::FilterScale();
    const float scaleX = screenRect.width / nativeScreenWidth * filter;
    const float scaleY = screenRect.height / nativeScreenHeight * filter;
    offsetWidth = (record == 0 || record == 5 || (record == 4 && currentAnimType == ElementTypes::Fire))
                      ? smallFrameAdjust
                      : 0.0f;
    const float width = static_cast<float>(size.Width) * scaleX;
    const float height = static_cast<float>(size.Height) * scaleY;
    const float top = screenRect.y + screenRect.height - height - offsetHeight;
    leftHandPosition = Rect(screenRect.x + offsetWidth * screenRect.width, top, width, height);
    rightHandPosition = Rect(screenRect.x + screenRect.width * (1.0f - offsetWidth) - width, top, width, height);
}

void FPSSpellCasting::OnDrawGui()
{
    screenRect = FirstPersonScreen::ScreenRect();
    offsetHeight = FirstPersonScreen::LargeHUDOffset();
    KorvanmereCore* core = KorvanmereCore::Instance();
    if (!core || !core->IsReady() || !core->IsPathValidated())
    {
        if (!notReadyLogged)
            KorvanmereCore::LogMessage(NotReadyMessage, true);
        notReadyLogged = true;
        return;
    }
    notReadyLogged = false;
    if (!currentAnims || MotorContext::IsGamePaused() || !IsPlayingAnim())
        return;
    const int32_t record = frameIndices[static_cast<size_t>(currentFrame)];
    if (record >= static_cast<int32_t>(currentAnims->size()))
        return;
    PlaceHands(record);
    if (!Gui::repainting())
        return;
    Gui::SetDepth(drawDepth);
    const Texture2D& texture = *(*currentAnims)[static_cast<size_t>(record)].Texture;
    Gui::DrawTextureWithTexCoords(leftHandPosition, texture, Rect(0.0f, 0.0f, 1.0f, 1.0f), true);
    Gui::DrawTextureWithTexCoords(rightHandPosition, texture, Rect(1.0f, 0.0f, -1.0f, 1.0f), true);
}

} // namespace km
