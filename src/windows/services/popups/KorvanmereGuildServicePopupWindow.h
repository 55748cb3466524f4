#pragma once

#include "classic_data/world/FactionFile.h"
#include "scene/DiscoveredBuilding.h"
#include "social/guilds/GuildNpcServices.h"
#include "social/guilds/GuildServices.h"
#include "quests/lists/QuestListsManager.h"
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

#include <memory>
#include <vector>

namespace km {

class Button;
class GuildServiceMacroDataSource;
class GuildManager;
class IGuild;
class KorvanmereCoreItem;
class Panel;
class PlayerEntity;
class StaticNPC;
class TextLabel;

// The popup of a guild's service NPC: join (for non-members), talk, the one
// service the NPC gives (one of the 20 guild services, by the NPC's
// faction), exit. Pushing it runs the guild's arrival effects (a rank
// change, free healing with the offer to restore damaged attributes, free
// magicka). The service checks the guild's access, runs a mod's handler
// when one is registered, else opens the service's window. Window type
// GuildServicePopup; a new popup for each visit. Main thread only.
class KorvanmereGuildServicePopupWindow : public KorvanmereQuestPopupWindow
{
public:
    using GuildGroups = FactionFile::GuildGroups;
    using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

    static constexpr int32_t NoPotionIngredients = 34;
    static constexpr int32_t SorcerorMagickaRecharge = 465;
    static constexpr int32_t TempleResetStats = 403;
    static constexpr int32_t InsufficientRankId = 3100;
    static constexpr int32_t HealedId = 350;
    static constexpr int32_t SpymasterGreetingId = 402;
    static constexpr const char* baseTextureName = "GILD00I0.IMG";
    static constexpr const char* memberTextureName = "GILD01I0.IMG";

    KorvanmereGuildServicePopupWindow(IUserInterfaceManager* uiManager, StaticNPC* npc, GuildGroups guildGroup,
                                      int32_t buildingFactionId);
    ~KorvanmereGuildServicePopupWindow() override;

    void OnPush() override;
    MacroDataSource* GetMacroDataSource() override;

    // --- services ---
    virtual void DoGuildService();
    virtual void ConfirmStatReset_OnButtonClick(bool yes);
    // The stock of the day: the same items all game day long.
    virtual std::vector<ItemPtr> GetMerchantMagicItems(bool onlySoulGems);
    // A fresh stock on every call: quality + 1 potions.
    virtual std::vector<ItemPtr> GetMerchantPotions();
    virtual void TalkButton_OnMouseClick();
    virtual void ServiceButton_OnMouseClick() { DoGuildService(); }
    virtual void ExitButton_OnMouseClick();
    virtual void JoinButton_OnMouseClick();
    virtual void ConfirmJoinGuild_OnButtonClick(bool yes);
    // The guild's quests that fit the player: one offered at once, or
    // (with GuildQuestListBox on) a list to pick from.
    void GetQuest() override;
    virtual void OfferQuest();
    virtual void GettingQuestsBox_OnClose();
    virtual void QuestPicker_OnItemPicked(int32_t index);

    // --- state ---
    bool IsMemberImage() const { return isMember; }
    GuildServices Service() const { return service; }
    GuildNpcServices NpcService() const { return npcService; }
    GuildGroups GuildGroup() const { return guildGroup; }
    int32_t BuildingFactionId() const { return buildingFactionId; }
    IGuild* Guild() const { return guild.get(); }
    const QuestListsManager::QuestPool& QuestPool() const { return questPool; }
    const DiscoveredBuilding& BuildingDiscoveryData() const { return buildingDiscoveryData; }
    void SetBuildingDiscoveryData(const DiscoveredBuilding& value) { buildingDiscoveryData = value; }
    Button* JoinButton() const { return joinButton.get(); }
    Button* TalkButton() const { return talkButton.get(); }
    Button* ServiceButton() const { return serviceButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    TextLabel* ServiceLabel() const { return serviceLabel.get(); }
    Panel* MainPanel() const { return mainPanel.get(); }

    // The faction the guild's quests are for: the building's for temples
    // and knightly orders, else the guild group's.
    int32_t GetFactionIdForGuild() const;
    // Whether the player counts as a member for the popup's picture.
    static bool CountsAsMember(GuildManager& manager, GuildGroups guildGroup);

protected:
    void Setup() override;

private:
    void CloseAndPush(std::shared_ptr<IUserInterfaceWindow> window);

    PlayerEntity* playerEntity = nullptr;
    GuildManager* guildManager = nullptr;
    StaticNPC* serviceNPC = nullptr;
    GuildNpcServices npcService{};
    GuildServices service{};
    GuildGroups guildGroup{};
    int32_t buildingFactionId = 0;
    std::shared_ptr<IGuild> guild;
    DiscoveredBuilding buildingDiscoveryData;
    QuestListsManager::QuestPool questPool;
    std::unique_ptr<GuildServiceMacroDataSource> macroDataSource;
    bool isMember = false;
    bool isCloseWindowDeferred = false;
    bool isTalkWindowDeferred = false;
    bool isServiceWindowDeferred = false;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> joinButton, talkButton, serviceButton, exitButton;
    std::shared_ptr<TextLabel> serviceLabel;
};

} // namespace km
