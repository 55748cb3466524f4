/*
 * Holds the state quest resources share: message ids read from a declaration line, the click and
 * hidden flags, and the link to a scene component. A click stays set from SetPlayerClicked until
 * PostTick or RearmPlayerClick clears it, so whatever tests it has to run in between. Saving wraps
 * the derived class's own data, from GetSaveData, in a common record, and restoring hands that
 * part back.
 */
#include "quests/QuestResource.h"

#include "engine/scene/SceneObject.h"
#include "quests/Message.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "text/TextRegex.h"

namespace km {

QuestResource::QuestResource(Quest* parentQuest) : parentQuest(parentQuest) {}

void QuestResource::SetResource(const std::string& line)
{
    ParseMessageTags(line);
}

void QuestResource::Tick(Quest& /*caller*/)
{
    // Acts only when the two disagree: the active object of a hidden resource is switched off, the
    // inactive one of a visible resource on.
    if (Component* component = questResourceBehaviour.Get())
        if (component->sceneObject().activeSelf() == isHidden)
            component->sceneObject().SetActive(!isHidden);
}

void QuestResource::PostTick(Quest& /*caller*/)
{
    hasPlayerClicked = false;
}

bool QuestResource::ExpandMacro(QuestMacroHelper::MacroTypes /*type*/, std::string& text)
{
    text.clear();
    return false;
}

void QuestResource::ParseMessageTags(const std::string& line)
{
    // The number alternatives stand first because \w+ matches digits too. Given "anyInfo 1011 used
    // hint", the first match sets infoMessageID to 1011 and the second looks up "hint" for
    // usedMessageID.
    static const TextRegex tags(R"(anyInfo (?<info>\d+)|used (?<used>\d+)|rumors (?<rumors>\d+)|)"
                                R"(anyInfo (?<infoName>\w+)|used (?<usedName>\w+)|rumors (?<rumorsName>\w+))");
    // A number always sets the id; a name only while the id is still unset.
    const auto apply = [&](const char* numberGroup, const char* nameGroup, int32_t& id) {
        if (tags.Participated(numberGroup))
            id = Parser::ParseInt(tags.Group(line, numberGroup));
        else if (tags.Participated(nameGroup) && id == -1)
        {
            const std::string name(tags.Group(line, nameGroup));
            const Table& table = QuestMachine::TablesOf(parentQuest).StaticMessagesTable();
            id = Parser::ParseInt(table.GetValue("id", name));
        }
    };
    tags.ForEachMatch(line, [&] {
        apply("info", "infoName", infoMessageID);
        apply("used", "usedName", usedMessageID);
        apply("rumors", "rumorsName", rumorsMessageID);
    });
}

void QuestResource::SetPlayerClicked()
{
    hasPlayerClicked = true;
}

std::optional<std::vector<std::vector<TextFile::Token>>> QuestResource::GetMessage(int32_t id) const
{
    if (!parentQuest)
        return std::nullopt;
    Message* message = parentQuest->GetMessage(id);
    if (!message)
        return std::nullopt;
    // A message without variants gives an empty list, which callers can tell from the nullopt of a
    // missing message.
    std::vector<std::vector<TextFile::Token>> variants;
    for (int32_t i = 0; i < message->VariantCount(); ++i)
        variants.push_back(message->GetTextTokensByVariant(i, false));
    return variants;
}

QuestResource::ResourceSaveData_v1 QuestResource::GetResourceSaveData()
{
    ResourceSaveData_v1 data;
    data.type = TypeName();
    data.symbol = symbol.value_or(Symbol());
    data.infoMessageID = infoMessageID;
    data.usedMessageID = usedMessageID;
    data.rumorsMessageID = rumorsMessageID;
    data.hasPlayerClicked = hasPlayerClicked;
    data.isHidden = isHidden;
    data.resourceSpecific = GetSaveData();
    return data;
}

// Neither the saved type nor the parent quest is applied, so the object must already be of the
// right class and tied to its quest. RestoreSaveData comes last and can rely on the common fields.
void QuestResource::RestoreResourceSaveData(const ResourceSaveData_v1& data)
{
    symbol = data.symbol;
    infoMessageID = data.infoMessageID;
    usedMessageID = data.usedMessageID;
    rumorsMessageID = data.rumorsMessageID;
    hasPlayerClicked = data.hasPlayerClicked;
    isHidden = data.isHidden;
    RestoreSaveData(data.resourceSpecific);
}

} // namespace km
