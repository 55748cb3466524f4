#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km {

// A note the player pinned on the 3D map: its text and world position.
struct NoteMarker
{
    std::string note;
    Vector3 position;
};

// One end of a teleporter link.
struct TeleporterTransform
{
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// A teleporter the player used: where it was entered and where it led.
struct TeleporterConnection
{
    TeleporterTransform teleporterEntrance;
    TeleporterTransform teleporterExit;
};

// What is remembered of one block of the geometry copy: per element group,
// per model, whether it was seen and whether that was in the current visit.
struct AutomapGeometryBlockState
{
    struct AutomapGeometryModelState
    {
        bool discovered = false;
        bool visitedInThisRun = false;
    };
    struct AutomapGeometryBlockElementState
    {
        std::vector<AutomapGeometryModelState> models;
    };

    std::vector<AutomapGeometryBlockElementState> blockElements;
    std::string blockName;
};

using AutomapGeometryModelState = AutomapGeometryBlockState::AutomapGeometryModelState;
using AutomapGeometryBlockElementState = AutomapGeometryBlockState::AutomapGeometryBlockElementState;
// Notes by id, lowest first; shared between the live map and its memory.
using NoteMarkerList = std::map<int32_t, std::shared_ptr<NoteMarker>>;
using TeleporterConnections = std::map<std::string, std::shared_ptr<TeleporterConnection>>;

// The memory of one place the player was inside: the scene name of the
// copy it was taken from, when, whether the entrance was seen, each block's
// models, the notes and the teleporter links.
struct AutomapDungeonState
{
    std::string locationName;
    uint64_t timeInSecondsLastVisited = 0;
    bool entranceDiscovered = false;
    std::vector<AutomapGeometryBlockState> blocks;
    std::shared_ptr<NoteMarkerList> listUserNoteMarkers;
    std::shared_ptr<TeleporterConnections> dictTeleporterConnections;
};

// The memory of places by key ("{region}/{location}", a building's with
// its scene name after it).
using AutomapDungeonStates = std::map<std::string, std::shared_ptr<AutomapDungeonState>>;

} // namespace km
