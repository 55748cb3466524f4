#pragma once

#include "classic_data/images/GfxFile.h"
#include "classic_data/images/ImgFile.h"
#include "engine/math/Vector2.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km {

class FLCPlayer;
class KMBitmap;
class MultiFormatTextLabel;
class Texture;
class Texture2D;

// The class questionnaire: ten questions drawn from a pool of forty
// (localized RSC strings 9000.1 to 9000.40) on an unrolling parchment
// scroll. Each answer (keys A, B, C, or a click on its rows) counts for the
// warrior, the rogue or the mage; its animation plays at the top of the
// screen (answers are ignored meanwhile) and its constellation of the
// background (palette entries 192, 160, 128) brightens by 24. After the
// tenth answer the three counts are looked up in CLASSES.DAT and the class
// description is shown for Yes or No. ClassIndex is the class number, or
// 255 when none was accepted. Main thread only.
class CreateCharClassQuestions : public KorvanmerePopupWindow
{
public:
    enum Kind : uint8_t
    {
        Warrior = 0,
        Rogue = 1,
        Mage = 2,
    };
    using Weights = std::array<uint8_t, 3>;

    static constexpr const char* nativeImgName = "CHGN00I0.IMG";
    static constexpr const char* classesFileName = "CLASSES.DAT";
    static constexpr const char* scroll0FileName = "SCRL00I0.GFX";
    static constexpr const char* scroll1FileName = "SCRL01I0.GFX";
    static constexpr int32_t classQuestionsToken = 9000;
    static constexpr int32_t classDescriptionsTokenBase = 2100;
    static constexpr int32_t questionCount = 10;
    static constexpr int32_t questionPoolCount = 40;
    static constexpr uint8_t noClassIndex = 255;
    static constexpr float leftTextOffset = 20.0f;
    static constexpr float topTextOffset = 16.0f;
    static constexpr int32_t roguePaletteIndex = 160;
    static constexpr int32_t magePaletteIndex = 128;
    static constexpr int32_t warriorPaletteIndex = 192;
    static constexpr uint8_t constellationBrightnessIncrement = 24;
    static constexpr int32_t classesRecordsStart = 18;
    static constexpr int32_t classesRecordCount = 66;

    explicit CreateCharClassQuestions(IUserInterfaceManager* uiManager);
    ~CreateCharClassQuestions() override;

    uint8_t ClassIndex() const { return classIndex; }
    const Weights& CountedWeights() const { return weights; }
    int32_t QuestionsAnswered() const { return questionsAnswered; }
    const std::vector<int32_t>& QuestionIndices() const { return questionIndices; }
    const std::map<int32_t, std::string>& QuestionLibrary() const { return questionLibrary; }
    bool AnimPlaying() const { return animPlaying; }
    int32_t ScrollFrame() const { return scrollFrame; }
    Panel* QuestionScroll() const { return questionScroll.get(); }
    MultiFormatTextLabel* QuestionLabel() const { return questionLabel.get(); }
    const std::shared_ptr<KMBitmap>& BackgroundBitmap() const { return backgroundBitmap; }
    // The rows of the question label that start answers a, b and c.
    int32_t AIndex() const { return aIndex; }
    int32_t BIndex() const { return bIndex; }
    int32_t CIndex() const { return cIndex; }

    // The kind answer column k (0 a, 1 b, 2 c) of question q counts for.
    static Kind AnswerKind(int32_t question, int32_t column);
    // The question texts of the pool: number n - 1 from key "9000.n", the
    // number before each token's first "digits." dropped; lines joined by "\n".
    static std::map<int32_t, std::string> BuildQuestionPool();
    // Ten distinct question numbers: each draw in [0, 40), stepping up (and
    // wrapping after 39) past numbers already drawn.
    static std::vector<int32_t> DrawQuestions();
    // The class number that CLASSES.DAT gives the weights; throws
    // std::runtime_error naming the weights when no record matches.
    static uint8_t LookUpClass(const std::vector<uint8_t>& classesDat, const Weights& weights);

    // Answers column 0, 1 or 2 as a key or a click would.
    void Answer(int32_t column);
    // One scroll step down or up.
    void ScrollStep(bool down);

    void Update() override;

protected:
    void Setup() override;

private:
    void ShowQuestion(int32_t question);
    void ApplyBackground();
    void AnimEnd(FLCPlayer* player);
    void EndQuestionnaire();
    void ScrollMouseDown(Vector2 position);

    ImgFile backgroundImg;
    std::shared_ptr<KMBitmap> backgroundBitmap;
    std::shared_ptr<Texture2D> nativeTexture;
    uint8_t rogueBlue = 8, mageBlue = 8, warriorBlue = 8;
    GfxFile scrollFile0, scrollFile1;
    std::vector<std::shared_ptr<Texture>> scrollTextures;
    std::shared_ptr<MultiFormatTextLabel> questionLabel;
    std::map<int32_t, std::string> questionLibrary;
    std::vector<int32_t> questionIndices;
    uint8_t classIndex = noClassIndex;
    Weights weights{};
    int32_t questionsAnswered = 0;
    std::shared_ptr<Panel> questionScroll;
    std::shared_ptr<Panel> textArea;
    std::shared_ptr<FLCPlayer> rogueAnim, mageAnim, warriorAnim;
    int32_t scrollFrame = 0;
    bool isScrolling = false;
    bool scrollingDown = false;
    bool animPlaying = false;
    int32_t aIndex = 0, bIndex = 0, cIndex = 0;
    bool questionsSetup = false;
};

} // namespace km
