// The short texts of key codes on the binding buttons.
#include "windows/settings/ControlsConfigManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/settings/SettingsText.h"
#include "engine/input/KeyCode.h"
#include "player/KeyCodeTexts.h"
#include "text/TextRegex.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace km {

namespace {

// Both ends belong to the range: twenty codes, shown as "Joy B0" to "Joy B19".
constexpr int32_t firstJoystickButton = 330;
constexpr int32_t lastJoystickButton = 349;
constexpr int32_t firstNumberedJoystickCode = 5000;
// Codes above this one are treated as two keys combined and are split by KeyCodeTexts::GetCombo.
constexpr int32_t lastNumberedJoystickCode = 65536;

// The setting is read at each call, so a change of font mode shows in the next text that is asked
// for.
bool ScalableFonts() { return KorvanmereCore::Settings().SDFFontRendering(); }

// Classic fonts only: fixed texts, shown as they are.
const std::unordered_map<int32_t, std::string_view>& ClassicFontTexts()
{
    // Built once, on first use. The views point at string literals, so they stay valid for the
    // whole run.
    static const std::unordered_map<int32_t, std::string_view> texts = [] {
        std::unordered_map<int32_t, std::string_view> table = {
            {ToCode(KeyCode::Backspace), "BCKSPC"},     {ToCode(KeyCode::Delete), "DEL"},
            {ToCode(KeyCode::KeypadPeriod), "KPAD."},   {ToCode(KeyCode::KeypadDivide), "KPAD/"},
            {ToCode(KeyCode::KeypadMultiply), "KPAD*"}, {ToCode(KeyCode::KeypadMinus), "KPAD-"},
            {ToCode(KeyCode::KeypadPlus), "KPAD+"},     {ToCode(KeyCode::KeypadEnter), "KPD ENTR"},
            {ToCode(KeyCode::KeypadEquals), "KPAD="},   {ToCode(KeyCode::Insert), "INS"},
            {ToCode(KeyCode::PageUp), "PG UP"},         {ToCode(KeyCode::PageDown), "PG DN"},
            {ToCode(KeyCode::CapsLock), "CAPS"},        {ToCode(KeyCode::RightShift), "RSHIFT"},
            {ToCode(KeyCode::LeftShift), "LSHIFT"},     {ToCode(KeyCode::RightControl), "RCTRL"},
            {ToCode(KeyCode::LeftControl), "LCTRL"},    {ToCode(KeyCode::RightAlt), "RALT"},
            {ToCode(KeyCode::LeftAlt), "LALT"},
        };
        static constexpr std::string_view alpha[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
        static constexpr std::string_view keypad[] = {"KPAD0", "KPAD1", "KPAD2", "KPAD3", "KPAD4",
                                                      "KPAD5", "KPAD6", "KPAD7", "KPAD8", "KPAD9"};
        // Relies on the codes of the ten digits following one another, in the top row as well as
        // on the keypad.
        for (int32_t i = 0; i < 10; ++i)
        {
            table.emplace(ToCode(KeyCode::Alpha0) + i, alpha[i]);
            table.emplace(ToCode(KeyCode::Keypad0) + i, keypad[i]);
        }
        return table;
    }();
    return texts;
}

// Every font: the keys whose names say little on a button.
const std::unordered_map<int32_t, std::string_view>& KeyTexts()
{
    // With classic fonts this table is reached only by keys missing from ClassicFontTexts: Return
    // becomes "Enter" here and "ENTER" on the button, while LeftShift has already been answered
    // with "LSHIFT".
    static const std::unordered_map<int32_t, std::string_view> texts = {
        {ToCode(KeyCode::Return), "Enter"},          {ToCode(KeyCode::Quote), "'"},
        {ToCode(KeyCode::Comma), ","},               {ToCode(KeyCode::Minus), "-"},
        {ToCode(KeyCode::Period), "."},              {ToCode(KeyCode::Slash), "/"},
        {ToCode(KeyCode::Semicolon), ";"},           {ToCode(KeyCode::Equals), "="},
        {ToCode(KeyCode::LeftBracket), "["},         {ToCode(KeyCode::Backslash), "\\"},
        {ToCode(KeyCode::RightBracket), "]"},        {ToCode(KeyCode::BackQuote), "`"},
        {ToCode(KeyCode::KeypadPeriod), "Keypad."},  {ToCode(KeyCode::KeypadDivide), "Keypad/"},
        {ToCode(KeyCode::KeypadMultiply), "Keypad*"}, {ToCode(KeyCode::KeypadMinus), "Keypad-"},
        {ToCode(KeyCode::KeypadPlus), "Keypad+"},    {ToCode(KeyCode::KeypadEquals), "Keypad="},
        {ToCode(KeyCode::UpArrow), "Up"},            {ToCode(KeyCode::DownArrow), "Down"},
        {ToCode(KeyCode::RightArrow), "Right"},      {ToCode(KeyCode::LeftArrow), "Left"},
        {ToCode(KeyCode::RightShift), "R Shift"},    {ToCode(KeyCode::LeftShift), "L Shift"},
        {ToCode(KeyCode::RightControl), "R Ctrl"},   {ToCode(KeyCode::LeftControl), "L Ctrl"},
        {ToCode(KeyCode::RightAlt), "R Alt"},        {ToCode(KeyCode::LeftAlt), "L Alt"},
    };
    return texts;
}

std::string UpperCase(std::string text)
{
    // std::toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// Counted in characters; a text of exactly this length still fits.
int32_t ControlsConfigManager::MaxButtonTextLength() { return ScalableFonts() ? 16 : 10; }

std::string ControlsConfigManager::GetButtonText(int32_t key, bool fullString)
{
    const bool scalable = ScalableFonts();
    // A classic text is returned at once, without the length check, the spacing or the
    // upper-casing below.
    if (!scalable)
        if (const auto fixed = ClassicFontTexts().find(key); fixed != ClassicFontTexts().end())
            return std::string(fixed->second);

    std::string text;
    // The named keys go first, then the code ranges in rising order, and the rest take their name
    // from KeyCodeTexts. Code 333 gives "Joy B3". Code 5003 leaves 3 after the remainder: 3 / 2 +
    // 1 = 2 and 3 % 2 = 1, hence "Joy2 B1".
    if (const auto named = KeyTexts().find(key); named != KeyTexts().end())
        text = named->second;
    else if (key >= firstJoystickButton && key <= lastJoystickButton)
        text = "Joy B" + std::to_string(key - firstJoystickButton);
    else if (key >= firstNumberedJoystickCode && key <= lastNumberedJoystickCode)
        text = "Joy" + std::to_string(key % firstNumberedJoystickCode / 2 + 1) + " B" + std::to_string(key % 2);
    else if (key > lastNumberedJoystickCode)
    {
        // Each half goes through this method again, then the joined text is measured as a whole.
        // Left shift with the up arrow is "L Shift + Up", 12 characters and within 16, but "LSHIFT
        // + UP" has 11 and exceeds the classic 10, so ElongatedButtonText replaces it unless
        // fullString is set.
        const auto [first, second] = KeyCodeTexts::GetCombo(key);
        text = FormatButtonText(GetButtonText(first, false) + " + " + GetButtonText(second, false), fullString);
    }
    else
        text = FormatButtonText(KeyCodeTexts::GetKeyString(key), fullString);
    // Upper-casing has to wait until here, because SpaceWords finds the word boundaries by the
    // change from lower to upper case.
    return scalable ? text : UpperCase(std::move(text));
}

std::string ControlsConfigManager::SpaceWords(std::string_view text)
{
    // Matches a capital directly after a small letter: "PageUp" becomes "Page Up", while "F10" or
    // a run of capitals stays whole.
    static const TextRegex lowerThenUpper("(?<=[a-z])([A-Z])");
    std::string spaced;
    spaced.reserve(text.size() + 4);
    size_t copied = 0;
    while (lowerThenUpper.Search(text, copied))
    {
        // The match data belongs to the latest Search, so it is used up before the loop searches
        // again.
        const size_t start = lowerThenUpper.MatchStart();
        spaced.append(text.substr(copied, start - copied));
        spaced.push_back(' ');
        spaced.append(lowerThenUpper.Group(text, 1));
        // Continuing behind the matched capital moves the search forward each time, which ends the
        // loop.
        copied = lowerThenUpper.MatchEnd();
    }
    // The rest after the last boundary, or the whole text when there was none.
    spaced.append(text.substr(copied));
    return std::string(SettingsText::Trim(spaced));
}

std::string ControlsConfigManager::FormatButtonText(std::string_view str, bool fullString)
{
    // The length is measured before SpaceWords adds its blanks. With fullString the limit does not
    // apply and the text is spaced whatever its length.
    if (static_cast<int32_t>(str.size()) <= MaxButtonTextLength() || fullString)
        return SpaceWords(str);
    return ElongatedButtonText;
}

} // namespace km
