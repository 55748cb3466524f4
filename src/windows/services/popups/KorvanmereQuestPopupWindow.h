#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/FactionFile.h"
#include "text/macros/IMacroContextProvider.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "world/environment/weather/WeatherType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Quest;

// The base of the popups that offer quests and summon a vorai: the guild
// service popup, the witches' coven popup and the townsperson's quest
// offer. It offers `offeredQuest` (message 1000 with Yes and No: Yes shows
// 1002 and starts it, No drops its talk topics and rumours, shows 1001 and
// disposes of it), shows the no-quest record 600, and runs the summoning
// service: which vorai answers today, the price, the roll and the summoned
// vorai's window. The popup is the macro context of its texts. Main thread only.
class KorvanmereQuestPopupWindow : public KorvanmerePopupWindow,
                                   public IMacroContextProvider,
                                   public std::enable_shared_from_this<KorvanmereQuestPopupWindow>
{
public:
    // One vorai that answers a summoning: its faction, the quest it gives,
    // the day of the year a guild can call it, its animation and the
    // weather that favours it.
    struct VoraiData
    {
        int32_t factionId = 0;
        int32_t dayOfYear = 0;
        std::string quest;
        std::string vidFile;
        WeatherType bonusCond = WeatherType::None;

        VoraiData() = default;
        VoraiData(int32_t factionId, std::string quest, int32_t dayOfYear, std::string vidFile, WeatherType bonusCond)
            : factionId(factionId), dayOfYear(dayOfYear), quest(std::move(quest)), vidFile(std::move(vidFile)),
              bonusCond(bonusCond)
        {
        }
    };

    static constexpr int32_t SummonNotToday = 480;
    static constexpr int32_t SummonAreYouSure = 481;
    static constexpr int32_t SummonBefore = 482;
    static constexpr int32_t SummonFailed = 484;
    static constexpr int32_t NoQuestId = 600;
    static constexpr int32_t NotEnoughGoldId = 454;
    static constexpr int32_t GlenmorrowWitchesFactionId = 419;
    static constexpr int32_t ZhalgothIndex = 8;

    static const std::array<VoraiData, 16> voraiData;
    static const std::array<MobileTypes, 5> voraicFoes;

    KorvanmereQuestPopupWindow(IUserInterfaceManager* uiManager,
                               std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereQuestPopupWindow() override;

    // --- offering ---
    MacroDataSource* GetMacroDataSource() override = 0;
    virtual void GetQuest() = 0;
    // A random variant of record 600 in a click-to-close box.
    virtual void ShowFailGetQuestMessage();
    // The quest's message `id` (nothing without it) in a click-to-close box;
    // with `exitOnClose` its closing closes the popup.
    virtual void ShowQuestPopupMessage(Quest& quest, int32_t id, bool exitOnClose);
    virtual void OfferQuest_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    virtual void QuestPopupMessage_OnClose();

    // --- summoning ---
    virtual void VoraiSummoningService(int32_t npcFactionId);
    virtual void ConfirmSummon_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button);
    // The table's entry for the summoner on that day of the year (1..360):
    // entry 0 for the Glenmorrow witches, the coven's vorai of the day
    // (drawn from 1..15 once a day, kept in the player record), else the
    // entry of that day; a value with faction 0 when none answers.
    static VoraiData ChooseVorai(const FactionFile::FactionData& summoner, int32_t dayOfYear);
    // The summoning bonus: 30 when the vorai's weather holds (None always).
    static int32_t SummoningBonus(WeatherType bonusCond, bool raining, bool storming);
    // A foe spawner of one voraic foe type, minCount..maxCount of them,
    // minDistance..64 from the player, out of sight, hostile.
    static void SpawnVoraicFoes(int32_t minCount, int32_t maxCount, float minDistance);
    // The name of the vorai's faction, "%dae[error]" when unknown.
    std::string VoraiName() const;

    // --- state ---
    Quest* OfferedQuest() const { return offeredQuest.get(); }
    void SetOfferedQuest(std::unique_ptr<Quest> quest);
    const VoraiData& VoraiToSummon() const { return voraiToSummon; }
    void SetVoraiToSummon(const VoraiData& value) { voraiToSummon = value; }
    const FactionFile::FactionData& SummonerFactionData() const { return summonerFactionData; }

protected:
    // The popup as a shared pointer (nullptr before it is held by one).
    std::shared_ptr<KorvanmerePopupWindow> Self();
    // Shows message 1000 of `offeredQuest` with Yes and No; false without it.
    bool ShowOfferPrompt();
    // The quest is given up: disposed of and dropped.
    void DisposeOfferedQuest();

    std::unique_ptr<Quest> offeredQuest;
    VoraiData voraiToSummon;
    FactionFile::FactionData summonerFactionData;

private:
    void PushSummonedWindow();
};

} // namespace km
