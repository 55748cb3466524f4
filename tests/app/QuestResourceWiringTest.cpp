/*
 * Drives one small quest's lantern and rat through the service hooks rather than through the quest
 * classes. The fixture parses and starts the quest, the test attaches each placed resource to a
 * bare scene object, and the hooks are then asked about those objects. The lantern is clicked into
 * the player's items, the rat's enemy answers as a quest foe, and its save data goes onto a third
 * object. Attaching has to come first, because it is what ties an object to its resource.
 */
#include "GameSceneFixture.h"

#include "creatures/CreatureServices.h"
#include "engine/scene/SceneObject.h"
#include "player/activation/ActivationServices.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"
#include "scene/QuestServices.h"
#include "scene/dungeons/DungeonServices.h"

#include <gmock/gmock.h>

namespace km {
namespace {

// The quest resource component in the game as `make play` runs it: the
// player's clicks, the enemies, the scene builder and the save reach it.
class QuestResourceWiringTest : public fixtures::GameSceneFixture
{
protected:
    static QuestMachine& Machine() { return *QuestMachine::Instance(); }

    // A quest of the demo's tables with a lantern and a rat, started.
    static Quest& StartFinding()
    {
        std::unique_ptr<Quest> quest =
            Machine().ParseQuest("KMFIND",
                                 {"Quest: KMFIND", "QRC:", "Message: 1011", "A lantern and a rat.", "QBN:",
                                  "Item _lamp_ lantern", "Foe _rat_ is rat"},
                                 0, false);
        EXPECT_TRUE(quest);
        // The quest is moved into the machine, and the caller keeps just a reference to it.
        return Machine().StartQuest(std::move(quest));
    }
};

TEST_F(QuestResourceWiringTest, ClicksEnemiesTheSceneBuilderAndTheSaveReachTheComponent)
{
    ASSERT_TRUE(Arrive());
    // Stops the test here if a hook was left unset, before any of them is called.
    ASSERT_TRUE(ActivationServices::IsQuestObject && ActivationServices::ClickQuestObject &&
                ActivationServices::QuestClickStaticNPC && DungeonServices::SetupIndividualStaticNPC);
    Quest& quest = StartFinding();
    auto* lamp = dynamic_cast<Item*>(quest.GetResource(Symbol("_lamp_")));
    auto* rat = dynamic_cast<Foe*>(quest.GetResource(Symbol("_rat_")));
    // The casts give null for a missing symbol and for a resource of another kind alike, so this
    // one check covers both.
    ASSERT_TRUE(lamp && rat);

    // The scene builder's objects: a lantern lying about and the rat's enemy.
    SceneObject* sprite = SceneObject::Create("Quest Item [_lamp_ | Lantern]");
    quest.GetPlacedResource("_lamp_")->AttachTo(*sprite);
    SceneObject* enemy = SceneObject::Create("Quest Foe");
    quest.GetPlacedResource("_rat_")->AttachTo(*enemy);
    EXPECT_THAT(QuestServices::CollectPlacedResources(),
                testing::IsSupersetOf({quest.GetPlacedResource("_lamp_"), quest.GetPlacedResource("_rat_")}));

    ASSERT_TRUE(ActivationServices::IsQuestObject(*sprite));
    EXPECT_TRUE(ActivationServices::ClickQuestObject(*sprite));
    // The item is looked up by quest UID and symbol together, since another quest may use the same
    // symbol.
    EXPECT_TRUE(PlayerEntity::Current()->Items().Contains(quest.UID(), Symbol("_lamp_")));
    EXPECT_TRUE(lamp->IsHidden());

    const std::optional<CreatureServices::QuestFoe> foe = CreatureServices::QuestFoeOf(*enemy);
    ASSERT_TRUE(foe);
    EXPECT_EQ(foe->questUID, quest.UID());
    EXPECT_FALSE(foe->isFoeDead);

    const JsonText::Json saved = SaveServices::GetQuestResourceSaveData(*enemy);
    SceneObject* loaded = SceneObject::Create("Loaded Foe");
    ASSERT_TRUE(SaveServices::RestoreQuestResourceSaveData(*loaded, saved));
    // Pointer equality: the restored object refers to the running quest's own rat, not to a copy
    // rebuilt from the save.
    EXPECT_EQ(loaded->GetComponent<QuestResourceBehaviour>()->TargetResource(), rat);
}

} // namespace
} // namespace km
