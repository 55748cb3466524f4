/*
 * Keeps a list of face records and rebuilds the picture panels from it. Each change, whether a
 * call or a quest, load or new-game event, alters the records first and then runs RefreshFaces,
 * which discards the panels and makes new ones from the records whose pictures can be read. The
 * next Update shows and places them. Random faces are drawn while a record is made, so rebuilding
 * or restoring it keeps the same face.
 */
#include "ui/hud/EscortingNPCFacePanel.h"

#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "scene/readers/ImageReader.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace km {

namespace {

// A draw of the engine generator seeded with the frame count, leaving the
// generator as it was.
int32_t SeededRange(int32_t minInclusive, int32_t maxExclusive)
{
    // Saving the state before seeding keeps the sequence of the generator's other users unbroken.
    // Calls within one frame start from the same seed, so two foes added in that frame get the
    // same face index.
    const RandomState saved = Random::State();
    Random::InitState(Time::frameCount());
    const int32_t value = Random::Range(minInclusive, maxExclusive);
    Random::SetState(saved);
    return value;
}

// The picture of a record and its size in native units; none when it
// cannot be read.
std::shared_ptr<Texture2D> FaceTexture(const FaceDetails& face, Vector2& size)
{
    size = Vector2(48.0f, 48.0f);
    // The cast turns -1, the mark for no faction face, into 4294967295, which fails both range
    // tests and falls through to the head files. Index 60 still reads the first file; 61 reads the
    // second, passed on unshifted.
    const uint32_t factionFace = static_cast<uint32_t>(face.factionFaceIndex);
    if (factionFace <= 60)
        return KorvanmereUI::GetTextureFromCifRci(EscortingNPCFacePanel::factionFaceFile, face.factionFaceIndex);
    if (factionFace <= 502)
        return KorvanmereUI::GetTextureFromCifRci(EscortingNPCFacePanel::factionExtraFaceFile, face.factionFaceIndex);
    std::string file;
    // Reached only for an index outside 0 to 502, so a child with a faction face shows that
    // instead. With the hook unset the name stays empty and no texture is returned.
    if (face.isChild)
        file = EscortingNPCFacePanel::factionChildrenFaceFile;
    else if (HUDServices::PaperDollHeads)
        file = HUDServices::PaperDollHeads(face.targetRace == Races::Qasirin ? Races::Qasirin : Races::Zizaru,
                                           face.gender == Genders::Male ? Genders::Male : Genders::Female);
    if (file.empty())
        return nullptr;
    ImageData image = ImageReader::GetImageData(file, face.faceIndex, 0, true, true);
    size = Vector2(static_cast<float>(image.width), static_cast<float>(image.height));
    return image.texture;
}

} // namespace

EscortingNPCFacePanel::EscortingNPCFacePanel()
{
    onQuestEnded = HUDServices::OnQuestEnded().Add([this](uint64_t uid) { RemoveQuest(uid); });
    const auto clear = [this] {
        faces.clear();
        RefreshFaces();
    };
    onStartLoad = HUDServices::OnStartLoad().Add(clear);
    onNewGame = StartGameBehaviour::OnNewGame().Add(clear);
}

EscortingNPCFacePanel::~EscortingNPCFacePanel() = default;

FaceDetails EscortingNPCFacePanel::MakeRecord(const EscortPerson& person)
{
    FaceDetails face;
    face.questUID = person.questUID;
    face.targetPerson = person.symbol;
    face.targetRace = person.race;
    face.gender = person.gender;
    face.isChild = person.factionId == childFactionId;
    face.faceIndex = person.faceIndex;
    face.factionFaceIndex = -1;
    if (person.isIndividualNPC && HUDServices::FactionFace)
        if (const std::optional<int32_t> factionFace = HUDServices::FactionFace(person.factionId))
            face.factionFaceIndex = *factionFace;
    // Replaces the face index copied above. The draw is 0 or 1, and 1 adds 2, so a gender value of
    // 1 gives face 1 or 3.
    if (face.isChild)
    {
        const int32_t gender = static_cast<int32_t>(face.gender);
        face.faceIndex = SeededRange(0, 2) == 1 ? gender + 2 : gender;
    }
    return face;
}

FaceDetails EscortingNPCFacePanel::MakeRecord(const EscortFoe& foe)
{
    FaceDetails face;
    face.questUID = foe.questUID;
    face.targetFoe = foe.symbol;
    face.targetRace = Races::Zizaru;
    face.gender = foe.gender;
    face.isChild = false;
    face.faceIndex = SeededRange(0, faceCount);
    face.factionFaceIndex = -1;
    return face;
}

void EscortingNPCFacePanel::AddFace(const EscortPerson& person)
{
    faces.push_back(MakeRecord(person));
    RefreshFaces();
}

void EscortingNPCFacePanel::AddFace(const EscortFoe& foe)
{
    faces.push_back(MakeRecord(foe));
    RefreshFaces();
}

void EscortingNPCFacePanel::DropFace(const EscortPerson& person)
{
    // The optional symbol is tested before it is read; records made from foes leave it empty and
    // so never match here.
    std::erase_if(faces, [&](const FaceDetails& face) {
        return face.questUID == person.questUID && face.targetPerson && *face.targetPerson == person.symbol;
    });
    RefreshFaces();
}

void EscortingNPCFacePanel::DropFace(const EscortFoe& foe)
{
    std::erase_if(faces, [&](const FaceDetails& face) {
        return face.questUID == foe.questUID && face.targetFoe && *face.targetFoe == foe.symbol;
    });
    RefreshFaces();
}

void EscortingNPCFacePanel::RemoveQuest(uint64_t questUID)
{
    std::erase_if(faces, [&](const FaceDetails& face) { return face.questUID == questUID; });
    RefreshFaces();
}

void EscortingNPCFacePanel::ClearFaces()
{
    // The panels leave the component list while facePanels still owns them, which keeps the raw
    // pointers valid during removal.
    for (const std::shared_ptr<Panel>& panel : facePanels)
        Components().Remove(panel.get());
    facePanels.clear();
}

void EscortingNPCFacePanel::RestoreSaveData(std::vector<FaceDetails> saved)
{
    faces = std::move(saved);
    RefreshFaces();
}

void EscortingNPCFacePanel::RefreshFaces()
{
    ClearFaces();
    for (const FaceDetails& face : faces)
    {
        std::shared_ptr<Texture2D> texture;
        Vector2 size(48.0f, 48.0f);
        try
        {
            texture = FaceTexture(face, size);
        }
        catch (const std::exception& error)
        {
            // Skipping a record makes facePanels shorter than faces, so an index into one must not
            // be used for the other.
            Log::Error(fmt::format("{0} ({1})", faceErrorMessage, error.what()));
            continue;
        }
        // A face that cannot be made is left out; the others still show.
        if (!texture)
        {
            Log::Error(faceErrorMessage);
            continue;
        }
        auto panel = std::make_shared<Panel>();
        // Stays hidden until Update has given it a position.
        panel->SetEnabled(false);
        panel->SetBackgroundTexture(texture);
        panel->SetSize(size);
        facePanels.push_back(panel);
        Components().Add(panel);
    }
}

void EscortingNPCFacePanel::Update()
{
    Panel::Update();
    float y = 40.0f;
    for (size_t i = 0; i < facePanels.size(); ++i)
    {
        Panel& panel = *facePanels[i];
        if (i >= static_cast<size_t>(maxFaces))
        {
            panel.SetEnabled(false);
            continue;
        }
        panel.SetEnabled(true);
        panel.SetPosition(Vector2(8.0f, y));
        // Panels 48, 30 and 48 high land at y 40, 90 and 130: the first moves y by 50, the second
        // by 40. Working this out anew on each update closes the gap a dropped face leaves.
        y += panel.Size().y > 40.0f ? 50.0f : 40.0f;
    }
}

} // namespace km
