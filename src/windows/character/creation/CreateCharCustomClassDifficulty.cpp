// The designer's difficulty: hit points and the advantage sums make the
// difficulty, which sets the advancement multiplier and moves the dagger.
#include "windows/character/creation/CreateCharCustomClass.h"

#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/time/Time.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// One fading copy of the dagger over it, gone after the linger time.
Routine AnimateDagger(std::weak_ptr<Panel> nativePanelRef, Vector2 position, Vector2 size,
                      std::shared_ptr<Texture2D> texture)
{
    std::shared_ptr<Panel> trail = std::make_shared<Panel>();
    trail->SetPosition(position);
    trail->SetSize(size);
    trail->SetBackgroundColorTexture(texture);
    trail->SetBackgroundColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The panel is held weakly, so a running trail does not keep a closed designer's panel alive;
    // if it is already gone, the trail is added nowhere and ends on the first pass below.
    if (const std::shared_ptr<Panel> nativePanel = nativePanelRef.lock())
        nativePanel->Components().Add(trail);
    float remaining = CreateCharCustomClass::daggerTrailLingerTime;
    while (true)
    {
        // Unscaled time lets the fade run at the same pace whatever the game's time scale is.
        remaining -= Time::unscaledDeltaTime();
        const std::shared_ptr<Panel> nativePanel = nativePanelRef.lock();
        // The panel is locked again every frame because it may go away between two waits. The
        // trail is taken out of the panel before it is disposed.
        if (remaining < 0.0f || !nativePanel)
        {
            if (nativePanel)
                nativePanel->Components().Remove(trail.get());
            trail->Dispose();
            co_return;
        }
        // The seconds left serve directly as the alpha because the linger time is 1.0; another
        // linger time would need a division here. The floor keeps to 1/255 steps: 0.5 s left gives
        // 127 / 255.
        const float alpha = std::floor(255.0f * remaining) / 255.0f;
        trail->SetBackgroundColor(Color(1.0f, 1.0f, 1.0f, alpha));
        co_await WaitForEndOfFrame();
    }
}

} // namespace

int32_t CreateCharCustomClass::HitPointAdjustment(int32_t hp)
{
    // Both branches meet at 0 for 8 points: 4 gives -8, 6 gives -4, 30 gives 22.
    return hp < defaultHpPerLevel ? 2 * hp - 2 * defaultHpPerLevel : hp - defaultHpPerLevel;
}

float CreateCharCustomClass::AdvancementMultiplier(int32_t difficulty)
{
    // Maps -12 to 0.3, 0 to about 0.92 and 40 to 3.0. Nothing is clamped here; TryExit refuses a
    // difficulty outside that range.
    return (static_cast<float>(difficulty + 12) * 2.7f) / 52.0f + 0.3f;
}

int32_t CreateCharCustomClass::DaggerY(int32_t d)
{
    // The cast drops the fraction: 20 gives 96.5, so 96, and 40 gives 78. On the other side -6
    // gives 135 and -12 gives 156. The limits 46 and 186 take effect well beyond the permitted
    // range.
    if (d >= 0)
        return std::max(46, static_cast<int32_t>((static_cast<float>(d) / -40.0f) * 37.0f + 115.0f));
    return std::min(186, static_cast<int32_t>((static_cast<float>(-d) / 12.0f) * 41.0f + 115.0f));
}

void CreateCharCustomClass::SetAdvantageAdjust(int32_t value)
{
    advantageAdjust = value;
    UpdateDifficulty();
}

void CreateCharCustomClass::SetDisadvantageAdjust(int32_t value)
{
    disadvantageAdjust = value;
    UpdateDifficulty();
}

void CreateCharCustomClass::UpdateDifficulty()
{
    // The sums are added with their signs, so 10 and -6 with 6 hit points make 10 - 4 - 6 = 0. Hit
    // points are read from the class on each call, so changing them needs another call.
    difficultyPoints = advantageAdjust + HitPointAdjustment(createdClass.HitPointsPerLevel) + disadvantageAdjust;
    createdClass.AdvancementMultiplier = AdvancementMultiplier(difficultyPoints);
    // Before Setup there is no dagger, yet the difficulty and the multiplier are already up to
    // date.
    if (!daggerPanel)
        return;
    // The dagger moves first, since the trail copies its position.
    daggerPanel->SetPosition(Vector2(daggerX, static_cast<float>(DaggerY(difficultyPoints))));
    StartDaggerTrail();
}

void CreateCharCustomClass::StartDaggerTrail()
{
    if (!KorvanmereUI::HasInstance())
        return;
    // Position and size are copied now, so a later move of the dagger does not drag this trail
    // along. The shared texture stays alive for as long as the routine needs it.
    KorvanmereUI::Instance()->StartRoutine(
        AnimateDagger(nativePanel, daggerPanel->Position(), daggerPanel->Size(), nativeDaggerTexture));
}

} // namespace km
