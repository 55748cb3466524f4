// Writes the game's own General MIDI songs, one for every classic song, into
// each folder given on the command line (the built assets' Resources/Songs).
#include "engine/AtomicFile.h"
#include "fixtures/audio/SongComposer.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongFiles.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An unchanged song is left alone, so that its file keeps its time.
bool SameBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]) == "--help")
    {
        std::fprintf(stderr, "usage: make-songs FOLDER...\n  writes the game's songs (02.mid, ...) into each FOLDER\n");
        return 2;
    }
    try
    {
        int32_t written = 0;
        for (km::SongFiles song : km::SongNames::All())
        {
            const std::vector<uint8_t> bytes = km::fixtures::SongComposer::Compose(song);
            const std::string file = km::KorvanmereSongPlayer::EnumToFilename(song);
            for (int i = 1; i < argc; ++i)
            {
                const fs::path path = fs::path(argv[i]) / file;
                if (SameBytes(path, bytes))
                    continue;
                km::AtomicFile::Write(path, bytes);
                ++written;
            }
        }
        std::printf("make-songs: %d songs, %d files written\n", km::SongNames::Count, written);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make-songs: %s\n", e.what());
        return 1;
    }
    return 0;
}
