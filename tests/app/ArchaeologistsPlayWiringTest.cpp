/*
 * Runs two built mod packages inside the demo game and checks them from the player's side: joining
 * a guild, following its quest into a dungeon, and watching an animated figure in a tavern. The
 * fixture puts the packages in the mod folder before the game starts, then offers steps that enter
 * a building, click through popups and read message boxes. The tests that play share the live
 * player, window stack and clock, so a step relies on the place and windows the step before it
 * left. The last test plays nothing and compares the package's hall data with the demo's block
 * file.
 */
#include "TransitionsFixture.h"

#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/blocks/KMBlockJson.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "extensions/animated_people/AnimatedPeopleBillboard.h"
#include "extensions/archaeologists/ArchaeologistsGuild.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "maps/automap/Automap.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "social/guilds/GuildManager.h"
#include "social/talk/StaticNPC.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/services/popups/KorvanmereGuildServicePopupWindow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using BuildingTypes = KMLocation::BuildingTypes;
using Groups = GuildManager::GuildGroups;

// The archaeologists and the animated townspeople as `make play` ships them
// (their built packages beside the demo's Lantern Fair): a new character
// joins the guild in its Harrowgate hall, takes its quest into Blackfen
// Barrow and finds the way there with a locator; the tavern's innkeeper
// moves.
class ArchaeologistsPlayWiringTest : public fixtures::TransitionsFixture
{
protected:
    static constexpr const char* HallBlock = "GENRAA02.RMB";
    static constexpr int32_t HallRecord = 2;

    // The program's copy of a built package (beside the Lantern Fair's).
    static fs::path ProgramPackage(const std::string& name)
    {
        // The macro holds the path of one package file, and the others are found as its siblings.
        // With "Archaeologists" the result is Archaeologists.kmmod in that same folder.
        return fs::path(KM_LANTERN_FAIR_PACKAGE).parent_path() / (name + ".kmmod");
    }

    // Must be used in place of a plain Arrive() by a test that needs the two packages, as it does
    // the arriving itself.
    bool ArriveWithThePackages()
    {
        const fs::path folder = LanternFairFolder();
        // Overwriting lets the copy succeed when an earlier run left the same package in the
        // folder; without it copy_file would throw on the existing file.
        for (const char* name : {"Archaeologists", "AnimatedPeople"})
            fs::copy_file(ProgramPackage(name), folder / (std::string(name) + ".kmmod"),
                          fs::copy_options::overwrite_existing);
        // The folder is filled and named before Arrive(), so the packages are already in place
        // when the game starts.
        UseModFolder(folder);
        return Arrive();
    }

    static PlayerEntity& Player() { return *PlayerEntity::Current(); }

    // Noon of the day: the keepers stand at their counters.
    static void AtNoon()
    {
        // A reference, so the hour is written to the running game's clock and not to a copy. Only
        // the hour is set here: a start at 8:25 would become 12:25.
        KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
        now.Hour = 12;
        now.RaiseTime(0.0f);
    }

    // Walks into a building of the block from the street as a click on its
    // door does: the building becomes known, then the hand-over.
    bool Enter(const std::string& blockName, int32_t record)
    {
        // Gives false when the block, its door of that record or the activation component is
        // missing, or when the hand-over is refused. After the hand-over the answer depends on an
        // interior really standing ten frames later.
        SceneObject* block = Block(blockName);
        StaticDoor door;
        if (!block || !FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, record, door))
            return false;
        GameManager::Instance()->PlayerGPS()->DiscoverBuilding(door.buildingKey);
        auto* activate = player->GetComponent<PlayerActivate>();
        if (!activate || !activate->TransitionInterior(&block->transform(), door, false))
            return false;
        Frames(10);
        return enterExit->Interior() != nullptr;
    }

    // Each row is closed with a bar, so the rows "ab" and "cd" read "ab|cd|". A phrase looked up
    // with find() must therefore lie within one row: if the label wraps in the middle of it, the
    // bar breaks the match.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text() + "|";
        return text;
    }

    // Leaves no window over the HUD, so a following click or TopAs() does not meet a box from an
    // earlier step.
    static void CloseAll()
    {
        // The count leaves out the HUD.
        while (Windows().WindowCount() > 0)
            Windows().PopWindow();
        Frames(2);
    }

    // A guild skill at 30 and two more at 10, so that a new character of
    // any class may join.
    static void StudyForTheGuild()
    {
        // The guild's own skill list is used, so the values follow it if the guild changes its
        // skills. At least three entries are needed.
        const auto& skills = ArchaeologistsGuild::guildSkills;
        Player().Skills().SetPermanentSkillValue(skills[0], 30);
        Player().Skills().SetPermanentSkillValue(skills[1], 10);
        Player().Skills().SetPermanentSkillValue(skills[2], 10);
    }

    // Joins at the hall's questor through the guild's popup: Join, Yes.
    void JoinAtTheHall()
    {
        // Starts in the street and ends inside the hall with the windows closed. A failed ASSERT
        // returns from this helper only, so a caller that needs the membership has to wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Enter(HallBlock, HallRecord));
        // The skills are raised before the questor is clicked, since the offer is expected to find
        // a suitable candidate.
        StudyForTheGuild();
        StaticNPC* questor = PersonOf(ArchaeologistsGuild::FactionId);
        ASSERT_NE(questor, nullptr);
        Click(*questor);
        auto popup = TopAs<KorvanmereGuildServicePopupWindow>();
        ASSERT_NE(popup, nullptr) << "the questor's click opens the guild's popup";
        ASSERT_NE(popup->JoinButton(), nullptr) << "a non-member is offered joining";
        popup->JoinButton()->TriggerMouseClick();
        Frames(2);
        auto offer = TopAs<KorvanmereMessageBox>();
        ASSERT_NE(offer, nullptr);
        EXPECT_NE(BoxText(*offer).find("suitable candidate"), std::string::npos) << BoxText(*offer);
        // Calling front() on an empty list is undefined, so the box must be known to have buttons
        // before the first is pressed.
        ASSERT_FALSE(offer->Buttons().empty());
        offer->Buttons().front()->TriggerMouseClick(); // Yes
        Frames(2);
        auto welcome = TopAs<KorvanmereMessageBox>();
        ASSERT_NE(welcome, nullptr);
        EXPECT_NE(BoxText(*welcome).find("welcome to the Archaeologists"), std::string::npos) << BoxText(*welcome);
        CloseAll();
    }

    // Reads the pack anew at each call, so the result shows the devices carried at that moment.
    // The shared pointers keep an item usable after it has left the pack.
    static std::vector<std::shared_ptr<KorvanmereCoreItem>> Locators()
    {
        return LocatorDevice::GetLocators(Player().Items());
    }
};

// Visits the hall twice: first to look at the building and its staff as a stranger, then to join.
// The player goes back to the street in between because JoinAtTheHall() enters by the door itself.
TEST_F(ArchaeologistsPlayWiringTest, ANewCharacterJoinsInTheHallAndGetsTheMarkTheBookAndALocator)
{
    ASSERT_TRUE(ArriveWithThePackages());
    EXPECT_TRUE(log.Contains("Finished mod init: Archaeologists"));
    AtNoon();
    ASSERT_TRUE(Enter(HallBlock, HallRecord));
    EXPECT_EQ(enterExit->BuildingType(), BuildingTypes::GuildHall);
    EXPECT_EQ(enterExit->FactionID(), static_cast<uint32_t>(ArchaeologistsGuild::FactionId));
    for (int32_t faction : {1000, 1001, 1003})
    {
        StaticNPC* person = PersonOf(faction);
        ASSERT_NE(person, nullptr) << "the hall's staff of faction " << faction;
        EXPECT_TRUE(person->sceneObject().activeInHierarchy()) << "at work by day: " << faction;
    }
    EXPECT_EQ(enterExit->BuildingDiscoveryData().displayName, "The Archaeologists Guild");
    CloseAll();
    enterExit->TransitionExterior();
    Frames(10);

    // Counted before joining, so the check at the end holds for whatever a new character starts
    // with. With 10 entries before, 13 are expected after: the mark, the book and the locator, and
    // nothing else.
    const int32_t carried = Player().Items().Count();
    JoinAtTheHall();
    GuildManager::GuildPtr guild;
    ASSERT_TRUE(GuildManager::Instance().GetJoinedGuildOfGuildGroup(Groups::GGroup0, guild));
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->Rank(), 0);
    EXPECT_NE(ArchaeologistsGuild::FindRecallMark(), nullptr) << "the Mark of Recall";
    EXPECT_TRUE(ArchaeologistsGuild::HasLocationsBook()) << "book 1000";
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(Locators().size(), 1u);
    EXPECT_EQ(Locators()[0]->nativeMaterialValue, LocatorItem::INACTIVE);
    EXPECT_EQ(Player().Items().Count(), carried + 3);
}

// One long journey, from the hall through the quest offer into the barrow, the locator's refusal
// and activation, and out again. Its order matters: the quest gives the second device and the find
// that the locator later points at.
TEST_F(ArchaeologistsPlayWiringTest, TheGuildsQuestSendsAMemberToTheBarrowWhereTheLocatorPointsTheWay)
{
    ASSERT_TRUE(ArriveWithThePackages());
    AtNoon();
    ASSERT_NO_FATAL_FAILURE(JoinAtTheHall());

    // The questor's work: the survey of Blackfen Barrow, with a free device.
    StaticNPC* questor = PersonOf(ArchaeologistsGuild::FactionId);
    // The player is still in the hall after joining, so the questor can be looked up and clicked
    // again. As a member the player now gets the service button.
    ASSERT_NE(questor, nullptr);
    Click(*questor);
    auto popup = TopAs<KorvanmereGuildServicePopupWindow>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Service(), GuildServices::Quests);
    popup->ServiceButton()->TriggerMouseClick();
    Frames(2);
    auto offer = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(BoxText(*offer).find("Blackfen Barrow"), std::string::npos) << BoxText(*offer);
    ASSERT_FALSE(offer->Buttons().empty());
    offer->Buttons().front()->TriggerMouseClick(); // Yes
    Frames(2);
    Quest* survey = nullptr;
    for (uint64_t uid : QuestMachine::Instance()->GetAllActiveQuests())
        if (Quest* quest = QuestMachine::Instance()->GetQuest(uid); quest && quest->QuestName() == "ARCH0001")
            survey = quest;
    ASSERT_NE(survey, nullptr) << "the survey runs";
    EXPECT_EQ(survey->FactionId(), ArchaeologistsGuild::FactionId);
    // Two devices matter later: one is used up in the barrow, and the other must come through
    // untouched.
    ASSERT_EQ(Locators().size(), 2u) << "the joining's device and the quest's";
    CloseAll();
    Frames(30); // the quest's opening ticks place the find

    // Into the barrow by its entrance.
    enterExit->TransitionExterior();
    Frames(10);
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    StaticDoor door;
    KorvanmereStaticDoors* entrance = nullptr;
    for (KorvanmereStaticDoors* doors : Location()->StaticDoorCollections())
        if (FindDoor(*doors, DoorTypes::DungeonEntrance, -1, door))
            entrance = doors;
    // The loop fills the door along with the collection that owns it, and both go into the
    // transition below. The collection's transform places the door in the world.
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(enterExit->TransitionDungeonInterior(&entrance->transform(), door,
                                                     GameManager::Instance()->PlayerGPS()->CurrentLocation(), true));
    Frames(30);
    ASSERT_TRUE(enterExit->IsPlayerInsideDungeon());
    QuestMarker marker;
    Vector3 origin;
    ASSERT_TRUE(QuestMachine::Instance()->GetCurrentLocationQuestMarker(marker, origin))
        << "the survey's find lies in the barrow";

    // The 3D map's copy of the barrow, revealed to a chosen share.
    auto* automap = GameManager::Instance()->InteriorAutomap();
    ASSERT_NE(automap, nullptr);
    ASSERT_NE(automap->SceneObjectGeometry(), nullptr);
    const std::vector<MeshRenderer*> pieces = automap->SceneObjectGeometry()->AllInDescendants<MeshRenderer>(true);
    ASSERT_FALSE(pieces.empty());
    // Shows the first pieces, hides the rest and returns the percentage the automap itself works
    // out. Since each call sets all the pieces, it can lower the share as well as raise it.
    const auto reveal = [&](int32_t percent) {
        // The most pieces that stay within the percentage.
        const size_t total = pieces.size();
        // Integer division cuts the fraction off. With 40 pieces and 19 asked for, 7 pieces give
        // 17 and an eighth would give 20, so the count stops at 7; asking for 20 takes the eighth.
        size_t count = 0;
        while (count < total && static_cast<int32_t>((count + 1) * 100 / total) <= percent)
            ++count;
        for (size_t i = 0; i < total; ++i)
            pieces[i]->SetEnabled(i < count);
        return automap->ExploredPercentage();
    };

    KorvanmereUI::PostMessage("kmuiOpenInventoryWindow");
    Frames(2);
    std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(Top(), inventory.get());
    using Modes = KorvanmereInventoryWindow::ActionModes;
    // Kept for both attempts, so the device that is refused is the same one that is activated
    // afterwards.
    const std::shared_ptr<KorvanmereCoreItem> device = Locators().front();

    // Explored short of a fifth: the device needs more of the barrow. (The
    // barrow's copy has too few pieces for 19 %: the nearest share below.)
    const int32_t shortOfAFifth = reveal(19);
    // Were the share 20 or more, the refusal tested next would not be due, so the test stops here.
    ASSERT_LT(shortOfAFifth, 20);
    inventory->LocalItemListScroller_OnItemClick(device, Modes::Use);
    Frames(1);
    auto refusal = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(refusal, nullptr);
    std::string rows;
    // Built with the same bar after each row as BoxText(), which allows an exact comparison of the
    // whole message.
    for (const std::string& row : LocatorItem::EXPLORATION_NEEDED_MSG)
        rows += row + "|";
    EXPECT_EQ(BoxText(*refusal), rows);
    EXPECT_TRUE(log.Contains(fmt::format("Explored: {0}  Required: 20", shortOfAFifth)));
    EXPECT_EQ(device->nativeMaterialValue, LocatorItem::INACTIVE);
    // Takes the refusal off the stack, so that the box found after the second use can only be a
    // new one.
    Windows().PopWindow();
    Frames(1);

    // A fifth: the device hums into action and points at the find.
    ASSERT_EQ(reveal(20), 20);
    inventory->LocalItemListScroller_OnItemClick(device, Modes::Use);
    Frames(1);
    auto activation = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(activation, nullptr);
    EXPECT_NE(BoxText(*activation).find("vibrates and hums into action"), std::string::npos)
        << BoxText(*activation);
    LocatorDevice* pointer = LocatorDevice::Find();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->enabled());
    // A copy of the position, so the later checks do not depend on what the device does with its
    // own field.
    const Vector3 target = pointer->questTargetPos;
    SceneObject* find = nullptr;
    for (QuestResourceBehaviour* placed : SceneObject::FindObjectsOfType<QuestResourceBehaviour>(true))
        if (placed->TargetSymbol().Name() == "relic")
            find = &placed->sceneObject();
    ASSERT_NE(find, nullptr) << "the survey's find lies in the barrow";
    const Vector3 lies = find->transform().position();
    // Only the distance on the ground counts, as the height is left out. Offsets of 0.3 in x and
    // 0.4 in z give 0.5, the edge of the tolerance.
    EXPECT_NEAR(std::hypot(lies.x - target.x, lies.z - target.z), 0.0f, 0.5f) << "the target is the find";
    std::vector<int32_t> states;
    for (const auto& locator : Locators())
        states.push_back(locator->nativeMaterialValue);
    // Sorting makes the check independent of the order in the pack: it asks for one device of each
    // state, so using one must not have activated the spare.
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<int32_t>{LocatorItem::INACTIVE, LocatorItem::ACTIVATED}));
    CloseAll();

    // Facing the find, the disc is drawn where the target meets the screen.
    GameManager::Instance()->PlayerMouseLook()->SetFacing(target - Camera::main()->transform().position());
    Frames(2);
    const Vector3 projected = Camera::main()->WorldToScreenPoint(target);
    // The depth must be positive, because a point behind the camera also yields x and y values,
    // and those would mean nothing for the disc.
    ASSERT_GT(projected.z, 0.0f);
    std::optional<GuiQuad> disc;
    // Searches the recorded GUI batches by texture name and keeps the first quad of the last
    // match. Empty batches are passed over, as front() needs a quad.
    for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
        if (batch.textureName == LocatorDevice::indicatorFilename && !batch.quads.empty())
            disc = batch.quads.front();
    ASSERT_TRUE(disc.has_value()) << "the locator's disc is drawn";
    EXPECT_NEAR(disc->rect.x, projected.x, 0.5f);
    // Screen points count y upwards from the bottom and GUI rectangles downwards from the top,
    // hence the flip. On a screen 720 high, a projected y of 200 belongs to a GUI y of 520.
    EXPECT_NEAR(disc->rect.y, static_cast<float>(Screen::height()) - projected.y, 0.5f);

    // Out of the barrow: the device in use crumbles, the spare stays.
    enterExit->TransitionDungeonExterior(false);
    Frames(5);
    // The component outlives the journey and is only switched off, so the pointer found in the
    // barrow can still be read.
    EXPECT_FALSE(pointer->enabled());
    ASSERT_EQ(Locators().size(), 1u);
    EXPECT_EQ(Locators()[0]->nativeMaterialValue, LocatorItem::INACTIVE);
    Frames(2);
    bool drawn = false;
    for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
        drawn = drawn || batch.textureName == LocatorDevice::indicatorFilename;
    EXPECT_FALSE(drawn);
}

// Watches the figure from outside by its frame counter and the mesh's texture coordinates,
// counting game frames to measure time.
TEST_F(ArchaeologistsPlayWiringTest, TheTavernsInnkeeperMovesOnEveryFifteenHundredthsOfASecondOfHisLoop)
{
    ASSERT_TRUE(ArriveWithThePackages());
    AtNoon();
    ASSERT_TRUE(Enter("TVRNAA01.RMB", 0));
    ASSERT_EQ(enterExit->BuildingType(), BuildingTypes::Tavern);
    AnimatedPeopleBillboard* innkeeper = nullptr;
    for (AnimatedPeopleBillboard* person : SceneObject::FindObjectsOfType<AnimatedPeopleBillboard>())
        if (person->Archive == 182 && person->Record == 0)
            innkeeper = person;
    ASSERT_NE(innkeeper, nullptr) << "the package's figure stands in for the innkeeper's flat";
    // The timing checks below rest on these values: 0.15 s a picture sets the gaps, the shortest
    // pause of 2 s sets how long the rest may be watched, and six pictures set the number of gaps.
    EXPECT_FLOAT_EQ(innkeeper->SecondsPerFrame, 0.15f);
    EXPECT_FLOAT_EQ(innkeeper->DelayMin, 2.0f);
    EXPECT_FLOAT_EQ(innkeeper->DelayMax, 5.0f);
    ASSERT_EQ(innkeeper->FrameCount(), 6);
    auto* filter = innkeeper->sceneObject().GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());

    // Through his pauses to the start of a loop (frame 0 shown).
    const auto next = [&] { return innkeeper->Summary().CurrentFrame; };
    // The counter names the picture to come, so 1 means that picture 0 is showing. The limit of
    // 1200 frames is 20 s at 60 a second, which keeps a figure that never moves from hanging the
    // test.
    int32_t waited = 0;
    for (; next() != 1 && waited < 1200; ++waited)
        Frames(1);
    ASSERT_EQ(next(), 1) << "a loop starts within 20 s";

    // Each further frame of the loop comes 0.15 s (9 frames of 60 a second)
    // after the last, and the quad shows another part of the atlas.
    std::vector<int32_t> gaps;
    // Counts the frames since the last change. The loop ends when the counter wraps to 0, which
    // means the last picture is up; the changes 1 to 2 and onwards to 5 to 0 make five gaps. The
    // limit of 60 ends a stalled loop.
    int32_t since = 0;
    std::vector<Vector2> uv = filter->sharedMesh()->uv();
    while (next() != 0 && since < 60)
    {
        const int32_t before = next();
        Frames(1);
        ++since;
        if (next() != before)
        {
            gaps.push_back(since);
            since = 0;
            EXPECT_NE(filter->sharedMesh()->uv(), uv) << "frame " << before << " shows its own picture";
            uv = filter->sharedMesh()->uv();
        }
    }
    ASSERT_EQ(gaps.size(), 5u) << "frames 1 to 5 of the loop";
    int32_t total = 0;
    for (const int32_t gap : gaps)
    {
        // Nine frames of 1/60 s make 0.15 s, but rounding in the summed time can push a change to
        // the tenth. The check of the total keeps such delays from adding up: five gaps of 10
        // would make 50 and fail.
        EXPECT_GE(gap, 9);
        EXPECT_LE(gap, 10);
        total += gap;
    }
    EXPECT_NEAR(total, 45, 1) << "five steps of 0.15 s";

    // The last frame is held for a pause of at least two seconds.
    for (int32_t i = 0; i < 110; ++i)
        Frames(1);
    // The 110 frames are about 1.8 s, just under the shortest pause, so the counter must not have
    // moved on yet.
    EXPECT_EQ(next(), 0) << "resting on the loop's last frame";
}

// The package's hall keeps the place, look and doors of the demo's house of
// GENRAA02.RMB, and the town map paints it as a guild hall.
TEST_F(ArchaeologistsPlayWiringTest, TheHallTakesThePlaceAndLookOfTheDemoHouse)
{
    BlocksFile blocks((DemoFolder() / "VESSA2" / "BLOCKS.BSA").string(), FileUsage::UseMemory, true);
    const int32_t index = blocks.GetBlockIndex(HallBlock);
    ASSERT_GE(index, 0);
    const KMBlock block = blocks.GetBlock(index);
    const auto& data = block.RmbBlock.FldHeader.BuildingDataList;
    // Guards the indexing by record on the next line, and the same record number is used for the
    // sub-record further down.
    ASSERT_GT(data.size(), static_cast<size_t>(HallRecord));
    ASSERT_EQ(data[HallRecord].BuildingType, BuildingTypes::House2) << "the demo's house";

    // The name is worked out from the block's index and the record, so the file is found only if
    // the package was made for this very house of this block file.
    const std::string name = WorldDataReplacement::GetBuildingReplacementFilename(HallBlock, index, HallRecord, "");
    std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "Archaeologists" / "WorldData" / name);
    ASSERT_TRUE(in.good()) << name << " names the house's block index and record";
    const BuildingReplacementData hall =
        KMBlockJson::DeserializeBuilding(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(hall.BuildingType, static_cast<int32_t>(BuildingTypes::GuildHall));
    EXPECT_EQ(hall.FactionId, ArchaeologistsGuild::FactionId);

    // File offsets aside, the outside and the doors are the house's.
    const std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& j) {
        // Drops the key at this level, then goes down through the remaining members of objects and
        // arrays alike. Plain values end the descent. It is a std::function because a lambda needs
        // a name by which to call itself.
        if (j.is_object())
            j.erase("Position");
        if (j.is_structured())
            for (auto& member : j)
                strip(member);
    };
    // Both sides are turned into JSON copies, so stripping them leaves the block and the hall as
    // they were for the checks below.
    nlohmann::json house = block.RmbBlock.SubRecords[HallRecord];
    nlohmann::json ours = hall.RmbSubRecord;
    strip(house);
    strip(ours);
    for (const char* key : {"XPos", "ZPos", "YRotation", "Exterior"})
        EXPECT_EQ(ours[key], house[key]) << key;
    // Of the interior only the doors are compared, since the package brings its own people and
    // furnishing.
    EXPECT_EQ(ours["Interior"]["BlockDoorRecords"], house["Interior"]["BlockDoorRecords"]);

    // Its staff, and the markers of every Harrowgate building.
    std::vector<int32_t> staff;
    for (const auto& person : hall.RmbSubRecord.Interior.BlockPeopleRecords)
        staff.push_back(person.FactionID);
    EXPECT_EQ(staff, (std::vector<int32_t>{1000, 1001, 1003}));
    std::vector<int32_t> markers;
    for (const auto& flat : hall.RmbSubRecord.Interior.BlockFlatObjectRecords)
        if (flat.TextureArchive == 199)
            markers.push_back(flat.TextureRecord);
    // Sorted, so the markers may stand in any order in the file, unlike the staff above, whose
    // order is checked too.
    std::sort(markers.begin(), markers.end());
    EXPECT_EQ(markers, (std::vector<int32_t>{8, 11, 18})) << "the way in, a quest's spawn and item markers";

    // The block's town map with the house's cells in the guild halls' colour.
    std::vector<uint8_t> expected = block.RmbBlock.FldHeader.AutoMapData;
    // A cell stores the building type's number plus one, so both the search and the new value add
    // one. The loop recolours each cell of the house's type, and the comparison then covers the
    // whole map, unchanged cells included.
    for (uint8_t& cell : expected)
        if (cell == static_cast<uint8_t>(BuildingTypes::House2) + 1)
            cell = static_cast<uint8_t>(BuildingTypes::GuildHall) + 1;
    EXPECT_EQ(hall.AutoMapData, expected);
}

} // namespace
} // namespace km
