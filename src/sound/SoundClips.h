/*
 * Keeps the names and indices of the sound effects in one macro list and generates everything else
 * from it. The enum below expands the list into members, and SoundClips.cpp expands it again into
 * the table behind the two lookup functions, so a name and its index are written once and can't
 * drift apart. Code that plays a sound passes a member, which is cast to its plain index; the
 * lookups go the other way, from index to name. List order matters to them where two names share
 * an index: 96 is reported as LevelUp because that entry stands first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace km {

// The classic sound effects, one X(name, index) entry each: the index of the
// sound in "KORVAN.SND". The list holds the sounds the game plays by name;
// more join it as the code that plays them comes. Two names may share an
// index, the first listed is its name.
//
// The ambient sounds from AmbientDripShort on are numbered from 1000, past
// the archive, until their indices in it are known: no classic sound is
// found for them, but a replacement sound file of the member's name is.
#define KM_SOUND_CLIPS(X)                                                                                              \
    X(None, -1)                                                                                                        \
    X(ArrowShoot, 3)                                                                                                   \
    X(ArrowHit, 4)                                                                                                     \
    X(AmbientCrickets, 6)                                                                                              \
    X(PlayerDoorBash, 7)                                                                                               \
    X(DungeonDoorClose, 24)                                                                                            \
    X(DungeonDoorOpen, 25)                                                                                             \
    X(SaurenMalePain3, 42)                                                                                             \
    X(ZizaruFemalePain1, 43)                                                                                           \
    X(ZizaruFemalePain2, 44)                                                                                           \
    X(ZizaruFemalePain3, 45)                                                                                           \
    X(QasirinFemalePain1, 46)                                                                                          \
    X(QasirinFemalePain3, 48)                                                                                          \
    X(VardanFemalePain2, 50)                                                                                           \
    X(VardanFemalePain3, 51)                                                                                           \
    X(DarkElfFemalePain1, 52)                                                                                          \
    X(DarkElfFemalePain2, 53)                                                                                          \
    X(DarkElfFemalePain3, 54)                                                                                          \
    X(HighElfFemalePain1, 55)                                                                                          \
    X(HighElfFemalePain2, 56)                                                                                          \
    X(HighElfFemalePain3, 57)                                                                                          \
    X(WoodElfFemalePain1, 58)                                                                                          \
    X(WoodElfFemalePain2, 59)                                                                                          \
    X(WoodElfFemalePain3, 60)                                                                                          \
    X(FelkarFemalePain1, 61)                                                                                           \
    X(FelkarFemalePain2, 62)                                                                                           \
    X(FallDamage, 91)                                                                                                  \
    X(FallHard, 92)                                                                                                    \
    X(NormalDoorClose, 93)                                                                                             \
    X(NormalDoorOpen, 94)                                                                                              \
    X(LevelUp, 96)                                                                                                     \
    X(ArenaFanfareLevelUp, 96)                                                                                         \
    X(HorseClop, 97)                                                                                                   \
    X(AnimalHorse, 99)                                                                                                 \
    X(HorseAndCart, 104)                                                                                               \
    X(SwingLowPitch, 105)                                                                                              \
    X(SwingHighPitch, 106)                                                                                             \
    X(Hit1, 108)                                                                                                       \
    X(Hit2, 109)                                                                                                       \
    X(Hit3, 110)                                                                                                       \
    X(Hit4, 111)                                                                                                       \
    X(Hit5, 112)                                                                                                       \
    X(EnemyWerewolfMove, 142)                                                                                          \
    X(EnemyWerewolfBark, 143)                                                                                          \
    X(EnemyWerewolfAttack, 144)                                                                                        \
    X(EnemyWereboarMove, 157)                                                                                          \
    X(EnemyWereboarBark, 158)                                                                                          \
    X(EnemyWereboarAttack, 159)                                                                                        \
    X(EnemyFemaleVampireAttack, 200)                                                                                   \
    X(EnemyVampireAttack, 206)                                                                                         \
    X(HorseClop2, 298)                                                                                                 \
    X(DiceRoll, 300)                                                                                                   \
    X(PlayerFootstepStone1, 309)                                                                                       \
    X(PlayerFootstepOutside1, 310)                                                                                     \
    X(PlayerFootstepSnow1, 311)                                                                                        \
    X(PlayerFootstepWood1, 313)                                                                                        \
    X(ActivateLockUnlock, 316)                                                                                         \
    X(PlayerFootstepStone2, 330)                                                                                       \
    X(PlayerFootstepOutside2, 331)                                                                                     \
    X(PlayerFootstepSnow2, 332)                                                                                        \
    X(PlayerFootstepWood2, 333)                                                                                        \
    X(SplashSmallLow, 334)                                                                                             \
    X(SplashLarge, 342)                                                                                                \
    X(SplashSmall, 346)                                                                                                \
    X(SwingMediumPitch, 347)                                                                                           \
    X(ButtonClick, 360)                                                                                                \
    X(GoldPieces, 361)                                                                                                 \
    X(PageTurn, 362)                                                                                                   \
    X(ParchmentScratching, 363)                                                                                        \
    X(MakeItem, 364)                                                                                                   \
    X(MakePotion, 365)                                                                                                 \
    X(SelectClassDrums, 370)                                                                                           \
    X(Ignite, 371)                                                                                                     \
    X(EquipShortBlade, 377)                                                                                            \
    X(EquipLongBlade, 378)                                                                                             \
    X(EquipTwoHandedBlade, 379)                                                                                        \
    X(EquipStaff, 380)                                                                                                 \
    X(EquipClothing, 381)                                                                                              \
    X(EquipJewellery, 383)                                                                                             \
    X(OpenBook, 384)                                                                                                   \
    X(AmbientRaining, 389)                                                                                             \
    X(ZizaruMalePain1, 390)                                                                                            \
    X(ZizaruMalePain2, 391)                                                                                            \
    X(ZizaruMalePain3, 392)                                                                                            \
    X(QasirinMalePain1, 393)                                                                                           \
    X(QasirinMalePain2, 394)                                                                                           \
    X(QasirinMalePain3, 395)                                                                                           \
    X(VardanMalePain1, 396)                                                                                            \
    X(VardanMalePain2, 397)                                                                                            \
    X(VardanMalePain3, 398)                                                                                            \
    X(DarkElfMalePain1, 399)                                                                                           \
    X(DarkElfMalePain2, 400)                                                                                           \
    X(DarkElfMalePain3, 401)                                                                                           \
    X(HighElfMalePain1, 402)                                                                                           \
    X(HighElfMalePain2, 403)                                                                                           \
    X(HighElfMalePain3, 404)                                                                                           \
    X(WoodElfMalePain1, 405)                                                                                           \
    X(WoodElfMalePain2, 406)                                                                                           \
    X(WoodElfMalePain3, 407)                                                                                           \
    X(FelkarMalePain1, 408)                                                                                            \
    X(FelkarMalePain2, 409)                                                                                            \
    X(FelkarMalePain3, 410)                                                                                            \
    X(SaurenMalePain1, 411)                                                                                            \
    X(SaurenMalePain2, 412)                                                                                            \
    X(EquipMaceOrHammer, 413)                                                                                          \
    X(EquipFlail, 414)                                                                                                 \
    X(EquipAxe, 415)                                                                                                   \
    X(EquipBow, 416)                                                                                                   \
    X(EquipLeather, 417)                                                                                               \
    X(EquipChain, 418)                                                                                                 \
    X(EquipPlate, 419)                                                                                                 \
    X(Burning, 420)                                                                                                    \
    X(FelkarFemalePain3, 424)                                                                                          \
    X(SaurenFemalePain1, 425)                                                                                          \
    X(SaurenFemalePain2, 426)                                                                                          \
    X(SaurenFemalePain3, 427)                                                                                          \
    X(AmbientDripShort, 1000)                                                                                          \
    X(AmbientDripLong, 1001)                                                                                           \
    X(AmbientWindMoan, 1002)                                                                                           \
    X(AmbientWindMoanDeep, 1003)                                                                                       \
    X(AmbientDoorOpen, 1004)                                                                                           \
    X(AmbientGrind, 1005)                                                                                              \
    X(AmbientStrumming, 1006)                                                                                          \
    X(AmbientWindBlow1, 1007)                                                                                          \
    X(AmbientWindBlow1a, 1008)                                                                                         \
    X(AmbientWindBlow1b, 1009)                                                                                         \
    X(AmbientMonsterRoar, 1010)                                                                                        \
    X(AmbientGoldPieces, 1011)                                                                                         \
    X(AmbientBirdCall, 1012)                                                                                           \
    X(AmbientDoorClose, 1013)                                                                                          \
    X(StormLightningShort, 1014)                                                                                       \
    X(StormLightningThunder, 1015)                                                                                     \
    X(StormThunderRoll, 1016)                                                                                          \
    X(BirdCall1, 1017)                                                                                                 \
    X(BirdCall2, 1018)                                                                                                 \
    X(AmbientDistantHowl, 1019)                                                                                        \
    X(AmbientCreepyBirdCall, 1020)                                                                                     \
    X(WaterGentle, 1021)                                                                                               \
    X(AmbientWaterBubbles, 1022)

// The underlying type is the int32_t used for sound indices, so casts between the two lose
// nothing. Values have gaps: ArrowHit is 4 and AmbientCrickets 6, so a cast from 5 gives a value
// without a member. None is -1, below the valid range, so setting it plays nothing. LevelUp and
// ArenaFanfareLevelUp are both 96, compare equal and can't both be cases of one switch. Since
// replacement files are named through SoundClipNameOrNumber, renaming a member also changes the
// file name that goes with its index.
enum class SoundClips : int32_t
{
// Turns an entry such as X(ArrowShoot, 3) into the member ArrowShoot = 3 with a comma after it;
// the comma left behind the last member is allowed in an enum. Each name must be a valid
// identifier and appear once, or the enum doesn't compile, while a repeated index compiles without
// complaint. The helper is undefined right after use so that it doesn't leak into files that
// include this header, but KM_SOUND_CLIPS has to stay defined because SoundClips.cpp expands it
// too.
#define KM_SOUND_CLIP_MEMBER(name, index) name = index,
    // The backslashes join the whole list into one logical line. An entry added after
    // AmbientWaterBubbles therefore needs a backslash put on that line first, and a double-slash
    // comment inside the list would swallow all entries after it. Because each member gets its
    // number explicitly, inserting, moving or removing an entry never renumbers the others. Moving
    // one can still change which name SoundClipName returns for a shared index. A compiler tends
    // to report a mistake in an entry at this expansion as well as in the list.
    KM_SOUND_CLIPS(KM_SOUND_CLIP_MEMBER)
#undef KM_SOUND_CLIP_MEMBER
};

// The first name listed for a sound index; none for an index without one.
std::optional<std::string_view> SoundClipName(int32_t soundIndex);
// The name of the index, else the index in decimal (how replacement sound
// files are named).
std::string SoundClipNameOrNumber(int32_t soundIndex);

} // namespace km
