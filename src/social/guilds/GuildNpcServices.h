/*
 * Gives names to the faction ids by which service NPCs are known, so that code can cast an NPC's
 * id and compare it; it holds values only and no logic.
 */
#pragma once

#include <cstdint>

namespace km {

// The faction ids of the classic service NPCs of guild halls, temples and
// orders; Services::GetService turns each into its standard service.
enum class GuildNpcServices : int32_t
{
    // The values are the ids themselves and run in no fixed order: this prefix jumps from 66 to
    // 801. Each new entry needs its number written out, or it silently takes the previous one plus
    // 1.
    MG_BuySpells = 60, MG_Training = 61, MG_Teleportation = 62, MG_Quests = 63, MG_MakeSpells = 64,
    MG_BuyMagicItems = 65, MG_VoraiSummoning = 66, MG_Identify = 801, MG_MakeMagicItems = 802,
    FG_Training = 849, FG_Repair = 850, FG_Quests = 851,
    TG_Training = 803, TG_Quests = 804, TG_SellMagicItems = 805, TG_Spymaster = 806,
    DB_Quests = 807, DB_Training = 839, DB_MakePotions = 840, DB_BuyPotions = 841, DB_Spymaster = 842,
    DB_BuySoulgems = 843,
    // These three ids are common to the temples, while training has one id per temple, such as 247
    // for TAk and 241 for TAr.
    T_Quests = 240, T_MakeDonation = 810, T_CureDiseases = 813,
    TAk_Training = 247, TAk_BuyPotions = 473, TAk_MakePotions = 474, TAk_VoraiSummoning = 475,
    TAr_Training = 241, TAr_BuyPotions = 453, TAr_MakePotions = 454, TAr_BuySoulgems = 455, TAr_VoraiSummoning = 456,
    TDi_Training = 250, TDi_BuyPotions = 485, TDi_MakePotions = 487, TDi_VoraiSummoning = 488,
    TJu_Training = 249, TJu_BuyMagicItems = 480, TJu_MakeMagicItems = 481, TJu_VoraiSummoning = 482,
    TKy_Training = 254, TKy_BuySpells = 496, TKy_MakeSpells = 497, TKy_VoraiSummoning = 498,
    TMa_Training = 245, TMa_BuyPotions = 468, TMa_MakePotions = 469, TMa_VoraiSummoning = 470,
    TSt_Training = 252, TSt_BuyPotions = 490, TSt_MakePotions = 491, TSt_VoraiSummoning = 492,
    TZe_Training = 243, TZe_BuyPotions = 462, TZe_MakePotions = 463, TZe_VoraiSummoning = 464,
    KO_Smith = 845, KO_Quests = 846, KO_Seneschal = 848,
};

} // namespace km
