#include "TransitionsFixture.h"

#include "core/game/GameManager.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/Paralysis.h"
#include "rules/player/PlayerEntity.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/KorvanmereHUD.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

class ProtectionWiringTest : public fixtures::TransitionsFixture
{
protected:
    static int64_t RowsSaying(const std::string& text)
    {
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        if (!hud)
            return -1;
        const auto& rows = hud->PopupText()->TextRows();
        return std::count_if(rows.begin(), rows.end(), [&text](const auto& row) { return row->Text() == text; });
    }
};

TEST_F(ProtectionWiringTest, ThePlayerIsToldOnceOfAParalysisThatHoldsItFrameAfterFrame)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(effects, nullptr);
    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Spell;
    settings.TargetType = TargetTypes::ByTouch;
    settings.ElementType = ElementTypes::Magic;
    settings.Name = "Hold";
    EffectSettings hold = BaseEntityEffect::SetEffectDuration(EffectSettings{}, 60, 0, 1);
    hold = BaseEntityEffect::SetEffectChance(hold, 100, 0, 1);
    settings.Effects = {EffectEntry{Paralyze::EffectKey, hold, std::nullopt}};
    effects->AssignBundle(EntityEffectBundle(settings, nullptr), AssignBundleFlags::BypassSavingThrows);
    ASSERT_NE(effects->FindIncumbentEffect<Paralyze>(), nullptr);

    Run(0.5f);
    EXPECT_TRUE(PlayerEntity::Current()->IsParalyzed());
    EXPECT_EQ(RowsSaying("You are paralyzed."), 1);
    Run(0.5f);
    EXPECT_TRUE(PlayerEntity::Current()->IsParalyzed());
    EXPECT_LE(RowsSaying("You are paralyzed."), 1);
}

} // namespace
} // namespace km
