// Sharing layouts as ZIP archives, and images picked for buttons.
#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "utility/archives/ZipFileUtils.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace km {

namespace {

constexpr const char* InvalidLayoutText =
    "This doesn't seem to be a valid layout file. Layout must be a zip file containing a '.json' named the same name "
    "(i.e. 'layout1.zip', containing 'layout1.json')";

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which bytes outside ASCII can have where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// For cleaning up: a path that does not exist is no error, and other failures are ignored so that
// they cannot hide the result of the import or export.
void RemoveQuietly(const fs::path& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// The parts of an extracted archive a layout may bring: its file at the root
// and the files under "textures". Anything else is skipped and logged.
struct ExtractedLayout
{
    std::string name;
    std::vector<fs::path> images; // relative to the extracted folder
};

// Picks the layout first and then gathers its images, because the second pass needs the chosen
// name to tell the layout file from the rest. Candidates are tried in directory order, which the
// standard leaves unspecified, and the first usable one wins.
std::optional<ExtractedLayout> FindLayout(const fs::path& extracted)
{
    std::optional<ExtractedLayout> found;
    for (const auto& entry : fs::directory_iterator(extracted))
    {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || Lower(path.extension().string()) != ".json")
            continue;
        const std::string stem = path.stem().string();
        if (!TouchscreenLayoutNames::IsAcceptable(stem))
        {
            Log::Message("Skipping layout file with an unusable name: " + path.filename().string());
            continue;
        }
        // Read only as a test that it parses; CopyInto later takes the file itself.
        if (TouchscreenLayoutConfiguration::ReadFromPath(path))
        {
            found = ExtractedLayout{stem, {}};
            break;
        }
    }
    if (!found)
        return std::nullopt;
    for (const auto& entry : fs::recursive_directory_iterator(extracted))
    {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), extracted);
        const bool isLayoutFile = relative == fs::path(found->name + ".json");
        // Only the first part of the path decides: "textures/a/b.png" is taken at any depth, while
        // "other/textures/b.png" is not.
        const bool isImage = !relative.empty() && *relative.begin() == "textures";
        if (isImage)
            found->images.push_back(relative);
        else if (!isLayoutFile)
            Log::Message("Skipping " + relative.generic_string() + ": a layout takes only its file and its textures");
    }
    return found;
}

void CopyInto(const fs::path& extracted, const ExtractedLayout& layout, const fs::path& target)
{
    fs::create_directories(target);
    std::vector<fs::path> files = layout.images;
    // Added last, so if copying an image throws, an existing layout file in the target has not
    // been replaced yet.
    files.emplace_back(layout.name + ".json");
    for (const fs::path& relative : files)
    {
        const fs::path to = target / relative;
        Log::Message("Copying " + extracted.string() + " " + (extracted / relative).parent_path().string() + " " +
                     relative.filename().string() + " " + target.string());
        fs::create_directories(to.parent_path());
        fs::copy_file(extracted / relative, to, fs::copy_options::overwrite_existing);
    }
}

// A button's own image (face or knob) into the export's "textures"; a missing or unusable one is left out.
void CopyImage(const TouchscreenButtonConfiguration& record, bool isKnob, const fs::path& textures)
{
    if (isKnob ? record.usesBuiltInKnobTexture : record.usesBuiltInTexture)
        return;
    // Errors stop here, so one bad image costs the export that image and not the whole archive.
    try
    {
        const fs::path from = isKnob ? record.KnobTextureFilePath() : record.TextureFilePath();
        std::error_code ec;
        if (fs::is_regular_file(from, ec))
            fs::copy_file(from, textures / from.filename(), fs::copy_options::overwrite_existing);
    }
    catch (const std::exception& e)
    {
        Log::Message("Exporting " + record.name + " without its image: " + e.what());
    }
}

} // namespace

fs::path TouchscreenLayoutsManager::TemporaryFolder() { return Paths::CachePath() / "TouchscreenLayouts"; }

void TouchscreenLayoutsManager::ImportNewLayout()
{
    // The picker opens from the popup's answer, so the player reads the hint first. A picker
    // closed without a choice gives no path and nothing happens.
    popup_.ShowOkay("Pick a layout zip file.", [this] {
        Platform::PickFile("application/zip", [this](std::optional<std::string> picked) {
            if (picked)
                ImportLayoutFromZip(*picked);
        });
    });
}

// Unpacks into staging, looks for a usable layout, and only then touches the layouts folder. Every
// way out removes the temporary folder; when the popup asks about overwriting, that waits for the
// answer.
void TouchscreenLayoutsManager::ImportLayoutFromZip(const std::string& zipPath)
{
    const fs::path temporary = TemporaryFolder();
    // Remains of an earlier import must go before unpacking, or FindLayout could pick them up as
    // part of this archive.
    RemoveQuietly(temporary);
    // A staging folder of its own: the picked file's name is never part of the path.
    const fs::path staging = temporary / "import";
    std::optional<ExtractedLayout> layout;
    try
    {
        fs::create_directories(staging);
        ZipFileUtils::UnzipFile(zipPath, staging.string());
        // An exception leaves layout empty, so a broken archive and one without a layout share the
        // refusal below.
        layout = FindLayout(staging);
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("Cannot import layout: ") + e.what());
    }
    if (!layout)
    {
        RemoveQuietly(temporary);
        popup_.Open(InvalidLayoutText, {}, {}, "Okay");
        return;
    }
    const auto target = FolderOf(layout->name);
    if (!target)
    {
        RemoveQuietly(temporary);
        popup_.Open(InvalidLayoutText, {}, {}, "Okay");
        return;
    }
    const std::string name = layout->name;
    // Captures its values by copy, because the popup can call it long after this function has
    // returned. It also serves as the Cancel action, where it discards the staging folder and
    // loads the existing layout of that name.
    auto finish = [this, temporary, name] {
        RemoveQuietly(temporary);
        RefreshLayoutList();
        LoadLayoutByName(name);
    };
    auto copy = [this, staging, layout = *layout, target = *target, finish] {
        try
        {
            CopyInto(staging, layout, target);
        }
        catch (const std::exception& e)
        {
            Log::Message(std::string("Cannot copy the imported layout: ") + e.what());
        }
        // A layout already loaded under this name must not write its old state over the copy.
        if (currentlyLoadedLayout_ && currentlyLoadedLayout_->name == layout.name)
            currentlyLoadedLayout_.reset();
        // Runs after a failed copy too, so the staging folder does not stay behind.
        finish();
    };
    std::error_code ec;
    if (!fs::exists(*target, ec))
    {
        copy();
        return;
    }
    popup_.Show("This layout name already exists! Overwrite the layout?", "Overwrite", "Cancel", copy, finish);
}

void TouchscreenLayoutsManager::ExportCurrentLayout()
{
    // A copy of the layout, so the new defaults set below go into the export and leave the loaded
    // layout alone.
    TouchscreenLayoutConfiguration layout = GetCurrentLayoutConfig();
    const fs::path temporary = TemporaryFolder();
    const fs::path folder = temporary / layout.name;
    // Appended as text because replace_extension would cut a name with a dot: "a.b" must become
    // "a.b.zip", not "a.zip".
    const fs::path zip = fs::path(folder.string() + ".zip");
    try
    {
        RemoveQuietly(temporary);
        fs::create_directories(folder / "textures");
        for (auto& record : layout.buttons)
        {
            // The present state becomes the exported default: a button moved from (70, -100) to
            // (200, 50) leaves with (200, 50) as its default position.
            record.SetDefaultPosition(record.Position());
            record.SetDefaultScale(record.Scale());
            record.defaultIsEnabled = record.isEnabled;
            record.SetDefaultActionMapping(record.ActionMapping());
            record.SetDefaultKeyCodeMapping(record.KeyCodeMapping());
            CopyImage(record, false, folder / "textures");
            CopyImage(record, true, folder / "textures");
        }
        TouchscreenLayoutConfiguration::WriteToPath(layout, folder / (layout.name + ".json"));
        // The archive lies beside the folder and not in it, so it does not pack itself and
        // survives the folder's removal on the next line.
        ZipFileUtils::ZipFile(folder.string(), zip.string(), 0);
        RemoveQuietly(folder);
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("Cannot export layout: ") + e.what());
        RemoveQuietly(temporary);
        popup_.ShowOkay(std::string("Cannot export the layout: ") + e.what());
        return;
    }
    // The archive must stay until the system reports back. After a failure it is kept on purpose,
    // since the message tells the player where it lies; the next import or export clears it.
    Platform::ExportFile(zip.string(), [this, temporary, zip](bool saved) {
        if (saved)
            RemoveQuietly(temporary);
        else
            popup_.ShowOkay("The export through the system file picker failed. You can find it at " + zip.string());
    });
}

void TouchscreenLayoutsManager::ImportNewButtonTexture()
{
    Platform::PickFile("image/*", [this](std::optional<std::string> picked) {
        if (picked)
            ImportButtonTextureFromPath(*picked);
    });
}

// Goes from cheap checks to costly ones: name and file type, then size in bytes, then decoding.
// Nothing is written to the layout's folder until they are done.
void TouchscreenLayoutsManager::ImportButtonTextureFromPath(const std::string& picked)
{
    if (!currentlyLoadedLayout_)
        return;
    const fs::path source(picked);
    const std::string base = source.filename().string();
    const auto folder = FolderOf(currentlyLoadedLayout_->name);
    std::error_code ec;
    if (!folder || !TouchscreenLayoutNames::IsAcceptable(base) || !fs::is_regular_file(source, ec))
    {
        popup_.ShowOkay("That image cannot be used: " + base);
        return;
    }
    // Tested before the file is read into memory. If the size cannot be read, file_size returns
    // the largest possible value, so that case is refused here too.
    if (fs::file_size(source, ec) > MaxImportedImageBytes)
    {
        popup_.ShowOkay("That image is too large (at most 16 MiB).");
        return;
    }
    const std::string ext = Lower(source.extension().string());
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg")
    {
        std::ifstream in(source, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        const auto image = Image::Decode(bytes, error);
        // A small file can hold a very large picture, so the sides are checked on the decoded
        // image. A side exactly at the limit passes.
        if (image && (image->width > MaxImportedImageSide || image->height > MaxImportedImageSide))
        {
            popup_.ShowOkay("That image is too large (at most 4096 pixels a side).");
            return;
        }
    }
    const fs::path target = *folder / "textures" / base;
    // A replaced picture may already be showing on buttons, so overwriting reloads the whole
    // layout. A new one cannot be in use yet, and refreshing the two dropdowns is enough.
    auto copy = [this, source, target](bool reload) {
        try
        {
            fs::create_directories(target.parent_path());
            fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        }
        catch (const std::exception& e)
        {
            Log::Message(std::string("Cannot copy the image: ") + e.what());
            return;
        }
        // Checked again because the layout may have been unloaded while the popup was open.
        if (reload && currentlyLoadedLayout_)
            LoadLayout(*currentlyLoadedLayout_);
        else
        {
            LoadSpriteDropdown(false);
            LoadSpriteDropdown(true);
        }
    };
    if (!fs::exists(target, ec))
    {
        copy(false);
        return;
    }
    // The callback holds its own copy of the paths, as the answer can come after this function has
    // returned. Cancel has no action, so the old picture stays.
    popup_.Show("Texture already exists. Overwrite it with this new texture?", "Overwrite", "Cancel",
                [copy] { copy(true); });
}

} // namespace km
