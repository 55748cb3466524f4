#pragma once

namespace km {

// The save file of the talk manager's lasting state, "ConversationData.txt".
// Its restore asks the quest machine which quests exist, so the game
// registers it after the quests' own file: the load applies the files in
// registration order.
struct ConversationSaveFile
{
    static constexpr const char* FileName = "ConversationData.txt";
    static void Register();
};

} // namespace km
