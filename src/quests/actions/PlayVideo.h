#pragma once

#include "quests/actions/QuestAction.h"

#include <string>

namespace km {

// "play video 11": plays the classic movie ANIM0011.VID in the movie
// window, which only its own end or the back action closes; then completes.
class PlayVideo : public QuestAction<PlayVideo>
{
public:
    static constexpr const char* className = "PlayVideo";
    static constexpr const char* vidPrefix = "ANIM";
    static constexpr const char* vidSuffix = ".VID";
    struct SaveData_v1
    {
        std::string videoName;
    };

    explicit PlayVideo(Quest* parentQuest) : QuestAction(parentQuest) {}

    // No action for a number longer than four digits.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {videoName}; }
    void Restore(const SaveData_v1& data) { videoName = data.videoName; }

    // "ANIM" and the number text padded with "0" to four digits and ".VID";
    // empty for empty text or more than four digits.
    static std::string VideoNameOf(const std::string& number);
    const std::string& VideoName() const { return videoName; }

private:
    std::string videoName;
};

} // namespace km
