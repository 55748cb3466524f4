/*
 * Turns a book's markup into a column of labels and scrolls that column through a clipped page.
 * OpenBook reads the file and builds the labels, while LayoutBookLabels stacks them; the layout
 * waits for Setup or OnPush, so a book is opened before the window is pushed. scrollPosition,
 * maxHeight and the labels' own positions describe one state and have to change together. Markup
 * that cannot be used, such as a bad colour, scale or image, falls back to a default or an empty
 * label, and the book goes on.
 */
#include "windows/services/reading/KorvanmereBookReaderWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "text/KorvanmereStringTableImporter.h"
#include "text/LocalizedBook.h"
#include "ui/elements/Button.h"
#include "ui/elements/ImageLabel.h"
#include "ui/elements/Panel.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace km {

namespace {

using Align = TextLabel::HorizontalTextAlignmentSetting;
using Formatting = TextFile::Formatting;

void Play(SoundClips clip)
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(clip);
}

// Splits at '\n' and drops a '\r' before it. Empty lines inside the text are kept, since they
// become gaps in the book, but a final line break adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& content)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size())
    {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == content.size())
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

KorvanmereBookReaderWindow::KorvanmereBookReaderWindow(IUserInterfaceManager* uiManager)
    : KorvanmereBaseWindow(uiManager)
{
    // Made here and not in Setup because ClearBook uses the panel, and a book may be opened before
    // the window is set up.
    pagePanel = std::make_shared<Panel>();
}

KorvanmereBookReaderWindow::~KorvanmereBookReaderWindow() = default;

// ---------------------------------------------------------------- opening

void KorvanmereBookReaderWindow::OpenBook(int32_t id)
{
    const std::optional<std::string> name = KorvanmereCore::ItemHelper().GetBookFileName(id);
    OpenBook(name.value_or(std::string()));
    // A book id without a file opens nothing: the reader is left empty.
    if (!name)
        ClearBook();
}

void KorvanmereBookReaderWindow::OpenBook(const KorvanmereCoreItem* target)
{
    if (!target || target->ItemGroup() != ItemGroups::Books || target->IsArtifact())
        throw std::runtime_error("Item is not a valid book for book reader UI.");
    OpenBook(target->message);
}

// Replaces the labels but leaves their placing to the next Setup or OnPush. An empty name changes
// nothing, whereas a file that fails to open clears the reader.
void KorvanmereBookReaderWindow::OpenBook(const std::string& filename)
{
    if (filename.empty())
        return;
    LocalizedBook book;
    if (!book.OpenBookFile(filename))
    {
        Log::Error(fmt::format("Failed to open LocalizedBook '{0}'", filename));
        // No earlier book stays behind a failed one.
        ClearBook();
        return;
    }
    isBookOpen = true;
    Log::Message(fmt::format("Opened LocalizedBook '{0}'", filename));
    CreateBookLabels(book);
}

void KorvanmereBookReaderWindow::ClearBook()
{
    isBookOpen = false;
    bookLabels.clear();
    pagePanel->Components().Clear();
    maxHeight = 0.0f;
    scrollPosition = 0.0f;
    currentPage = 0;
}

// ---------------------------------------------------------------- screen

void KorvanmereBookReaderWindow::Setup()
{
    const std::shared_ptr<Texture2D> native = ImageReader::GetTexture(nativeImgName);
    if (!native)
        throw std::runtime_error("KorvanmereBookReaderWindow: Could not load native texture.");
    NativePanel()->SetBackgroundTexture(native);

    const bool sdf = KorvanmereCore::Settings().SDFFontRendering();
    pagePanelPosition = sdf ? pagePanelPositionSDF : pagePanelPositionClassic;
    pagePanelSize = sdf ? pagePanelSizeSDF : pagePanelSizeClassic;
    pagePanel->SetPosition(pagePanelPosition);
    pagePanel->SetSize(pagePanelSize);
    pagePanel->SetRestrictedRenderAreaCoordinateType(
        BaseScreenComponent::RestrictedRenderArea_CoordinateType::ParentCoordinates);
    pagePanel->SetRectRestrictedRenderArea(Rect(pagePanelPosition.x, pagePanelPosition.y, pagePanelSize.x,
                                                pagePanelSize.y));
    pagePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    NativePanel()->Components().Add(pagePanel);

    nextPageButton = KorvanmereUI::AddButton(Rect(208, 188, 14, 8), NativePanel());
    nextPageButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { NextPage(); });
    previousPageButton = KorvanmereUI::AddButton(Rect(181, 188, 14, 8), NativePanel());
    previousPageButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) { PreviousPage(); });
    exitButton = KorvanmereUI::AddButton(Rect(277, 187, 32, 10), NativePanel());
    exitButton->OnMouseClick.AddHandler([this](BaseScreenComponent*, Vector2) {
        Play(SoundClips::ButtonClick);
        CloseWindow();
    });
    NativePanel()->OnMouseScrollDown.AddHandler([this](BaseScreenComponent*) { NextPage(); });
    NativePanel()->OnMouseScrollUp.AddHandler([this](BaseScreenComponent*) { PreviousPage(); });

    // Lays out the first opening itself, since OnPush returns early while the window is not set
    // up.
    LayoutBookLabels();
    Play(SoundClips::OpenBook);
}

void KorvanmereBookReaderWindow::OnPush()
{
    KorvanmereBaseWindow::OnPush();
    if (!IsSetup())
        return;
    LayoutBookLabels();
    Play(SoundClips::OpenBook);
}

// ---------------------------------------------------------------- labels

void KorvanmereBookReaderWindow::CreateBookLabels(const LocalizedBook& book)
{
    bookLabels.clear();
    KorvanmereUI* root = KorvanmereUI::Current();
    // Font, alignment, colour and scale carry over from line to line until a token or, for the
    // last three, an empty line changes them.
    std::shared_ptr<KorvanmereFont> font = KorvanmereUI::DefaultFont();
    Align alignment = Align::Left;
    Color colour = KorvanmereUI::KorvanmereDefaultTextColor;
    float scale = 1.0f;

    for (const std::string& line : SplitLines(book.Content))
    {
        const std::optional<std::vector<TextFile::Token>> tokens =
            KorvanmereStringTableImporter::ConvertStringToRSCTokens(line);
        if (!tokens || tokens->empty())
        {
            // An empty line: a gap, and the formatting (not the font) starts afresh.
            bookLabels.push_back(
                CreateLabel(KorvanmereUI::DefaultFont(), Align::Left, KorvanmereUI::KorvanmereDefaultTextColor, "", 1.0f));
            alignment = Align::Left;
            colour = KorvanmereUI::KorvanmereDefaultTextColor;
            scale = 1.0f;
            continue;
        }
        for (const TextFile::Token& token : *tokens)
        {
            switch (token.formatting)
            {
            // The markup counts fonts from 1 and the enum from 0, so a token.x of 1 selects font
            // 0. A number outside 1 to FontCount, or a missing UI root, keeps the current font.
            case Formatting::FontPrefix:
                if (token.x >= 1 && token.x <= KorvanmereFont::FontCount && root)
                    font = root->GetFont(static_cast<KorvanmereFont::FontName>(token.x - 1));
                else
                    Log::Warning(fmt::format("KorvanmereBookReaderWindow: no font {0}; the font stays.", token.x));
                break;
            case Formatting::JustifyLeft:
                alignment = Align::Left;
                break;
            case Formatting::JustifyCenter:
                alignment = Align::Center;
                break;
            case Formatting::Color:
                colour = TryParseColor(token.text);
                break;
            case Formatting::Scale:
                scale = TryParseScale(token.text);
                break;
            case Formatting::Image:
                // A refused picture still yields an empty label, so the column keeps its order.
                bookLabels.push_back(CreateImageLabel(token.text));
                break;
            // Tokens without a case above are drawn as text, whatever their formatting.
            default:
                bookLabels.push_back(CreateLabel(font, alignment, colour, token.text, scale));
                break;
            }
        }
    }
}

std::shared_ptr<TextLabel> KorvanmereBookReaderWindow::CreateLabel(std::shared_ptr<KorvanmereFont> font,
                                                                   Align alignment, const Color& colour,
                                                                   const std::string& text, float scale) const
{
    auto label = std::make_shared<TextLabel>();
    label->SetFont(std::move(font));
    label->SetHorizontalTextAlignment(alignment);
    label->SetTextColor(colour);
    label->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
    label->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    label->SetWrapText(true);
    label->SetWrapWords(true);
    label->SetTextScale(scale);
    label->SetText(text);
    // The text alignment centres the lines within the label; this one centres the label on the
    // page, which matters for text narrower than the page.
    if (alignment == Align::Center)
        label->SetHorizontalAlignment(HorizontalAlignment::Center);
    return label;
}

std::shared_ptr<TextLabel> KorvanmereBookReaderWindow::CreateImageLabel(const std::string& filename) const
{
    auto label = std::make_shared<ImageLabel>();
    if (filename.empty())
        return label;
    // Only a bare, modest picture beside the books is read.
    const auto refuse = [&](const std::string& why) {
        Log::Warning(fmt::format("KorvanmereBookReaderWindow: the book image '{0}' is not shown: {1}.", filename, why));
        return label;
    };
    // Tested before the name is joined to the path, so a refused name is not looked up on disk.
    if (!LocalizedBook::IsSafeBookName(filename))
        return refuse("not a bare file name");
    const std::filesystem::path path = Paths::AssetsPath() / textFolderName / bookImagesPath / filename;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return refuse("no such file");
    // The size is tested before the buffer is allocated, which limits the memory a file can claim
    // to maxImageBytes. The error is tested too because this overload reports failure through it
    // and not by throwing.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0)
        return refuse("empty");
    if (size > maxImageBytes)
        return refuse("larger than 4 MiB");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return refuse("unreadable");
    std::string reason;
    std::optional<Image> image = Image::Decode(bytes, reason);
    if (!image)
        return refuse(reason.empty() ? "no PNG or JPEG" : reason);
    // The file size says little about the decoded size, so the sides are limited separately; 2048
    // passes and 2049 does not.
    if (image->width > maxImageSide || image->height > maxImageSide)
        return refuse("larger than 2048 x 2048");
    label->SetImage(std::make_shared<Texture2D>(image->width, image->height, std::move(image->pixels)));
    return label;
}

// Stacks the labels from the top with maxHeight as the running offset: heights of 10, 20 and 15
// give positions 0, 10 and 30 and a final maxHeight of 45. Does nothing without an open book.
void KorvanmereBookReaderWindow::LayoutBookLabels()
{
    if (!isBookOpen)
        return;
    maxHeight = 0.0f;
    scrollPosition = 0.0f;
    currentPage = 0;
    pagePanel->Components().Clear();
    const Rect area(pagePanelPosition.x, pagePanelPosition.y, pagePanelSize.x, pagePanelSize.y);
    for (const std::shared_ptr<TextLabel>& label : bookLabels)
    {
        label->SetPosition(Vector2(0, maxHeight));
        label->SetMaxWidth(static_cast<int32_t>(pagePanelSize.x));
        label->SetRestrictedRenderAreaCoordinateType(
            BaseScreenComponent::RestrictedRenderArea_CoordinateType::ParentCoordinates);
        label->SetRectRestrictedRenderArea(area);
        // The height read below depends on wrapping, so the width has to be set and the layout
        // refreshed first.
        label->RefreshLayout();
        // Labels that begin below the page are switched off until ScrollBook brings them in.
        label->SetEnabled(label->Position().y < pagePanelSize.y);
        pagePanel->Components().Add(label);
        maxHeight += label->Size().y;
    }
}

void KorvanmereBookReaderWindow::ScrollBook(float amount)
{
    if (!isBookOpen)
        return;
    const float pageHeight = pagePanelSize.y;
    // scrollPosition is 0 at the top and falls as the reader moves on, so the end of the book lies
    // at -maxHeight. With a page of 159, a step of -24 and a book of 120 units, 0 - 159 + 24 =
    // -135 lies below -120 and the book stays put.
    if (amount < 0.0f && scrollPosition - pageHeight - amount < -maxHeight)
        return;
    // Steps of 24 add up without rounding, so scrolling back lands on exactly 0 and this
    // comparison holds.
    if (amount > 0.0f && scrollPosition == 0.0f)
        return;
    scrollPosition += amount;
    for (const std::shared_ptr<TextLabel>& label : bookLabels)
    {
        const Vector2 position = label->Position() + Vector2(0, amount);
        label->SetPosition(position);
        // A label stays on while any part of it lies on the page, so a tall one is still drawn
        // when its top has scrolled off.
        label->SetEnabled(position.y < pageHeight && position.y + label->Size().y > 0.0f);
    }
    // The page number runs downwards from 0 and decides when the sound plays: at -240 units, -240
    // / 159 + 0.5 is about -1.01, which truncates to -1.
    const int32_t page = static_cast<int32_t>(scrollPosition / pageHeight + 0.5f);
    if (page != currentPage)
    {
        currentPage = page;
        Play(SoundClips::PageTurn);
    }
}

// ---------------------------------------------------------------- parsing

Color KorvanmereBookReaderWindow::TryParseColor(const std::string& text)
{
    // Any other length, as with a leading '#', falls back without a log entry.
    if (text.size() != 6)
        return KorvanmereUI::KorvanmereDefaultTextColor;
    uint8_t bytes[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const char* first = text.data() + i * 2;
        // Each pair must be used up whole: "FF8000" gives 255, 128 and 0, while an "F" followed by
        // a non-digit stops after one character and is refused.
        const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        if (error != std::errc() || end != first + 2)
        {
            Log::Warning(fmt::format("KorvanmereBookReaderWindow.TryParseColor() exception: {0}",
                                     "'" + text + "' is not a hexadecimal colour"));
            return KorvanmereUI::KorvanmereDefaultTextColor;
        }
    }
    return ColorOfBytes(bytes[0], bytes[1], bytes[2], 255);
}

float KorvanmereBookReaderWindow::TryParseScale(const std::string& text)
{
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text has to be a number, so "1.5x" gives 1. from_chars also accepts "inf" and
    // "nan", which the finite test turns away.
    if (error != std::errc() || end != last || text.empty() || !std::isfinite(value))
        return 1.0f;
    return value;
}

} // namespace km
