#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The owners of a save folder's text files beside "SaveData.txt" and
// "SaveInfo.txt" (factions, quests, discoveries, dialogue, notebook, world
// variants, automap ...), registered by the libraries that hold the state.
// A file whose owner is absent is neither written nor read: a load leaves
// that state as a new game has it. Main thread only.
struct SaveFileOwner
{
    // When a load applies the file: before the player's place is rebuilt,
    // or after the player stands in it.
    enum class Phase
    {
        BeforePlace,
        AfterPlace,
    };

    std::string fileName;
    Phase phase = Phase::BeforePlace;
    // The file's text now (pretty JSON); none writes no file and removes an
    // old one. Throws when the owner cannot give its record (the save fails).
    std::function<std::optional<std::string>()> save;
    // Reads the file's text (empty: the save has no such file) and returns
    // what puts it back; throws when the text does not read as its record.
    // Nothing of the game changes until the returned step runs.
    std::function<std::function<void()>(const std::string& text)> read;
    // A failure of this file's read or restore is logged and the load goes
    // on without it (automap, world variants).
    bool optional = false;
    // What the logged failures of an optional file name (its file name when empty).
    std::string logName;

    // In place of `save`, for a large record: gathers it now (main thread,
    // where the game can be read) and returns what turns it into the
    // file's text on the save's worker; none as `save` giving none.
    std::function<std::optional<std::function<std::string()>>()> gather;

    // Reports a failure of this optional file in place of the plain log
    // line (a mod's data also tells the player on the HUD); `saving` says
    // whether the save or the load failed. The save keeps the file's old
    // text, the load goes on without it.
    std::function<void(bool saving, const std::string& reason)> reportFailure;

    const std::string& LogName() const { return logName.empty() ? fileName : logName; }
    void ReportFailure(bool saving, const std::string& reason) const;
};

class SaveFileOwners
{
public:
    // Replaces an owner of the same file name; keeps registration order.
    static void Register(SaveFileOwner owner);
    static const std::vector<SaveFileOwner>& All();
    static const SaveFileOwner* Find(const std::string& fileName);
    // The owner of "AutomapData.txt": restored after the player stands, and
    // a failure either way is logged as the automap state's and passed over.
    static SaveFileOwner Automap(std::function<std::optional<std::string>()> save,
                                 std::function<std::function<void()>(const std::string& text)> read);
    // Unregisters everything (between tests).
    static void Reset();
};

} // namespace km
