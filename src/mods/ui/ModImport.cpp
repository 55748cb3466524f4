/*
 * Imports a picked .zip or .kmmod file into the mod folder and, after asking, copies loose
 * replacement files of a zip into the assets. ImportModFileRoutine calls ImportStep repeatedly;
 * importState.step holds the place, and the returned ImportWait says what to wait for. A zip is
 * checked, unpacked to the cache and sorted out in steps 1 to 5, a single mod takes steps 20 and
 * 21, and the refresh starts at step 30. Loose files end the first routine with a question, whose
 * answer starts a second routine or finishes directly. Both routines release importInProgress and
 * importKeepAlive as they end.
 */
#include "mods/ui/ModLoaderInterfaceWindow.h"

#include "core/content/RoutineManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Waits.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageCheck.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/archives/ZipFileUtils.h"

#include <fmt/format.h>
#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>

namespace km {
namespace {

namespace fs = std::filesystem;

// What runs the import's routines: the routine manager, else the mod manager.
Component* RoutineHost()
{
    // The result is null when neither manager exists, so callers test it before starting a
    // routine.
    if (RoutineManager* routines = RoutineManager::Instance())
        return routines;
    return ModManager::Instance();
}

// The only folders loose files of an imported archive may land in: those
// the game reads replacement files from, whether the assets hold them yet
// or not.
const std::set<std::string>& ReplacementFolders()
{
    // Names match by exact case, so a folder called "textures" is not taken. The set is sorted,
    // which also fixes the order in which LeftOutNote lists the folders.
    static const std::set<std::string> names{"Textures", "Sound", "Movies", "Books", "WorldData",
                                             "FlatReplacements", "Presets"};
    return names;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only text is lowered, so ending must be given in lower case: "Mod.ZIP" matches ".zip", but
// nothing matches ".ZIP". The size test comes first to keep the subtraction from wrapping.
bool EndsWithNoCase(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && Lower(text.substr(text.size() - ending.size())) == ending;
}

// Strips all trailing separators, so that GetRelativePath and IsPathInside can append exactly one
// '/' whether or not the folder was given with one.
std::string TrimSeparators(std::string path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// Every archive entry that could write outside the cache, or anything but a
// plain file or folder, refuses the archive.
std::string UnsafeReason(zip_t* archive, zip_uint64_t index, const char* rawName)
{
    // The entry's own name serves as the reason, and an empty result means no objection. A null
    // name turns into "" here, so the caller has to test for null itself.
    const std::string name = rawName ? rawName : "";
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (name.empty() || zip_stat_index(archive, index, 0, &stat) != 0)
        return name;
    if ((stat.valid & ZIP_STAT_NAME) && std::strlen(stat.name) != name.size())
        return name;
    // Refuses backslashes, absolute paths and drive prefixes such as "C:". The loop below splits
    // at '/' alone and relies on no backslash being left.
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos || name.front() == '/' ||
        (name.size() > 1 && name[1] == ':'))
        return name;
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused at its second part while "a..b/c" passes.
    // For "a/" start reaches 2, the length of the name, where substr is still valid and gives an
    // empty part.
    while (start <= name.size())
    {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..")
            return name;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // The upper 16 bits hold a Unix mode only when the entry was made on Unix, so entries from
    // other systems skip the type test.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
    {
        // Only the type bits tell a link or a device; an entry without them
        // (Python's zipfile writes just the permissions, 0600) is a file.
        const mode_t mode = static_cast<mode_t>(attributes >> 16);
        // A symbolic link with mode 0120777 has the type bits 0120000 and is refused; a file with
        // 0100644 and a folder with 040755 pass.
        if ((mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode))
            return name;
    }
    return {};
}

} // namespace

fs::path ModLoaderInterfaceWindow::ModFolder()
{
    if (ModManager* manager = ModManager::Instance(); manager && !manager->ModDirectory().empty())
        return manager->ModDirectory();
    return Paths::AssetsPath() / "Mods";
}

// DeleteImportCache removes this whole folder, so nothing that must outlast an import may be kept
// in it.
fs::path ModLoaderInterfaceWindow::ImportCachePath() { return Paths::CachePath() / "ImportedMods"; }

// Looks only at the archive's listing, before anything is unpacked, and throws at the first
// objection; ImportModFileRoutine turns the exception into a message. Exactly 10000 entries or
// 2147483648 bytes (2 shifted left by 30) still pass, as both tests ask for more than the limit.
void ModLoaderInterfaceWindow::CheckZipIsSafe(const std::string& zipPath)
{
    constexpr zip_int64_t maxEntries = 10000;
    constexpr uint64_t maxBytes = 2ull << 30;
    int code = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("Could not open the archive " + zipPath);
    // Closes the archive on each way out, including the throws below. zip_discard fits because
    // nothing is changed that would need writing back.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(archive, [](zip_t* a) { zip_discard(a); });
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    const auto refuse = [](const std::string& entry) {
        throw std::runtime_error(
            fmt::format("This mod zip holds an unsafe entry ('{0}'); nothing was imported.", entry));
    };
    if (count < 0)
        throw std::runtime_error("Could not list the archive " + zipPath);
    if (count > maxEntries)
        refuse(fmt::format("{0} entries", count));
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i)
    {
        // The raw flag gives the name as stored, without libzip converting its encoding, so the
        // checks see the bytes themselves.
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        const std::string reason = UnsafeReason(archive, static_cast<zip_uint64_t>(i), name);
        if (!reason.empty() || !name)
            refuse(name ? name : "");
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        {
            // The sum is tested after each entry rather than at the end, so the message can name
            // the entry that crosses the limit.
            total += stat.size;
            if (total > maxBytes)
                refuse(name);
        }
    }
}

// Copies to a hidden neighbour first, ".a.kmmod.importing" for "a.kmmod", and then renames it over
// the destination. A copy that breaks off therefore leaves the old file as it was, and the shared
// folder keeps the rename within one file system. Failures are thrown to the caller.
void ModLoaderInterfaceWindow::CopyFileSafely(const fs::path& source, const fs::path& destination)
{
    std::error_code error;
    // A mod picked straight from the mod folder is its own destination, so there is nothing to
    // copy.
    if (fs::exists(destination, error) && fs::equivalent(source, destination, error))
        return;
    fs::create_directories(destination.parent_path());
    const fs::path temporary = destination.parent_path() / ("." + destination.filename().string() + ".importing");
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, destination, error);
    if (error)
    {
        fs::remove(temporary);
        throw std::runtime_error(fmt::format("Could not write {0}: {1}", destination.string(), error.message()));
    }
}

// Builds the panel disabled; OnImportedModFilePicked enables it when an import begins. The fill
// lies 1 inside the background on each side (9 against 8, 2 against 1) and starts with no width,
// which SetImportProgress then raises.
void ModLoaderInterfaceWindow::SetupImportProgressPanel()
{
    importProgressPanel = KorvanmereUI::AddPanel(Rect(54.0f, 184.0f, 210.0f, 10.0f), NativePanel());
    importProgressPanel->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.75f));
    importProgressPanel->Outline().SetEnabled(true);
    importProgressPanel->SetEnabled(false);
    importProgressBarBg = KorvanmereUI::AddPanel(Rect(8.0f, 1.0f, 194.0f, 8.0f), importProgressPanel.get());
    importProgressBarBg->SetBackgroundColor(Color(0.6f, 0.6f, 0.6f, 1.0f));
    importProgressBarBg->Outline().SetEnabled(true);
    importProgressBarFill = KorvanmereUI::AddPanel(Rect(9.0f, 2.0f, 0.0f, 6.0f), importProgressPanel.get());
    importProgressBarFill->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    importProgressText = KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, 1.0f), "", importProgressPanel.get());
    importProgressText->SetHorizontalAlignment(HorizontalAlignment::Center);
    importProgressText->SetTextColor(Color::black());
    importProgressText->SetShadowPosition(Vector2(0.0f, 0.0f));
}

void ModLoaderInterfaceWindow::SetImportProgress(float percent, const std::string& status)
{
    // Without a panel the import still runs, just without a display.
    if (!importProgressBarFill)
        return;
    // The bar is limited to its frame, the printed number is not. 194 and 8 repeat the
    // background's size from SetupImportProgressPanel and must change with it: 35 percent gives
    // 0.35 * 192 = 67.2 in width.
    const float fraction = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    importProgressBarFill->SetSize(Vector2(fraction * (194.0f - 2.0f), 8.0f - 2.0f));
    importProgressText->SetText(fmt::format("{0} {1:.0f}%", status, std::nearbyint(percent)));
}

// Clearing the flag is what lets OnImportedModFilePicked accept another file. A second call
// changes nothing, so several ways out may share it.
void ModLoaderInterfaceWindow::CleanupImportProgress()
{
    importInProgress = false;
    if (importProgressPanel)
        importProgressPanel->SetEnabled(false);
}

// The routines also call this outside their try blocks, so file errors are taken as codes and
// logged instead of thrown. A cache that does not exist is no error.
void ModLoaderInterfaceWindow::DeleteImportCache()
{
    std::error_code error;
    if (fs::exists(ImportCachePath(), error))
        fs::remove_all(ImportCachePath(), error);
    if (error)
        Log::Warning("Failed to clean imported mod cache: " + error.message());
}

void ModLoaderInterfaceWindow::ImportMod_OnMouseClick()
{
    Log::Message("importing mod");
    // The picker may answer after the window is gone. A weak pointer lets the answer be dropped
    // then, without the pending pick keeping the window alive.
    std::weak_ptr<ModLoaderInterfaceWindow> self = weak_from_this();
    Platform::PickFile("", [self](std::optional<std::string> path) {
        if (std::shared_ptr<ModLoaderInterfaceWindow> window = self.lock())
            window->OnImportedModFilePicked(path);
    });
}

void ModLoaderInterfaceWindow::OnImportedModFilePicked(const std::optional<std::string>& path)
{
    std::error_code error;
    // A cancelled pick, a file that no longer exists and a pick during a running import all end
    // here without a message.
    if (!path || path->empty() || !fs::exists(*path, error) || importInProgress)
        return;
    importInProgress = true;
    if (importProgressPanel)
        importProgressPanel->SetEnabled(true);
    SetImportProgress(0.0f, "Importing mod...");
    Component* host = RoutineHost();
    if (!host)
    {
        // No routine will run to clear the flag and hide the panel, so both are undone here;
        // otherwise later picks would be ignored.
        CleanupImportProgress();
        return;
    }
    // Must be set before the routine starts, because the routine gets only a bare pointer to the
    // window. The routine resets it when it ends.
    importKeepAlive = shared_from_this();
    host->StartRoutine(ImportModFileRoutine(this, *path));
}

bool ModLoaderInterfaceWindow::IsLoadableModFile(const std::string& path) { return ModFileProblem(path).empty(); }

// An empty result means the mod can be loaded; otherwise the text is worded to follow "cannot be
// imported: ". An exception becomes such a text too, so one unreadable file does not stop the
// checks of the others.
std::string ModLoaderInterfaceWindow::ModFileProblem(const std::string& path)
{
    try
    {
        return ModPackageCheck::Problem(path);
    }
    catch (const std::exception& failure)
    {
        Log::Warning("Failed to validate mod file " + path + ": " + failure.what());
        return fmt::format("it cannot be checked ({0})", failure.what());
    }
}

// Sorts the files into accepted ones, returned in the given order, and refused ones, kept with
// their reasons in importState.refused for the later messages. Accepted files move the bar between
// start and end: with 35, 55 and four files, accepting the second gives 20 * 2 / 4 + 35 = 45.
std::vector<ModLoaderInterfaceWindow::ImportableModFile>
ModLoaderInterfaceWindow::GetImportableModFiles(const std::vector<std::string>& files, float start, float end)
{
    std::vector<ImportableModFile> importable;
    importState.refused.clear();
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string problem = ModFileProblem(files[i]);
        if (problem.empty())
        {
            // Only the last part of the path is kept, so a mod deep inside the archive lands
            // directly in the mod folder.
            importable.push_back({files[i], fs::path(files[i]).filename().string()});
            SetImportProgress((end - start) * static_cast<float>(i + 1) / static_cast<float>(files.size()) + start,
                              "Checking mods...");
        }
        else
        {
            Log::Warning("Skipping incompatible or invalid mod file: " + files[i] + " (" + problem + ")");
            importState.refused.push_back(fmt::format("'{0}': {1}", fs::path(files[i]).filename().string(), problem));
        }
    }
    return importable;
}

// Cuts by length and does not compare, so path must lie under root, as paths found by walking root
// do. "/c/Textures" and "/c/Textures/a/b.png" give "a/b.png"; a path shorter than the prefix gives
// an empty text.
std::string ModLoaderInterfaceWindow::GetRelativePath(const std::string& root, const std::string& path)
{
    const std::string prefix = TrimSeparators(root) + '/';
    return path.size() >= prefix.size() ? path.substr(prefix.size()) : std::string();
}

// The added '/' keeps "/a/Textures2" from counting as inside "/a/Textures", and makes a folder
// count as inside itself. The comparison is purely textual, so a path with ".." has to be
// normalized by the caller.
bool ModLoaderInterfaceWindow::IsPathInside(const std::string& parent, const std::string& child)
{
    const std::string p = TrimSeparators(parent) + '/';
    const std::string c = TrimSeparators(child) + '/';
    return c.compare(0, p.size(), p) == 0;
}

// Finds the replacement folders at any depth, keeps the outermost ones and maps their files to the
// folder of the same name in the assets: "Pack/Textures/a/b.png" goes to "Textures/a/b.png" there.
// The result is empty when the cache or the assets folder is missing.
std::vector<ModLoaderInterfaceWindow::LooseStreamingAssetFile>
ModLoaderInterfaceWindow::GetLooseStreamingAssetFiles(const std::string& extractedFolder)
{
    std::vector<LooseStreamingAssetFile> files;
    std::error_code error;
    const fs::path assets = Paths::AssetsPath();
    if (!fs::is_directory(extractedFolder, error) || !fs::is_directory(assets, error))
        return files;
    const std::set<std::string>& names = ReplacementFolders();
    std::vector<std::string> candidates;
    for (auto it = fs::recursive_directory_iterator(extractedFolder, error); it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error) && names.count(it->path().filename().string()))
            candidates.push_back(it->path().string());
    // A parent's path is shorter than its child's, so sorting by length puts each outer folder
    // into roots before its inner ones are tested. A "Books" folder inside "Textures" thus stays
    // part of "Textures" instead of becoming a root.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    std::vector<std::string> roots;
    for (const std::string& candidate : candidates)
        if (std::none_of(roots.begin(), roots.end(),
                         [&](const std::string& root) { return IsPathInside(root, candidate); }))
            roots.push_back(candidate);
    std::set<std::string> destinations;
    for (const std::string& root : roots)
    {
        const std::string rootName = fs::path(root).filename().string();
        for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
             it.increment(error))
        {
            // is_regular_file follows links, so links need a test of their own.
            if (!it->is_regular_file(error) || it->is_symlink(error))
                continue;
            const std::string relative = GetRelativePath(root, it->path().string());
            const fs::path destination = assets / rootName / relative;
            // Checked again: the file must land inside its replacement folder.
            if (relative.empty() || !IsPathInside((assets / rootName).string(), destination.lexically_normal().string()))
                continue;
            // The first file to claim a destination keeps it. With "A/Textures/x.png" and
            // "B/Textures/x.png" just one is listed, and GetLeftOutFiles reports the other under
            // sameDestination.
            if (destinations.insert(destination.string()).second)
                files.push_back({it->path().string(), destination.string()});
        }
    }
    return files;
}

// Walks the cache for files that were not taken as loose ones. Files ending in ".kmmod" are
// skipped because refused mods are reported separately, with their reasons.
ModLoaderInterfaceWindow::LeftOutFiles
ModLoaderInterfaceWindow::GetLeftOutFiles(const std::string& extractedFolder,
                                          const std::vector<LooseStreamingAssetFile>& loose)
{
    std::set<std::string> taken;
    for (const LooseStreamingAssetFile& file : loose)
        taken.insert(file.SourcePath);
    LeftOutFiles leftOut;
    std::error_code error;
    if (!fs::is_directory(extractedFolder, error))
        return leftOut;
    for (auto it = fs::recursive_directory_iterator(extractedFolder, error); it != fs::recursive_directory_iterator();
         it.increment(error))
    {
        if (!it->is_regular_file(error) || it->is_symlink(error) || it->path().extension() == ".kmmod" ||
            taken.contains(it->path().string()))
            continue;
        const fs::path relative = GetRelativePath(extractedFolder, it->path().string());
        // Only the folder parts count, so a file that is itself named "Books" is not taken to lie
        // in such a folder. Each file found has at least its own name as a part, which keeps
        // std::prev valid.
        const bool inReplacementFolder = std::any_of(relative.begin(), std::prev(relative.end()), [](const fs::path& part) {
            return ReplacementFolders().contains(part.string());
        });
        (inReplacementFolder ? leftOut.sameDestination : leftOut.outsideReplacementFolders)
            .push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the message the same from run to run.
    std::sort(leftOut.outsideReplacementFolders.begin(), leftOut.outsideReplacementFolders.end());
    std::sort(leftOut.sameDestination.begin(), leftOut.sameDestination.end());
    return leftOut;
}

// Joins the refused mods and both groups of files into one sentence. An empty result means nothing
// was left out, and the callers test for that before showing it.
std::string ModLoaderInterfaceWindow::LeftOutNote(const std::vector<std::string>& refusedMods,
                                                  const LeftOutFiles& leftOut)
{
    constexpr size_t namesShown = 10;
    const auto quoted = [](const std::vector<std::string>& files) {
        std::string text;
        for (size_t i = 0; i < files.size() && i < namesShown; ++i)
            text += fmt::format("{0}'{1}'", i == 0 ? "" : ", ", files[i]);
        // Twelve files give ten quoted names followed by " and 2 more", which keeps the message
        // box from growing with the archive.
        if (files.size() > namesShown)
            text += fmt::format(" and {0} more", files.size() - namesShown);
        return text;
    };
    std::vector<std::string> parts = refusedMods;
    if (const std::vector<std::string>& files = leftOut.outsideReplacementFolders; !files.empty())
    {
        std::string folders;
        for (const std::string& folder : ReplacementFolders())
            folders += (folders.empty() ? "" : ", ") + folder;
        parts.push_back(fmt::format("{0}: {1} in no folder the game takes replacement files from ({2})",
                                    quoted(files), files.size() == 1 ? "it lies" : "they lie", folders));
    }
    if (const std::vector<std::string>& files = leftOut.sameDestination; !files.empty())
        parts.push_back(fmt::format("{0}: another file of the zip goes to the same place", quoted(files)));
    if (parts.empty())
        return {};
    std::string note = "Not imported: ";
    for (size_t i = 0; i < parts.size(); ++i)
        note += (i == 0 ? "" : "; ") + parts[i];
    return note + ".";
}

// The middle sentence brings its own leading space. For 3 files with 1 existing it reads: "This
// mod zip contains 3 loose StreamingAssets files. 1 existing file will be overwritten. Import
// these files?"
std::string ModLoaderInterfaceWindow::LooseFilesQuestion(size_t count, size_t existing)
{
    const std::string overwritten = existing == 0
        ? std::string(" No existing files will be overwritten.")
        : fmt::format(" {0} existing file{1} will be overwritten.", existing, existing == 1 ? "" : "s");
    return fmt::format("This mod zip contains {0} loose StreamingAssets file{1}.{2} Import these files?", count,
                       count == 1 ? "" : "s", overwritten);
}

// The window keeps itself alive while the routine runs (importKeepAlive);
// the steps throw, the waits between them do not.
Routine ModLoaderInterfaceWindow::ImportModFileRoutine(ModLoaderInterfaceWindow* self, std::string path)
{
    // Starts from a fresh state, so no step, file list or left-out note of an earlier import
    // carries over.
    self->importState = ImportState{};
    self->importState.path = path;
    while (true)
    {
        ImportWait wait = ImportWait::End;
        std::string failure;
        try
        {
            wait = self->ImportStep();
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
        if (!failure.empty())
        {
            Log::Warning("Failed to import mod: " + failure);
            self->CleanupImportProgress();
            DeleteImportCache();
            self->ShowMessageBox("Could not import this mod: " + failure);
            // Comes last because this may be the final reference to the window; self must not be
            // used after it.
            self->importKeepAlive.reset();
            co_return;
        }
        if (wait == ImportWait::End)
            break;
        // ImportWait::Continue matches none of these branches, so the next step then runs at once,
        // within the same frame.
        if (wait == ImportWait::Frame)
            co_await NextFrame{};
        else if (wait == ImportWait::Unzip)
            co_await WaitUntil([self] { return self->importState.unzipFinished; });
        else if (wait == ImportWait::RealSeconds)
            co_await WaitForSecondsRealtime(0.2f);
    }
    // Steps that ended through stop or through the question have already cleaned up; the regular
    // end at the default step has not.
    if (self->importInProgress)
        self->CleanupImportProgress();
    self->importKeepAlive.reset();
}

// Runs one step per call and sets state.step for the next. Progress is mostly set just before a
// Frame wait, so the new text can be drawn before the slow work of the following step begins.
ModLoaderInterfaceWindow::ImportWait ModLoaderInterfaceWindow::ImportStep()
{
    ImportState& state = importState;
    // Leaves the cache alone, so a zip step that stops this way has to delete it first, as step 4
    // does.
    const auto stop = [this](const std::string& message) {
        CleanupImportProgress();
        ShowMessageBox(message);
        return ImportWait::End;
    };
    std::error_code error;
    switch (state.step)
    {
    case 0:
        state.modFolder = ModFolder();
        fs::create_directories(state.modFolder);
        state.upgraded = false;
        if (EndsWithNoCase(state.path, ".zip"))
        {
            // Files left from an earlier import would otherwise be taken for contents of this
            // archive.
            DeleteImportCache();
            fs::create_directories(ImportCachePath());
            SetImportProgress(0.0f, "Unzipping...");
            state.step = 1;
            return ImportWait::Frame;
        }
        if (EndsWithNoCase(state.path, ".kmmod"))
        {
            SetImportProgress(20.0f, "Checking mod...");
            state.step = 20;
            return ImportWait::Frame;
        }
        return stop("Only .zip and .kmmod files are supported for import.");
    case 1:
    {
        // Nothing is unpacked from an archive with one unsafe entry.
        CheckZipIsSafe(state.path);
        Component* host = RoutineHost();
        if (!host)
            throw std::runtime_error("nothing can run the unpacking");
        // Must be cleared before the unpacking starts, since the callback below sets it and the
        // Unzip wait lasts until it is true.
        state.unzipFinished = false;
        // The unpacking reports 1 once its last entry is written.
        std::weak_ptr<ModLoaderInterfaceWindow> window = weak_from_this();
        // Unpacking fills the first 35 percent of the bar: a fraction of 0.5 gives 17.5, printed
        // as 18%.
        ZipFileUtils::Progress progress = [window](float fraction) {
            if (std::shared_ptr<ModLoaderInterfaceWindow> self = window.lock())
            {
                self->SetImportProgress(fraction * 35.0f, "Unzipping...");
                if (fraction >= 1.0f)
                    self->importState.unzipFinished = true;
            }
        };
        host->StartRoutine(ZipFileUtils::UnzipFileAsync(state.path, ImportCachePath().string(), progress));
        state.step = 2;
        return ImportWait::Unzip;
    }
    case 2:
        // Every unpacked file must lie inside the cache.
        for (auto it = fs::recursive_directory_iterator(ImportCachePath(), error); it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->is_symlink(error) || !ZipFileUtils::StaysInside(ImportCachePath().string(), it->path().string()))
                throw std::runtime_error(fmt::format(
                    "This mod zip holds an unsafe entry ('{0}'); nothing was imported.", it->path().string()));
        SetImportProgress(35.0f, "Checking mods...");
        state.step = 3;
        return ImportWait::Frame;
    case 3:
        state.modFiles.clear();
        for (auto it = fs::recursive_directory_iterator(ImportCachePath(), error); it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->is_regular_file(error) && it->path().extension() == ".kmmod")
                state.modFiles.push_back(it->path().string());
        // Sorted because the directory walk has no fixed order; checks, copies and messages then
        // follow the file paths.
        std::sort(state.modFiles.begin(), state.modFiles.end());
        state.importable = GetImportableModFiles(state.modFiles, 35.0f, 55.0f);
        state.index = 0;
        state.step = 4;
        return ImportWait::Continue;
    case 4:
        // Copies one mod per call. The step stays 4, so the next frame comes back here until index
        // reaches the end of the list.
        if (state.index < state.importable.size())
        {
            const ImportableModFile& file = state.importable[state.index++];
            const fs::path destination = state.modFolder / file.FileName;
            if (fs::exists(destination, error))
            {
                Log::Warning("KMMod file already exists: " + destination.string() + ". Overwriting it!");
                state.upgraded = true;
            }
            CopyFileSafely(file.SourcePath, destination);
            // Removes the cached mod so that step 5 does not meet it again; in a folder such as
            // "Textures" it would be listed as a loose file.
            fs::remove(file.SourcePath, error);
            SetImportProgress(70.0f, "Copying mods...");
            return ImportWait::Frame;
        }
        // An archive without mods goes on, as it may hold loose files alone. The import stops here
        // only if there were mods and all of them were refused.
        if (!state.modFiles.empty() && state.importable.empty())
        {
            DeleteImportCache();
            std::string reasons;
            for (const std::string& refused : state.refused)
                reasons += (reasons.empty() ? "" : "; ") + refused;
            return stop(fmt::format("This mod zip holds no mod that can be imported ({0}). Nothing was copied.",
                                    reasons));
        }
        SetImportProgress(75.0f, "Checking assets...");
        state.step = 5;
        return ImportWait::Frame;
    case 5:
    {
        // Must come before the left-out note, which is made from what this list did not take.
        std::vector<LooseStreamingAssetFile> loose = GetLooseStreamingAssetFiles(ImportCachePath().string());
        // What the archive brought that is not imported is named, with why.
        state.leftOut = LeftOutNote(state.refused, GetLeftOutFiles(ImportCachePath().string(), loose));
        if (!loose.empty())
        {
            CleanupImportProgress();
            // The cache stays in place, because the listed source files lie in it; the handler for
            // the answer sees to deleting it.
            PromptForLooseStreamingAssetsImport(std::move(loose), state.upgraded);
            return ImportWait::End;
        }
        DeleteImportCache();
        state.step = 30;
        return ImportWait::Continue;
    }
    case 20:
        if (const std::string problem = ModFileProblem(state.path); !problem.empty())
            return stop(fmt::format("'{0}' cannot be imported: {1}. Nothing was copied.",
                                    fs::path(state.path).filename().string(), problem));
        SetImportProgress(65.0f, "Copying mod...");
        state.step = 21;
        return ImportWait::Frame;
    case 21:
    {
        // Discovery lists "*.kmmod" by exact case.
        fs::path name = fs::path(state.path).filename();
        // A picked "Mod.KMMOD" passed the check in step 0, which ignores case, and is stored as
        // "Mod.kmmod".
        name.replace_extension(".kmmod");
        const fs::path destination = state.modFolder / name;
        if (fs::exists(destination, error))
        {
            Log::Warning("File already exists: " + destination.string() + ". Overwriting it!");
            state.upgraded = true;
        }
        CopyFileSafely(state.path, destination);
        state.step = 30;
        return ImportWait::Continue;
    }
    case 30:
        SetImportProgress(90.0f, "Refreshing mods...");
        state.step = 31;
        return ImportWait::Frame;
    case 31:
        RefreshButton_OnMouseClick();
        SetImportProgress(100.0f, "Done...");
        state.step = 32;
        // Keeps the finished bar on screen for 0.2 seconds of real time.
        return ImportWait::RealSeconds;
    default:
        // Step 32 ends up here. With loose files this point is not reached, and the question
        // carries the note instead.
        if (!state.leftOut.empty())
            ShowMessageBox(state.leftOut);
        if (state.upgraded)
            AskRestart();
        return ImportWait::End;
    }
}

void ModLoaderInterfaceWindow::AskRestart()
{
    ShowConfirmationBox("A mod was upgraded; this requires restarting the game. Restart now?",
                        [] { Platform::RequestRestart(); }, nullptr);
}

void ModLoaderInterfaceWindow::PromptForLooseStreamingAssetsImport(std::vector<LooseStreamingAssetFile> files,
                                                                  bool upgraded)
{
    size_t existing = 0;
    std::error_code error;
    for (const LooseStreamingAssetFile& file : files)
        if (fs::exists(file.DestinationPath, error))
            ++existing;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    if (importState.leftOut.empty())
        box->SetText(LooseFilesQuestion(files.size(), existing));
    else
        box->SetText(std::vector<std::string>{importState.leftOut, "", LooseFilesQuestion(files.size(), existing)});
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No, true);
    // The list is captured by value because the answer comes after this method has returned. The
    // flag and the panel are set again on Yes, since step 5 cleared them before asking.
    box->OnButtonClick().Add([this, files, upgraded](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        sender->CancelWindow();
        if (button == MessageBoxButtons::Yes)
        {
            importInProgress = true;
            if (importProgressPanel)
                importProgressPanel->SetEnabled(true);
            SetImportProgress(75.0f, "Copying assets...");
            Component* host = RoutineHost();
            if (host)
            {
                importKeepAlive = shared_from_this();
                host->StartRoutine(ImportLooseStreamingAssetsWithHandling(this, files, upgraded));
            }
            return;
        }
        // Refusing the loose files does not undo the mods copied in step 4, so the refresh and the
        // restart question still follow.
        DeleteImportCache();
        FinishModImport(upgraded);
    }).Release();
    box->Show();
}

// Takes the list by value, so the coroutine owns it across its waits. The bar runs from 75 to 95:
// after 10 of 40 files it stands at 10 * 20 / 40 + 75 = 80. The first failure ends the routine,
// and files copied before it stay in place.
Routine ModLoaderInterfaceWindow::ImportLooseStreamingAssetsWithHandling(
    ModLoaderInterfaceWindow* self, std::vector<LooseStreamingAssetFile> files, bool upgraded)
{
    for (size_t i = 0; i < files.size(); ++i)
    {
        std::string failure;
        try
        {
            CopyFileSafely(files[i].SourcePath, files[i].DestinationPath);
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
        if (!failure.empty())
        {
            Log::Warning("Failed to import loose StreamingAssets files: " + failure);
            self->CleanupImportProgress();
            DeleteImportCache();
            self->ShowMessageBox("Could not import loose StreamingAssets files: " + failure);
            self->importKeepAlive.reset();
            co_return;
        }
        self->SetImportProgress(static_cast<float>(i + 1) * 20.0f / static_cast<float>(files.size()) + 75.0f,
                                "Copying assets...");
        // Gives up a frame after the first file and then after each tenth one, so the bar moves
        // without a wait for each file.
        if (i % 10 == 0)
            co_await NextFrame{};
    }
    // Only now, after the last copy, are the source files in the cache no longer needed.
    DeleteImportCache();
    self->SetImportProgress(95.0f, "Refreshing mods...");
    co_await NextFrame{};
    self->FinishModImport(upgraded);
    self->SetImportProgress(100.0f, "Done...");
    co_await WaitForSecondsRealtime(0.2f);
    self->CleanupImportProgress();
    self->importKeepAlive.reset();
}

// Shared by both answers to the question. The restart is offered only when an existing mod file
// was replaced, not for overwritten loose files.
void ModLoaderInterfaceWindow::FinishModImport(bool upgraded)
{
    RefreshButton_OnMouseClick();
    if (upgraded)
        AskRestart();
}

} // namespace km
