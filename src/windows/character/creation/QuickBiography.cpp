/*
 * Fills in a character's biography without asking the player. Run builds the file object from the
 * document, has AnswerAtRandom put effects into it, shows the message box and then copies the
 * results back into the document. The answers must come first, since the effects and backstory are
 * both read from the same file object.
 */
#include "windows/character/creation/QuickBiography.h"

#include "engine/Random.h"
#include "rules/player/CharacterDocument.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/character/creation/CreationSupport.h"

namespace km::QuickBiography {

void AnswerAtRandom(BiogFile& file, int32_t milliseconds)
{
    RandomSequence random(milliseconds);
    for (int32_t q = 0; q < BiogFile::questionCount; ++q)
    {
        const BiogFile::Question& question = file.Questions()[static_cast<size_t>(q)];
        const int32_t count = static_cast<int32_t>(question.answers.size());
        // A question without answers is passed over without drawing a number, as there is nothing
        // to index.
        if (count == 0)
            continue;
        const int32_t answer = random.Range(0, count);
        for (const std::string& effect : question.answers[static_cast<size_t>(answer)].effects)
            file.AddEffect(effect, q);
    }
    // Runs once after the loop, when the effects of all questions have been added.
    file.DigestRepChanges();
}

std::shared_ptr<KorvanmereMessageBox> Run(CharacterDocument& document, int32_t milliseconds,
                                          IUserInterfaceManager* manager,
                                          std::shared_ptr<IUserInterfaceWindow> previous)
{
    BiogFile file(document);
    AnswerAtRandom(file, milliseconds);
    auto box = std::make_shared<KorvanmereMessageBox>(manager, std::move(previous), false, -1);
    box->SetTextTokens(CreationSupport::RscTokens(35), &file);
    box->ClickAnywhereToClose = true;
    box->Show();
    document.biographyEffects = file.AnswerEffects();
    document.backStory = file.GenerateBackstory();
    return box;
}

} // namespace km::QuickBiography
