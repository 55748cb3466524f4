/*
 * Turns ten answers into a class number through a chain of steps that each start the next. Setup
 * loads the pictures, draws the questions and shows the first one; a key press in Update or a
 * click in ScrollMouseDown calls Answer, which counts the answer and starts an animation. The end
 * of that animation, in AnimEnd, moves on to the next question or to the closing Yes/No box.
 * questionsAnswered is both the count so far and the index into questionIndices of the question on
 * show, and animPlaying blocks further answers until AnimEnd clears it.
 */
#include "windows/character/creation/CreateCharClassQuestions.h"

#include "classic_data/images/KMBitmap.h"
#include "classic_data/images/KMPalette.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/movies/FLCPlayer.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/creation/CreationRandom.h"
#include "windows/character/creation/CreationSupport.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace km {

namespace {

// Answers a, b, c of each of the forty questions: W warrior, R rogue, M mage.
constexpr const char* answerTable[CreateCharClassQuestions::questionPoolCount] = {
    "WMR", "WMR", "WRM", "MWR", "WRM", "RWM", "WRM", "MWR", "WMR", "WRM", // 0-9
    "WRM", "WRM", "WMR", "WRM", "RWM", "RMW", "MWR", "RWM", "WRM", "MWR", // 10-19
    "RWM", "WRM", "WMR", "MRW", "RWM", "WMR", "MRW", "MWR", "MRW", "MRW", // 20-29
    "MWR", "RWM", "WMR", "MRW", "RMW", "MWR", "MWR", "RMW", "WRM", "RMW", // 30-39
};

// The text after the first "digits." of a token, up to the next; the whole
// text when it holds none.
std::string DropNumber(const std::string& text)
{
    // Returns the start of the next digit run that is directly followed by a dot, and puts the
    // index just past the dot in end. For "12. Text" from 0 it returns 0 with end 3. When nothing
    // matches it returns npos and leaves end unchanged.
    auto matchAt = [&](size_t from, size_t& end) {
        for (size_t i = from; i < text.size(); ++i)
        {
            // std::isdigit is undefined for negative values other than EOF, so a char is cast
            // first; accented letters in localized text may be negative.
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                continue;
            size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            if (j < text.size() && text[j] == '.')
            {
                end = j + 1;
                return i;
            }
            // A digit run without a dot is skipped whole, so "2024 gold" cannot match from its
            // middle. The loop's own ++i then also passes the character after the run, which is
            // known not to be a digit.
            i = j;
        }
        return std::string::npos;
    };
    size_t firstEnd = 0;
    if (matchAt(0, firstEnd) == std::string::npos)
        return text;
    size_t secondEnd = 0;
    const size_t second = matchAt(firstEnd, secondEnd);
    // Keeps what lies between the first number and the next, blanks included: "1. foo 2. bar" has
    // firstEnd 2 and second 7, which gives " foo ".
    return text.substr(firstEnd, second == std::string::npos ? std::string::npos : second - firstEnd);
}

// A texture of the whole bitmap in its current palette, index 0 transparent.
std::shared_ptr<Texture2D> BitmapTexture(const BaseImageFile& file, const KMBitmap& bitmap)
{
    // An empty bitmap gives null, which callers must check: ApplyBackground throws on it, while
    // Setup leaves out that scroll frame.
    if (bitmap.Width <= 0 || bitmap.Height <= 0)
        return nullptr;
    auto texture = std::make_shared<Texture2D>(bitmap.Width, bitmap.Height, TextureFormat::ARGB32, false);
    // The palette is resolved to colours here, once. A later palette change does not show until a
    // new texture is built, so AnimEnd calls ApplyBackground after editing the entries.
    texture->SetPixels32(file.GetColor32(bitmap, 0));
    texture->Upload(false, false);
    if (const KorvanmereUI* root = KorvanmereUI::Current())
        texture->SetFilterMode(root->GlobalFilterMode());
    return texture;
}

} // namespace

// The three players are created here but load their animations in Setup, so their pointers are
// valid for the window's whole life.
CreateCharClassQuestions::CreateCharClassQuestions(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200), rogueAnim(std::make_shared<FLCPlayer>()),
      mageAnim(std::make_shared<FLCPlayer>()), warriorAnim(std::make_shared<FLCPlayer>())
{
}

CreateCharClassQuestions::~CreateCharClassQuestions() = default;

// Neither index is checked: question must be 0 to 39 and column 0 to 2. Question 3 holds "MWR", so
// column 0 gives Mage, column 1 Warrior and column 2 Rogue.
CreateCharClassQuestions::Kind CreateCharClassQuestions::AnswerKind(int32_t question, int32_t column)
{
    const char c = answerTable[question][column];
    return c == 'W' ? Warrior : c == 'R' ? Rogue : Mage;
}

std::map<int32_t, std::string> CreateCharClassQuestions::BuildQuestionPool()
{
    std::map<int32_t, std::string> pool;
    for (int32_t n = 1; n <= questionPoolCount; ++n)
    {
        std::string text;
        for (const TextFile::Token& token : CreationSupport::RscTokens(fmt::format("{0}.{1}", classQuestionsToken, n)))
        {
            // The separator goes in before a token and not while the text is still empty, so the
            // result has no leading line break.
            if (!text.empty())
                text += '\n';
            text += DropNumber(token.text);
        }
        // Keys run from 0, so the same number finds a question's text here and its answers in
        // answerTable.
        pool[n - 1] = std::move(text);
    }
    return pool;
}

std::vector<int32_t> CreateCharClassQuestions::DrawQuestions()
{
    std::vector<int32_t> drawn;
    std::array<bool, questionPoolCount> taken{};
    for (int32_t i = 0; i < questionCount; ++i)
    {
        int32_t number = CreationRandom::Range(0, questionPoolCount);
        // The search for a free number ends because at most nine of the forty are taken at this
        // point. If 39 is drawn twice, the second draw wraps to 0, or to the next free number
        // after it.
        while (taken[static_cast<size_t>(number)])
            number = (number + 1) % questionPoolCount;
        taken[static_cast<size_t>(number)] = true;
        drawn.push_back(number);
    }
    return drawn;
}

uint8_t CreateCharClassQuestions::LookUpClass(const std::vector<uint8_t>& classesDat, const Weights& weights)
{
    // Ten answers split over three kinds in 66 different ways (12 * 11 / 2), which equals
    // classesRecordCount.
    for (int32_t i = 0; i < classesRecordCount; ++i)
    {
        // Records are three bytes long and start at byte 18, so the last one, number 65, takes
        // bytes 213 to 215. Shorter data ends the search early, and the function then throws as
        // for any other missing match.
        const size_t at = static_cast<size_t>(classesRecordsStart + 3 * i);
        if (at + 3 > classesDat.size())
            break;
        // The three bytes are compared in the order of Kind: warrior, rogue, mage. Changing the
        // values of that enum would break the match with the file.
        if (classesDat[at] != weights[0] || classesDat[at + 1] != weights[1] || classesDat[at + 2] != weights[2])
            continue;
        // Four records in a row share one class byte at the start of the data: records 4 to 7 use
        // byte 1, and record 65 uses byte 16, still before the records at 18. The first four class
        // bytes are returned whole, the later ones cut to their low four bits, so 0x35 in byte 5
        // would give class 5.
        const int32_t header = i >> 2;
        const uint8_t code = classesDat[static_cast<size_t>(header)];
        return header <= 3 ? code : static_cast<uint8_t>(code & 0x0F);
    }
    throw std::runtime_error(fmt::format(
        "CreateCharClassQuestions: Error reading CLASSES.DAT - could not find a results match. Warrior: {0} Rogue: "
        "{1} Mage: {2}",
        weights[0], weights[1], weights[2]));
}

void CreateCharClassQuestions::Setup()
{
    // A second run would draw new questions and attach the mouse and animation handlers again.
    if (questionsSetup)
        return;
    const std::filesystem::path folder = CreationSupport::DataFolder();
    if (!backgroundImg.Load((folder / nativeImgName).string(), FileUsage::UseMemory, true))
        throw std::runtime_error("CreateCharClassQuestions: Could not load native texture.");
    // Kept for the whole questionnaire: AnimEnd changes entries in this bitmap's palette and
    // ApplyBackground draws from it again.
    backgroundBitmap = backgroundImg.GetKMBitmap();
    ApplyBackground();

    // The frames of both files go into one list, file 0 first, so scrollFrame runs through them as
    // a single cycle. A missing file is logged and passed over; the list may end up empty, which
    // is why its users test it first.
    for (GfxFile* file : {&scrollFile0, &scrollFile1})
    {
        const char* name = file == &scrollFile0 ? scroll0FileName : scroll1FileName;
        if (!file->Load((folder / name).string(), FileUsage::UseMemory, true))
        {
            Log::Error(fmt::format("CreateCharClassQuestions: the scroll picture {0} is missing.", name));
            continue;
        }
        // Must come before BitmapTexture turns the frames into colours, so that the scroll is
        // drawn with the background's palette.
        file->SetPalette(backgroundBitmap->Palette);
        for (int32_t frame = 0; frame < file->GetFrameCount(0); ++frame)
        {
            const std::shared_ptr<KMBitmap> bitmap = file->GetKMBitmap(0, frame);
            if (std::shared_ptr<Texture2D> texture = BitmapTexture(*file, *bitmap))
                scrollTextures.push_back(std::move(texture));
        }
    }
    // The first frame sets the size of the scroll. Without frames it is 320 by 80, which gives a
    // text area 48 high from y 136 to 184.
    const Vector2 scrollSize = scrollTextures.empty()
                                   ? Vector2(320.0f, 80.0f)
                                   : Vector2(static_cast<float>(scrollTextures[0]->width()),
                                             static_cast<float>(scrollTextures[0]->height()));
    questionScroll = KorvanmereUI::AddPanel(Rect(Vector2(0.0f, 120.0f), scrollSize));
    if (!scrollTextures.empty())
        questionScroll->SetBackgroundTexture(scrollTextures[0]);
    // The text is clipped to this panel, which leaves 16 pixels free at the top and bottom of the
    // scroll. Those strips are where ScrollMouseDown starts scrolling, so the two margins must
    // stay equal.
    textArea = KorvanmereUI::AddPanel(Rect(20.0f, 136.0f, scrollSize.x, scrollSize.y - 32.0f), nativePanel.get());
    nativePanel->Components().Add(questionScroll);

    // The pool, the drawn numbers and the text area must all exist before ShowQuestion, which
    // reads the text from the pool and clips its label to the area.
    questionLibrary = BuildQuestionPool();
    questionIndices = DrawQuestions();
    ShowQuestion(questionIndices[0]);

    nativePanel->OnMouseScrollDown.Add([this](BaseScreenComponent*) { ScrollStep(true); }).Release();
    nativePanel->OnMouseScrollUp.Add([this](BaseScreenComponent*) { ScrollStep(false); }).Release();
    questionScroll->OnMouseDown.Add([this](BaseScreenComponent*, Vector2 position) { ScrollMouseDown(position); }).Release();
    // Ends the scrolling begun by a press on an edge strip; until then Update moves the text one
    // step per call.
    questionScroll->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) { isScrolling = false; }).Release();

    struct ClassAnimation
    {
        FLCPlayer* player;
        const char* file;
        Vector2 position;
    };
    for (const ClassAnimation& animation : {ClassAnimation{rogueAnim.get(), "ROGUE.CEL", Vector2(1.0f, 1.0f)},
                                            ClassAnimation{mageAnim.get(), "MAGE.CEL", Vector2(79.0f, 1.0f)},
                                            ClassAnimation{warriorAnim.get(), "WARRIOR.CEL", Vector2(110.0f, 1.0f)}})
    {
        animation.player->SetTransparentColor(0, 0, 10);
        animation.player->TransparencyEnabled = true;
        // Load comes before SetSize, because the size is read from the header of the loaded file.
        animation.player->Load(animation.file);
        animation.player->SetSize(Vector2(static_cast<float>(animation.player->FLCFile().Header().Width),
                                     static_cast<float>(animation.player->FLCFile().Header().Height)));
        animation.player->SetPosition(animation.position);
        animation.player->SetBackgroundColor(Color::clear());
        animation.player->OnAnimEnd().Add([this](FLCPlayer* player) { AnimEnd(player); }).Release();
        // The questionnaire moves on in AnimEnd, so the animation has to come to an end instead of
        // repeating.
        animation.player->Loop = false;
    }
    nativePanel->Components().Add(rogueAnim);
    nativePanel->Components().Add(mageAnim);
    nativePanel->Components().Add(warriorAnim);
    // Set last: Update and Answer do nothing until it is true, so they cannot meet a half-built
    // window, nor one whose Setup threw.
    questionsSetup = true;
}

// Builds a new texture from the bitmap and its present palette, so it must be called after every
// palette change that should be seen.
void CreateCharClassQuestions::ApplyBackground()
{
    nativeTexture = BitmapTexture(backgroundImg, *backgroundBitmap);
    if (!nativeTexture)
        throw std::runtime_error("CreateCharClassQuestions: Could not load native texture.");
    nativePanel->SetBackgroundTexture(nativeTexture);
}

void CreateCharClassQuestions::ShowQuestion(int32_t question)
{
    // The old label is taken out of the scroll before the pointer is replaced; otherwise the
    // scroll would keep it and show both texts.
    if (questionLabel)
    {
        questionLabel->Clear();
        questionScroll->Components().Remove(questionLabel.get());
    }
    questionLabel = std::make_shared<MultiFormatTextLabel>();
    questionLabel->SetPosition(Vector2(leftTextOffset, topTextOffset));
    questionLabel->SetMaxTextWidth(320);
    questionLabel->SetTextColor(Color::black());
    questionLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
    questionLabel->SetRestrictedRenderAreaCoordinateType(
        BaseScreenComponent::RestrictedRenderArea_CoordinateType::CustomParent);
    questionLabel->SetRestrictedRenderAreaCustomParent(textArea.get());

    std::vector<TextFile::Token> tokens;
    std::string line;
    // operator[] would add an empty text for an unknown number. The numbers come from
    // DrawQuestions and lie in 0 to 39, all filled by BuildQuestionPool.
    const std::string& text = questionLibrary[question];
    // Runs one step past the last character so that a final line without a line break is also
    // stored. For "x\ny" the line x is stored at i = 1 and y at i = 3.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
        {
            line.push_back(text[i]);
            continue;
        }
        // Empty lines are dropped, so "\r\n" counts as one break and blank lines in the source
        // text leave no gap.
        if (!line.empty())
        {
            tokens.emplace_back(TextFile::Formatting::Text, line, 0, 0);
            tokens.emplace_back(TextFile::Formatting::NewLine);
        }
        line.clear();
    }
    questionLabel->SetText(tokens);
    questionLabel->UpdateRestrictedRenderArea();
    questionScroll->Components().Add(questionLabel);

    scrollFrame = 0;
    if (!scrollTextures.empty())
        questionScroll->SetBackgroundTexture(scrollTextures[0]);

    // The rows exist once SetText has laid out the text, so the search for the answer markers has
    // to follow it. A row with more than one marker counts for the first one tested.
    const auto& rows = questionLabel->TextLabels();
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const std::string& row = rows[r]->Text();
        if (row.find("a)") != std::string::npos)
            aIndex = static_cast<int32_t>(r);
        else if (row.find("b)") != std::string::npos)
            bIndex = static_cast<int32_t>(r);
        else if (row.find("c)") != std::string::npos)
            cIndex = static_cast<int32_t>(r);
    }
}

void CreateCharClassQuestions::Update()
{
    KorvanmerePopupWindow::Update();
    if (!questionsSetup)
        return;
    // At most one answer is taken per call: with several keys pressed at once, A goes before B and
    // B before C.
    if (Input::GetKeyDown(KeyCode::A))
        Answer(0);
    else if (Input::GetKeyDown(KeyCode::B))
        Answer(1);
    else if (Input::GetKeyDown(KeyCode::C))
        Answer(2);
    // Movement between -0.1 and 0.1 is ignored. Above that range the text scrolls down, below it
    // up, by one step whatever the amount.
    const float movement = InputManager::Instance()->GetUIScrollMovement();
    if (movement > 0.1f)
        ScrollStep(true);
    else if (movement < -0.1f)
        ScrollStep(false);
    if (isScrolling)
        ScrollStep(scrollingDown);
}

void CreateCharClassQuestions::ScrollStep(bool down)
{
    if (!questionLabel || !questionScroll)
        return;
    const int32_t count = static_cast<int32_t>(scrollTextures.size());
    const Vector2 position = questionLabel->Position();
    if (down)
    {
        // Stops once the label's lower edge has reached the bottom strip. With a scroll 80 high
        // and a label 100 high, the text moves from y 16 to -36, since -36 + 100 = 80 - 16. A text
        // that fits does not move at all.
        if (position.y + questionLabel->Size().y <= questionScroll->Size().y - 16.0f)
            return;
        if (count > 0)
            scrollFrame = (scrollFrame + 1) % count;
        questionLabel->SetPosition(Vector2(position.x, position.y - 1.0f));
    }
    else
    {
        // 16 is also topTextOffset, the height at which ShowQuestion places the label, so
        // scrolling up stops at the starting position.
        if (position.y >= 16.0f)
            return;
        // count is added because % keeps the sign of a negative number in C++: from frame 0 of 16
        // this gives 15, where -1 % 16 would give -1.
        if (count > 0)
            scrollFrame = (scrollFrame - 1 + count) % count;
        questionLabel->SetPosition(Vector2(position.x, position.y + 1.0f));
    }
    if (count > 0)
        questionScroll->SetBackgroundTexture(scrollTextures[static_cast<size_t>(scrollFrame)]);
}

// Splits the scroll into three zones: a press in the top or bottom 16 pixels starts scrolling, and
// one in between is matched to a row and may answer.
void CreateCharClassQuestions::ScrollMouseDown(Vector2 position)
{
    const float height = questionScroll->Size().y;
    if (position.y < 16.0f)
    {
        isScrolling = true;
        scrollingDown = false;
        return;
    }
    if (position.y > height - 16.0f)
    {
        isScrolling = true;
        scrollingDown = true;
        return;
    }
    if (!questionLabel)
        return;
    const auto& rows = questionLabel->TextLabels();
    int32_t row = 0;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // A row's position is relative to the label, so the label's own offset is added; a row
        // therefore still matches after the text has been scrolled. A press that hits no row
        // leaves row at 0.
        const float top = questionLabel->Position().y + rows[r]->Position().y;
        if (position.y > top && position.y < top + rows[r]->Size().y)
            row = static_cast<int32_t>(r);
    }
    // Tested from c back to a, so a press on a continuation row counts for the last marker at or
    // above it. With markers on rows 3, 5 and 7, row 6 answers b, and rows 0 to 2, the question
    // itself, answer nothing.
    if (row >= cIndex && cIndex > bIndex)
        Answer(2);
    else if (row >= bIndex && bIndex > aIndex)
        Answer(1);
    else if (row >= aIndex)
        Answer(0);
}

void CreateCharClassQuestions::Answer(int32_t column)
{
    // Calls from keys and clicks arrive here unfiltered, so calls during an animation, after the
    // tenth answer or with a bad column are dropped here.
    if (!questionsSetup || animPlaying || questionsAnswered >= questionCount || column < 0 || column > 2)
        return;
    const Kind kind = AnswerKind(questionIndices[static_cast<size_t>(questionsAnswered)], column);
    Weights counted = weights;
    ++counted[kind];
    if (questionsAnswered == questionCount - 1)
    {
        // The counts change only once the lookup succeeded, so a retry after
        // a failed read counts this answer once.
        std::ifstream in(std::filesystem::path(CreationSupport::DataFolder()) / classesFileName, std::ios::binary);
        if (!in)
            throw std::runtime_error("CreateCharClassQuestions: Could not load CLASSES.DAT.");
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        classIndex = LookUpClass(bytes, counted);
    }
    weights = counted;
    Log::Message(fmt::format("CreateCharClassQuestions: Warrior: {0} Rogue: {1} Mage: {2}", weights[0], weights[1],
                             weights[2]));
    // Raised before the animation starts, because AnimEnd uses the new value to pick the next
    // question or to finish, and it may run before this method returns.
    ++questionsAnswered;

    FLCPlayer* player = nullptr;
    if (kind == Mage)
    {
        // Cannot overflow: even if all ten answers go to one kind, the value reaches 8 + 10 * 24 =
        // 248.
        mageBlue = static_cast<uint8_t>(mageBlue + constellationBrightnessIncrement);
        player = mageAnim.get();
    }
    else if (kind == Rogue)
    {
        rogueBlue = static_cast<uint8_t>(rogueBlue + constellationBrightnessIncrement);
        player = rogueAnim.get();
    }
    else
    {
        warriorBlue = static_cast<uint8_t>(warriorBlue + constellationBrightnessIncrement);
        player = warriorAnim.get();
    }
    // Set before Start, since AnimEnd clears it; setting it afterwards could block all later
    // answers if the animation had already ended.
    animPlaying = true;
    KorvanmereUI::Instance()->PlayOneShot(SoundClips::Ignite);
    player->Start();
    // Without its animation file the answer ends at once.
    if (!player->IsPlaying())
        AnimEnd(player);
}

void CreateCharClassQuestions::AnimEnd(FLCPlayer* player)
{
    player->SetBackgroundTexture(nullptr);
    animPlaying = false;
    // The tenth answer skips the palette update, as EndQuestionnaire takes the background away
    // anyway.
    if (questionsAnswered >= questionCount)
    {
        EndQuestionnaire();
        return;
    }
    // All three entries are written each time, though one value has changed: after a first mage
    // answer, mage goes from 8 to 32 and the others stay at 8.
    KMPalette& palette = *backgroundBitmap->Palette;
    palette.Set(roguePaletteIndex, 0, 0, rogueBlue);
    palette.Set(magePaletteIndex, 0, 0, mageBlue);
    palette.Set(warriorPaletteIndex, 0, 0, warriorBlue);
    ApplyBackground();
    // questionsAnswered already includes the answer just given, so it indexes the next question.
    ShowQuestion(questionIndices[static_cast<size_t>(questionsAnswered)]);
}

// classIndex was set by the last Answer, so the description can be fetched right away: class 5
// shows text 2105.
void CreateCharClassQuestions::EndQuestionnaire()
{
    if (questionLabel)
        questionLabel->Clear();
    nativePanel->SetBackgroundTexture(nullptr);
    questionScroll->SetBackgroundTexture(nullptr);
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo,
                                                      CreationSupport::RscTokens(classDescriptionsTokenBase + classIndex),
                                                      CreationSupport::TopWindowPtr(uiManager));
    // Yes keeps the class and No puts back 255; both then close the box first and the
    // questionnaire beneath it second. Any other button leaves both open.
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (button == MessageBoxButtons::No)
            classIndex = noClassIndex;
        else if (button != MessageBoxButtons::Yes)
            return;
        sender->CloseWindow();
        CloseWindow();
    }).Release();
    box->Show();
}

} // namespace km
