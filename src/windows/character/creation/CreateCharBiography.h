#pragma once

#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class BiogFile;
class Button;
class Texture2D;
class TextLabel;
struct CharacterDocument;

// The biography questionnaire: the twelve questions of the class's
// biography file one at a time ("BIOG00I0.IMG"), two text lines and up to
// ten answer buttons in two columns. After the twelfth answer the backstory
// is built, the reputation changes summed and TEXT.RSC 35 shown with the
// file as macro context; when that box closes, the window closes. A new
// window starts from the first question. Main thread only.
class CreateCharBiography : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "BIOG00I0.IMG";
    static constexpr int32_t questionLines = 2;
    static constexpr int32_t questionLineSpace = 11;
    static constexpr int32_t questionLeft = 30;
    static constexpr int32_t questionTop = 23;
    static constexpr int32_t buttonCount = 10;
    static constexpr int32_t buttonsLeft = 10;
    static constexpr int32_t buttonsTop = 71;
    static constexpr int32_t buttonWidth = 149;
    static constexpr int32_t buttonHeight = 24;
    static constexpr int32_t reputationToken = 35;

    CreateCharBiography(IUserInterfaceManager* uiManager, CharacterDocument& document);
    ~CreateCharBiography() override;

    int32_t ClassIndex() const;
    void SetClassIndex(int32_t value);
    CharacterDocument& Document() const { return *document; }
    void SetDocument(CharacterDocument& value) { document = &value; }
    const std::vector<std::string>& BackStory() const { return backStory; }
    void SetBackStory(std::vector<std::string> value) { backStory = std::move(value); }
    // The effect lines of the answers given.
    const std::vector<std::string>& PlayerEffects() const;

    int32_t QuestionIndex() const { return questionIndex; }
    BiogFile* File() const { return biogFile.get(); }
    TextLabel* QuestionLabel(int32_t line) const { return questionLabels.at(static_cast<size_t>(line)).get(); }
    TextLabel* AnswerLabel(int32_t answer) const { return answerLabels.at(static_cast<size_t>(answer)).get(); }
    Button* AnswerButton(int32_t answer) const { return answerButtons.at(static_cast<size_t>(answer)).get(); }

    // What a click on answer button `i` does.
    void AnswerClick(int32_t i);

protected:
    void Setup() override;

private:
    void ShowQuestion();

    int32_t questionIndex = 0;
    std::shared_ptr<Texture2D> nativeTexture;
    std::array<std::shared_ptr<TextLabel>, questionLines> questionLabels;
    std::array<std::shared_ptr<Button>, buttonCount> answerButtons;
    std::array<std::shared_ptr<TextLabel>, buttonCount> answerLabels;
    std::unique_ptr<BiogFile> biogFile;
    CharacterDocument* document;
    std::vector<std::string> backStory;
};

} // namespace km
