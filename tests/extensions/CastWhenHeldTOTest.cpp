/*
 * Checks that a worn item with a held spell loses condition at its usual rate except while the
 * travel overlay is the top window. The constructor puts CastWhenHeldTO into the broker under the
 * classic effect's key and builds the overlay over the test's own window stack. Equipping the ring
 * starts the effect, and pushing or popping the overlay switches the wear off and on again.
 */
#include "magic/EnchantmentsFixture.h"

#include "extensions/ExtensionsRegistration.h"
#include "extensions/travel/CastWhenHeldTO.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "ui/root/UserInterfaceManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The travel extension's held-spell enchantment in the broker in place of
// the classic one, and a travel component with its overlay.
class CastWhenHeldTOTest : public fixtures::EnchantmentsFixture
{
protected:
    CastWhenHeldTOTest()
    {
        ExtensionsRegistration::ResetStatics();
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<CastWhenHeldTO>(), true);
        player = MakeEntity();
        travel = SceneObject::Create("TravelOptions")->AddComponent<TravelOptionsMod>();
        travel->CreateOverlay(&windows);
    }
    ~CastWhenHeldTOTest() override { ExtensionsRegistration::ResetStatics(); }

    UserInterfaceManager windows;
    EntityEffectManager* player = nullptr;
    TravelOptionsMod* travel = nullptr;
};

TEST_F(CastWhenHeldTOTest, HeldItemsDoNotWearWhileTheOverlayShowsAndWearAsUsualOtherwise)
{
    ASSERT_NE(dynamic_cast<CastWhenHeldTO*>(broker->GetEffectTemplate(CastWhenHeld::EffectKey)), nullptr);
    EXPECT_TRUE(broker->GetEffectTemplate(CastWhenHeld::EffectKey)->Properties().DisableReflectiveEnumeration);
    ItemPtr ring = Enchanted(*player->Entity(), {{EnchantmentTypes::CastWhenHeld, 37}});
    AlignToFourthRound();
    Equip(*player, *ring, EquipSlots::Ring0);

    int32_t condition = ring->currentCondition;
    Rounds(8);
    EXPECT_EQ(ring->currentCondition, condition - 2) << "one point every fourth round";

    windows.PushWindow(travel->travelControlUI);
    // Read again, since the first eight rounds already took two points. Eight is a multiple of
    // four, so each phase starts at the same place in the four-round cycle.
    condition = ring->currentCondition;
    Rounds(8);
    EXPECT_EQ(ring->currentCondition, condition) << "no wear while travelling";

    windows.PopWindow();
    Rounds(8);
    EXPECT_EQ(ring->currentCondition, condition - 2);
}

} // namespace
} // namespace km
