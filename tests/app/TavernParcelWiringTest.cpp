#include "QuestMeetingFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "ui/console/ConsoleUI.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

// The Tavern Parcel, the errand that the console's "startquest KMERRAND"
// gives in Harrowgate: a parcel and the watch's clerk wait in a tavern.
class TavernParcelWiringTest : public fixtures::QuestMeetingFixture
{
protected:
    static QuestMachine& Machine() { return *QuestMachine::Instance(); }
    static PlayerEntity& Entity() { return *PlayerEntity::Current(); }

    // Stands the player 1.2 from the target on the first side (of eight
    // round it) from which the look at it meets it, not the furniture, and
    // presses the activate key there; false when no side sees it.
    static bool ActivateFromAClearSide(SceneObject& target)
    {
        SceneObject* player = GameManager::Instance()->PlayerObject();
        const Vector3 at = target.transform().position();
        const float level = player->transform().position().y;
        for (int32_t side = 0; side < 8; ++side)
        {
            const float angle = static_cast<float>(side) * 0.785398f;
            player->transform().SetPosition(Vector3(at.x + 1.2f * std::sin(angle), level, at.z + 1.2f * std::cos(angle)));
            Physics::SyncTransforms();
            Frames(1);
            const Vector3 eye = Camera::main()->transform().position();
            GameManager::Instance()->PlayerMouseLook()->SetFacing((at - eye).normalized());
            Frames(2);
            const std::optional<RaycastHit> hit = Physics::RayHit(eye, Camera::main()->transform().forward(), 3.0f,
                                                                  0xFFFFFFFFu, Triggers::Hit);
            if (hit && hit->transform() && &hit->transform()->sceneObject() == &target)
            {
                PressActivate();
                return true;
            }
        }
        return false;
    }
};

// The player walks into the errand's tavern, picks up the parcel, clicks
// the clerk (a person's picture, with its click collider) and pays the fee.
TEST_F(TavernParcelWiringTest, TheClerkCanBeClickedAndTakesTheParcelForTheFee)
{
    KorvanmereCore::Settings().SetMirrex_GameConsole(true);
    ASSERT_TRUE(Arrive());
    Run(1.0f); // past the moment after the start's pause in which no key acts
    Input::ReportKey(KeyCode::BackQuote, true);
    Frames(1);
    Input::ReportKey(KeyCode::BackQuote, false);
    Frames(1);
    ConsoleUI* console = SceneObject::FindObjectOfType<ConsoleUI>(true);
    ASSERT_TRUE(console && console->isConsoleOpen());
    console->OnSubmit("startquest KMERRAND");
    Input::ReportKey(KeyCode::BackQuote, true);
    Frames(1);
    Input::ReportKey(KeyCode::BackQuote, false);
    Frames(1);
    ASSERT_FALSE(console->isConsoleOpen());

    const std::vector<uint64_t> uids = Machine().FindQuests("KMERRAND");
    ASSERT_EQ(uids.size(), 1u);
    Quest* quest = Machine().GetQuest(uids[0]);
    const auto* inn = dynamic_cast<Place*>(quest->GetResource(std::string_view("inn")));
    const auto* clerk = dynamic_cast<Person*>(quest->GetResource(std::string_view("clerk")));
    ASSERT_TRUE(inn && clerk);
    ASSERT_TRUE(fixtures::RunFramesUntil([clerk] { return clerk->GetAssignedPlaceSymbol().has_value(); }))
        << "the clerk is sent to the tavern";
    ReadBoxes(30); // the errand's log line
    ASSERT_TRUE(WalkInto(*inn));

    SceneObject* waiting = QuestPersonShown(*clerk);
    ASSERT_NE(waiting, nullptr) << "the clerk waits in the tavern";
    const auto* collider = waiting->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr) << "a person's picture, which a click finds";
    EXPECT_TRUE(collider->isTrigger());

    const auto* parcel = dynamic_cast<Item*>(quest->GetResource(std::string_view("parcel")));
    ASSERT_TRUE(parcel && parcel->QuestResourceBehaviour()) << "the parcel lies in the tavern";
    ASSERT_TRUE(ActivateFromAClearSide(parcel->QuestResourceBehaviour()->sceneObject()));
    ReadBoxes(10);
    ASSERT_TRUE(Entity().Items().Contains(quest->UID(), Symbol("_parcel_"))) << "picked up";

    Entity().SetGoldPieces(20);
    Run(0.4f); // a click right after a window closes does not count
    ASSERT_TRUE(ActivateFromAClearSide(*waiting));
    // The boxes, each closed with Return as it comes, until the tip is offered.
    std::vector<std::string> said;
    ASSERT_TRUE(fixtures::RunFramesUntil([&] {
        for (std::string& text : ReadBoxes(1))
            said.push_back(std::move(text));
        return TopAs<KorvanmereInventoryWindow>() != nullptr;
    })) << "the inventory opens on the tip";
    EXPECT_THAT(said, testing::UnorderedElementsAre(testing::HasSubstr("takes the parcel"), testing::HasSubstr("Paid in full."),
                                           testing::HasSubstr("Delivered.")));
    EXPECT_EQ(Entity().GoldPieces(), 15) << "the fee paid";
    EXPECT_FALSE(Entity().Items().Contains(uids[0], Symbol("_parcel_"))) << "the clerk keeps the parcel";
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = TopAs<KorvanmereInventoryWindow>();
    ASSERT_EQ(inventory->RemoteItems()->Count(), 1);
    const auto* tip = dynamic_cast<const KorvanmereCoreItem*>(inventory->RemoteItems()->Items()[0].get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->stackCount, 5) << "the tip";
    inventory->CloseWindow();
    EXPECT_TRUE(fixtures::RunFramesUntil([&] { return Machine().IsQuestTombstoned(uids[0]); })) << "the errand is over";
}

} // namespace
} // namespace km
