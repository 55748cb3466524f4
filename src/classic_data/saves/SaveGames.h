#pragma once

#include "classic_data/files/BsaFile.h"
#include "classic_data/saves/BioFile.h"
#include "classic_data/saves/RumorFile.h"
#include "classic_data/saves/SaveImage.h"
#include "classic_data/saves/SaveVars.h"
#include "classic_data/savetree/SaveTree.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

// Lists the classic save folders ("SAVE0" ... beside the classic data
// folder) and opens one save: thumbnail, name, save tree, save variables,
// map-visit archive, rumours and biography. Opening in game also hands the
// save's discovered locations and rumours to the running game.
class SaveGames
{
public:
    static constexpr std::string_view SaveNameTxt = "SAVENAME.TXT";

    SaveGames();
    // Opens the saves folder at once; the result is not reported.
    SaveGames(const std::string& path, bool readOnly);
    ~SaveGames();
    SaveGames(const SaveGames&) = delete;
    SaveGames& operator=(const SaveGames&) = delete;

    // Lists the saves under `path`; true when at least one was found. A
    // folder that does not exist throws.
    bool OpenSavesPath(const std::string& path, bool readOnly);
    bool HasSave(int32_t save) const;
    // Loads only the thumbnail and the name (for listing saves).
    bool LazyOpenSave(int32_t save);
    // Opens every part of the save, all read-only. Every part is read and
    // checked before anything is kept or handed to the game: a failed open
    // changes nothing. A save tree that ends inside a record is refused
    // (throws). False when `save` is not listed or, in game, when the
    // map-visit archive lacks a region's record; other failures throw.
    bool OpenSave(int32_t save, bool loadingInGame = true);
    // OpenSave(save, true) with any error logged and reported as false.
    bool TryOpenSave(int32_t save);
    // What keeps `save` from opening, as a player can act on it: the folder
    // it would be (SAVE0 ...) is missing or a file, or one of its files is
    // missing or empty ("SAVEVARS.DAT in '/games/SAVE0' is empty"); empty
    // when none of these is the case.
    std::string DescribeProblem(int32_t save) const;
    // The error that made the last TryOpenSave fail; empty after one that
    // did not throw.
    const std::string& LastError() const { return lastError; }

    const std::string& SavesPath() const { return savesPath; }
    bool IsPathOpen() const { return isPathOpen; }
    bool IsReadOnly() const { return isReadOnly; }
    // The readers of the save opened last; null before the first open.
    km::SaveTree* SaveTree() const { return saveTree.get(); }
    km::SaveVars* SaveVars() const { return saveVars.get(); }
    km::BioFile* BioFile() const { return bioFile.get(); }
    km::SaveImage* SaveImage() const { return saveImage.get(); }
    km::RumorFile* RumorFile() const { return rumorFile.get(); }
    km::BsaFile* MapSave() const { return mapSave.get(); }
    const std::string& SaveName() const { return saveName; }

private:
    // A discovered location to mark: region name, location name.
    using Discovery = std::pair<std::string, std::string>;

    // The path of a file of a save folder. Its name may stand there in any
    // letter case: the readers find it as the data folder's files are found.
    static std::string FileIn(const std::string& folder, std::string_view name);

    std::unique_ptr<km::SaveImage> OpenImage(const std::string& folder) const;
    static bool ReadSaveName(const std::string& folder, std::string& name);
    // Opens the save tree of the folder. Throws when it cannot be opened or
    // breaks its format, naming the save when the file ends early or ends
    // inside a record.
    static void OpenSaveTree(km::SaveTree& tree, const std::string& folder, const std::string& name, int32_t save);
    // False when a region's record is missing from the archive.
    static bool CollectDiscoveries(const BsaFile& archive, std::vector<Discovery>& discoveries);

    std::string savesPath;
    bool isPathOpen = false;
    bool isReadOnly = true;
    std::map<int32_t, std::string> saveFolders;
    std::string saveName;
    std::unique_ptr<km::SaveImage> saveImage;
    std::unique_ptr<km::SaveTree> saveTree;
    std::unique_ptr<km::SaveVars> saveVars;
    std::unique_ptr<BsaFile> mapSave;
    std::unique_ptr<km::RumorFile> rumorFile;
    std::unique_ptr<km::BioFile> bioFile;
    std::string lastError;
};

} // namespace km
