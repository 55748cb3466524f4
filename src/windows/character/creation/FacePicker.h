#pragma once

#include "classic_data/character/Genders.h"
#include "rules/races/RaceTemplate.h"
#include "scene/readers/ImageData.h"
#include "ui/elements/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace km {

class Button;
class Texture2D;

// The ten faces of a race and gender (records 0 to 9 of the race's head
// file), one shown at a time centred in a 64 x 40 display, with previous
// and next buttons that wrap round. A record without a picture keeps the
// last face shown while the face number moves on.
class FacePicker : public Panel
{
public:
    static constexpr int32_t faceCount = 10;

    FacePicker();
    ~FacePicker() override;

    int32_t FaceIndex() const { return faceIndex; }
    // Shows that face at once (0 to 9).
    void SetFaceIndex(int32_t value);
    // Stores the race and gender and loads their ten faces.
    void SetFaceTextures(const RaceTemplate& race, Genders gender);

    Panel* FacePanel() const { return facePanel.get(); }
    Button* PrevFaceButton() const { return prevFaceButton.get(); }
    Button* NextFaceButton() const { return nextFaceButton.get(); }
    const std::shared_ptr<Texture2D>& CurrentFaceTexture() const { return currentFaceTexture; }

    void PreviousFace();
    void NextFace();

private:
    void UpdateFaceTextures();
    void UpdateFace();

    std::shared_ptr<Panel> faceDisplayPanel;
    std::shared_ptr<Panel> facePanel;
    std::shared_ptr<Button> prevFaceButton;
    std::shared_ptr<Button> nextFaceButton;
    std::optional<RaceTemplate> raceTemplate;
    Genders raceGender = Genders::Male;
    int32_t faceIndex = 0;
    std::array<ImageData, faceCount> faceTextures;
    std::shared_ptr<Texture2D> currentFaceTexture;
};

} // namespace km
