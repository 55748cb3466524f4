#pragma once

#include "social/talk/TalkManager.h"

#include <cstdint>
#include <string>

namespace km {

class Message;
class Quest;

// Every call from the quest engine into the talk manager: the quest's
// topics, its rumours in the rumour mill and its questor's words after the
// quest. The quest and the machine call these at the moments they change.
class QuestTalkLink
{
public:
    // A quest started: its dialogue topics, their information and rumours.
    static void AddQuestTopicWithInfoAndRumors(Quest& quest);
    // A quest is ending: its rumours while it ran, and its questor's words.
    static void RemoveQuestProgressRumorsFromRumorMill(uint64_t questUID);
    static void RemoveQuestorPostQuestMessage(uint64_t questUID);
    // A quest is retired: its after-quest rumour and questor words, then its
    // rumours and topics go.
    static void AddOrReplaceQuestProgressRumor(uint64_t questUID, Message& message);
    static void AddQuestorPostQuestMessage(uint64_t questUID, Message& message);
    static void RemoveQuestRumorsFromRumorMill(uint64_t questUID);
    static void RemoveQuestInfoTopicsForSpecificQuest(uint64_t questUID);
    // A quest's rumour: every variant of its message (nullptr for a message
    // the quest lacks, which the talk refuses with std::runtime_error).
    static void AddQuestRumorToRumorMill(uint64_t questUID, const Message* message);
    // A quest resource's topic becomes available in dialogue.
    static void AddDialogForQuestInfoResource(uint64_t questUID, const std::string& resourceName,
                                              TalkManager::QuestInfoResourceType resourceType);
    // A quest resource's topic is held back until made available, or linked
    // to another resource's topic.
    static void DialogLinkForQuestInfoResource(
        uint64_t questUID, const std::string& resourceName, TalkManager::QuestInfoResourceType resourceType,
        const std::string& linkedName = {},
        TalkManager::QuestInfoResourceType linkedType = TalkManager::QuestInfoResourceType::NotSet);
};

} // namespace km
