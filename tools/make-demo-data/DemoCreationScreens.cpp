// Demo pictures of the character creation screens: the two choice panels
// "BUTN01I0.IMG" and "BUTN02I0.IMG", the biography "BIOG00I0.IMG", the name,
// face, bonus points, bonus skills, summary and reflexes screens
// "CHAR00I0.IMG" to "CHAR05I0.IMG" with the reflexes highlight
// "CHAR05I1.IMG", the list picker "PICK00I0.IMG", the classic saves'
// screen "LOAD00I0.IMG" and the class designer's "CUST00I0.IMG" to
// "CUST03I0.IMG" with its dagger "CUST08I0.IMG", and the two number
// counters "CHAR02I1.IMG" and "CHAR03I1.IMG" that the rollouts (and the
// spell and travel windows) show. Parchment in timber, wooden
// buttons and dark wells where the game writes its yellow text; every word
// is gilt. Each control rectangle below is the one the window puts there;
// a caption stands beside the controls, never under one.
#include "DemoCanvas.h"
#include "DemoData.h"
#include "DemoLabels.h"
#include "DemoPalette.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace km::demo {

namespace {

namespace fs = std::filesystem;

// The choice panels' buttons.
constexpr LabelRect ClassListButton{8, 41, 167, 43};
constexpr LabelRect ClassQuestionsButton{8, 100, 167, 34};
constexpr LabelRect BiographyWrittenButton{8, 41, 167, 54};
constexpr LabelRect BiographyQuestionsButton{8, 113, 167, 46};

// The screens' buttons and fields.
constexpr LabelRect OkButton{263, 172, 39, 22};
constexpr LabelRect RerollButton{263, 147, 39, 22}; // the summary's Restart button stands there too
constexpr LabelRect NameBox{80, 5, 214, 7};
constexpr LabelRect SummaryNameBox{100, 5, 214, 7};
constexpr LabelRect RandomNameButton{279, 3, 36, 10};
constexpr LabelRect FaceDisplay{247, 25, 64, 40};
constexpr LabelRect PreviousFaceButton{245, 69, 42, 9};
constexpr LabelRect NextFaceButton{287, 69, 26, 9};
constexpr LabelRect SaveRollButton{162, 162, 71, 9};
constexpr LabelRect LoadRollButton{162, 171, 71, 9};

// Attribute i: its click button (7, 20 + 22 i, 36, 20), the value the game
// writes at (8, 33 + 22 i); the points spinner (15 x 20) stands at
// (44, 21 + 22 i) beside the selected one.
constexpr int AttributeTop = 20;
constexpr int AttributeStep = 22;
constexpr std::array<const char*, 8> Attributes{"STR", "INT", "WIL", "AGI", "END", "PER", "SPD", "LUC"};

// The values the bonus points screen writes beside the attributes they come
// from; each caption stands in one column right of the values.
struct Derived
{
    const char* caption;
    int x, y; // where the game writes the value
};
constexpr std::array<Derived, 7> DerivedValues{{{"Damage", 83, 22},
                                                {"Carry", 103, 32},
                                                {"Magicka", 112, 49},
                                                {"Resist", 121, 71},
                                                {"To hit", 97, 93},
                                                {"Health", 101, 110},
                                                {"Healing", 122, 120}}};
constexpr int DerivedStripLeft = 61;  // right of the spinner's column
constexpr int DerivedCaptionX = 150;  // right of the widest value
constexpr int DerivedStripRight = 249;

// The skill groups: rows 10 apart from each group's top, the name at x 68
// (its button 106 wide), the value at 187 and the group's spinner at 203.
struct SkillGroup
{
    const char* caption;
    int top;
    int rows;
};
constexpr std::array<SkillGroup, 3> SkillGroups{{{"Primary", 32, 3}, {"Major", 81, 3}, {"Minor", 130, 6}}};

// The reflexes picker: five rows of 66 x 9, quickest on top.
constexpr std::array<const char*, 5> Reflexes{"Very high", "High", "Average", "Low", "Very low"};
constexpr int ReflexRowHeight = 9;
constexpr int ReflexWidth = 66;
constexpr int ReflexesX = 127, ReflexesY = 148;              // on their own screen
constexpr int SummaryReflexesX = 246, SummaryReflexesY = 95; // on the summary

// The class designer's buttons.
constexpr LabelRect DesignerHelp{249, 74, 66, 22};
constexpr LabelRect DesignerAdvantages{249, 98, 66, 22};
constexpr LabelRect DesignerDisadvantages{249, 122, 66, 22};
constexpr LabelRect DesignerReputations{249, 146, 66, 22};
constexpr LabelRect DesignerExit{263, 172, 38, 21};
constexpr LabelRect HealthUp{252, 46, 8, 10};
constexpr LabelRect HealthDown{252, 57, 8, 10};
constexpr int DesignerSkillX = 66, DesignerSkillWidth = 108;
constexpr LabelRect AdvantageAdd{80, 4, 72, 22};
constexpr LabelRect AdvantageExit{6, 179, 155, 13};
constexpr LabelRect ReputationExit{129, 165, 33, 14};
// The reputation bars' columns and the groups they stand for.
constexpr std::array<int, 5> ReputationBarX{3, 36, 69, 102, 135};
constexpr std::array<const char*, 5> ReputationGroups{"Trade", "Folk", "Lore", "Lords", "Rogue"};

constexpr int CreationTimber = 3; // thin, as fields reach up to the screen's third row

void AddAttributeLabels(std::vector<PictureLabel>& labels, const char* picture)
{
    for (size_t i = 0; i < Attributes.size(); ++i)
        labels.push_back({picture, Attributes[i], {7, AttributeTop + 1 + AttributeStep * static_cast<int>(i), 36, 9},
                          2, ui::Gilt()});
}

void AddSkillCaptions(std::vector<PictureLabel>& labels, const char* picture)
{
    for (const SkillGroup& group : SkillGroups)
        labels.push_back({picture, group.caption, {68, group.top - 10, 106, 9}, 3, ui::Gilt(), LabelAlign::Left});
}

void AddReflexLabels(std::vector<PictureLabel>& labels, const char* picture, int x, int y)
{
    for (size_t i = 0; i < Reflexes.size(); ++i)
        labels.push_back({picture, Reflexes[i],
                          {x, y + ReflexRowHeight * static_cast<int>(i), ReflexWidth, ReflexRowHeight}, 2,
                          ui::Gilt()});
}

std::vector<PictureLabel> ScreenLabels()
{
    const uint8_t gilt = ui::Gilt();
    const auto left = LabelAlign::Left;
    std::vector<PictureLabel> labels = {
        {"BUTN01I0.IMG", "How is your class chosen?", {8, 12, 167, 20}, 3, gilt},
        {"BUTN01I0.IMG", "Pick a class from a list", ClassListButton, 3, gilt},
        {"BUTN01I0.IMG", "Answer questions", ClassQuestionsButton, 3, gilt},
        {"BUTN02I0.IMG", "How is your past told?", {8, 12, 167, 20}, 3, gilt},
        {"BUTN02I0.IMG", "Write it for me", BiographyWrittenButton, 3, gilt},
        {"BUTN02I0.IMG", "Answer questions", BiographyQuestionsButton, 3, gilt},
        {"BIOG00I0.IMG", "Your past", {26, 6, 268, 10}, 3, gilt},
        {"CHAR00I0.IMG", "Your name:", {8, 4, 68, 9}, 3, gilt, left},
        {"CHAR00I0.IMG", "Random", RandomNameButton, 3, gilt},
        {"CHAR00I0.IMG", "Name your character", {10, 64, 300, 18}, 0, gilt},
        {"CHAR00I0.IMG", "Type a name, then press Return or OK.", {10, 100, 300, 10}, 3, gilt},
        {"CHAR00I0.IMG", "Random proposes a name of your people.", {10, 112, 300, 10}, 3, gilt},
        {"CHAR00I0.IMG", "OK", OkButton, 3, gilt},
        {"CHAR01I0.IMG", "Your face", {247, 14, 64, 10}, 3, gilt},
        {"CHAR01I0.IMG", "Back", PreviousFaceButton, 3, gilt},
        {"CHAR01I0.IMG", "Next", NextFaceButton, 3, gilt},
        {"CHAR01I0.IMG", "Choose a face", {16, 40, 220, 18}, 0, gilt},
        {"CHAR01I0.IMG", "Back and Next show the faces", {16, 80, 220, 10}, 3, gilt},
        {"CHAR01I0.IMG", "of your people.", {16, 92, 220, 10}, 3, gilt},
        {"CHAR01I0.IMG", "OK keeps the face you see.", {16, 112, 220, 10}, 3, gilt},
        {"CHAR01I0.IMG", "OK", OkButton, 3, gilt},
        {"CHAR02I0.IMG", "Spread your bonus points", {DerivedStripLeft, 6, 188, 10}, 3, gilt},
        {"CHAR02I0.IMG", "Reroll", RerollButton, 3, gilt},
        {"CHAR02I0.IMG", "Save roll", SaveRollButton, 3, gilt},
        {"CHAR02I0.IMG", "Load roll", LoadRollButton, 3, gilt},
        {"CHAR02I0.IMG", "OK", OkButton, 3, gilt},
        {"CHAR03I0.IMG", "Six points for each group", {66, 6, 176, 10}, 3, gilt},
        {"CHAR03I0.IMG", "OK", OkButton, 3, gilt},
        {"CHAR05I0.IMG", "Reflexes", {ReflexesX, 136, ReflexWidth, 10}, 3, gilt},
        {"CHAR05I0.IMG", "OK", OkButton, 3, gilt},
        {"CHAR04I0.IMG", "Name:", {8, 4, 88, 9}, 3, gilt, left},
        {"CHAR04I0.IMG", "Back", PreviousFaceButton, 3, gilt},
        {"CHAR04I0.IMG", "Next", NextFaceButton, 3, gilt},
        {"CHAR04I0.IMG", "Reflexes", {SummaryReflexesX, 83, ReflexWidth, 10}, 3, gilt},
        {"CHAR04I0.IMG", "Again", RerollButton, 3, gilt},
        {"CHAR04I0.IMG", "OK", OkButton, 3, gilt},
        {"PICK00I0.IMG", "Choose from the list", {26, 9, 138, 14}, 3, gilt},
        {"LOAD00I0.IMG", "Load", {126, 5, 68, 11}, 3, gilt},
        {"LOAD00I0.IMG", "Exit", {133, 150, 56, 19}, 3, gilt},
        {"CUST00I0.IMG", "Class name:", {8, 4, 88, 9}, 3, gilt, left},
        {"CUST00I0.IMG", "Health", {249, 24, 66, 9}, 3, gilt},
        {"CUST00I0.IMG", "per level", {249, 34, 66, 9}, 3, gilt},
        {"CUST00I0.IMG", "+", HealthUp, 2, gilt},
        {"CUST00I0.IMG", "-", HealthDown, 2, gilt},
        {"CUST00I0.IMG", "Help", DesignerHelp, 3, gilt},
        {"CUST00I0.IMG", "Advantages", DesignerAdvantages, 3, gilt},
        {"CUST00I0.IMG", "Drawbacks", DesignerDisadvantages, 3, gilt},
        {"CUST00I0.IMG", "Reputation", DesignerReputations, 3, gilt},
        {"CUST00I0.IMG", "Exit", DesignerExit, 3, gilt},
        {"CUST00I0.IMG", "Easy", {176, 166, 36, 9}, 2, gilt},
        {"CUST00I0.IMG", "Hard", {176, 50, 36, 9}, 2, gilt},
        {"CUST01I0.IMG", "Specials", {6, 10, 70, 10}, 3, gilt, left},
        {"CUST01I0.IMG", "Add", AdvantageAdd, 3, gilt},
        {"CUST01I0.IMG", "Exit", AdvantageExit, 3, gilt},
        {"CUST02I0.IMG", "Add", AdvantageAdd, 3, gilt},
        {"CUST03I0.IMG", "Reputation", {4, 8, 162, 10}, 3, gilt},
        {"CUST03I0.IMG", "Balance", {20, 173, 42, 9}, 3, gilt, left},
        {"CUST03I0.IMG", "Exit", ReputationExit, 3, gilt},
    };
    for (const Derived& value : DerivedValues)
        labels.push_back({"CHAR02I0.IMG", value.caption,
                          {DerivedCaptionX, value.y, DerivedStripRight - 1 - DerivedCaptionX, 8}, 2, gilt, left});
    for (const char* picture : {"CHAR02I0.IMG", "CHAR04I0.IMG", "CUST00I0.IMG"})
        AddAttributeLabels(labels, picture);
    for (const char* picture : {"CHAR03I0.IMG", "CHAR04I0.IMG", "CUST00I0.IMG"})
        AddSkillCaptions(labels, picture);
    AddReflexLabels(labels, "CHAR05I0.IMG", ReflexesX, ReflexesY);
    AddReflexLabels(labels, "CHAR04I0.IMG", SummaryReflexesX, SummaryReflexesY);
    for (size_t g = 0; g < ReputationGroups.size(); ++g)
        labels.push_back({"CUST03I0.IMG", ReputationGroups[g], {ReputationBarX[g], 129, 33, 9}, 2, gilt});
    return labels;
}

const PictureLabelRegistration screenLabels{ScreenLabels()};

void Button(DemoCanvas& canvas, const LabelRect& r, uint32_t seed)
{
    canvas.WoodButton(r.x, r.y, r.width, r.height, seed);
}

// A button as tall as its words: its face reaches past the rectangle, so
// the bevel's edges stay clear of the letters.
void TallButton(DemoCanvas& canvas, const LabelRect& r, uint32_t seed)
{
    canvas.WoodButton(r.x, r.y - 2, r.width, r.height + 4, seed);
}

// The eight attribute boxes: the name on top, a well for the value.
void DrawAttributes(DemoCanvas& canvas)
{
    for (int i = 0; i < static_cast<int>(Attributes.size()); ++i)
    {
        const int top = AttributeTop + AttributeStep * i;
        canvas.WoodButton(7, top, 36, 20, static_cast<uint32_t>(300 + i));
        canvas.Fill(8, top + 11, 34, 9, ui::DarkWood());
    }
}

// The skill groups' wells, names and values together; the spinners stand
// on the parchment right of them.
void DrawSkillWells(DemoCanvas& canvas, int left, int width)
{
    for (const SkillGroup& group : SkillGroups)
        canvas.Well(left, group.top - 1, width, 10 * group.rows + 1);
}

void DrawFacePicker(DemoCanvas& canvas)
{
    canvas.Well(FaceDisplay.x - 1, FaceDisplay.y - 1, FaceDisplay.width + 2, FaceDisplay.height + 2);
    TallButton(canvas, PreviousFaceButton, 320);
    TallButton(canvas, NextFaceButton, 321);
}

void DrawReflexes(DemoCanvas& canvas, int x, int y)
{
    canvas.Well(x - 2, y - 2, ReflexWidth + 4, ReflexRowHeight * static_cast<int>(Reflexes.size()) + 4);
}

DemoCanvas ChoicePanel(uint32_t seed, int height, const LabelRect& first, const LabelRect& second)
{
    DemoCanvas panel = FramedScreen(seed, 183, height, 4);
    Button(panel, first, seed + 1);
    Button(panel, second, seed + 2);
    return panel;
}

DemoCanvas Biography()
{
    DemoCanvas screen = FramedScreen(410, 320, 200, CreationTimber);
    screen.Well(26, 20, 268, 26); // the question's two lines at (30, 23) and (30, 34)
    for (int i = 0; i < 10; ++i)
        screen.WoodButton(i % 2 == 0 ? 10 : 159, 71 + 24 * (i / 2), 149, 24, static_cast<uint32_t>(411 + i));
    return screen;
}

DemoCanvas NameScreen()
{
    DemoCanvas screen = FramedScreen(420, 320, 200, CreationTimber);
    // The name's strip, as tall as the letters the game writes from y 5;
    // it stops short of the Random button.
    screen.Well(NameBox.x - 2, 3, RandomNameButton.x - 1 - (NameBox.x - 2), 12);
    Button(screen, RandomNameButton, 421);
    Button(screen, OkButton, 422);
    return screen;
}

DemoCanvas FaceScreen()
{
    DemoCanvas screen = FramedScreen(430, 320, 200, CreationTimber);
    // A mirror's frame around the words on the left.
    screen.Outline(10, 30, 230, 100, ui::DarkWood());
    screen.Outline(11, 31, 228, 98, ui::Wood());
    screen.Outline(12, 32, 226, 96, ui::DarkWood());
    DrawFacePicker(screen);
    Button(screen, OkButton, 431);
    return screen;
}

DemoCanvas BonusPointsScreen()
{
    DemoCanvas screen = FramedScreen(440, 320, 200, CreationTimber);
    DrawAttributes(screen);
    // Each derived value's row beside its attribute, value and caption on
    // one dark strip.
    for (const Derived& value : DerivedValues)
        screen.Well(DerivedStripLeft, value.y - 1, DerivedStripRight - DerivedStripLeft, 10);
    Button(screen, RerollButton, 441);
    // Save and Load roll: one block of two, parted by a dark line.
    screen.WoodButton(SaveRollButton.x - 1, SaveRollButton.y - 2, SaveRollButton.width + 2, 21, 442);
    screen.Fill(SaveRollButton.x, LoadRollButton.y - 1, SaveRollButton.width, 1, ui::DarkWood());
    Button(screen, OkButton, 443);
    return screen;
}

DemoCanvas BonusSkillsScreen()
{
    DemoCanvas screen = FramedScreen(450, 320, 200, CreationTimber);
    DrawSkillWells(screen, 66, 136);
    Button(screen, OkButton, 451);
    return screen;
}

DemoCanvas SummaryScreen()
{
    DemoCanvas screen = FramedScreen(460, 320, 200, CreationTimber);
    screen.Well(SummaryNameBox.x - 2, 3, SummaryNameBox.width + 2, 12);
    DrawAttributes(screen);
    DrawSkillWells(screen, 66, 136);
    DrawFacePicker(screen);
    DrawReflexes(screen, SummaryReflexesX, SummaryReflexesY);
    Button(screen, RerollButton, 461);
    Button(screen, OkButton, 462);
    return screen;
}

DemoCanvas ReflexesScreen()
{
    DemoCanvas screen = FramedScreen(470, 320, 200, CreationTimber);
    DrawReflexes(screen, ReflexesX, ReflexesY);
    Button(screen, OkButton, 471);
    return screen;
}

// The highlight over the chosen row: a gilt arrowhead at each end pointing
// in, clear (index 0) between them so the word stays whole.
DemoCanvas ReflexesHighlight()
{
    DemoCanvas highlight(ReflexWidth, ReflexRowHeight * static_cast<int>(Reflexes.size()), 0);
    for (int row = 0; row < static_cast<int>(Reflexes.size()); ++row)
        for (int step = 0; step < 4; ++step)
        {
            const int top = row * ReflexRowHeight + 1 + step, height = 7 - 2 * step;
            highlight.Fill(1 + step, top, 1, height, ui::Gilt());
            highlight.Fill(ReflexWidth - 2 - step, top, 1, height, ui::Gilt());
        }
    return highlight;
}

DemoCanvas ListPicker()
{
    // Its caption over the list's dark well (the yellow names read there),
    // the two arrow buttons and the scroll bar's track.
    DemoCanvas picker = FramedScreen(90, 197, 127);
    picker.Well(24, 25, 142, 76);
    for (const int top : {10, 108})
    {
        picker.Bevel(179, top, 9, 9, ui::Wood(), ui::Parchment(), ui::DarkWood());
        for (int row = 0; row < 3; ++row) // the arrow, pointing away from the track
        {
            const int y = top == 10 ? top + 3 + row : top + 5 - row;
            picker.Fill(183 - row, y, 1 + 2 * row, 1, ui::DarkWood());
        }
    }
    picker.FramedBox(181, 23, 5, 82, ui::DarkWood(), ui::Wood());
    return picker;
}

DemoCanvas ClassicSaves()
{
    // Six empty slots with the strips their names are written in, Load
    // and Exit.
    DemoCanvas load = FramedScreen(160);
    for (int slot = 0; slot < 6; ++slot)
    {
        const int x = slot < 3 ? 39 : 199;
        const int y = 3 + 65 * (slot % 3);
        load.EmptySlot(x, y, 82, 52, static_cast<uint32_t>(161 + slot));
        load.FramedBox(slot < 3 ? 1 : 162, y + 53, 158, 9, ui::Wood(), ui::DarkWood());
    }
    load.Bevel(126, 5, 68, 11, ui::Wood(), ui::Parchment(), ui::DarkWood());
    load.Bevel(133, 150, 56, 19, ui::Wood(), ui::Parchment(), ui::DarkWood());
    return load;
}

// The class designer: the name's strip, the attribute boxes, the twelve
// skill fields, the hit points' arrows, the four buttons and the dagger's
// track at x 214, red beside the heights the exit refuses (above 78 and
// below 156).
DemoCanvas Designer()
{
    DemoCanvas screen = FramedScreen(480, 320, 200, CreationTimber);
    screen.Well(98, 3, 216, 12);
    DrawAttributes(screen);
    DrawSkillWells(screen, DesignerSkillX - 1, DesignerSkillWidth + 2);
    for (const LabelRect& r : {HealthUp, HealthDown})
        Button(screen, r, 481);
    screen.Well(280, 50, 24, 14); // where the game writes the hit points
    for (const LabelRect& r : {DesignerHelp, DesignerAdvantages, DesignerDisadvantages, DesignerReputations})
        Button(screen, r, 482);
    Button(screen, DesignerExit, 483);
    const uint8_t red = DemoColour(255, 40, 0);
    screen.Fill(213, 45, 6, 151, ui::DarkWood());
    screen.Fill(214, 46, 4, 149, ui::Wood());
    screen.Fill(214, 46, 4, 78 - 46, red);
    screen.Fill(214, 157, 4, 195 - 157, red);
    return screen;
}

DemoCanvas Dagger()
{
    DemoCanvas dagger(24, 9, 0);
    dagger.Fill(6, 3, 18, 3, ui::Gilt());   // the blade
    dagger.Fill(0, 1, 6, 7, ui::DarkWood()); // the hilt
    dagger.Fill(1, 2, 4, 5, ui::Wood());
    return dagger;
}

// The advantage list (fourteen rows the game writes, Add and Exit) and the
// overlay of the advantages' Add button.
DemoCanvas AdvantageList()
{
    DemoCanvas list = FramedScreen(490, 165, 200, CreationTimber);
    list.Well(5, 32, 155, 118);
    Button(list, AdvantageAdd, 491);
    Button(list, AdvantageExit, 492);
    return list;
}

DemoCanvas AdvantageOverlay()
{
    DemoCanvas overlay(160, 30, 0);
    Button(overlay, AdvantageAdd, 493);
    return overlay;
}

// The reputations: five bars' tracks around the zero line at 76, a scale of
// 5 units a point, the values' well and the exit.
DemoCanvas Reputations()
{
    DemoCanvas sheet = FramedScreen(500, 170, 186, CreationTimber);
    for (size_t g = 0; g < ReputationBarX.size(); ++g)
    {
        const int x = ReputationBarX[g];
        sheet.Fill(x, 26, 5, 100, ui::DarkWood());
        for (int mark = 26; mark <= 126; mark += 5)
            sheet.Fill(x + 6, mark, mark == 76 ? 6 : 3, 1, ui::DarkWood());
    }
    sheet.Well(4, 140, 162, 13);
    sheet.Well(62, 171, 30, 12);
    Button(sheet, ReputationExit, 501);
    return sheet;
}

// The up and down counter (15 x 20): an arrow in a timber cell in rows 0 to
// 6 and 13 to 19, 9 wide (columns 3 to 11, the point at column 7), the band
// between them clear for the number.
DemoCanvas UpDownCounter()
{
    DemoCanvas counter(15, 20, 0);
    for (const int top : {0, 13})
    {
        counter.WoodButton(0, top, 15, 7, static_cast<uint32_t>(510 + top));
        for (int row = 0; row < 5; ++row)
        {
            const int half = top == 0 ? row : 4 - row;
            counter.Fill(7 - half, top + 1 + row, 1 + 2 * half, 1, ui::Gilt());
        }
    }
    return counter;
}

// The left and right counter (37 x 9): arrows in timber cells in columns 0
// to 10 and 26 to 36, the band between them clear for the number.
DemoCanvas LeftRightCounter()
{
    DemoCanvas counter(37, 9, 0);
    for (const int left : {0, 26})
    {
        counter.WoodButton(left, 0, 11, 9, static_cast<uint32_t>(520 + left));
        for (int column = 0; column < 4; ++column)
        {
            const int half = left == 0 ? column : 3 - column;
            counter.Fill(left + 4 + column, 4 - half, 1, 1 + 2 * half, ui::Gilt());
        }
    }
    return counter;
}

void BuildCreationScreens(const fs::path& folder)
{
    const std::pair<const char*, DemoCanvas> pictures[] = {
        {"BUTN01I0.IMG", ChoicePanel(400, 142, ClassListButton, ClassQuestionsButton)},
        {"BUTN02I0.IMG", ChoicePanel(405, 167, BiographyWrittenButton, BiographyQuestionsButton)},
        {"BIOG00I0.IMG", Biography()},
        {"CHAR00I0.IMG", NameScreen()},
        {"CHAR01I0.IMG", FaceScreen()},
        {"CHAR02I0.IMG", BonusPointsScreen()},
        {"CHAR03I0.IMG", BonusSkillsScreen()},
        {"CHAR04I0.IMG", SummaryScreen()},
        {"CHAR05I0.IMG", ReflexesScreen()},
        {"CHAR05I1.IMG", ReflexesHighlight()},
        {"PICK00I0.IMG", ListPicker()},
        {"LOAD00I0.IMG", ClassicSaves()},
        {"CUST00I0.IMG", Designer()},
        {"CUST01I0.IMG", AdvantageList()},
        {"CUST02I0.IMG", AdvantageOverlay()},
        {"CUST03I0.IMG", Reputations()},
        {"CUST08I0.IMG", Dagger()},
        {"CHAR02I1.IMG", UpDownCounter()},
        {"CHAR03I1.IMG", LeftRightCounter()},
    };
    for (auto [name, canvas] : pictures)
        WriteImgPicture(folder, name, canvas);
}

DemoStepRegistration creationScreensStep{"character creation screens", 45, &BuildCreationScreens};

} // namespace

} // namespace km::demo
