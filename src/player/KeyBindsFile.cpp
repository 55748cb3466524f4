/*
 * Reads the key bindings from their file and writes them back as JSON text. Start-up finds the
 * path, applies the file to the bindings, lets the defaults fill the gaps and saves, so a
 * successful start rewrites the file even when nothing changed. The bindings belong to the caller;
 * nothing is stored here.
 */
#include "player/KeyBindsFile.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "player/KeyBindings.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace km {

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(fmt::format("Cannot open '{0}'.", path.string()));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LiesIn(const fs::path& folder, const fs::path& path)
{
    fs::path normalFolder = folder.lexically_normal();
    // A folder given as "/data/" keeps its closing separator when normalized and so has no file
    // name; its parent path "/data" is the form the file's parent path has.
    if (!normalFolder.has_filename())
        normalFolder = normalFolder.parent_path();
    // Compares text only, without following links. A suffix "a/b" makes the parent
    // "/data/KeyBinds-a", which differs from "/data".
    return path.lexically_normal().parent_path() == normalFolder;
}

// Keeps a copy of the file beside it, under the unreadable ending, before
// it is replaced; `what` says what kind of file it was ("unreadable").
void KeepAside(const fs::path& path, const char* what)
{
    fs::path kept = path;
    kept += KeyBindsFile::unreadableFileExtension;
    try
    {
        AtomicFile::Write(kept, ReadText(path));
        Log::Warning(fmt::format("The {0} key bindings file was kept as '{1}'.", what, kept.filename().string()));
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("Could not keep the {0} key bindings file: {1}", what, e.what()));
    }
}

} // namespace

fs::path KeyBindsFile::Path()
{
    const fs::path folder = SettingsManager::PersistentDataPath();
    const std::string& suffix = KorvanmereCore::Settings().DistributionSuffix();
    const std::string name =
        suffix.empty() ? std::string(fileName) : fmt::format(fmt::runtime(distributionFileName), suffix);
    const fs::path path = folder / name;
    if (!LiesIn(folder, path))
        throw std::runtime_error(fmt::format("The key bindings file '{0}' would not be in the data folder.", name));
    return path;
}

bool KeyBindsFile::Exists()
{
    try
    {
        // With an error code the test reports false instead of throwing, so the catch below serves
        // Path().
        std::error_code error;
        return fs::is_regular_file(Path(), error);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool KeyBindsFile::Load(KeyBindings& bindings, const fs::path& path)
{
    bool cut = false;
    // Reading and parsing end before the bindings are touched; only a throw from ApplyKeyBindData
    // can leave them partly changed.
    bindings.ApplyKeyBindData(KeyBindData_v1::FromJson(ReadText(path), cut));
    return !cut;
}

void KeyBindsFile::Save(KeyBindings& bindings)
{
    const std::string text = bindings.MakeKeyBindData().ToJson();
    // When the write below throws, the derived tables are already rebuilt but the saved event is
    // not raised.
    bindings.UpdateBindingCache();
    AtomicFile::Write(Path(), text);
    bindings.RaiseSavedKeyBindsEvent();
}

void KeyBindsFile::LoadAtStartup(KeyBindings& bindings)
{
    fs::path path;
    // Set only when Load throws. After a failure in Path() or in the save, the defaults apply in
    // memory and the file is left alone.
    bool loadFailed = false;
    try
    {
        path = Path();
        std::error_code error;
        if (fs::exists(path, error))
        {
            bool whole = true;
            try
            {
                whole = Load(bindings, path);
            }
            catch (const std::exception&)
            {
                loadFailed = true;
                throw;
            }
            // The rewrite keeps only what was read: the whole file goes aside first.
            if (!whole)
                KeepAside(path, "oversized");
        }
        bindings.ResetDefaults(true);
        Save(bindings);
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("Could not load keybinds file. The exception was: '{0}'", e.what()));
        Log::Message("Setting default key binds after failed load.");
        // Autofill keeps the entries applied before the failure and fills in around them.
        bindings.ResetDefaults(true);
        if (!loadFailed)
            return;
        // The unreadable file is kept aside before it is replaced.
        KeepAside(path, "unreadable");
        try
        {
            Save(bindings);
        }
        catch (const std::exception& saveError)
        {
            Log::Error(fmt::format("Could not save the key bindings: {0}", saveError.what()));
        }
    }
}

} // namespace km
