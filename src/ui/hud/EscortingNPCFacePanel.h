#pragma once

#include "engine/Connection.h"
#include "ui/elements/Panel.h"
#include "ui/hud/FaceDetails.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// A quest person to escort, as the quest actions hand it over.
struct EscortPerson
{
    uint64_t questUID = 0;
    QuestSymbol symbol;
    Races race = Races::Zizaru;
    Genders gender = Genders::Male;
    int32_t factionId = 0;
    int32_t faceIndex = 0;
    bool isIndividualNPC = false;
};

// A quest foe travelling with the player.
struct EscortFoe
{
    uint64_t questUID = 0;
    QuestSymbol symbol;
    Genders gender = Genders::Male;
};

// The faces of the quest people and foes travelling with the player, down
// the left edge of the screen: the records in order of addition, one
// picture each, the first three shown. Faction faces come from "FACES.CIF"
// (0 to 60) or "TFAC00I0.RCI" (61 to 502) at 48 x 48, other faces from the
// children's heads or the race template's paper-doll heads (the Qasirin
// ones for Qasirin, the Zizaru ones for every other race) at their own
// size. A face that cannot be read is logged and left out; the others
// still show. The records are emptied when a save starts loading and when
// a new game starts, and lose every face of a quest that ends. In native
// units of the HUD's 320 x 200 panel. Main thread only.
class EscortingNPCFacePanel : public Panel
{
public:
    static constexpr int32_t faceCount = 10;
    static constexpr int32_t maxFaces = 3;
    static constexpr const char* factionFaceFile = "FACES.CIF";
    static constexpr const char* factionChildrenFaceFile = "KIDS00I0.CIF";
    static constexpr const char* factionExtraFaceFile = "TFAC00I0.RCI";
    // The faction id of children.
    static constexpr int32_t childFactionId = 514;
    static constexpr const char* faceErrorMessage = "RefreshFaces() could not load face texture for Person resource.";

    EscortingNPCFacePanel();
    ~EscortingNPCFacePanel() override;

    // The records a person or a foe makes. A child's face and a foe's face
    // are drawn from the engine generator seeded with the frame count; the
    // generator's state is put back afterwards.
    static FaceDetails MakeRecord(const EscortPerson& person);
    static FaceDetails MakeRecord(const EscortFoe& foe);

    // Appends a record and rebuilds the pictures (twice added, twice shown).
    void AddFace(const EscortPerson& person);
    void AddFace(const EscortFoe& foe);
    // Removes every record of the resource's quest and symbol, then rebuilds.
    void DropFace(const EscortPerson& person);
    void DropFace(const EscortFoe& foe);
    // Removes every picture (the records stay).
    void ClearFaces();

    std::vector<FaceDetails> GetSaveData() const { return faces; }
    // Replaces the records and rebuilds the pictures.
    void RestoreSaveData(std::vector<FaceDetails> saved);

    // The children, then the first three pictures placed at x 8 from y 40.
    void Update() override;

    const std::vector<FaceDetails>& Faces() const { return faces; }
    const std::vector<std::shared_ptr<Panel>>& FacePanels() const { return facePanels; }

private:
    void RefreshFaces();
    void RemoveQuest(uint64_t questUID);

    std::vector<FaceDetails> faces;
    std::vector<std::shared_ptr<Panel>> facePanels;
    Connection onQuestEnded, onStartLoad, onNewGame;
};

} // namespace km
