#pragma once

#include "classic_data/blocks/BuildingReplacementData.h"

#include <filesystem>
#include <map>
#include <string>

namespace km::RmbBlockEditor {

// Named building templates: {"_list": {name: building}} in the editor's
// settings folder, from the default templates (the object alone) when the
// file cannot be read.
class BuildingTemplates
{
public:
    BuildingTemplates(std::string templatesFileName, std::filesystem::path defaultTemplatesPath);

    void Load();
    void Save();
    void Set(std::map<std::string, BuildingReplacementData> templates);
    const std::map<std::string, BuildingReplacementData>& List() const { return list; }
    std::filesystem::path FilePath() const;

private:
    std::string templatesFileName;
    std::filesystem::path defaultTemplatesPath;
    std::map<std::string, BuildingReplacementData> list;
};

} // namespace km::RmbBlockEditor
