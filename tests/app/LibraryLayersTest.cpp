/*
 * Checks the include direction between the source libraries against the order written in the
 * README. The bullet list becomes a map from library name to position, each folder under src/ must
 * appear in it, and each quoted include is then compared by position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The libraries in their layer order, from the bullet list of src/README.md.
std::vector<std::string> LayerOrder()
{
    std::ifstream in(fs::path(KM_SOURCE_DIR) / "src" / "README.md");
    // Only an unindented bullet that opens with a name in backticks counts: "- `rules` and more"
    // yields "rules", while nested bullets and prose are skipped.
    const std::regex bullet(R"(^- `(\w+)`)");
    std::vector<std::string> order;
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, bullet))
            order.push_back(match[1]);
    return order;
}

// Every folder under src/ is a library of the list, and no file of a
// library includes a header of a library listed after it.
TEST(LibraryLayersTest, NoLibraryIncludesOneAboveIt)
{
    const std::vector<std::string> order = LayerOrder();
    ASSERT_FALSE(order.empty());
    std::map<std::string, size_t> layer;
    for (size_t i = 0; i < order.size(); ++i)
        layer[order[i]] = i;

    const fs::path src = fs::path(KM_SOURCE_DIR) / "src";
    for (const auto& entry : fs::directory_iterator(src))
    {
        if (entry.is_directory())
        {
            EXPECT_TRUE(layer.contains(entry.path().filename().string()))
                << "src/" << entry.path().filename().string() << " is not in the library list of src/README.md";
        }
    }

    // Captures the first folder of a quoted include: "rules/items/ItemHelper.h" gives "rules".
    // Angle-bracket includes and names without a folder do not match.
    const std::regex include(R"(^\s*#\s*include\s*"(\w+)/)");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string library = fs::relative(entry.path(), src).begin()->string();
        const auto own = layer.find(library);
        if (own == layer.end())
            continue;
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);)
        {
            if (!std::regex_search(line, match, include))
                continue;
            const auto included = layer.find(match[1]);
            // A library at position 2 may include positions 0 to 2, but including position 4 is a
            // fault. Folders outside the list are ignored.
            if (included != layer.end() && included->second > own->second)
                faults.push_back(fs::relative(entry.path(), src).string() + " includes " + match[1].str() + "/");
        }
    }
    // Faults are gathered first, so one run reports every offending include together.
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    EXPECT_TRUE(faults.empty()) << "includes of a library above the including one:\n" << text;
}

} // namespace
