#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/text/TextFile.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/Symbol.h"
#include "text/IQuestMacroContext.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Quest;

// The base of everything a quest script declares and names by symbol
// (clocks, items, foes, places, persons) and of the quest actions: its
// quest, its symbol, the messages dialogue uses about it, whether the player
// clicked it in this quest update, whether it is hidden and the scene
// component standing for it in the world. Main thread only.
class QuestResource : public IQuestResource
{
public:
    // What a person's place names give when there is no place.
    static constexpr const char* BLANK = "BLANK";

    // The common part of a resource's save record.
    struct ResourceSaveData_v1
    {
        // The resource's concrete class name.
        std::string type;
        Symbol symbol;
        int32_t infoMessageID = -1;
        int32_t usedMessageID = -1;
        int32_t rumorsMessageID = -1;
        bool hasPlayerClicked = false;
        bool isHidden = false;
        std::any resourceSpecific;
    };

    explicit QuestResource(Quest* parentQuest);
    ~QuestResource() override = default;

    Quest* ParentQuest() const { return parentQuest; }
    const std::optional<Symbol>& GetSymbol() const { return symbol; }
    void SetSymbol(std::optional<Symbol> value) { symbol = std::move(value); }
    int32_t InfoMessageID() const { return infoMessageID; }
    void SetInfoMessageID(int32_t value) { infoMessageID = value; }
    int32_t UsedMessageID() const { return usedMessageID; }
    void SetUsedMessageID(int32_t value) { usedMessageID = value; }
    int32_t RumorsMessageID() const { return rumorsMessageID; }
    void SetRumorsMessageID(int32_t value) { rumorsMessageID = value; }
    bool HasPlayerClicked() const { return hasPlayerClicked; }
    bool IsHidden() const { return isHidden; }
    void SetIsHidden(bool value) { isHidden = value; }
    void SetHidden(bool value) { isHidden = value; }
    // The scene component standing for the resource in the world; nullptr
    // for none, and once it is destroyed.
    Component* QuestResourceBehaviour() const { return questResourceBehaviour.Get(); }
    void SetQuestResourceBehaviour(Component* component) { questResourceBehaviour = component; }

    // --- what the classes override ---
    virtual Genders Gender() const { return Genders::Male; }
    // Reads the message tags of a declaration line; classes then read their own part.
    virtual void SetResource(const std::string& line);
    // Shows the scene object of a live component, or hides it while the
    // resource is hidden.
    virtual void Tick(Quest& caller);
    // Forgets the click of this quest update.
    virtual void PostTick(Quest& caller);
    virtual void Dispose() {}
    virtual std::any GetSaveData() = 0;
    virtual void RestoreSaveData(const std::any& dataIn) = 0;
    // The concrete class's name, as saved.
    virtual std::string TypeName() const = 0;

    // --- the text library's view ---
    Kinds Kind() const override { return Kinds::Other; }
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;

    // "anyInfo", "used" and "rumors" tags, by number or by static message name.
    // An unknown name throws (the quest then fails to parse).
    void ParseMessageTags(const std::string& line);
    virtual void SetPlayerClicked();
    void RearmPlayerClick() { hasPlayerClicked = false; }
    // The quest's message of that id, one token list per variant, without
    // macro expansion; none when the quest has no such message.
    std::optional<std::vector<std::vector<TextFile::Token>>> GetMessage(int32_t id) const;

    ResourceSaveData_v1 GetResourceSaveData();
    void RestoreResourceSaveData(const ResourceSaveData_v1& data);

protected:
    Quest* parentQuest = nullptr;
    std::optional<Symbol> symbol;
    int32_t infoMessageID = -1;
    int32_t usedMessageID = -1;
    int32_t rumorsMessageID = -1;
    bool hasPlayerClicked = false;
    bool isHidden = false;
    Handle<Component> questResourceBehaviour;
};

} // namespace km
