/*
 * Resolves a song name to its SongFiles value while the line is read, so that Update only has to
 * find the player and start it.
 */
#include "quests/actions/PlaySong.h"

#include "engine/scene/SceneObject.h"
#include "quests/actions/ActionLine.h"
#include "world/music/KorvanmereSongPlayer.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

bool PlaySong::Configure(const std::string& source, const TextRegex& match)
{
    const std::string name = ActionLine::Group(match, source, "song");
    const std::optional<SongFiles> song = SongNames::FromName(name);
    if (!song)
        throw std::runtime_error(fmt::format("PlaySong: Song file {0} is not a known song from MIDI.BSA", name));
    songFile = *song;
    return true;
}

void PlaySong::Update(Task& /*caller*/)
{
    // Without the object or its player component no song starts, yet the action still completes
    // and does not retry.
    if (SceneObject* object = SceneObject::Find(songPlayerName))
        if (auto* player = object->GetComponent<KorvanmereSongPlayer>())
            player->Play(songFile);
    SetComplete();
}

} // namespace km
