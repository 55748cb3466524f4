/*
 * Builds a plain-text diagnostic report in one string and writes it to a file in a single step at
 * the end. PrintInfo runs the sections in a fixed order, and each one catches its own exceptions
 * and leaves an error line in the text, so a failing section does not stop the later ones. The
 * values come from lists of name and reader pairs; the system, culture and environment readers run
 * only while their section is printed, inside its try block. The file listing first gathers
 * folders and then their files, both within fixed bounds.
 */
#include "core/content/GenerateDiagLog.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace km {

namespace {

constexpr const char* lineBreak = "\n";

// The first break ends the line and each further one leaves a blank line: a count of 3 gives the
// text followed by two blank lines.
void Append(std::string& builder, std::string_view text, int32_t breaks)
{
    builder += text;
    for (int32_t i = 0; i < breaks; ++i)
        builder += lineBreak;
}

// Logs "Builder was null" and points at `own` when no builder is given.
std::string& BuilderOf(std::string* builder, std::string& own)
{
    // The caller declares `own` because the returned reference must outlive this call. Text
    // gathered there is dropped when the section returns, which leaves just the log lines.
    if (builder)
        return *builder;
    KorvanmereCore::LogMessage("Builder was null");
    return own;
}

// Writes "{0} | {1} " (or without the trailing space) and logs "{0} | {1}".
void AppendProperty(std::string& builder, const std::string& name, const std::string& value, bool trailingSpace)
{
    Append(builder, fmt::format("{0} | {1}{2}", name, value, trailingSpace ? " " : ""), 3);
    KorvanmereCore::LogMessage(fmt::format("{0} | {1}", name, value));
}

std::string Bool(bool value)
{
    return value ? "True" : "False";
}

std::string ReadTextFile(const char* path)
{
    // A file that cannot be opened gives an empty string, not an exception. Callers therefore have
    // to treat empty as unknown.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Trailing line ends and NULs are cut so that a value can be compared as a whole with another
    // string, and so that the NUL closing the command line does not become a space.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
        text.pop_back();
    return text;
}

std::string UserName()
{
    // A variable that is set but empty is passed over, and the next name is tried.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

std::string HostName()
{
    // The zeroed buffer and the length one short of its size keep the name NUL-terminated even
    // when the system cuts it.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return {};
    return name;
}

std::string DomainName()
{
    return ReadTextFile("/proc/sys/kernel/domainname");
}

std::string MachineId()
{
    return ReadTextFile("/etc/machine-id");
}

utsname Uname()
{
    utsname info{};
    // The throw reaches the try block of the section that is reading the property, so it ends that
    // section and not the report.
    if (uname(&info) != 0)
        throw std::runtime_error("The system name cannot be read.");
    return info;
}

} // namespace

// ------------------------------------------------------------ properties

std::vector<GenerateDiagLog::Property> GenerateDiagLog::SettingsProperties()
{
    std::vector<Property> properties;
    // The value is moved into the reader, so the list is a snapshot: a setting changed later does
    // not show, and reading the same property twice gives the same text.
    for (auto& value : KorvanmereCore::Settings().Values())
        properties.push_back({std::string(value.name), [text = std::move(value.value)] { return text; }});
    return properties;
}

std::vector<GenerateDiagLog::Property> GenerateDiagLog::EnvironmentProperties()
{
    return {
        {"CommandLine",
         [] {
             std::string text = ReadTextFile("/proc/self/cmdline");
             // The kernel separates the arguments with NULs; as spaces they make one readable
             // line.
             for (char& c : text)
                 if (c == '\0')
                     c = ' ';
             return text;
         }},
        {"CurrentDirectory", [] { return fs::current_path().string(); }},
        {"Is64BitProcess", [] { return Bool(sizeof(void*) == 8); }},
        {"OSVersion",
         [] {
             const utsname info = Uname();
             return fmt::format("{0} {1}", info.sysname, info.release);
         }},
        {"ProcessorCount", [] { return std::to_string(std::thread::hardware_concurrency()); }},
        {"SystemPageSize", [] { return std::to_string(sysconf(_SC_PAGESIZE)); }},
        {"UserName", [] { return UserName(); }},
        {"Version", [] { return std::string(__VERSION__); }},
        {"WorkingSet",
         [] {
             std::ifstream in("/proc/self/statm");
             // The second field of statm counts resident pages, hence the page size: 2500 pages of
             // 4096 bytes give 10240000. Both stay 0 when the file cannot be read.
             int64_t pages = 0, resident = 0;
             in >> pages >> resident;
             return std::to_string(resident * sysconf(_SC_PAGESIZE));
         }},
    };
}

std::vector<GenerateDiagLog::Property> GenerateDiagLog::CultureProperties()
{
    // std::locale("") takes the user's locale from the environment and throws when that locale is
    // not installed, which ends the culture section with an error line.
    return {
        {"Name", [] { return std::locale("").name(); }},
        {"DecimalSeparator",
         [] { return std::string(1, std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point()); }},
        {"ThousandsSeparator",
         [] { return std::string(1, std::use_facet<std::numpunct<char>>(std::locale("")).thousands_sep()); }},
    };
}

std::vector<GenerateDiagLog::Property> GenerateDiagLog::SystemProperties()
{
    return {
        {"operatingSystem",
         [] {
             const utsname info = Uname();
             return fmt::format("{0} {1} {2}", info.sysname, info.release, info.version);
         }},
        {"operatingSystemFamily", [] { return Application::platform(); }},
        {"processorType", [] { return std::string(Uname().machine); }},
        {"processorCount", [] { return std::to_string(std::thread::hardware_concurrency()); }},
        {"systemMemorySize",
         [] {
             // Widened before multiplying so that the byte count does not overflow where long has
             // 32 bits. With 4194304 pages of 4096 bytes the result is 16384 MiB.
             const int64_t bytes = static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
             return std::to_string(bytes / (1024 * 1024));
         }},
        {"graphicsDeviceName", [] { return std::string(Application::isHeadless() ? "Headless" : "OpenGL"); }},
    };
}

// --------------------------------------------------------------- report

void GenerateDiagLog::PrintInfo(const std::string& path)
{
    std::string builder;
    if (!GetKMKITSettings(&builder))
        builder += " !!! error in GetKMKITSettings !!! ";
    if (!GetSystemAndCultureInfo(&builder))
        builder += "!!! error in GetSystemAndCultureInfo !!! ";
    GetSystemInfo(&builder);
    if (!GetDirs(path, &builder))
        builder += "!!! error in GetDirs !!! ";
    OutPutToFile(builder, LogFileName);
}

bool GenerateDiagLog::GetKMKITSettings(std::string* builder)
{
    std::vector<Property> settings;
    try
    {
        // If the list itself cannot be built, the section still runs with no settings and reports
        // the state of the content root.
        settings = SettingsProperties();
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage(e.what());
    }
    return GetKMKITSettings(builder, settings);
}

bool GenerateDiagLog::GetKMKITSettings(std::string* builder, const std::vector<Property>& settings)
{
    std::string own;
    std::string& out = BuilderOf(builder, own);
    Append(out, "### Start KMKIT Settings Manager Properties ### ", 2);
    for (const Property& property : settings)
    {
        // One try block per setting, so an unreadable one costs only its own line. read() finishes
        // before AppendProperty starts writing, so no half-written line precedes the error text.
        try
        {
            AppendProperty(out, property.name, property.read(), true);
        }
        catch (const std::exception& e)
        {
            KorvanmereCore::LogMessage(e.what());
            Append(out, fmt::format("*** Could not read value for: {0} *** ", property.name), 3);
        }
    }
    // A failure here makes the whole section fail, and the end marker is then not written.
    try
    {
        KorvanmereCore* root = KorvanmereCore::Instance();
        AppendProperty(out, "IsReady:", Bool(root->IsReady()), true);
        AppendProperty(out, "Vessa2Path:", root->Vessa2Path(), true);
        AppendProperty(out, "IsPathValidated:", Bool(root->IsPathValidated()), true);
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage(e.what());
        Append(out, fmt::format("!!!! Error in GETKMKITSettings: {0} | {1} | {2} !!!", e.what(), "", "GenerateDiagLog"),
               3);
        return false;
    }
    Append(out, "### End KMKIT Settings Manager Properties ### ", 5);
    return true;
}

bool GenerateDiagLog::GetSystemAndCultureInfo(std::string* builder)
{
    std::string own;
    std::string& out = BuilderOf(builder, own);
    try
    {
        const std::string userName = UserName();
        const std::string domainName = DomainName();
        Append(out, "### Start Enviornment Info ###", 3);
        for (const Property& property : EnvironmentProperties())
        {
            const std::string value = property.read();
            // A value equal to the user or domain name is left out, which drops the UserName line
            // whenever a name is known. The empty tests are needed because an unknown name would
            // otherwise match every property with an empty value.
            if (property.name == "StackTrace" || (!userName.empty() && value == userName) ||
                (!domainName.empty() && value == domainName))
                continue;
            AppendProperty(out, property.name, value, true);
        }
        Append(out, "### Start Culture Info ###", 4);
        for (const Property& property : CultureProperties())
            AppendProperty(out, property.name, property.read(), false);
        Append(out, "### End Culture Properties ### ", 5);
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage(e.what());
        Append(out, fmt::format("!!! Error in GetSystemAndCultureInfo: {0} !!!", e.what()), 3);
        return false;
    }
    return true;
}

bool GenerateDiagLog::GetSystemInfo(std::string* builder)
{
    std::string own;
    std::string& out = BuilderOf(builder, own);
    try
    {
        const std::string deviceName = HostName();
        const std::string deviceId = MachineId();
        Append(out, "### Start System Info ###", 3);
        for (const Property& property : SystemProperties())
        {
            const std::string value = property.read();
            // An unknown host name or machine id is empty and must not match, or properties with
            // empty values would vanish from the report.
            if ((!deviceName.empty() && value == deviceName) || (!deviceId.empty() && value == deviceId))
                continue;
            AppendProperty(out, property.name, value, true);
        }
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage(e.what());
        Append(out, fmt::format("!!! Error in GetSystemInfo: {0} !!!", e.what()), 3);
    }
    return true;
}

// ---------------------------------------------------------------- files

bool GenerateDiagLog::GetDirs(const std::string& path, std::string* builder)
{
    std::string own;
    std::string& out = BuilderOf(builder, own);

    std::string root = path;
    try
    {
        std::error_code ec;
        // A path that exists but is a file passes this test; the walk then finds nothing, and the
        // report shows the path with no file names.
        if (root.empty() || !fs::exists(root, ec))
        {
            Append(out, fmt::format("!!! Path: {0} invalid; trying KorvanmereCore.Vessa2 instead !!! ", path), 3);
            // The classic data folder's parent, with a trailing separator.
            const std::string vessa2 = KorvanmereCore::Instance()->Vessa2Path();
            // Cuts the six characters of the folder name, so the path has to end in it without a
            // separator: '/games/VESSA2' becomes '/games/'. A path of six characters or fewer
            // leaves no parent and ends the section.
            root = vessa2.size() > 6 ? vessa2.substr(0, vessa2.size() - 6) : std::string();
            if (root.empty() || !fs::is_directory(root, ec))
            {
                Append(out, "!!! No valid path found, stoping !!!", 3);
                return false;
            }
        }
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage("Error in GetDirs()");
        Append(out, fmt::format("!!! Error in GETDirs() : {0} !!!", e.what()), 3);
        return false;
    }

    try
    {
        Append(out, "### START FILE CHECK ###", 3);

        // The folder itself, then every folder below it, depth first, within the bounds.
        std::vector<std::string> directories{root};
        bool truncated = false;
        std::error_code ec;
        // With an error_code the iterator reports trouble through `ec` and does not throw. An
        // error ends the walk, and the folders gathered so far are still listed.
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
        int32_t visited = 0;
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        {
            // Files count here as well as folders, so a few folders with very many files cannot
            // keep the walk going.
            if (++visited > MaxVisitedEntries)
            {
                truncated = true;
                break;
            }
            std::error_code statusError;
            // symlink_status: a link to a folder is not a folder here, so it is never entered.
            if (!fs::is_directory(it->symlink_status(statusError)))
                continue;
            // Entries directly in the root have depth 0. With a limit of 4, a folder at depth 3 is
            // still listed but not entered. This has to be set before the iterator is advanced.
            if (it.depth() + 1 >= MaxDirectoryDepth)
                it.disable_recursion_pending();
            // The root takes one of the places. Exactly MaxDirectories folders fit without a
            // notice; finding one more stops the walk.
            if (static_cast<int32_t>(directories.size()) >= MaxDirectories)
            {
                truncated = true;
                break;
            }
            directories.push_back(it->path().string());
        }

        int32_t listed = 0;
        for (const std::string& dir : directories)
        {
            // Once the file limit is used up, the folders that remain are not printed, not even by
            // name.
            if (listed >= MaxListedFiles)
            {
                truncated = true;
                break;
            }
            // One more than the room left tells whether the folder holds more.
            const int32_t room = MaxListedFiles - listed;
            std::vector<std::string> files = dir.empty() ? std::vector<std::string>() : GetFiles(dir, room + 1);
            // With 4990 files listed the room is 10 and 11 are asked for; if 11 come back, the
            // last is dropped and the listing is marked as cut.
            if (static_cast<int32_t>(files.size()) > room)
            {
                files.resize(static_cast<size_t>(room));
                truncated = true;
            }
            listed += static_cast<int32_t>(files.size());
            PrintDirectoryInfo(dir, files, out);
        }
        if (truncated)
            Append(out,
                   fmt::format("!!! Listing cut short: at most {0} folders and {1} files are listed !!!",
                               MaxDirectories, MaxListedFiles),
                   1);
        Append(out, "### END FILE CHECK ###", 5);
    }
    catch (const std::exception& e)
    {
        KorvanmereCore::LogMessage("Error in GetDirs()");
        Append(out, fmt::format("!!!! Error in GETDirs() : {0} !!! ", e.what()), 3);
        return false;
    }
    return true;
}

std::vector<std::string> GenerateDiagLog::GetFiles(const std::string& path, int32_t limit)
{
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        // Tested before adding, so a limit of 0 gives an empty list. The order is whatever the
        // file system delivers.
        if (static_cast<int32_t>(files.size()) >= limit)
            break;
        std::error_code statusError;
        // Follows links, unlike the folder walk: a link to a file is listed, and one whose target
        // is gone is not.
        if (it->is_regular_file(statusError))
            files.push_back(it->path().string());
    }
    return files;
}

void GenerateDiagLog::PrintDirectoryInfo(const std::string& dir, const std::vector<std::string>& files,
                                         std::string& builder)
{
    if (dir.empty())
    {
        Append(builder, "!!! Invalid directory string !!!", 3);
        return;
    }
    Append(builder, "", 2);
    Append(builder, fmt::format("\t\t *** DIRECTORY PATH: {0} ***", dir), 1);
    if (files.empty())
    {
        Append(builder, "!!! No file names found in directory !!!", 1);
        return;
    }
    for (const std::string& file : files)
        Append(builder, fmt::format("File Path: {0} ", file), 1);
}

void GenerateDiagLog::OutPutToFile(const std::string& builder, const std::string& fileName)
{
    try
    {
        const fs::path target = SettingsManager::PersistentDataPath() / fileName;
        std::string error;
        const auto* bytes = reinterpret_cast<const uint8_t*>(builder.data());
        // A failed write arrives as text in `error`, while finding the folder may throw; both end
        // up in the log, so the caller does not learn of them.
        if (!AtomicFile::TryWrite(target, std::span<const uint8_t>(bytes, builder.size()), error))
            Log::Error(error);
    }
    catch (const std::exception& e)
    {
        Log::Error(e.what());
    }
}

} // namespace km
