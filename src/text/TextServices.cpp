/*
 * Holds the text library's hooks as static std::function members and puts a fallback in front of
 * six of them. Other subsystems assign the hooks, and text code then calls either a wrapper here
 * or the hook itself. The wrappers test for an empty hook before calling, because calling an empty
 * std::function throws std::bad_function_call. Code that uses one of the remaining hooks directly
 * has to make that test itself, as the %loc and court handlers do. All hooks are process-wide
 * state with no locking here, and a later assignment replaces the earlier one.
 */
#include "text/TextServices.h"

#include "utility/HookLedger.h"

namespace km {

// Each hook starts out empty. A new hook needs its declaration in the header, a definition here,
// and a line in both Reset and ListHooks.
std::function<std::optional<std::string>(int32_t)> TextServices::GetStandardSpellName;
std::function<std::optional<std::string>(int32_t)> TextServices::GetCustomCareerName;
std::function<int16_t(KMCareer::Skills)> TextServices::GetLiveSkillValue;
std::function<KMCareer::Stats(KMCareer::Skills)> TextServices::GetPrimaryStat;
std::function<bool(KMCareer::Skills)> TextServices::GetSkillRecentlyIncreased;
std::function<std::optional<std::string>(std::string_view)> TextServices::TryGetModTextAsset;
std::function<std::optional<TextServices::PlayerRecords>()> TextServices::GetPlayerRecords;
std::function<bool(int32_t, FactionFile::FactionData&)> TextServices::GetFactionData;
std::function<Races(int32_t)> TextServices::GetRaceFromFactionRace;
std::function<std::optional<std::string>(int32_t)> TextServices::GetBookFileName;
std::function<std::optional<IBuildingDirectory::Building>()> TextServices::GetEnteredBuilding;
std::function<std::optional<TextServices::TalkState>()> TextServices::GetTalkState;
std::function<void()> TextServices::MarkKeySubjectLocationOnMap;
std::function<void(uint64_t, const std::string&, int32_t, bool)> TextServices::AddDialogForQuestInfoResource;
std::function<std::optional<TextServices::CourtSentence>()> TextServices::GetCourtSentence;
std::function<std::optional<std::string>()> TextServices::GetVampireClanName;
std::function<std::optional<std::vector<uint8_t>>(const std::string&)> TextServices::TryImportReplacementBook;

std::string TextServices::StandardSpellName(int32_t id)
{
    if (!GetStandardSpellName)
        return std::string();
    // Two cases end in the same empty string: no hook registered, and a hook that knows no spell
    // for the id. Callers cannot tell them apart.
    return GetStandardSpellName(id).value_or(std::string());
}

std::optional<std::string> TextServices::CustomCareerName(int32_t enemyId)
{
    // An absent hook reads the same as an enemy id with no custom career, so callers need only one
    // test.
    return GetCustomCareerName ? GetCustomCareerName(enemyId) : std::nullopt;
}

int16_t TextServices::LiveSkillValue(KMCareer::Skills skill)
{
    // The typed zero gives both branches the type int16_t. A real skill value of 0 looks the same
    // as an unregistered hook.
    return GetLiveSkillValue ? GetLiveSkillValue(skill) : int16_t{0};
}

KMCareer::Stats TextServices::PrimaryStat(KMCareer::Skills skill)
{
    return GetPrimaryStat ? GetPrimaryStat(skill) : KMCareer::Stats::None;
}

bool TextServices::SkillRecentlyIncreased(KMCareer::Skills skill)
{
    return GetSkillRecentlyIncreased ? GetSkillRecentlyIncreased(skill) : false;
}

std::optional<std::string> TextServices::ModTextAsset(std::string_view name)
{
    // The view is passed on as it came, so the caller's characters must stay alive for the length
    // of the call.
    return TryGetModTextAsset ? TryGetModTextAsset(name) : std::nullopt;
}

// Assigning nullptr empties a hook and destroys whatever its callable had captured. A hook left
// out of this list would carry its callable over into the next test.
void TextServices::Reset()
{
    GetStandardSpellName = nullptr;
    GetCustomCareerName = nullptr;
    GetLiveSkillValue = nullptr;
    GetPrimaryStat = nullptr;
    GetSkillRecentlyIncreased = nullptr;
    TryGetModTextAsset = nullptr;
    GetPlayerRecords = nullptr;
    GetFactionData = nullptr;
    GetRaceFromFactionRace = nullptr;
    GetBookFileName = nullptr;
    GetEnteredBuilding = nullptr;
    GetTalkState = nullptr;
    MarkKeySubjectLocationOnMap = nullptr;
    AddDialogForQuestInfoResource = nullptr;
    GetCourtSentence = nullptr;
    GetVampireClanName = nullptr;
    TryImportReplacementBook = nullptr;
}

void TextServices::ListHooks(HookLedger& ledger)
{
    // The quoted names are typed by hand next to the hooks, so renaming a hook means changing its
    // string as well.
    ledger.Add("GetStandardSpellName", GetStandardSpellName);
    ledger.Add("GetCustomCareerName", GetCustomCareerName);
    ledger.Add("GetLiveSkillValue", GetLiveSkillValue);
    ledger.Add("GetPrimaryStat", GetPrimaryStat);
    ledger.Add("GetSkillRecentlyIncreased", GetSkillRecentlyIncreased);
    ledger.Add("TryGetModTextAsset", TryGetModTextAsset);
    ledger.Add("GetPlayerRecords", GetPlayerRecords);
    ledger.Add("GetFactionData", GetFactionData);
    ledger.Add("GetRaceFromFactionRace", GetRaceFromFactionRace);
    ledger.Add("GetBookFileName", GetBookFileName);
    ledger.Add("GetEnteredBuilding", GetEnteredBuilding);
    ledger.Add("GetTalkState", GetTalkState);
    ledger.Add("MarkKeySubjectLocationOnMap", MarkKeySubjectLocationOnMap);
    ledger.Add("AddDialogForQuestInfoResource", AddDialogForQuestInfoResource);
    ledger.Add("GetCourtSentence", GetCourtSentence);
    ledger.Add("GetVampireClanName", GetVampireClanName);
    ledger.Add("TryImportReplacementBook", TryImportReplacementBook);
}

} // namespace km
