/*
 * Connects mods that keep save data to the save system, one record file per mod. Each registered
 * owner carries callbacks: `save` wraps the mod's data with its type, `read` checks that type and
 * returns the step that restores the data, and `reportFailure` tells the player and the log.
 */
#include "core/content/KorvanmereCore.h"
#include "engine/json/JsonText.h"
#include "mods/core/ModManager.h"
#include "save/SaveFileOwners.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <memory>

namespace km {
namespace {

// The owner of one mod's "mod_{FileName}.txt": the record with its type.
SaveFileOwner OwnerOf(const std::shared_ptr<Mod>& held)
{
    // A weak pointer, so that a registered owner does not keep an unloaded mod alive. The
    // callbacks lock it each time and have nothing to do once the mod is gone.
    std::weak_ptr<Mod> weak = held;
    SaveFileOwner owner;
    owner.fileName = "mod_" + held->FileName() + ".txt";
    owner.optional = true;
    owner.save = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<Mod> mod = weak.lock();
        if (!mod || !mod->SaveDataInterface)
            return std::nullopt;
        // A failure is reported by the save (reportFailure below), which
        // keeps the mod's old file and goes on with the others.
        std::optional<nlohmann::json> record = mod->SaveDataInterface->GetSaveData();
        if (!record)
            return std::nullopt;
        nlohmann::ordered_json file;
        file["Type"] = mod->SaveDataInterface->SaveDataType();
        file["Data"] = std::move(*record);
        return file.dump(4);
    };
    // The title is copied, so a failure can be reported even after the mod is gone.
    owner.reportFailure = [title = held->Title()](bool saving, const std::string& reason) {
        const char* action = saving ? "save" : "load";
        KorvanmereUI::AddHUDText(fmt::format("Failed to {0} mod data for `{1}`. Check log for errors.", action, title),
                                 3.0f);
        KorvanmereCore::LogMessage(fmt::format("Failed to {0} mod data for `{1}`. Exception: {2}", action, title, reason));
    };
    // Parsing and checking happen here, and the mod's data changes only when the returned function
    // runs. A bad record therefore throws before anything is restored.
    owner.read = [weak](const std::string& text) -> std::function<void()> {
        const std::shared_ptr<Mod> mod = weak.lock();
        if (!mod || !mod->SaveDataInterface)
            return [] {};
        std::shared_ptr<IHasModSaveData> data = mod->SaveDataInterface;
        // Empty text restores fresh data, so values from an earlier game do not linger.
        if (text.empty())
            return [data] { data->RestoreSaveData(data->NewSaveData()); };
        const nlohmann::json file = JsonText::ParseValue<nlohmann::json>(text);
        // A record without "Type" reads as an empty type and fails against any non-empty one.
        if (file.value("Type", std::string()) != data->SaveDataType())
            throw std::runtime_error(fmt::format("mod {0}: the saved record is of another type", mod->Title()));
        nlohmann::json record = file.at("Data");
        return [data, record] { data->RestoreSaveData(record); };
    };
    return owner;
}

} // namespace

// Covers only mods whose SaveDataInterface is already set at the time of the call.
void ModManager::RegisterSaveDataOwners() const
{
    for (const std::shared_ptr<Mod>& mod : mods)
        if (mod->SaveDataInterface)
            SaveFileOwners::Register(OwnerOf(mod));
}

} // namespace km
