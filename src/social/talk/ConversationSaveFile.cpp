#include "social/talk/ConversationSaveFile.h"

#include "save/SaveFileOwners.h"
#include "social/talk/TalkManager.h"

#include <memory>

namespace km {

void ConversationSaveFile::Register()
{
    using Record = TalkManager::SaveDataConversation;
    SaveFileOwner owner;
    owner.fileName = FileName;
    owner.phase = SaveFileOwner::Phase::BeforePlace;
    owner.read = [](const std::string& text) -> std::function<void()> {
        // Read in full before anything changes: a damaged file refuses the load.
        std::shared_ptr<Record> data;
        if (!text.empty())
            data = std::make_shared<Record>(Record::FromJsonText(text));
        return [data] {
            if (TalkManager::HasInstance())
                TalkManager::Instance()->RestoreConversationData(data ? std::optional<Record>(*data) : std::nullopt);
        };
    };
    // Copied in the save's frame, written out by the save's worker.
    owner.gather = []() -> std::optional<std::function<std::string()>> {
        if (!TalkManager::HasInstance())
            return std::nullopt;
        auto data = std::make_shared<Record>(TalkManager::Instance()->GetConversationSaveData());
        return [data] { return data->ToJsonText(); };
    };
    SaveFileOwners::Register(std::move(owner));
}

} // namespace km
