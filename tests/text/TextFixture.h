#pragma once

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/content/ContentRootFixture.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SingleInstance.h"
#include "text/TextManager.h"
#include "text/TextServices.h"
#include "text/macros/MacroHelper.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// The content root's fixture plus the text library: a localization folder
// in the temporary assets (locales and tables written by each test), the
// text library registered, and every registry of the library reset before
// and after.
class TextFixture : public ContentRootFixture
{
protected:
    TextFixture()
    {
        ResetText();
        TextManager::Register();
    }

    ~TextFixture() override { ResetText(); }

    static void ResetText()
    {
        LocalizationStore::Reset();
        TextServices::Reset();
        MacroHelper::Reset();
        ConsoleCommandsDatabase::Reset();
        SingleInstance<TextManager>::Clear();
    }

    std::filesystem::path LocalizationFolder() const { return Assets() / LocalizationStore::folderName; }
    std::filesystem::path TextFolder() const { return Assets() / TextManager::textFolderName; }

    // Writes "locales.json" with the codes, each named "<Code> (<code>)".
    void WriteLocales(const std::vector<std::string>& codes) const
    {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& code : codes)
            list.push_back({{"code", code}, {"name", "Name-" + code}});
        WriteFile(LocalizationFolder() / LocalizationStore::localesFileName, list.dump());
    }

    void WriteStringTable(const std::string& code, const std::string& table,
                          const std::map<std::string, std::string>& entries) const
    {
        WriteFile(LocalizationFolder() / code / (table + ".json"), nlohmann::json(entries).dump());
    }

    // One English locale with the internal strings given.
    void WriteEnglish(const std::map<std::string, std::string>& internalStrings) const
    {
        WriteLocales({"en"});
        WriteStringTable("en", TextManager::defaultInternalStringsCollectionName, internalStrings);
    }
};

} // namespace km::fixtures
