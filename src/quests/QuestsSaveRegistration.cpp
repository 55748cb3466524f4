/*
 * Ties the quest state to the save files and installs the hooks that read quest sites. Loading has
 * two steps: the text is parsed at once into a shared record, and the returned function applies it
 * to the machine later. A parse that throws therefore leaves the running quests untouched. The
 * lookups find the machine anew at each step and do nothing, or answer with nothing, when there is
 * none.
 */
#include "classic_data/world/WorldMapServices.h"
#include "engine/scene/SingleInstance.h"
#include "quests/Quest.h"
#include "quests/QuestDataJson.h"
#include "quests/QuestMachine.h"
#include "quests/QuestsRegistration.h"
#include "save/SaveFileOwners.h"
#include "scene/QuestServices.h"
#include "ui/hud/HUDServices.h"

#include <memory>

namespace km {

namespace {

constexpr const char* questDataFileName = "QuestData.txt";
constexpr const char* questExceptionsFileName = "QuestExceptions.txt";

QuestMachine* Machine()
{
    return SingleInstance<QuestMachine>::Find();
}

} // namespace

void QuestsRegistration::RegisterSaveFiles()
{
    using Record = QuestMachine::QuestMachineData_v1;
    // The direct writer is left null because this file is saved through `gather`, set below.
    SaveFileOwner data{
        questDataFileName, SaveFileOwner::Phase::BeforePlace, nullptr,
        [](const std::string& text) -> std::function<void()> {
            // Read in full before anything changes: a file that does not
            // read refuses the load.
            std::shared_ptr<Record> record;
            // Empty text leaves the record null, which the apply step takes as "no quests" rather
            // than as an error.
            if (!text.empty())
                record = std::make_shared<Record>(QuestDataJson::FromJsonText(text));
            // The record is held by shared_ptr because std::function needs a closure it can copy,
            // and the record must live until the load is applied.
            return [record] {
                if (QuestMachine* machine = Machine())
                {
                    // Cleared first, so that quests of the game being left do not mix with the
                    // restored ones. For empty text this clearing is the whole load.
                    machine->ClearState();
                    if (record)
                        machine->RestoreSaveData(*record);
                }
            };
        }};
    // Copied in the save's frame, written out by the save's worker.
    data.gather = []() -> std::optional<std::function<std::string()>> {
        QuestMachine* machine = Machine();
        if (!machine)
            return std::nullopt;
        // The returned function works from this record alone and does not ask the machine again,
        // so the conversion to text can run later.
        auto record = std::make_shared<Record>(machine->GetSaveData());
        return [record] { return QuestDataJson::ToJsonText(*record); };
    };
    SaveFileOwners::Register(std::move(data));

    using Exceptions = std::vector<QuestMachine::StoredException>;
    SaveFileOwners::Register(SaveFileOwner{
        questExceptionsFileName, SaveFileOwner::Phase::BeforePlace,
        []() -> std::optional<std::string> {
            QuestMachine* machine = Machine();
            if (!machine)
                return std::nullopt;
            return QuestDataJson::ExceptionsToJsonText(machine->GetStoredExceptions());
        },
        [](const std::string& text) -> std::function<void()> {
            // Starts as an empty list, so empty text replaces the machine's stored exceptions with
            // none instead of keeping those of the previous game.
            auto exceptions = std::make_shared<Exceptions>();
            if (!text.empty())
                *exceptions = QuestDataJson::ExceptionsFromJsonText(text);
            return [exceptions] {
                if (QuestMachine* machine = Machine())
                    machine->SetStoredExceptions(*exceptions);
            };
        }});
}

void QuestsRegistration::RegisterSiteLinks()
{
    QuestServices::GetSiteLinks = [](SiteTypes siteType, int32_t mapId, int32_t buildingKey) {
        QuestMachine* machine = Machine();
        return machine ? machine->GetSiteLinks(siteType, mapId, buildingKey, 0) : std::vector<SiteLink>{};
    };
    HUDServices::SiteLinkCount = [] {
        QuestMachine* machine = Machine();
        return machine ? machine->SiteLinkCount() : 0;
    };
    // No machine and no sites both give nullopt, so a list that is returned has at least one
    // entry.
    HUDServices::ActiveQuestSites = []() -> std::optional<std::vector<HUDQuestSite>> {
        QuestMachine* machine = Machine();
        if (!machine)
            return std::nullopt;
        const std::vector<SiteDetails> sites = machine->GetAllActiveQuestSites();
        if (sites.empty())
            return std::nullopt;
        std::vector<HUDQuestSite> shown;
        for (const SiteDetails& site : sites)
            shown.push_back({site.questUID, site.siteType, site.mapId, site.buildingKey, site.buildingName});
        return shown;
    };
    // Only the first link to the dungeon decides, even when several quests point there. No
    // machine, no link or a quest that is not found gives NotSet. The cast needs both enumerations
    // to use the same numbers.
    WorldMapServices::GetDungeonQuestSmallerDungeonsState = [](int32_t mapId) {
        using State = WorldMapServices::QuestSmallerDungeonsState;
        QuestMachine* machine = Machine();
        if (!machine)
            return State::NotSet;
        const std::vector<SiteLink> links = machine->GetSiteLinks(SiteTypes::Dungeon, mapId, 0, 0);
        const Quest* quest = links.empty() ? nullptr : machine->GetQuest(links[0].questUID);
        return quest ? static_cast<State>(quest->SmallerDungeonsState()) : State::NotSet;
    };
}

} // namespace km
