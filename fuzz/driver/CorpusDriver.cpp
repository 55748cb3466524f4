// Runs a fuzz target once over every file of its seed corpus, so the targets
// stay in the ordinary, deterministic test run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int count = 0;
    for (int i = 1; i < argc; ++i)
    {
        fs::path root(argv[i]);
        if (!fs::exists(root))
            continue;
        std::vector<fs::path> files;
        if (fs::is_directory(root))
        {
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else
            files.push_back(root);
        for (const auto& file : files)
        {
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    // An empty input always runs, so a target with no corpus yet is still exercised.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::printf("ran %d corpus inputs\n", count);
    return 0;
}
