#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace km::demo {

// One step of building the demo data folder: writes the files of one format
// into the classic data folder ("VESSA2").
struct DemoStep
{
    std::string name;
    int order; // lower runs first
    std::function<void(const std::filesystem::path& dataFolder)> build;
};

std::vector<DemoStep>& DemoSteps();

// Registers a step at static initialisation; each format's file holds one:
//   static km::demo::DemoStepRegistration reg{"textures", 10, &BuildTextures};
struct DemoStepRegistration
{
    DemoStepRegistration(std::string name, int order, std::function<void(const std::filesystem::path&)> build);
};

} // namespace km::demo
