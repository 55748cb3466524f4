#pragma once

#include "quests/actions/QuestAction.h"
#include "world/music/SongFiles.h"

namespace km {

// "play song song_02": the scene's song player plays that song. The name
// is a song's exactly; another fails the quest's parse.
class PlaySong : public QuestAction<PlaySong>
{
public:
    static constexpr const char* className = "PlaySong";
    static constexpr const char* songPlayerName = "SongPlayer";
    struct SaveData_v1
    {
        SongFiles song = SongFiles::song_none;
    };

    explicit PlaySong(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {songFile}; }
    void Restore(const SaveData_v1& data) { songFile = data.song; }

    SongFiles SongFile() const { return songFile; }

private:
    SongFiles songFile = SongFiles::song_none;
};

} // namespace km
