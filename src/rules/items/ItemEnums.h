/*
 * Defines the item kinds as macro lists and expands each list into a scoped enumeration by way of
 * KM_ITEM_KIND_MEMBER, which is dropped again after the last one. The lists stay defined, so an
 * includer can expand them with its own macro and get the same names, values and order. The table
 * at the end pairs each group name with its enumeration, which matters where the two differ, as
 * with MagicItems and Artifacts. Values repeat between lists, so a kind is identified by group and
 * value together, not by value alone.
 */
#pragma once

#include <cstdint>

namespace km {

// The item kinds of each item group. A kind's value is its template index
// (its position in the item templates; 288 and up belong to mods), and its
// position in its enumeration is its group index, which items store. The
// artifacts' values are artifact sub-types, the deeds' and gems' values are
// the classic ones. Each list is an X-macro of (name, value) pairs in
// declaration order, so the catalogue builds its arrays from the same lists.

#define KM_ITEM_KINDS_Drugs(X) X(Indulcet, 78) X(Sursum, 79) X(Quaesto_Vil, 80) X(Aegrotat, 81)
// Entries may not be reordered or inserted in the middle: a kind's position is its group index, so
// items already holding an index would then point at another kind. Quiver, for example, is
// position 6 with value 88.
#define KM_ITEM_KINDS_UselessItems1(X) X(Glass_Jar, 82) X(Glass_Bottle, 83) X(Decanter, 84) X(Clay_Jar, 85) \
    X(Small_Sack, 86) X(Large_Sack, 87) X(Quiver, 88) X(Backpack, 89) X(Small_Chest, 90) X(Wine_Rack, 91) \
    X(Large_Chest, 92)
// The four shields must stay adjacent, 109 to 112, because ItemEquipTable recognises a shield by
// the range Buckler to Tower_Shield.
#define KM_ITEM_KINDS_Armor(X) X(Cuirass, 102) X(Gauntlets, 103) X(Greaves, 104) X(Left_Pauldron, 105) \
    X(Right_Pauldron, 106) X(Helm, 107) X(Boots, 108) X(Buckler, 109) X(Round_Shield, 110) X(Kite_Shield, 111) \
    X(Tower_Shield, 112)
// The values run without a gap, so value is 113 plus position: Arrow at position 18 is 131. Arrow
// shares the group with the real weapons but is refused by EquipItem.
#define KM_ITEM_KINDS_Weapons(X) X(Dagger, 113) X(Tanto, 114) X(Staff, 115) X(Shortsword, 116) X(Wakazashi, 117) \
    X(Broadsword, 118) X(Saber, 119) X(Longsword, 120) X(Katana, 121) X(Claymore, 122) X(Dai_Katana, 123) \
    X(Mace, 124) X(Flail, 125) X(Warhammer, 126) X(Battle_Axe, 127) X(War_Axe, 128) X(Short_Bow, 129) \
    X(Long_Bow, 130) X(Arrow, 131)
#define KM_ITEM_KINDS_MagicItemSubTypes(X) X(MagicItem, 0)
// None comes first with -1, so in this list position is value plus one: Masque_of_Cressil has
// value 0 at position 1, and Ebony_Blade has value 22 at position 23. The two numbers must not be
// swapped for each other.
#define KM_ITEM_KINDS_ArtifactsSubTypes(X) X(None, -1) X(Masque_of_Cressil, 0) X(Morvath_Razor, 1) \
    X(Mace_of_Grathun_Vok, 2) X(Zevivir_Ring, 3) X(Velluse_Rose, 4) X(Ordhel_Infinium, 5) X(Dorezovov, 6) \
    X(Ring_of_Nisreth, 7) X(Skull_of_Corruption, 8) X(Derurs_Star, 9) X(Valgrund, 10) X(Warlocks_Ring, 11) \
    X(Aurvanes_Bow, 12) X(Necromancers_Amulet, 13) X(Chrysalon, 14) X(Lords_Mail, 15) X(Staff_of_Maglorn, 16) \
    X(Ring_of_Felkar, 17) X(Ebony_Mail, 18) X(Aurvanes_Shield, 19) X(Spell_Breaker, 20) X(Skeletons_Key, 21) \
    X(Ebony_Blade, 22)
// Straps and Champion_straps are used as the lowest and highest value of men's clothing in
// ItemEquipTable's range check, so a kind added outside 141 to 181 would get no slot there.
#define KM_ITEM_KINDS_MensClothing(X) X(Straps, 141) X(Armbands, 142) X(Kimono, 143) X(Fancy_Armbands, 144) \
    X(Sash, 145) X(Eodoric, 146) X(Shoes, 147) X(Tall_Boots, 148) X(Boots, 149) X(Sandals, 150) X(Casual_pants, 151) \
    X(Breeches, 152) X(Short_skirt, 153) X(Casual_cloak, 154) X(Formal_cloak, 155) X(Felkar_suit, 156) \
    X(Dwennar_surcoat, 157) X(Short_tunic, 158) X(Formal_tunic, 159) X(Toga, 160) X(Reversible_tunic, 161) \
    X(Loincloth, 162) X(Plain_robes, 163) X(Priest_robes, 164) X(Short_shirt, 165) X(Short_shirt_with_belt, 166) \
    X(Long_shirt, 167) X(Long_shirt_with_belt, 168) X(Short_shirt_closed_top, 169) X(Short_shirt_closed_top2, 170) \
    X(Long_shirt_closed_top, 171) X(Long_shirt_closed_top2, 172) X(Open_Tunic, 173) X(Wrap, 174) X(Long_Skirt, 175) \
    X(Anvilcrest_Surcoat, 176) X(Challenger_Straps, 177) X(Short_shirt_unchangeable, 178) \
    X(Long_shirt_unchangeable, 179) X(Vest, 180) X(Champion_straps, 181)
// The four names share the value 277, so a template index cannot tell them apart; only the
// position, 0 to 3, does. Two of them as case labels in one switch would not compile.
#define KM_ITEM_KINDS_Books(X) X(Book0, 277) X(Book1, 277) X(Book2, 277) X(Book3, 277)
// Values are 217 plus position throughout, so Oak_chair at position 12 is 229.
#define KM_ITEM_KINDS_Furniture(X) X(Plain_single_bed, 217) X(Fancy_single_bed, 218) X(Plain_double_bed, 219) \
    X(Fancy_double_bed, 220) X(Large_oak_table, 221) X(Large_cherry_table, 222) X(Large_mahogany_table, 223) \
    X(Large_teak_table, 224) X(Small_oak_table, 225) X(Small_cherry_table, 226) X(Small_mahogany_table, 227) \
    X(Small_teak_table, 228) X(Oak_chair, 229) X(Cherry_chair, 230) X(Mahogany_chair, 231) X(Teak_chair, 232) \
    X(Curtains, 233) X(Fancy_curtains, 234) X(Large_pillow, 235) X(Small_pillow, 236) X(Small_plain_rug, 237) \
    X(Large_plain_rug, 238) X(Small_fine_rug, 239) X(Large_fine_rug, 240) X(Large_tapestry, 241) \
    X(Medium_tapestry, 242) X(Small_tapestry, 243) X(Large_skins, 244) X(Small_skins, 245)
// The values have gaps, so position cannot be computed from value by subtraction: Oil is position
// 3 with 252, Candle position 4 with 253 and Parchment position 5 with 279.
#define KM_ITEM_KINDS_UselessItems2(X) X(Torch, 247) X(Lantern, 248) X(Bandage, 249) X(Oil, 252) X(Candle, 253) \
    X(Parchment, 279)
// Value 266 is skipped. Small_statue is position 7 with 265, but Icon at position 8 is 267, so a
// fixed offset of 258 fails from Icon onwards.
#define KM_ITEM_KINDS_ReligiousItems(X) X(Prayer_beads, 258) X(Rare_symbol, 259) X(Common_symbol, 260) X(Bell, 261) \
    X(Holy_water, 262) X(Talisman, 263) X(Religious_item, 264) X(Small_statue, 265) X(Icon, 267) X(Scarab, 268) \
    X(Holy_candle, 269) X(Holy_dagger, 270) X(Holy_tome, 271)
// MiscItems has a Map with the same value 287, there at position 8 and here at position 0.
#define KM_ITEM_KINDS_Maps(X) X(Map, 287)
// Many names recur from the men's list with other values, such as Shoes with 186 here and 147
// there. A template index therefore has to be cast to the enumeration of its own group. Brassier
// and Vest are the bounds of the range check in ItemEquipTable.
#define KM_ITEM_KINDS_WomensClothing(X) X(Brassier, 182) X(Formal_brassier, 183) X(Peasant_blouse, 184) \
    X(Eodoric, 185) X(Shoes, 186) X(Tall_boots, 187) X(Boots, 188) X(Sandals, 189) X(Casual_pants, 190) \
    X(Casual_cloak, 191) X(Formal_cloak, 192) X(Felkar_suit, 193) X(Formal_eodoric, 194) X(Evening_gown, 195) \
    X(Day_gown, 196) X(Casual_dress, 197) X(Strapless_dress, 198) X(Loincloth, 199) X(Plain_robes, 200) \
    X(Priestess_robes, 201) X(Short_shirt, 202) X(Short_shirt_belt, 203) X(Long_shirt, 204) X(Long_shirt_belt, 205) \
    X(Short_shirt_closed, 206) X(Short_shirt_closed_belt, 207) X(Long_shirt_closed, 208) \
    X(Long_shirt_closed_belt, 209) X(Open_tunic, 210) X(Wrap, 211) X(Long_skirt, 212) X(Tights, 213) \
    X(Short_shirt_unchangeable, 214) X(Long_shirt_unchangeable, 215) X(Vest, 216)
#define KM_ITEM_KINDS_Paintings(X) X(Painting, 284)
// Value and position agree here. The low numbers also occur among the artifacts, deeds and magic
// items, so 0 is Ruby only within this group.
#define KM_ITEM_KINDS_Gems(X) X(Ruby, 0) X(Emerald, 1) X(Sapphire, 2) X(Diamond, 3) X(Jade, 4) X(Turquoise, 5) \
    X(Malachite, 6) X(Amber, 7)
// Nine plants appear in both plant lists with equal values but not always equal positions.
// Pine_branch exists only here, so Green_berries, 15 in both, is position 7 in this list and
// position 6 in the next. A group index is therefore meaningless without its group.
#define KM_ITEM_KINDS_PlantIngredients1(X) X(Twigs, 8) X(Green_leaves, 9) X(Red_flowers, 10) X(Yellow_flowers, 11) \
    X(Root_tendrils, 12) X(Root_bulb, 13) X(Pine_branch, 14) X(Green_berries, 15) X(Red_berries, 16) \
    X(Yellow_berries, 17) X(Clover, 18) X(Red_rose, 19) X(Yellow_rose, 20) X(Red_poppy, 23) X(Golden_poppy, 25)
#define KM_ITEM_KINDS_PlantIngredients2(X) X(Twigs, 8) X(Green_leaves, 9) X(Red_flowers, 10) X(Yellow_flowers, 11) \
    X(Root_tendrils, 12) X(Root_bulb, 13) X(Green_berries, 15) X(Red_berries, 16) X(Yellow_berries, 17) \
    X(Black_rose, 21) X(White_rose, 22) X(Black_poppy, 24) X(White_poppy, 26) X(Ginkgo_leaves, 27) X(Bamboo, 28) \
    X(Palm, 29) X(Aloe, 30) X(Fig, 31) X(Cactus, 32)
// The three creature lists divide 33 to 54 between them without overlap, and Orcs_blood adds 61.
// Which list holds a value follows no range, so the group cannot be worked out by comparing
// numbers.
#define KM_ITEM_KINDS_CreatureIngredients1(X) X(Werewolfs_blood, 33) X(Fairy_dragon_scales, 35) \
    X(Wraith_essence, 38) X(Ectoplasm, 39) X(Ghouls_tongue, 40) X(Spider_venom, 41) X(Troll_blood, 42) \
    X(Snake_venom, 43) X(Gorgon_snake, 44) X(Lich_dust, 45) X(Giant_blood, 50) X(Basilisk_eye, 51) \
    X(Vorai_heart, 53) X(Saints_hair, 54) X(Orcs_blood, 61)
#define KM_ITEM_KINDS_CreatureIngredients2(X) X(Dragons_scales, 46) X(Giant_scorpion_stinger, 47) \
    X(Small_scorpion_stinger, 48) X(Mummy_wrappings, 49) X(Gryphon_Feather, 52)
#define KM_ITEM_KINDS_CreatureIngredients3(X) X(Wereboar_tusk, 34) X(Nymph_hair, 36) X(Unicorn_horn, 37)
// Value 61 is missing because it belongs to Orcs_blood among the creature ingredients, so
// Elixir_vitae at position 6 is 62.
#define KM_ITEM_KINDS_MiscellaneousIngredients1(X) X(Holy_relic, 55) X(Big_tooth, 56) X(Medium_tooth, 57) \
    X(Small_tooth, 58) X(Pure_water, 59) X(Rain_water, 60) X(Elixir_vitae, 62) X(Nectar, 63) X(Ichor, 64)
// Gold here is the metal ingredient, 74; coins are Gold_pieces, 276, in Currency.
#define KM_ITEM_KINDS_MetalIngredients(X) X(Mercury, 65) X(Tin, 66) X(Brass, 67) X(Lodestone, 68) X(Sulphur, 69) \
    X(Lead, 70) X(Iron, 71) X(Copper, 72) X(Silver, 73) X(Gold, 74) X(Platinum, 75)
#define KM_ITEM_KINDS_MiscellaneousIngredients2(X) X(Ivory, 76) X(Pearl, 77)
#define KM_ITEM_KINDS_Transportation(X) X(Small_cart, 93) X(Horse, 94) X(Rowboat, 95) X(Large_boat, 96) \
    X(Small_ship, 97) X(Large_Galley, 98)
// These values are 0 to 2, unlike House_Deed and Ship_Deed in MiscItems, which have 285 and 286.
#define KM_ITEM_KINDS_Deeds(X) X(Deed_to_townhouse, 0) X(Deed_to_house, 1) X(Deed_to_manor, 2)
// Wand is the one kind in this list for which ItemEquipTable's jewellery switch has no case, so it
// gets a slot only if the item itself names one.
#define KM_ITEM_KINDS_Jewellery(X) X(Amulet, 133) X(Bracer, 134) X(Ring, 135) X(Bracelet, 136) X(Mark, 137) \
    X(Torc, 138) X(Cloth_amulet, 139) X(Wand, 140)
// The values jump from 257 to 280 after Skeleton. Dead_body, 281, has a namesake of equal value in
// MiscItems, spelled Dead_Body.
#define KM_ITEM_KINDS_QuestItems(X) X(Telescope, 254) X(Scales, 255) X(Globe, 256) X(Skeleton, 257) X(Totem, 280) \
    X(Dead_body, 281) X(Aurelith, 282) X(Finger, 283)
// Unused shares 276 with Gold_pieces in Currency, so a test for coins has to check the group as
// well as the value.
#define KM_ITEM_KINDS_MiscItems(X) X(Spellbook, 132) X(Soul_trap, 274) X(Letter_of_credit, 275) X(Unused, 276) \
    X(Potion_recipe, 278) X(Dead_Body, 281) X(House_Deed, 285) X(Ship_Deed, 286) X(Map, 287)
#define KM_ITEM_KINDS_Currency(X) X(Gold_pieces, 276)

// Makes one enumerator from each pair, so X(Torch, 247) becomes "Torch = 247,". The comma left
// after the last pair is legal in an enumeration.
#define KM_ITEM_KIND_MEMBER(name, value) name = value,
// The fixed underlying type, here and below, lets a template index be cast to the enumeration even
// when no kind has that value. A mod's 300 cast to Weapons is well defined and simply matches no
// case label.
enum class Drugs : int32_t
{
    KM_ITEM_KINDS_Drugs(KM_ITEM_KIND_MEMBER)
};
enum class UselessItems1 : int32_t
{
    KM_ITEM_KINDS_UselessItems1(KM_ITEM_KIND_MEMBER)
};
enum class Armor : int32_t
{
    KM_ITEM_KINDS_Armor(KM_ITEM_KIND_MEMBER)
};
enum class Weapons : int32_t
{
    KM_ITEM_KINDS_Weapons(KM_ITEM_KIND_MEMBER)
};
enum class MagicItemSubTypes : int32_t
{
    KM_ITEM_KINDS_MagicItemSubTypes(KM_ITEM_KIND_MEMBER)
};
// The underlying type has to be signed, since None is -1.
enum class ArtifactsSubTypes : int32_t
{
    KM_ITEM_KINDS_ArtifactsSubTypes(KM_ITEM_KIND_MEMBER)
};
enum class MensClothing : int32_t
{
    KM_ITEM_KINDS_MensClothing(KM_ITEM_KIND_MEMBER)
};
enum class Books : int32_t
{
    KM_ITEM_KINDS_Books(KM_ITEM_KIND_MEMBER)
};
enum class Furniture : int32_t
{
    KM_ITEM_KINDS_Furniture(KM_ITEM_KIND_MEMBER)
};
enum class UselessItems2 : int32_t
{
    KM_ITEM_KINDS_UselessItems2(KM_ITEM_KIND_MEMBER)
};
enum class ReligiousItems : int32_t
{
    KM_ITEM_KINDS_ReligiousItems(KM_ITEM_KIND_MEMBER)
};
enum class Maps : int32_t
{
    KM_ITEM_KINDS_Maps(KM_ITEM_KIND_MEMBER)
};
// Being scoped lets this enumeration and MensClothing both declare names such as Shoes and Wrap
// without a clash.
enum class WomensClothing : int32_t
{
    KM_ITEM_KINDS_WomensClothing(KM_ITEM_KIND_MEMBER)
};
enum class Paintings : int32_t
{
    KM_ITEM_KINDS_Paintings(KM_ITEM_KIND_MEMBER)
};
enum class Gems : int32_t
{
    KM_ITEM_KINDS_Gems(KM_ITEM_KIND_MEMBER)
};
enum class PlantIngredients1 : int32_t
{
    KM_ITEM_KINDS_PlantIngredients1(KM_ITEM_KIND_MEMBER)
};
enum class PlantIngredients2 : int32_t
{
    KM_ITEM_KINDS_PlantIngredients2(KM_ITEM_KIND_MEMBER)
};
enum class CreatureIngredients1 : int32_t
{
    KM_ITEM_KINDS_CreatureIngredients1(KM_ITEM_KIND_MEMBER)
};
enum class CreatureIngredients2 : int32_t
{
    KM_ITEM_KINDS_CreatureIngredients2(KM_ITEM_KIND_MEMBER)
};
enum class CreatureIngredients3 : int32_t
{
    KM_ITEM_KINDS_CreatureIngredients3(KM_ITEM_KIND_MEMBER)
};
enum class MiscellaneousIngredients1 : int32_t
{
    KM_ITEM_KINDS_MiscellaneousIngredients1(KM_ITEM_KIND_MEMBER)
};
enum class MetalIngredients : int32_t
{
    KM_ITEM_KINDS_MetalIngredients(KM_ITEM_KIND_MEMBER)
};
enum class MiscellaneousIngredients2 : int32_t
{
    KM_ITEM_KINDS_MiscellaneousIngredients2(KM_ITEM_KIND_MEMBER)
};
enum class Transportation : int32_t
{
    KM_ITEM_KINDS_Transportation(KM_ITEM_KIND_MEMBER)
};
enum class Deeds : int32_t
{
    KM_ITEM_KINDS_Deeds(KM_ITEM_KIND_MEMBER)
};
enum class Jewellery : int32_t
{
    KM_ITEM_KINDS_Jewellery(KM_ITEM_KIND_MEMBER)
};
enum class QuestItems : int32_t
{
    KM_ITEM_KINDS_QuestItems(KM_ITEM_KIND_MEMBER)
};
enum class MiscItems : int32_t
{
    KM_ITEM_KINDS_MiscItems(KM_ITEM_KIND_MEMBER)
};
enum class Currency : int32_t
{
    KM_ITEM_KINDS_Currency(KM_ITEM_KIND_MEMBER)
};
#undef KM_ITEM_KIND_MEMBER

// Each item group with the enumeration of its kinds.
#define KM_ITEM_KIND_GROUPS(X) \
    X(Drugs, Drugs) \
    X(UselessItems1, UselessItems1) \
    X(Armor, Armor) \
    X(Weapons, Weapons) \
    X(MagicItems, MagicItemSubTypes) \
    X(Artifacts, ArtifactsSubTypes) \
    X(MensClothing, MensClothing) \
    X(Books, Books) \
    X(Furniture, Furniture) \
    X(UselessItems2, UselessItems2) \
    X(ReligiousItems, ReligiousItems) \
    X(Maps, Maps) \
    X(WomensClothing, WomensClothing) \
    X(Paintings, Paintings) \
    X(Gems, Gems) \
    X(PlantIngredients1, PlantIngredients1) \
    X(PlantIngredients2, PlantIngredients2) \
    X(CreatureIngredients1, CreatureIngredients1) \
    X(CreatureIngredients2, CreatureIngredients2) \
    X(CreatureIngredients3, CreatureIngredients3) \
    X(MiscellaneousIngredients1, MiscellaneousIngredients1) \
    X(MetalIngredients, MetalIngredients) \
    X(MiscellaneousIngredients2, MiscellaneousIngredients2) \
    X(Transportation, Transportation) \
    X(Deeds, Deeds) \
    X(Jewellery, Jewellery) \
    X(QuestItems, QuestItems) \
    X(MiscItems, MiscItems) \
    X(Currency, Currency)

} // namespace km
