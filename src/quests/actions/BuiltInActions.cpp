/*
 * Pairs quest source lines with the action classes that handle them, through one ordered table of
 * class names and regular expressions. Entries holds that table; PatternOf turns it into a lookup
 * by name, and CreateTemplates walks it to build one object per row. The objects come from a
 * second table inside CreateTemplates that maps the same names to constructors, so a new action
 * needs its include, a row in Entries and a row there. Both tables and the lookup are built on
 * first use and then stay unchanged for the life of the program, while the templates are made anew
 * on each call.
 */
#include "quests/actions/BuiltInActions.h"

#include "quests/actions/EndQuest.h"
#include "quests/actions/JournalNote.h"
#include "quests/actions/LogMessage.h"
#include "quests/actions/PickOneOf.h"
#include "quests/actions/PlaySound.h"
#include "quests/actions/PlayVideo.h"
#include "quests/actions/Prompt.h"
#include "quests/actions/PromptMulti.h"
#include "quests/actions/RemoveLogMessage.h"
#include "quests/actions/Say.h"
#include "quests/actions/StartStopTimer.h"
#include "quests/actions/StartTask.h"
#include "quests/actions/UnsetTask.h"
#include "quests/actions/GetItem.h"
#include "quests/actions/GiveItem.h"
#include "quests/actions/GivePc.h"
#include "quests/actions/MakePcDiseased.h"
#include "quests/actions/PayMoney.h"
#include "quests/actions/TakeItem.h"
#include "quests/actions/PcAt.h"
#include "quests/actions/Weather.h"
#include "quests/actions/WhenPcEntersExits.h"
#include "quests/actions/AddFace.h"
#include "quests/actions/CreateFoe.h"
#include "quests/actions/FoeSteeringActions.h"
#include "quests/actions/PersonActions.h"
#include "quests/actions/AddDialog.h"
#include "quests/actions/ChangeReputeWith.h"
#include "quests/actions/ClearTask.h"
#include "quests/actions/CurePcDisease.h"
#include "quests/actions/DialogLink.h"
#include "quests/actions/Enemies.h"
#include "quests/actions/LegalRepute.h"
#include "quests/actions/MakePermanent.h"
#include "quests/actions/PlaySong.h"
#include "quests/actions/RevealLocation.h"
#include "quests/actions/RumorMill.h"
#include "quests/actions/RunQuest.h"
#include "quests/actions/SetPlayerCrime.h"
#include "quests/actions/SpawnCityGuards.h"
#include "quests/actions/StartQuest.h"
#include "quests/actions/TeleportPc.h"
#include "quests/actions/TrainPc.h"
#include "quests/actions/WorldUpdate.h"
#include "quests/actions/CastEffectDo.h"
#include "quests/actions/CastSpellDo.h"
#include "quests/actions/ClickedFoe.h"
#include "quests/actions/ClickedItem.h"
#include "quests/actions/ClickedNpc.h"
#include "quests/actions/Climate.h"
#include "quests/actions/DailyFrom.h"
#include "quests/actions/HaveItem.h"
#include "quests/actions/ItemUsedDo.h"
#include "quests/actions/LevelCompleted.h"
#include "quests/actions/ReputeExceedsDo.h"
#include "quests/actions/Season.h"
#include "quests/actions/WhenAttributeLevel.h"
#include "quests/actions/WhenNpcIsAvailable.h"
#include "quests/actions/WhenReputeWith.h"
#include "quests/actions/WhenSkillLevel.h"
#include "quests/actions/WhenTask.h"
#include "quests/actions/PlaceNpc.h"
#include "quests/actions/PlaceFoe.h"
#include "quests/actions/PlaceItem.h"
#include "quests/actions/HideNpc.h"
#include "quests/actions/RestoreNpc.h"
#include "quests/actions/DropFace.h"
#include "quests/actions/KillFoe.h"
#include "quests/actions/RemoveFoe.h"
#include "quests/actions/RestrainFoe.h"
#include "quests/actions/DroppedItemAtPlace.h"
#include "quests/actions/TotingItemAndClickedNpc.h"
#include "quests/actions/InjuredFoe.h"
#include "quests/actions/KilledFoe.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace km {

// The named groups are a contract with the Configure methods, which ask for them by the same
// spelling: AddFace reads anNPC, aFoe and sayingID, CastEffectDo reads effectKey and aTask.
// Renaming a group here without changing the class cuts that value off. A name may recur in
// several alternatives of one pattern, as anNPC does in ClickedNpc, so the regex type has to
// accept duplicates. ClearTask, PickOneOf and UnsetTask name no group at all, so a match tells
// which action the line is but hands over no task names. The raw string form keeps backslashes
// such as \d as written.
const std::vector<BuiltInActions::Entry>& BuiltInActions::Entries()
{
    // Registration order decides which class takes a line that several
    // patterns match: the first match wins. "clicked foe ... say" comes
    // before "say" and "unrestrain foe" before "restrain foe", which would
    // otherwise take their lines.
    static const std::vector<Entry> entries = {
        {"WhenPcEntersExits", R"~(when pc (?<enters>enters) (?<exteriorType>\w+)|when pc (?<exits>exits) (?<exteriorType>\w+))~"},
        {"WhenNpcIsAvailable", R"~(when (?<individualNPCName>[a-zA-Z0-9_.-]+) is available)~"},
        {"WhenReputeWith", R"~(when repute with (?<individualNPCName>[a-zA-Z0-9_.-]+) is at least (?<minRepValue>\d+))~"},
        {"WhenSkillLevel", R"~(when skill (?<skillName>\w+) is at least (?<minSkillValue>\d+))~"},
        {"WhenAttributeLevel", R"~(when attribute (?<attributeName>\w+) is at least (?<minAttributeValue>\d+))~"},
        {"WhenTask", R"~(when not (?<taskName>[a-zA-Z0-9_.]+)|when (?<taskName>[a-zA-Z0-9_.]+))~"},
        {"ClickedNpc", R"~(clicked (?<anNPC>[a-zA-Z0-9_.-]+) and at least (?<goldAmount>\d+) gold otherwise do (?<taskName>[a-zA-Z0-9_.]+)|clicked npc (?<anNPC>[a-zA-Z0-9_.-]+) say (?<id>\d+)|clicked npc (?<anNPC>[a-zA-Z0-9_.-]+) say (?<idName>\w+)|clicked npc (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"ClickedItem", R"~(clicked item (?<anItem>[a-zA-Z0-9_.-]+) say (?<id>\d+)|clicked item (?<anItem>[a-zA-Z0-9_.-]+) say (?<idName>\w+)|clicked item (?<anItem>[a-zA-Z0-9_.-]+))~"},
        {"ClickedFoe", R"~(clicked foe (?<aFoe>[a-zA-Z0-9_.-]+) and at least (?<goldAmount>\d+) gold otherwise do (?<taskName>[a-zA-Z0-9_.]+)|clicked foe (?<aFoe>[a-zA-Z0-9_.-]+) say (?<id>\d+)|clicked foe (?<aFoe>[a-zA-Z0-9_.-]+) say (?<idName>\w+)|clicked foe (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"LevelCompleted", R"~(level (?<minLevelValue>\d+) completed)~"},
        {"InjuredFoe", R"~(injured (?<aFoe>[a-zA-Z0-9_.-]+) saying (?<textID>\d+)|injured (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"KilledFoe", R"~(killed (?<kills>\d+) (?<aFoe>[a-zA-Z0-9_.-]+) (saying (?<sayingID>\d+))|killed (?<kills>\d+) (?<aFoe>[a-zA-Z0-9_.-]+)|killed (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"TotingItemAndClickedNpc", R"~(toting (?<anItem>[a-zA-Z0-9_.]+) and (?<anNPC>[a-zA-Z0-9_.-]+) clicked saying (?<id>\d+)|toting (?<anItem>[a-zA-Z0-9_.]+) and (?<anNPC>[a-zA-Z0-9_.-]+) clicked saying (?<idName>\w+)|toting (?<anItem>[a-zA-Z0-9_.]+) and (?<anNPC>[a-zA-Z0-9_.-]+) clicked)~"},
        {"DailyFrom", R"~(daily from (?<hours1>\d+):(?<minutes1>\d+) to (?<hours2>\d+):(?<minutes2>\d+))~"},
        {"DroppedItemAtPlace", R"~(dropped (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+) saying (?<id>\d+)|dropped (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+))~"},
        {"Season", R"~(season (?<season>fall|summer|spring|winter))~"},
        {"Weather", R"~(weather (?<weather>sunny|cloudy|overcast|fog|rain|thunder|snow))~"},
        {"Climate", R"~(climate (?<climate>desert2|desert|mountainwoods|mountain|rainforest|ocean|swamp|subtropical|woodlands|hauntedwoodlands)|climate (?<base>base) (?<climatebase>desert|mountain|temperate|swamp))~"},
        {"EndQuest", R"~(end quest saying (?<id>\d+)|end quest)~"},
        {"Prompt", R"~(prompt (?<id>\d+) yes (?<yesTaskName>[a-zA-Z0-9_.]+) no (?<noTaskName>[a-zA-Z0-9_.]+)|prompt (?<idName>\w+) yes (?<yesTaskName>[a-zA-Z0-9_.]+) no (?<noTaskName>[a-zA-Z0-9_.]+))~"},
        {"Say", R"~(say (?<id>\d+)|say (?<idName>\w+))~"},
        {"PlaySound", R"~(play sound (?<sound>\w+) every (?<n1>\d+) minutes (?<count>\d+) times|play sound (?<sound>\w+) (?<n1>\d+) (?<n2>\d+))~"},
        {"StartTask", R"~(start task (?<taskName>[a-zA-Z0-9_.]+)|setvar (?<taskName>[a-zA-Z0-9_.]+))~"},
        {"ClearTask", R"~(clear [a-zA-Z0-9_.]+)~"},
        {"LogMessage", R"~(log (?<id>\d+)( step)? (?<step>\d+))~"},
        {"PickOneOf", R"~(pick one of [a-zA-Z0-9_.]+)~"},
        {"RemoveLogMessage", R"~(remove log step (?<step>\d+))~"},
        {"PlayVideo", R"~(play video (?<vidNum>\d+))~"},
        {"PcAt", R"~(pc at (?<aPlace>\w+) set (?<aTask>[a-zA-Z0-9_.]+) saying (?<id>\d+)|pc at (?<aPlace>\w+) set (?<aTask>[a-zA-Z0-9_.]+)|pc at (?<aPlace>\w+) do (?<aTask>[a-zA-Z0-9_.]+) saying (?<id>\d+)|pc at (?<aPlace>\w+) do (?<aTask>[a-zA-Z0-9_.]+)|pc at any (?<placeType>\w+) set (?<aTask>[a-zA-Z0-9_.]+) saying (?<id>\d+)|pc at any (?<placeType>\w+) set (?<aTask>[a-zA-Z0-9_.]+)|pc at any (?<placeType>\w+) do (?<aTask>[a-zA-Z0-9_.]+) saying (?<id>\d+)|pc at any (?<placeType>\w+) do (?<aTask>[a-zA-Z0-9_.]+))~"},
        {"CreateNpcAt", R"~(create npc at (?<aPlace>\w+))~"},
        {"CreateNpc", R"~(create npc (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"PlaceNpc", R"~(place npc (?<anNPC>[a-zA-Z0-9_.-]+) at (?<aPlace>\w+) marker (?<marker>\d+)|place npc (?<anNPC>[a-zA-Z0-9_.-]+) at (?<aPlace>\w+))~"},
        {"PlaceItem", R"~(place item (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+) marker (?<marker>\d+)|place item (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+) questmarker (?<questmarker>\d+)|place item (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+) (?<anymarker>anymarker)|place item (?<anItem>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+))~"},
        {"GivePc", R"~(give pc (?<nothing>nothing)|give pc (?<anItem>[a-zA-Z0-9_.]+) notify (?<id>\d+)|give pc (?<anItem>[a-zA-Z0-9_.]+) (?<silently>silently)|give pc (?<anItem>[a-zA-Z0-9_.]+))~"},
        {"GiveItem", R"~(give item (?<anItem>[a-zA-Z0-9_.]+) to (?<aResource>[a-zA-Z0-9_.]+))~"},
        {"StartStopTimer", R"~((?<start>start) timer (?<symbol>[a-zA-Z0-9_.-]+)|stop timer (?<symbol>[a-zA-Z0-9_.-]+))~"},
        {"CreateFoe", R"~(create foe (?<symbol>[a-zA-Z0-9_.-]+) every (?<minutes>\d+) minutes (?<infinite>indefinitely) with (?<percent>\d+)% success|create foe (?<symbol>[a-zA-Z0-9_.-]+) every (?<minutes>\d+) minutes (?<count>\d+) times with (?<percent>\d+)% success|(?<send>send) (?<symbol>[a-zA-Z0-9_.-]+) every (?<minutes>\d+) minutes (?<count>\d+) times with (?<percent>\d+)% success|(?<send>send) (?<symbol>[a-zA-Z0-9_.-]+) every (?<minutes>\d+) minutes with (?<percent>\d+)% success)~"},
        {"PlaceFoe", R"~(place foe (?<aFoe>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+) marker (?<marker>\d+)|place foe (?<aFoe>[a-zA-Z0-9_.-]+) at (?<aPlace>[a-zA-Z0-9_.-]+))~"},
        {"HideNpc", R"~(hide npc (?<anNPC>[a-zA-Z0-9_.-]+)|hide (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"RestoreNpc", R"~(restore npc (?<anNPC>[a-zA-Z0-9_.-]+)|restore (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"AddFace", R"~(add (?<anNPC>[a-zA-Z0-9_.-]+) face saying (?<sayingID>\d+)|add (?<anNPC>[a-zA-Z0-9_.-]+) face|add foe (?<aFoe>[a-zA-Z0-9_.-]+) face saying (?<sayingID>\d+)|add foe (?<aFoe>[a-zA-Z0-9_.-]+) face)~"},
        {"DropFace", R"~(drop (?<anNPC>[a-zA-Z0-9_.-]+) face|drop foe (?<aFoe>[a-zA-Z0-9_.-]+) face)~"},
        {"GetItem", R"~(get item (?<anItem>[a-zA-Z0-9_.]+) saying (?<id>\d+)|get item (?<anItem>[a-zA-Z0-9_.]+))~"},
        {"StartQuest", R"~(start quest (?<questIndex1>\d+) (?<questIndex2>\d+)|start quest (?<questName>\w+))~"},
        {"RunQuest", R"~(run quest (?<questName>\w+) then (?<successTask>[a-zA-Z0-9_.]+) or (?<failureTask>[a-zA-Z0-9_.]+))~"},
        {"UnsetTask", R"~(unset [a-zA-Z0-9_.]+)~"},
        {"ChangeReputeWith", R"~(change repute with (?<target>[a-zA-Z0-9_.-]+) by (?<sign>[+-])(?<amount>\d+))~"},
        {"ReputeExceedsDo", R"~(repute with (?<npcSymbol>[a-zA-Z0-9_.-]+) exceeds (?<minReputation>\d+) do (?<taskSymbol>[a-zA-Z0-9_.]+))~"},
        {"RevealLocation", R"~(reveal (?<aPlace>\w+) (?<readMap>readmap)|reveal (?<aPlace>\w+))~"},
        // Before RestrainFoe, whose pattern is found inside every "unrestrain foe" line.
        {"UnrestrainFoe", R"~(unrestrain foe (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"RestrainFoe", R"~(\brestrain foe (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"MakePermanent", R"~(make (?<target>[a-zA-Z0-9_.-]+) permanent)~"},
        {"HaveItem", R"~(have (?<targetItem>[a-zA-Z0-9_.-]+) set (?<targetTask>[a-zA-Z0-9_.-]+))~"},
        {"AddAsQuestor", R"~(add (?<target>[a-zA-Z0-9_.-]+) as questor)~"},
        {"DropAsQuestor", R"~(drop (?<target>[a-zA-Z0-9_.-]+) as questor)~"},
        {"ItemUsedDo", R"~((?<anItem>[a-zA-Z0-9_.-]+) used do (?<aTask>[a-zA-Z0-9_.-]+)|(?<anItem>[a-zA-Z0-9_.-]+) used saying (?<textID>\d+) do (?<aTask>[a-zA-Z0-9_.-]+))~"},
        {"TakeItem", R"~(take (?<anItem>[a-zA-Z0-9_.]+) from pc saying (?<id>\d+)|take (?<anItem>[a-zA-Z0-9_.]+) from pc)~"},
        {"TeleportPc", R"~(teleport pc to (?<aPlace>[a-zA-Z0-9_.-]+)|transfer pc inside (?<aPlace>[a-zA-Z0-9_.-]+) marker (?<marker>\d+))~"},
        {"DialogLink", R"~(dialog link for location (?<aSite>\w+) person (?<anNPC>\w+) item (?<anItem>\w+)|dialog link for location (?<aSite>\w+) person (?<anNPC>\w+)|dialog link for location (?<aSite>\w+) item (?<anItem>\w+)|dialog link for location (?<aSite>\w+)|dialog link for person (?<anNPC>\w+) item (?<anItem>\w+)|dialog link for person (?<anNPC>\w+)|dialog link for item (?<anItem>\w+))~"},
        {"AddDialog", R"~(add dialog for location (?<aPlace>\w+) person (?<anNPC>\w+) item (?<anItem>\w+)|add dialog for person (?<anNPC>\w+) item (?<anItem>\w+)|add dialog for location (?<aPlace>\w+) person (?<anNPC>\w+)|add dialog for location (?<aPlace>\w+) item (?<anItem>\w+)|add dialog for location (?<aPlace>\w+)|add dialog for person (?<anNPC>\w+)|add dialog for item (?<anItem>\w+))~"},
        {"RumorMill", R"~(rumor mill (?<id>\d+))~"},
        {"MakePcDiseased", R"~(make pc ill with (?<aDisease>[a-zA-Z0-9_.']+))~"},
        {"CurePcDisease", R"~(cure vampirism|cure lycanthropy|cure (?<aDisease>[a-zA-Z0-9_.']+))~"},
        {"CastSpellDo", R"~(cast (?<aSpell>[a-zA-Z0-9'_.-]+) spell do (?<aTask>[a-zA-Z0-9_.-]+))~"},
        {"CastEffectDo", R"~(cast (?<effectKey>[a-zA-Z0-9_.-]+) effect do (?<aTask>[a-zA-Z0-9_.-]+))~"},
        {"CastSpellOnFoe", R"~(cast (?<aSpell>[a-zA-Z0-9'_.-]+) spell on (?<aFoe>[a-zA-Z0-9_.-]+)|cast (?<aCustomSpell>[a-zA-Z0-9_.-]+) custom spell on (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"RemoveFoe", R"~(remove foe (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"LegalRepute", R"~(legal repute (?<amount>[+-]?\d+))~"},
        {"MuteNpc", R"~(mute npc (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"DestroyNpc", R"~(destroy npc (?<anNPC>[a-zA-Z0-9_.-]+)|destroy (?<anNPC>[a-zA-Z0-9_.-]+))~"},
        {"WorldUpdate", R"~(worldupdate (?<type>location) at (?<locationIndex>\d+) in region (?<regionIndex>\d+) variant (?<variant>[a-zA-Z0-9_.-]+)|worldupdate (?<type>locationnew) named (?<locationName>.+) in region (?<regionIndex>\d+) variant (?<variant>[a-zA-Z0-9_.-]+)|worldupdate (?<type>block) (?<blockName>[a-zA-Z0-9_.-]+) at (?<locationIndex>\d+) in region (?<regionIndex>\d+) variant (?<variant>[a-zA-Z0-9_.-]+)|worldupdate (?<type>blockAll) (?<blockName>[a-zA-Z0-9_.-]+) variant (?<variant>[a-zA-Z0-9_.-]+)|worldupdate (?<type>building) (?<blockName>[a-zA-Z0-9_.-]+) (?<recordIndex>\d+) at (?<locationIndex>\d+) in region (?<regionIndex>\d+) variant (?<variant>[a-zA-Z0-9_.-]+)|worldupdate (?<type>buildingAll) (?<blockName>[a-zA-Z0-9_.-]+) (?<recordIndex>\d+) variant (?<variant>[a-zA-Z0-9_.-]+))~"},
        {"Enemies", R"~(enemies (?<action>makehostile|clear))~"},
        {"KillFoe", R"~(kill foe (?<aFoe>[a-zA-Z0-9_.-]+))~"},
        {"PayMoney", R"~(pay (?<amount>\d+) (?<type>money|gold) do (?<paidTaskName>[a-zA-Z0-9_.]+) otherwise do (?<notTaskName>[a-zA-Z0-9_.]+))~"},
        {"JournalNote", R"~(journal note (?<id>\d+))~"},
        {"ChangeFoeInfighting", R"~(change foe (?<anNPC>[a-zA-Z0-9_.-]+) infighting (?<isAttackableByAI>[a-zA-Z]+))~"},
        {"ChangeFoeTeam", R"~(change foe (?<anNPC>[a-zA-Z0-9_.-]+) team (?<teamNumber>\d+)|change foe (?<anNPC>[a-zA-Z0-9_.-]+) team (?<teamName>\w+))~"},
        {"PlaySong", R"~(play song (?<song>[a-zA-Z0-9_-]+))~"},
        {"SetPlayerCrime", R"~(setplayercrime (?<crime>[a-zA-Z_]+))~"},
        {"SpawnCityGuards", R"~(spawncityguards (immediate)?)~"},
        {"TrainPc", R"~(train pc (?<skillName>\w+))~"},
        {"PromptMulti", R"~(promptmulti (?<id>\d+) (?<opt1>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt1TaskName>[a-zA-Z0-9_.]+) (?<opt2>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt2TaskName>[a-zA-Z0-9_.]+) (?<opt3>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt3TaskName>[a-zA-Z0-9_.]+) (?<opt4>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt4TaskName>[a-zA-Z0-9_.]+)|promptmulti (?<id>\d+) (?<opt1>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt1TaskName>[a-zA-Z0-9_.]+) (?<opt2>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt2TaskName>[a-zA-Z0-9_.]+) (?<opt3>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt3TaskName>[a-zA-Z0-9_.]+)|promptmulti (?<id>\d+) (?<opt1>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt1TaskName>[a-zA-Z0-9_.]+) (?<opt2>[0-9]+)(:[a-zA-Z0-9]+)? (?<opt2TaskName>[a-zA-Z0-9_.]+))~"},
    };
    // Order matters inside a pattern too, as alternatives are tried from left to right. The longer
    // form stands first: with "end quest" ahead of "end quest saying 1010", the short one would
    // match and the id would be lost. For the same reason desert2 precedes desert and
    // mountainwoods precedes mountain. Across rows, WhenTask must stay behind the other "when"
    // rows, since "when repute with _n_ is at least 20" also fits it with taskName "repute", and
    // CreateNpcAt must stay ahead of CreateNpc, which would read "create npc at _inn_" as a person
    // called "at".
    return entries;
}

// Copies the names and patterns of Entries into a map once and answers later calls from it. The
// name has to match exactly, case included: "AddFace" gives the four alternatives for adding a
// face, while "addface" throws. The reference points into a map that does not change after it is
// built, so it stays valid until the program shuts down and a caller may keep it without copying
// the text.
const std::string& BuiltInActions::PatternOf(const std::string& className)
{
    // The lambda is called on the spot, so the map can be filled by a loop and still be const. A
    // function-local static is initialised once even when several threads arrive together, and the
    // later ones wait for it. Should filling it throw, the next call starts over.
    static const std::map<std::string, std::string> patterns = [] {
        std::map<std::string, std::string> byName;
        // emplace leaves an existing key alone, so if a class name were listed twice, the earlier
        // pattern would be the one returned here, whereas CreateTemplates would build a template
        // for both rows. Class names therefore need to stay unique in the table. The character
        // pointers become std::string copies, which lets the map compare text instead of
        // addresses.
        for (const Entry& entry : Entries())
            byName.emplace(entry.className, entry.pattern);
        return byName;
    }();
    // find is used because operator[] needs a non-const map and would add an empty pattern for an
    // unknown name. An empty regular expression is found in any line, so such a mistake would show
    // up far from its cause. The logic_error marks it as an error in the program and not in a
    // quest's text.
    const auto it = patterns.find(className);
    if (it == patterns.end())
        throw std::logic_error("No built-in quest action " + className);
    return it->second;
}

namespace {

// Gives the action classes one common signature, a function that takes nothing and returns the
// base pointer, so their constructors can sit in a single map. T must have a constructor that
// accepts a Quest pointer and must derive publicly from IQuestAction, otherwise the instantiation
// does not compile. The shared_ptr is created for T and then converted, so it still destroys the
// object as a T when the last base pointer goes.
template <typename T>
std::shared_ptr<IQuestAction> MakeTemplate()
{
    // A template belongs to no quest, so the constructor receives a null parentQuest and must not
    // dereference it. Whatever else it does still happens: AddFace clears allowRearm, and
    // CastEffectDo starts its watch listening. The argument has to be nullptr, because make_shared
    // forwards it and a plain 0 would arrive as an int, which does not convert to a pointer.
    return std::make_shared<T>(nullptr);
}

} // namespace

// Joins two tables by class name: Entries supplies the order and built supplies the constructors.
// The rows of built use the className constant of the class, so Entries has to spell the name just
// as the class does. The check runs one way: an entry with no constructor throws, but a
// constructor with no entry is passed over in silence and its class gets no template. The map is
// static and shared between calls; the objects are not, so each call returns a fresh set that the
// caller owns through the shared pointers.
std::vector<std::shared_ptr<IQuestAction>> BuiltInActions::CreateTemplates()
{
    // Every entry's class.
    static const std::map<std::string, std::function<std::shared_ptr<IQuestAction>()>> built = {
        {EndQuest::className, MakeTemplate<EndQuest>},
        {JournalNote::className, MakeTemplate<JournalNote>},
        {LogMessage::className, MakeTemplate<LogMessage>},
        {PickOneOf::className, MakeTemplate<PickOneOf>},
        {PlaySound::className, MakeTemplate<PlaySound>},
        {PlayVideo::className, MakeTemplate<PlayVideo>},
        {Prompt::className, MakeTemplate<Prompt>},
        {PromptMulti::className, MakeTemplate<PromptMulti>},
        {RemoveLogMessage::className, MakeTemplate<RemoveLogMessage>},
        {Say::className, MakeTemplate<Say>},
        {StartStopTimer::className, MakeTemplate<StartStopTimer>},
        {StartTask::className, MakeTemplate<StartTask>},
        {UnsetTask::className, MakeTemplate<UnsetTask>},
        {GivePc::className, MakeTemplate<GivePc>},
        {GetItem::className, MakeTemplate<GetItem>},
        {TakeItem::className, MakeTemplate<TakeItem>},
        {GiveItem::className, MakeTemplate<GiveItem>},
        {PayMoney::className, MakeTemplate<PayMoney>},
        {MakePcDiseased::className, MakeTemplate<MakePcDiseased>},
        {PcAt::className, MakeTemplate<PcAt>},
        {Weather::className, MakeTemplate<Weather>},
        {WhenPcEntersExits::className, MakeTemplate<WhenPcEntersExits>},
        {AddAsQuestor::className, MakeTemplate<AddAsQuestor>},
        {DropAsQuestor::className, MakeTemplate<DropAsQuestor>},
        {AddFace::className, MakeTemplate<AddFace>},
        {MuteNpc::className, MakeTemplate<MuteNpc>},
        {DestroyNpc::className, MakeTemplate<DestroyNpc>},
        {CreateNpc::className, MakeTemplate<CreateNpc>},
        {CreateNpcAt::className, MakeTemplate<CreateNpcAt>},
        {CastSpellOnFoe::className, MakeTemplate<CastSpellOnFoe>},
        {ChangeFoeInfighting::className, MakeTemplate<ChangeFoeInfighting>},
        {ChangeFoeTeam::className, MakeTemplate<ChangeFoeTeam>},
        {CreateFoe::className, MakeTemplate<CreateFoe>},
        {UnrestrainFoe::className, MakeTemplate<UnrestrainFoe>},
        {AddDialog::className, MakeTemplate<AddDialog>},
        {ChangeReputeWith::className, MakeTemplate<ChangeReputeWith>},
        {ClearTask::className, MakeTemplate<ClearTask>},
        {CurePcDisease::className, MakeTemplate<CurePcDisease>},
        {DialogLink::className, MakeTemplate<DialogLink>},
        {Enemies::className, MakeTemplate<Enemies>},
        {LegalRepute::className, MakeTemplate<LegalRepute>},
        {MakePermanent::className, MakeTemplate<MakePermanent>},
        {PlaySong::className, MakeTemplate<PlaySong>},
        {RevealLocation::className, MakeTemplate<RevealLocation>},
        {RumorMill::className, MakeTemplate<RumorMill>},
        {RunQuest::className, MakeTemplate<RunQuest>},
        {SetPlayerCrime::className, MakeTemplate<SetPlayerCrime>},
        {SpawnCityGuards::className, MakeTemplate<SpawnCityGuards>},
        {StartQuest::className, MakeTemplate<StartQuest>},
        {TeleportPc::className, MakeTemplate<TeleportPc>},
        {TrainPc::className, MakeTemplate<TrainPc>},
        {WorldUpdate::className, MakeTemplate<WorldUpdate>},
        {CastEffectDo::className, MakeTemplate<CastEffectDo>},
        {CastSpellDo::className, MakeTemplate<CastSpellDo>},
        {ClickedFoe::className, MakeTemplate<ClickedFoe>},
        {ClickedItem::className, MakeTemplate<ClickedItem>},
        {ClickedNpc::className, MakeTemplate<ClickedNpc>},
        {Climate::className, MakeTemplate<Climate>},
        {DailyFrom::className, MakeTemplate<DailyFrom>},
        {HaveItem::className, MakeTemplate<HaveItem>},
        {ItemUsedDo::className, MakeTemplate<ItemUsedDo>},
        {LevelCompleted::className, MakeTemplate<LevelCompleted>},
        {ReputeExceedsDo::className, MakeTemplate<ReputeExceedsDo>},
        {Season::className, MakeTemplate<Season>},
        {WhenAttributeLevel::className, MakeTemplate<WhenAttributeLevel>},
        {WhenNpcIsAvailable::className, MakeTemplate<WhenNpcIsAvailable>},
        {WhenReputeWith::className, MakeTemplate<WhenReputeWith>},
        {WhenSkillLevel::className, MakeTemplate<WhenSkillLevel>},
        {WhenTask::className, MakeTemplate<WhenTask>},
        {PlaceNpc::className, MakeTemplate<PlaceNpc>},
        {PlaceFoe::className, MakeTemplate<PlaceFoe>},
        {PlaceItem::className, MakeTemplate<PlaceItem>},
        {HideNpc::className, MakeTemplate<HideNpc>},
        {RestoreNpc::className, MakeTemplate<RestoreNpc>},
        {DropFace::className, MakeTemplate<DropFace>},
        {KillFoe::className, MakeTemplate<KillFoe>},
        {RemoveFoe::className, MakeTemplate<RemoveFoe>},
        {RestrainFoe::className, MakeTemplate<RestrainFoe>},
        {DroppedItemAtPlace::className, MakeTemplate<DroppedItemAtPlace>},
        {TotingItemAndClickedNpc::className, MakeTemplate<TotingItemAndClickedNpc>},
        {InjuredFoe::className, MakeTemplate<InjuredFoe>},
        {KilledFoe::className, MakeTemplate<KilledFoe>},
    };
    // Kept in a local until it is complete, so if a later row throws, the templates already built
    // are released and the caller gets no list instead of a shortened one.
    std::vector<std::shared_ptr<IQuestAction>> templates;
    // One slot per row avoids reallocation while the list grows. Each row adds exactly one
    // template, so the template at index i belongs to the entry at index i.
    templates.reserve(Entries().size());
    // Walks Entries and not built, because a std::map iterates in sorted key order. By key the
    // first template would be AddAsQuestor instead of WhenPcEntersExits, and CreateNpc would come
    // ahead of CreateNpcAt and take its lines. The order in which the rows of built are written is
    // therefore free, while moving a row in Entries can change which class handles a quest line.
    for (const Entry& entry : Entries())
    {
        // The character pointer is turned into a std::string for the search, so the comparison is
        // on the text: the row "AddFace" finds AddFace::className even if the two literals sit at
        // different addresses.
        const auto it = built.find(entry.className);
        // Catches a row that was added to Entries without a constructor above. Stopping matters
        // because a skipped row would leave its lines to a later pattern or to none, with no hint
        // of the reason. The explicit std::string is needed to join the message, since two
        // character pointers cannot be added.
        if (it == built.end())
            throw std::logic_error(std::string("No class for the built-in quest action ") + entry.className);
        // The map stores functions, not objects, so this call creates a new action for the row.
        // The temporary shared_ptr is moved into the vector, which leaves no extra reference
        // behind.
        templates.push_back(it->second());
    }
    return templates;
}

} // namespace km
