/*
 * Walks the player through the biography questions and turns the answers into effects on a
 * BiogFile. Setup creates that file from the character document, builds the labels and buttons
 * once and shows the first question; each valid AnswerClick then records its effects and reuses
 * the same controls for the next question. questionIndex drives the whole flow, and reaching
 * questionCount marks the end.
 */
#include "windows/character/creation/CreateCharBiography.h"

#include "rules/player/CharacterDocument.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreationSupport.h"

namespace km {

// The document is held by address and not owned, so it must outlive its use by this window.
CreateCharBiography::CreateCharBiography(IUserInterfaceManager* manager, CharacterDocument& document)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), document(&document)
{
}

CreateCharBiography::~CreateCharBiography() = default;

int32_t CreateCharBiography::ClassIndex() const { return document->classIndex; }

void CreateCharBiography::SetClassIndex(int32_t value) { document->classIndex = value; }

const std::vector<std::string>& CreateCharBiography::PlayerEffects() const
{
    // The static empty list gives callers a valid reference while no BiogFile exists.
    static const std::vector<std::string> none;
    return biogFile ? biogFile->AnswerEffects() : none;
}

void CreateCharBiography::Setup()
{
    nativeTexture = CreationSupport::LoadNativeTexture(nativeImgName, "CreateCharBiography");
    // Must exist before ShowQuestion reads it. A document given to SetDocument later does not
    // replace this file.
    biogFile = std::make_unique<BiogFile>(*document);
    nativePanel->SetBackgroundTexture(nativeTexture);
    for (int32_t line = 0; line < questionLines; ++line)
    {
        questionLabels[static_cast<size_t>(line)] = KorvanmereUI::AddTextLabel(
            KorvanmereUI::DefaultFont(),
            Vector2(static_cast<float>(questionLeft), static_cast<float>(questionTop + questionLineSpace * line)), "",
            nativePanel.get());
    }
    for (int32_t i = 0; i < buttonCount; ++i)
    {
        // Even buttons go left and odd ones right, two to a row: button 5 lands at x 10 + 149 =
        // 159 and y 71 + 24 * 2 = 119.
        const float x = static_cast<float>(i % 2 == 0 ? buttonsLeft : buttonsLeft + buttonWidth);
        const float y = static_cast<float>(buttonsTop + buttonHeight * (i / 2));
        auto button = KorvanmereUI::AddButton(Rect(x, y, static_cast<float>(buttonWidth),
                                                   static_cast<float>(buttonHeight)),
                                              nativePanel.get());
        button->SetTag(i);
        button->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) { AnswerClick(i); }).Release();
        answerLabels[static_cast<size_t>(i)] =
            KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(21.0f, 5.0f), "", button.get());
        answerButtons[static_cast<size_t>(i)] = std::move(button);
    }
    ShowQuestion();
}

void CreateCharBiography::ShowQuestion()
{
    const BiogFile::Question& question = biogFile->Questions()[static_cast<size_t>(questionIndex)];
    for (int32_t line = 0; line < questionLines; ++line)
        questionLabels[static_cast<size_t>(line)]->SetText(question.text[static_cast<size_t>(line)]);
    // Labels beyond the last answer are blanked, or they would still show text from the previous
    // question.
    for (size_t k = 0; k < answerLabels.size(); ++k)
        answerLabels[k]->SetText(k < question.answers.size() ? question.answers[k].text : std::string());
}

void CreateCharBiography::AnswerClick(int32_t i)
{
    // After the last answer the index equals questionCount, so further clicks add no effects and
    // do not read past the questions.
    if (!biogFile || questionIndex >= BiogFile::questionCount)
        return;
    const BiogFile::Question& question = biogFile->Questions()[static_cast<size_t>(questionIndex)];
    // Buttons without an answer still take clicks, which end here.
    if (i < 0 || i >= static_cast<int32_t>(question.answers.size()))
        return;
    for (const std::string& effect : question.answers[static_cast<size_t>(i)].effects)
        biogFile->AddEffect(effect, questionIndex);
    if (questionIndex < BiogFile::questionCount - 1)
    {
        ++questionIndex;
        ShowQuestion();
        return;
    }
    questionIndex = BiogFile::questionCount;
    // The backstory and reputation totals are finished before the message is built, because the
    // box takes the file as its macro context.
    backStory = biogFile->GenerateBackstory();
    biogFile->DigestRepChanges();
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CreationSupport::TopWindowPtr(uiManager), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(reputationToken), biogFile.get());
    box->ClickAnywhereToClose = true;
    box->OnClose().Add([this] { CloseWindow(); }).Release();
    box->Show();
}

} // namespace km
