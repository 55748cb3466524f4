/*
 * Resolves a scene name or number to an index, asks SceneManager to load it and turns the outcome
 * into a reply. An unknown scene, an exception and a load that did not start each give a failure
 * text.
 */
#include "core/console/LoadCommand.h"

#include "classic_data/files/TextCase.h"
#include "core/console/HelpCommand.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <array>
#include <exception>
#include <optional>

namespace km {

namespace {

// The position is the scene number, so the order must match the numbers SceneManager uses.
constexpr std::array<const char*, SceneManager::SceneCount> sceneNames = {"Startup", "Game"};

std::optional<int32_t> SceneIndex(const std::string& level)
{
    // Numbers are compared as text: "1" and "game" both give 1, while "01" matches nothing.
    for (int32_t i = 0; i < SceneManager::SceneCount; ++i)
        if (TextCase::EqualsIgnoreCase(level, sceneNames[i]) || level == std::to_string(i))
            return i;
    return std::nullopt;
}

} // namespace

std::string LoadCommand::Execute(const std::vector<std::string>& args)
{
    if (args.empty())
        return HelpCommand::Block(name);
    return LoadLevel(args[0]);
}

std::string LoadCommand::LoadLevel(const std::string& level)
{
    const std::optional<int32_t> index = SceneIndex(level);
    if (!index)
        return fmt::format("Failed to load {0}. Are you sure it's in the list of levels in Build Settings?", level);
    try
    {
        SceneManager::LoadScene(*index);
    }
    catch (const std::exception&)
    {
        return fmt::format("Failed to load {0}.", level);
    }
    // A load asked for in a frame happens at its end: it is under way.
    if (SceneManager::activeSceneIndex() == *index || SceneManager::loadPending())
        return fmt::format("Success loading {0}.", level);
    // LoadScene returned without throwing, yet the scene is not active and no load is pending.
    return fmt::format("Failed to load {0}. Are you sure it's in the list of levels in Build Settings?", level);
}

} // namespace km
