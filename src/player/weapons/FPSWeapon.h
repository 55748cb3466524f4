#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "player/weapons/ItemHands.h"
#include "player/weapons/MouseDirections.h"
#include "player/weapons/WeaponBasics.h"
#include "scene/readers/DyeColors.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereAudioSource;
class Texture2D;

// The player's weapon (or bare hands) drawn as a flat sprite over the
// bottom of the screen at GUI depth 1, playing its swings. The weapon
// manager says what to show and which swing to play and reads back the
// frame, hit frame and swing time. Frames come from the classic weapon file
// of the type, re-dyed by metal and packed into one atlas, built lazily in
// the drawing pass; two hand slots keep the last atlas of each hand so a
// hand switch finds it ready. Frames advance in scaled game time, so a
// pause stops them. Main thread only.
class FPSWeapon : public Component
{
public:
    static constexpr float nativeScreenWidth = 320.0f;
    static constexpr float nativeScreenHeight = 200.0f;
    static constexpr int32_t drawDepth = 1;
    static constexpr int32_t atlasPadding = 2;
    static constexpr int32_t atlasBorder = 2;
    static constexpr int32_t maxAtlasSize = 2048;
    static constexpr float bowTickTime = 1.0f / 16.0f;
    // Mods may switch on replacement animations of single weapons.
    static bool moddedWeaponHUDAnimsEnabled;

    // --- what the weapon manager sets ---
    bool ShowWeapon = true;
    bool FlipHorizontal = false;
    WeaponTypes WeaponType = WeaponTypes::None;
    MetalTypes MetalType = MetalTypes::None;
    ItemHands WeaponHands = ItemHands::Either;
    // The hand item shown, for its replacement animation; none bare-handed.
    std::optional<WeaponBasics::ModdedWeapon> SpecificWeapon;
    float Reach = 2.5f;
    // The pitch of the swing sound.
    float AttackSpeedScale = 1.0f;
    // Classic sounds (SoundClips); -1 plays nothing.
    int32_t DrawWeaponSound = -1;
    int32_t SwingWeaponSound = 347; // SwingMediumPitch
    Color Tint = Color(1.0f, 1.0f, 1.0f, 1.0f);

    // One record of the weapon file: where its frames start in the atlas.
    struct RecordIndex
    {
        int32_t startIndex = 0;
        int32_t frameCount = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct WeaponAtlas
    {
        std::string FileName;
        MetalTypes MetalType = MetalTypes::None;
        std::shared_ptr<Texture2D> AtlasTexture;
        // Texture rectangle of every frame, in atlas order.
        std::vector<Rect> WeaponRects;
        std::vector<RecordIndex> WeaponIndices;
    };
    struct CustomWeaponAnimation
    {
        std::string FileName;
        MetalTypes MetalType = MetalTypes::None;
        std::map<int32_t, std::shared_ptr<Texture2D>> Textures;
    };

    WeaponStates WeaponState() const { return weaponState; }
    // From Idle: the swing of the direction (every up direction strikes up).
    // While a swing plays only Down during a bow's draw is taken.
    void OnAttackDirection(MouseDirections direction);
    void ChangeWeaponState(WeaponStates state);
    bool IsAttacking() const { return weaponState != WeaponStates::Idle; }
    bool IsPlayingOneShot() const { return IsAttacking(); }
    int32_t GetHitFrame() const { return WeaponType == WeaponTypes::Bow ? 5 : 2; }
    int32_t GetCurrentFrame() const { return currentFrame; }
    // Seconds the swing (or the drawn bow) has played.
    float GetAnimTime() const { return animTickTime * static_cast<float>(animTicks); }
    float AnimTickTime() const { return animTickTime; }
    // The record shown now (0 for a bow).
    int32_t CurrentRecord() const { return currentRecord; }

    void PlayActivateSound();
    void PlaySwingSound();
    // A custom classic sound, or (-1) the player's attack grunt at a
    // slightly raised random pitch.
    void PlayAttackVoice(int32_t customSound = -1);

    // Builds, unless cached, the atlas of the type and metal into the hand's slot.
    void TryCacheReadiedWeaponAtlas(MetalTypes metalType, WeaponTypes weaponType, bool isRightHand);

    // Builds the atlas of a classic weapon file of the data folder; nullptr
    // (logged) when the file cannot be read or its frames do not fit.
    static std::shared_ptr<WeaponAtlas> BuildWeaponAtlas(const std::string& fileName, MetalTypes metalType,
                                                         int32_t padding, int32_t border, bool dilate);

    // --- what the last update placed ---
    const Rect& WeaponPosition() const { return weaponPosition; }
    const Rect& CurAnimRect() const { return curAnimRect; }
    const WeaponAtlas* CurrentAtlas() const { return weaponAtlas.get(); }

    void Awake() override;
    void OnDrawGui() override;

private:
    WeaponStates weaponState = WeaponStates::Idle;
    int32_t currentFrame = 0;
    int32_t currentRecord = 0;
    int32_t animTicks = 0;
    float animTickTime = bowTickTime;
    static constexpr std::array<uint8_t, 8> leftUnarmedAnims = {0, 1, 2, 3, 4, 2, 1, 0};
    size_t leftUnarmedAnimIndex = 0;
    std::shared_ptr<WeaponAtlas> weaponAtlas;
    std::optional<WeaponBasics::AnimationSet> weaponAnims;
    WeaponTypes currentWeaponType = WeaponTypes::None;
    MetalTypes currentMetalType = MetalTypes::None;
    std::map<int32_t, std::shared_ptr<Texture2D>> customTextures;
    std::shared_ptr<Texture2D> curCustomTexture;
    std::array<std::shared_ptr<WeaponAtlas>, 2> weaponAtlasCache;
    std::array<std::shared_ptr<CustomWeaponAnimation>, 2> customWeaponAnimationCache;
    Rect weaponPosition;
    Rect curAnimRect;
    Rect screenRect;
    float weaponScaleX = 1.0f;
    float weaponScaleY = 1.0f;
    float weaponOffsetHeight = 0.0f;
    // Remembered for the sprite's update.
    float lastScreenWidth = -1.0f, lastScreenHeight = -1.0f;
    bool lastLargeHUD = false, lastLargeHUDDocked = false, lastSheathed = false;
    float lastOffsetHeight = -1.0f;
    bool notReadyLogged = false;
    RunningRoutine animation;

    Routine AnimateWeapon();
    void AnimationStep();
    bool LoadWeaponAtlas();
    // The atlas (cached, or built) and its replacement frames.
    std::shared_ptr<WeaponAtlas> GetWeaponAtlas(const std::string& fileName, MetalTypes metalType,
                                                std::shared_ptr<CustomWeaponAnimation>& custom);
    void UpdateWeapon();
    float GetAnimTickTime() const;
    KorvanmereAudioSource* Sound() const;
};

} // namespace km
