/*
 * Runs UI frames with a simulated mouse and checks which events a panel raises, in what order and
 * at which position relative to the panel. The fixture puts one 50 by 20 child at (100, 100)
 * inside a root panel, and a scene component updates that root every frame. A test reports mouse
 * state to Input and then calls Frame so that the tree can react to it. The handlers append short
 * strings to one shared list, which the tests compare or count.
 */
#include "../UIFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "player/InputManager.h"

namespace km {
namespace {

// Updates a tree of elements every frame, as a window does.
struct TreeDriver : Component
{
    // Has to be set before the first frame runs, because Update dereferences it.
    std::shared_ptr<Panel> root;
    void Update() override { root->Update(); }
};

class MouseInputTest : public fixtures::UIFixture
{
protected:
    MouseInputTest()
    {
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        root = std::make_shared<Panel>();
        element = std::make_shared<Panel>();
        element->SetPosition(Vector2(100, 100));
        element->SetSize(Vector2(50, 20));
        root->Components().Add(element);
        SceneObject::Create("Tree")->AddComponent<TreeDriver>()->root = root;
        for (const char* event : {"down", "up", "click", "double"})
            Listen(event);
        element->OnMouseEnter.Add([this](BaseScreenComponent*) { events.push_back("enter"); }).Release();
        element->OnMouseLeave.Add([this](BaseScreenComponent*) { events.push_back("leave"); }).Release();
        // Clicks in the first 0.3 s after start-up would pair with the
        // never-made click at time 0.
        Frame(1.0f);
    }

    void Listen(const std::string& name)
    {
        // Any name other than the first three selects the double-click event, so a misspelt name
        // would silently listen there.
        Event<BaseScreenComponent*, Vector2>& event = name == "down"    ? element->OnMouseDown
                                                     : name == "up"     ? element->OnMouseUp
                                                     : name == "click"  ? element->OnMouseClick
                                                                        : element->OnMouseDoubleClick;
        // Positions are cut to whole numbers so that they can be compared as text: a press at
        // screen (110, 105) on the element at (100, 100) is recorded as "down(10,5)".
        event.Add([this, name](BaseScreenComponent*, Vector2 at) {
                 events.push_back(name + "(" + std::to_string(static_cast<int>(at.x)) + "," +
                                  std::to_string(static_cast<int>(at.y)) + ")");
             })
            .Release();
    }

    // The mouse at screen pixels from the top-left (the input reports them
    // from the bottom-left).
    static void MouseAt(float x, float y) { Input::ReportMousePosition(Vector2(x, 720.0f - y)); }
    static void Button(bool held) { Input::ReportMouseButton(0, held); }

    std::shared_ptr<Panel> root;
    std::shared_ptr<Panel> element;
    std::vector<std::string> events;
};

TEST_F(MouseInputTest, TwoClicksWithinTheDelayMakeADoubleClickAndAThirdMakesAnother)
{
    struct Case
    {
        const char* what;
        float gap; // seconds from one press to the next
        int doubles;
    };
    // With 0.29 s gaps the second press pairs with the first and the third with the second, giving
    // two doubles. With 0.31 s gaps no press pairs. Each press still counts as a click in both
    // cases.
    for (const Case& c : {Case{"0.29 s apart", 0.29f, 2}, Case{"0.31 s apart", 0.31f, 0}})
    {
        events.clear();
        MouseAt(110, 105);
        Frame();
        for (int press = 0; press < 3; ++press)
        {
            Button(true);
            // The 0.05 s release frame of one round and the gap - 0.05 s press frame of the next
            // add up to the gap, so presses are registered exactly c.gap apart.
            Frame(press == 0 ? 0.05f : c.gap - 0.05f);
            Button(false);
            Frame(0.05f);
        }
        const auto doubles = std::count(events.begin(), events.end(), "double(10,5)");
        const auto clicks = std::count(events.begin(), events.end(), "click(10,5)");
        EXPECT_EQ(clicks, 3) << c.what;
        EXPECT_EQ(doubles, c.doubles) << c.what;
        // Outlasts the double-click delay, so the first press of the next case cannot pair with
        // the last press of this one.
        Frame(1.0f);
    }
}

TEST_F(MouseInputTest, APressReleasedOutsideEndsWithAnUpEventOutsideAndNoSecondClick)
{
    MouseAt(149, 119); // the last pixel inside
    Frame();
    Button(true);
    Frame();
    MouseAt(150, 119); // the right edge is outside
    Frame();
    Button(false);
    Frame();
    // The click arrives with the press, right after "down", not with the release. The release
    // outside still reaches the element, with (-1,-1) in place of a position.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down(49,19)", "click(49,19)", "leave", "up(-1,-1)"}));
}

TEST_F(MouseInputTest, TheHoverTimeGrowsWhileTheMouseRestsAndAWheelStepRestartsIt)
{
    MouseAt(120, 110);
    Frame(0.1f);
    Frame(0.25f);
    Frame(0.25f);
    // The frame in which the mouse arrives adds nothing; the two resting frames add 0.25 s each.
    EXPECT_NEAR(element->HoverTime(), 0.5f, 1e-4f);
    Input::ReportMouseScroll(Vector2(0, 1)); // no scroll handlers, still a reset
    Frame(0.25f);
    EXPECT_EQ(element->HoverTime(), 0.0f);
    MouseAt(121, 110);
    Frame(0.25f);
    EXPECT_EQ(element->HoverTime(), 0.0f);
}

TEST_F(MouseInputTest, APanelPassesItsCustomMouseDownAndSkipsDisabledChildren)
{
    root->SetCustomMousePosition(Vector2(125, 110));
    auto hidden = std::make_shared<Panel>();
    auto inner = std::make_shared<Panel>();
    // Large enough to contain the custom position, so only the disabled parent can keep the mouse
    // from being over this panel.
    inner->SetSize(Vector2(2000, 2000));
    hidden->SetSize(Vector2(2000, 2000));
    hidden->Components().Add(inner);
    hidden->SetEnabled(false);
    root->Components().Add(hidden);
    MouseAt(0, 0);
    Frame();
    EXPECT_TRUE(element->MouseOverComponent());
    // The custom position minus the element's own: (125 - 100, 110 - 100). The real mouse, at (0,
    // 0), is outside the element and plays no part.
    EXPECT_EQ(element->ScaledMousePosition(), Vector2(25, 10));
    EXPECT_FALSE(inner->MouseOverComponent());
}

} // namespace
} // namespace km
