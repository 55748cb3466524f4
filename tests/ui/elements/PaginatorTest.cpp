/*
 * Drives one paginator at a time through arrow clicks, method calls and changes of the total, then
 * compares what it shows with the events it raised. The fixture's builder subscribes to the
 * selection event and logs each change as a pair, while a helper packs the indicator text and both
 * arrow colours into one short string. Pages count from 0 in calls and events but from 1 in the
 * shown text, so the pair {0, 1} goes with "2/3". Tests that moved the page during set-up clear
 * the log first, because it gathers everything raised since the last clear.
 */
#include "../ControlsFixture.h"

#include "ui/elements/Button.h"
#include "ui/elements/Paginator.h"
#include "ui/elements/TextLabel.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

// A paginator at (10, 10), 40 x 10 units, on the one-pixel-a-unit screen:
// its 5 x 5 arrows are centred at y 15, the left one from x 10, the right
// one from x 40.
class PaginatorTest : public fixtures::ControlsFixture
{
protected:
    // The handler captures the fixture, so every paginator a test makes writes to the same event
    // list.
    std::shared_ptr<Paginator> MakePaginator(int32_t total)
    {
        auto paginator = Add(std::make_shared<Paginator>(total));
        paginator->SetPosition(Vector2(10, 10));
        paginator->SetSize(Vector2(40, 10));
        paginator->OnSelected.Add([this](int32_t previous, int32_t selected) {
            events.emplace_back(previous, selected);
        }).Release();
        return paginator;
    }

    // What the paginator shows: "text <colour >colour" with d (disabled) or u (usable).
    static std::string Shown(const Paginator& p)
    {
        // An arrow's state is read from its colour alone: a label in ArrowColor is "u" and one in
        // any other colour is "d". This holds only while the enabled and disabled colours differ.
        auto state = [&](const Button& b) { return b.Label().TextColor() == p.ArrowColor() ? "u" : "d"; };
        return p.Indicator().Text() + " <" + state(p.LeftButton()) + " >" + state(p.RightButton());
    }

    std::vector<std::pair<int32_t, int32_t>> events;
};

TEST_F(PaginatorTest, ItShowsTheFirstPageBetweenItsArrows)
{
    auto paginator = MakePaginator(3);
    EXPECT_EQ(Shown(*paginator), "1/3 <d >u");
    EXPECT_EQ(paginator->Selected(), 0);
    EXPECT_TRUE(paginator->IsFirst());
    EXPECT_FALSE(paginator->IsLast());
    // The outline takes index 0, so the arrows start at 1. The address comparisons below check
    // that the accessors return the very objects held in the collection, not equal ones.
    ASSERT_EQ(paginator->Components().Count(), 4); // outline, "<", ">", indicator
    EXPECT_EQ(paginator->Components()[1].get(), &paginator->LeftButton());
    EXPECT_EQ(paginator->Components()[2].get(), &paginator->RightButton());
    EXPECT_EQ(paginator->LeftButton().Label().Text(), "<");
    EXPECT_EQ(paginator->RightButton().Label().Text(), ">");
    EXPECT_EQ(paginator->LeftButton().Label().ShadowColor(), Color::clear());
    EXPECT_EQ(paginator->Indicator().ShadowColor(), Color::clear());
    EXPECT_EQ(paginator->Indicator().Font(), ui->Font3());
    EXPECT_EQ(paginator->DisabledArrowColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));

    // Arrows at x 0 and 30, the indicator centred on 15; all centred down.
    EXPECT_EQ(paginator->LeftButton().Rectangle(), Rect(10, 12.5f, 5, 5));
    // Both arrows sit at 10 + (10 - 5) / 2 = 12.5 down; this one's x is the paginator's 10 plus
    // the default spacing of 30.
    EXPECT_EQ(paginator->RightButton().Rectangle(), Rect(40, 12.5f, 5, 5));
    const Rect indicator = paginator->Indicator().Rectangle();
    // Comparing the centre and not the whole rectangle keeps the check independent of how wide the
    // text is. Across it is 10 + 30 / 2 = 25, down it is 10 + 10 / 2 = 15.
    EXPECT_FLOAT_EQ(indicator.x + indicator.width / 2, 25.0f);
    EXPECT_FLOAT_EQ(indicator.y + indicator.height / 2, 15.0f);
}

TEST_F(PaginatorTest, TheArrowsAndCallsMoveOnePageAndRaiseTheChange)
{
    // One row of a running script: an action, then what must be shown and raised right after it.
    // An empty raised list means the action must raise nothing.
    struct Step
    {
        const char* what;
        std::function<void(PaginatorTest&, Paginator&)> act;
        std::string shown;
        std::vector<std::pair<int32_t, int32_t>> raised;
    };
    // The rows share one paginator and each starts where the row above ended, so they can't be
    // reordered or removed singly. "Last", for example, expects {0, 2} because the left arrow has
    // just gone back to page 0. The closing "Previous" expects {2, 1}, which shows that the silent
    // Sync really moved the selection.
    const Step steps[] = {
        {"the left arrow on the first page", [](PaginatorTest&, Paginator&) { ClickAt(12, 15); }, "1/3 <d >u", {}},
        {"the right arrow", [](PaginatorTest&, Paginator&) { ClickAt(42, 15); }, "2/3 <u >u", {{0, 1}}},
        {"Next", [](PaginatorTest&, Paginator& p) { p.Next(); }, "3/3 <u >d", {{1, 2}}},
        {"Next on the last page", [](PaginatorTest&, Paginator& p) { p.Next(); }, "3/3 <u >d", {}},
        {"the right arrow on the last page", [](PaginatorTest&, Paginator&) { ClickAt(42, 15); }, "3/3 <u >d", {}},
        {"Previous", [](PaginatorTest&, Paginator& p) { p.Previous(); }, "2/3 <u >u", {{2, 1}}},
        {"the left arrow", [](PaginatorTest&, Paginator&) { ClickAt(12, 15); }, "1/3 <d >u", {{1, 0}}},
        {"Last", [](PaginatorTest&, Paginator& p) { p.Last(); }, "3/3 <u >d", {{0, 2}}},
        {"First", [](PaginatorTest&, Paginator& p) { p.First(); }, "1/3 <d >u", {{2, 0}}},
        {"Selected", [](PaginatorTest&, Paginator& p) { p.SetSelected(1); }, "2/3 <u >u", {{0, 1}}},
        {"Selected at the current page", [](PaginatorTest&, Paginator& p) { p.SetSelected(1); }, "2/3 <u >u", {}},
        {"Sync", [](PaginatorTest&, Paginator& p) { p.Sync(2); }, "3/3 <u >d", {}},
        {"Sync at the current page", [](PaginatorTest&, Paginator& p) { p.Sync(2); }, "3/3 <u >d", {}},
        {"Previous after Sync", [](PaginatorTest&, Paginator& p) { p.Previous(); }, "2/3 <u >u", {{2, 1}}},
    };
    auto paginator = MakePaginator(3);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        // Without this the list would still hold the pairs of earlier steps and the exact
        // comparison below would fail.
        events.clear();
        s.act(*this, *paginator);
        EXPECT_EQ(Shown(*paginator), s.shown);
        EXPECT_EQ(events, s.raised);
        Frame(1.0f); // no double clicks between steps
    }
}

TEST_F(PaginatorTest, TheTotalMovesAPageThatFallsOffTheEndWithoutTheEvent)
{
    auto paginator = MakePaginator(3);
    // Moving to index 2 raises an event of its own, which is cleared before the total changes.
    paginator->Last();
    events.clear();

    // Index 2 no longer exists with two pages, so the selection falls back to the new last index,
    // 1, and the right arrow turns disabled.
    paginator->SetTotal(2);
    EXPECT_EQ(Shown(*paginator), "2/2 <u >d");
    EXPECT_EQ(paginator->Selected(), 1);
    // Growing the total keeps index 1. The arrows are refreshed all the same: the right one
    // becomes usable because page 2 of 5 is not the last.
    paginator->SetTotal(5);
    EXPECT_EQ(Shown(*paginator), "2/5 <u >u");
    // Shrinking to one page pulls the selection down to 0, where both arrows are disabled.
    paginator->SetTotal(1);
    EXPECT_EQ(Shown(*paginator), "1/1 <d >d");
    EXPECT_TRUE(events.empty());
}

TEST_F(PaginatorTest, PagesOutsideTheTotalAndCountsBelowOneThrowAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(Paginator&)> act;
        // The whole exception text is compared, including the line break before the actual value,
        // so rewording the message breaks these rows.
        const char* message;
    };
    const Case cases[] = {
        {"Selected at the total", [](Paginator& p) { p.SetSelected(3); },
         "Selected must be positive and lower than total. (Parameter 'selected')\nActual value was 3."},
        {"a negative page", [](Paginator& p) { p.SetSelected(-1); },
         "Selected must be positive and lower than total. (Parameter 'selected')\nActual value was -1."},
        {"Sync past the end", [](Paginator& p) { p.Sync(7); },
         "Selected must be positive and lower than total. (Parameter 'selected')\nActual value was 7."},
        {"a total of 0", [](Paginator& p) { p.SetTotal(0); },
         "Total must be a positive number. (Parameter 'total')\nActual value was 0."},
        {"a negative total", [](Paginator& p) { p.SetTotal(-2); },
         "Total must be a positive number. (Parameter 'total')\nActual value was -2."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new paginator on the middle page of three. From there a wrong move in
        // either direction would show in the text or the arrows.
        auto paginator = MakePaginator(3);
        paginator->Next();
        events.clear();
        try
        {
            c.act(*paginator);
            // Reached only if the action returns normally. It records a failure without leaving
            // the test, so the state checks below still run; an exception of another type is not
            // caught here.
            ADD_FAILURE() << "no error";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The arguments must be refused before anything is altered: page, total and event list are
        // all as they were before the call.
        EXPECT_EQ(Shown(*paginator), "2/3 <u >u");
        EXPECT_EQ(paginator->Total(), 3);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(PaginatorTest, WithOnePageBothArrowsAreDisabledAndDoNothing)
{
    auto paginator = MakePaginator(1);
    EXPECT_EQ(Shown(*paginator), "1/1 <d >d");
    // With a total of 1, index 0 is both the first and the last page, so both checks hold at once.
    EXPECT_TRUE(paginator->IsFirst());
    EXPECT_TRUE(paginator->IsLast());
    events.clear();
    ClickAt(12, 15);
    Frame(1.0f);
    ClickAt(42, 15);
    EXPECT_EQ(Shown(*paginator), "1/1 <d >d");
    EXPECT_TRUE(events.empty());
}

TEST_F(PaginatorTest, TheScaleSpacesTheArrowsAndRecolouringAppliesAtOnce)
{
    auto paginator = MakePaginator(4);
    // The first argument scales the text of the indicator and both arrows, the second is the
    // distance between the arrows. A negative distance counts as 0, which puts both arrows at the
    // same x and the indicator's centre at 10 + 0 / 2 = 10.
    paginator->SetScale(2.0f, -4.0f);
    EXPECT_EQ(paginator->RightButton().Position().x, paginator->LeftButton().Position().x);
    EXPECT_FLOAT_EQ(paginator->Indicator().TextScale(), 2.0f);
    EXPECT_FLOAT_EQ(paginator->LeftButton().Label().TextScale(), 2.0f);
    EXPECT_FLOAT_EQ(paginator->RightButton().Label().TextScale(), 2.0f);
    const Rect indicator = paginator->Indicator().Rectangle();
    EXPECT_FLOAT_EQ(indicator.x + indicator.width / 2, 10.0f);

    paginator->SetScale(1.0f, 50.0f);
    // Position is relative to the paginator, so it equals the spacing, while Rectangle below
    // includes the paginator's own x of 10.
    EXPECT_EQ(paginator->RightButton().Position().x, 50.0f);
    // Index 3 is the last of four pages, which leaves the left arrow usable and the right one
    // disabled; the colour checks below rely on that.
    paginator->SetSelected(3);
    const Rect moved = paginator->Indicator().Rectangle();
    // Half the spacing from the paginator's left edge: 10 + 50 / 2 = 35.
    EXPECT_FLOAT_EQ(moved.x + moved.width / 2, 35.0f);

    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1);
    // No frame runs between the setters and the checks, so each setter has to recolour the
    // existing labels itself.
    paginator->SetArrowColor(red);
    paginator->SetDisabledArrowColor(blue);
    paginator->SetTextColor(green);
    EXPECT_EQ(paginator->LeftButton().Label().TextColor(), red);
    EXPECT_EQ(paginator->RightButton().Label().TextColor(), blue);
    EXPECT_EQ(paginator->Indicator().TextColor(), green);
    EXPECT_EQ(paginator->TextColor(), green);
}

} // namespace
} // namespace km
