/*
 * Tests the AI research page: where the title, a wrapping panel of five statistic blocks and the
 * log frame sit at several window sizes, how log lines look and scroll, how view-model changes
 * reach single items, and which colours a grabbed image shows. The fixture works through the
 * window w, the page item, Vm() and Item lookups, and starts every test with an empty log. Layout
 * tests rebuild the expected positions from each block's own measured size instead of fixed
 * coordinates. Binding tests take a snapshot of the page before and after a change and require
 * that exactly the expected items differ.
 */
#include "PageTestSupport.h"

#include <QFont>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using ViewModels::MainWindowViewModel;

// The order here is shared by every index in this file: Figure(i), the minimum widths, the figure
// colours and the binding cases all count in it, and the layout test walks it as the flow order.
const char *const blockNames[] = {"epochBlock", "lossBlock", "gpuTempBlock", "selfAwarenessBlock", "jobsReplacedBlock"};

class AiResearchPage : public PageTest<AiResearch>
{
protected:
    // The timer may have logged a line while the page came up; every test starts
    // from an empty log, and nothing ticks again until a test runs events.
    void SetUp() override
    {
        // The base SetUp runs first because it builds the page and the view model; removing index
        // 0 until Count is 0 works for any number of early lines, including none.
        PageTest<AiResearch>::SetUp();
        while (Vm().AiLogs().Count() > 0)
            Vm().AiLogs().RemoveAt(0);
    }
    // Looks up the item named "figure" inside the block named by blockNames[block], so block must
    // be 0 to 4; nothing checks the range.
    QQuickItem *Figure(int block) const { return Item("figure", Item(blockNames[block])); }
    std::vector<QQuickItem *> LogLines() const
    {
        auto lines = FindAll(page, QStringLiteral("aiLogLine"));
        // The lines are sorted top to bottom so that tests can take [0] as the first visible line
        // whatever order FindAll returns them in.
        std::sort(lines.begin(), lines.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return lines;
    }
};

// --- layout ------------------------------------------------------------------

using AiResearchLayout = SizedPage<AiResearchPage>;

// Blocks flow left to right and start a new row when the next one does not fit;
// the log frame takes whatever height the rows leave.
TEST_P(AiResearchLayout, StatisticsWrapIntoRowsAndTheLogTakesTheRest)
{
    // A margin of 20 on each side; the title's top and the log's left edge below check the same
    // margin.
    const double width = size.width() - 40;
    QQuickItem *panel = Item("statisticsPanel");
    const QRectF title = RectIn(Item("aiTitle"), page);
    const QRectF panelRect = RectIn(panel, page);
    EXPECT_DOUBLE_EQ(title.top(), 20);
    EXPECT_DOUBLE_EQ(title.width(), width);
    EXPECT_DOUBLE_EQ(panelRect.top(), title.bottom() + 20);

    // Replays a left-to-right flow: a block moves to a new row only when it is not the first on
    // its row (x > 0) and would pass the width, so a block wider than the page still gets a row to
    // itself. At 300x900 the width is 260 and each block is at least 200, so 200 + 200 > 260 puts
    // every block on its own row.
    double x = 0, y = 0, rowHeight = 0;
    for (const char *name : blockNames) {
        QQuickItem *block = Item(name);
        if (x > 0 && x + block->width() > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        EXPECT_DOUBLE_EQ(block->x(), x) << name;
        EXPECT_DOUBLE_EQ(block->y(), y) << name;
        x += block->width();
        rowHeight = std::max(rowHeight, block->height());
    }
    // The panel's height is the top of the last row plus that row's tallest block.
    EXPECT_DOUBLE_EQ(panel->height(), y + rowHeight);

    const QRectF log = RectIn(Item("aiLogFrame"), page);
    EXPECT_DOUBLE_EQ(log.top(), panelRect.bottom() + 20);
    EXPECT_DOUBLE_EQ(log.bottom(), size.height() - 20);
    EXPECT_DOUBLE_EQ(log.left(), 20);
    EXPECT_DOUBLE_EQ(log.width(), width);
    // The viewer is inset 16 on every side of the frame.
    EXPECT_EQ(RectIn(Item("aiLogViewer"), page), log.adjusted(16, 16, -16, -16)) << "border 1 and padding 15";
}

TEST_P(AiResearchLayout, ABlockIsAsWideAsItsMinimumOrItsWidestTextPlusItsMargin)
{
    // Minimum widths in blockNames order; only gpuTempBlock has a larger minimum.
    const double minimum[] = {180, 180, 220, 180, 180};
    for (int i = 0; i < 5; ++i) {
        QQuickItem *block = Item(blockNames[i]);
        double widest = 0, height = 0;
        // Every text in the block counts: the width follows the widest one, the height the sum of
        // all of them, and 20 is added to both for the margin.
        for (QQuickItem *text : FindAll(block, [](QQuickItem *t) { return t->inherits("QQuickText"); })) {
            widest = std::max(widest, text->implicitWidth());
            height += text->implicitHeight();
        }
        EXPECT_DOUBLE_EQ(block->width(), std::max(minimum[i], widest) + 20) << blockNames[i];
        EXPECT_DOUBLE_EQ(block->height(), height + 20) << blockNames[i];
    }
}

// Each instance is named after its size, for example "1200x700"; the sizes run from one row of
// blocks down to one block per row.
INSTANTIATE_TEST_SUITE_P(Sizes, AiResearchLayout,
                         testing::Values(QSize(1920, 1080), QSize(1200, 700), QSize(700, 700), QSize(300, 900)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(AiResearchPage, MoreRowsOfStatisticsLeaveLessForTheLog)
{
    QQuickItem *panel = Item("statisticsPanel");
    QQuickItem *log = Item("aiLogFrame");
    QQuickItem *title = Item("aiTitle");
    // At 1920 wide all five blocks, at least 1040 across together, fit on one row; at 900 the
    // available width is 860, so the last block must wrap.
    w.Resize({1920, 700});
    for (const char *name : blockNames)
        EXPECT_DOUBLE_EQ(Item(name)->y(), 0) << name << " on the first row";
    const double oneRow = panel->height(), wideLog = log->height(), wideTitle = title->height();

    w.Resize({900, 700});
    EXPECT_GT(panel->height(), oneRow);
    EXPECT_GT(Item("jobsReplacedBlock")->y(), 0);
    // The title can also wrap at the narrower size, so its growth is taken off the log as well as
    // the panel's.
    EXPECT_DOUBLE_EQ(log->height(), wideLog - (panel->height() - oneRow) - (title->height() - wideTitle))
        << "the log shrinks by what the rows above it grow";
}

TEST_F(AiResearchPage, ALongFigureWidensItsBlockInsteadOfWrapping)
{
    // The figure stays on one line and grows past the 180 minimum, and the block follows the same
    // rule as above: its text's width plus 20.
    Vm().SetAiLoss(LongText(30));
    w.Settle();
    QQuickItem *figure = Figure(1);
    EXPECT_EQ(figure->property("lineCount").toInt(), 1);
    EXPECT_GT(figure->implicitWidth(), 180);
    EXPECT_DOUBLE_EQ(Item("lossBlock")->width(), figure->implicitWidth() + 20);
}

TEST_F(AiResearchPage, TheTitleWrapsWhenThePageIsNarrow)
{
    w.Resize({1920, 700});
    QQuickItem *title = Item("aiTitle");
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    const double oneLine = title->height();

    w.Resize({500, 700});
    EXPECT_GT(title->property("lineCount").toInt(), 1);
    EXPECT_GT(title->height(), oneLine * 1.5);
    // 460 is the page width less the two margins; the half pixel allows for rounding.
    EXPECT_LE(title->property("contentWidth").toDouble(), 460 + 0.5);
    EXPECT_DOUBLE_EQ(RectIn(Item("statisticsPanel"), page).top(), RectIn(title, page).bottom() + 20);
}

// --- the log -----------------------------------------------------------------

TEST_F(AiResearchPage, LogLinesWrapInsideTheViewerInTheirOwnFace)
{
    // A short line that fits and a long one that must wrap, so both cases are checked in one pass.
    Vm().AiLogs().Append(QStringLiteral("short"));
    Vm().AiLogs().Append(LongText(400));
    w.Settle();
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    QQuickItem *viewer = Item("aiLogViewer");
    for (QQuickItem *line : lines) {
        EXPECT_DOUBLE_EQ(line->width(), viewer->width());
        EXPECT_EQ(ColorOf(line), QColor(0xB0A3D4));
        const QFont font = line->property("font").value<QFont>();
        // The font family must be exactly one name, not a comma-separated list taken over from the
        // window.
        EXPECT_EQ(font.family(), QStringLiteral("Consolas")) << "the one name, not the window's list";
        EXPECT_EQ(font.pixelSize(), 13);
        EXPECT_FALSE(font.bold());
        EXPECT_DOUBLE_EQ(line->property("topPadding").toDouble(), 2);
        EXPECT_DOUBLE_EQ(line->property("bottomPadding").toDouble(), 2);
    }
    EXPECT_EQ(lines[0]->property("lineCount").toInt(), 1);
    EXPECT_GT(lines[1]->property("lineCount").toInt(), 1);
    // A content width equal to the viewer's width means the log never scrolls horizontally.
    EXPECT_DOUBLE_EQ(viewer->property("contentWidth").toDouble(), viewer->width()) << "never sideways";
}

TEST_F(AiResearchPage, TheLogIsNotScrolledToNewLines)
{
    // At 450 high, thirty lines are more than the viewer can show, so there is content to scroll.
    w.Resize({1200, 450});
    for (int i = 0; i < 30; ++i)
        Vm().AiLogs().Append(QStringLiteral("[12:00:00] line %1").arg(i));
    w.Settle();
    QQuickItem *viewer = Item("aiLogViewer");
    EXPECT_GT(viewer->property("contentHeight").toDouble(), viewer->height());
    EXPECT_DOUBLE_EQ(viewer->property("contentY").toDouble(), 0);

    // The item for the second line is kept so that, after the first is removed and a new one
    // appended, the test can see that the same item moved to the top and was not rebuilt, while
    // the view stayed at contentY 0 instead of following the newest line.
    QQuickItem *second = LogLines()[1];
    Vm().AiLogs().RemoveAt(0);
    Vm().AiLogs().Append(QStringLiteral("[12:00:01] newest"));
    w.Settle();
    EXPECT_DOUBLE_EQ(viewer->property("contentY").toDouble(), 0);
    EXPECT_EQ(LogLines().front(), second) << "every line moves up by one";
    EXPECT_DOUBLE_EQ(second->y(), 0);
    // No scroll bar or scroll indicator exists anywhere on the page.
    EXPECT_TRUE(FindAll(page, [](QQuickItem *i) {
                    return i->inherits("QQuickScrollBar") || i->inherits("QQuickScrollIndicator");
                }).empty());
}

TEST_F(AiResearchPage, AnEmptyLogShowsTheFrameWithNothingInside)
{
    const QImage image = w.Grab();
    EXPECT_TRUE(LogLines().empty());
    const QRectF frame = RectIn(Item("aiLogFrame"), page);
    // Half a pixel inside the left edge is the frame's border colour.
    EXPECT_EQ(PixelAt(image, {frame.left() + 0.5, frame.center().y()}), QColor(0x332B52));
    const QRectF inside = frame.adjusted(1, 1, -1, -60); // clear of the drop-down
    // Every pixel inside the border has the frame's fill colour, so nothing is drawn in an empty
    // log.
    EXPECT_EQ(CountColor(image, inside, QColor(0x110E1C)), int(inside.width()) * int(inside.height()));
}

// --- live bindings -----------------------------------------------------------

TEST_F(AiResearchPage, AChangedFigureChangesExactlyItsOwnText)
{
    // Each case pairs a block index with the view-model setter whose value that block's figure
    // shows.
    const struct
    {
        int block;
        std::function<void(MainWindowViewModel &, const QString &)> set;
    } cases[] = {
        {0, [](auto &vm, const QString &v) { vm.SetAiEpoch(v); }},
        {1, [](auto &vm, const QString &v) { vm.SetAiLoss(v); }},
        {2, [](auto &vm, const QString &v) { vm.SetAiGpuTemp(v); }},
        {3, [](auto &vm, const QString &v) { vm.SetAiSelfAwareness(v); }},
        {4, [](auto &vm, const QString &v) { vm.SetAiJobsReplaced(v); }},
    };
    for (const auto &c : cases) {
        // The value looks like markup and differs for each block, so the check can also show that
        // it is displayed as plain text.
        const QString value = QStringLiteral("<b>%1</b>").arg(c.block);
        const Snapshot before = Take(page);
        c.set(Vm(), value);
        // Changed gives the set of items whose snapshots differ; it must hold only this block's
        // figure.
        EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{Figure(c.block)}) << blockNames[c.block];
        EXPECT_EQ(Figure(c.block)->property("text").toString(), value) << "shown as it is, not as markup";
    }
}

TEST_F(AiResearchPage, AnAddedLogLineAddsOneLineAndARemovedOneTakesOnlyItsOwn)
{
    Vm().AiLogs().Append(QStringLiteral("first"));
    Vm().AiLogs().Append(QStringLiteral("second"));
    w.Settle();
    const auto lines = LogLines();

    Snapshot before = Take(page);
    Vm().AiLogs().Append(QStringLiteral("third"));
    // Checked before Settle: appending alone already creates exactly one new item, which after
    // settling is the bottom line.
    auto changed = Changed(before, Take(page));
    ASSERT_EQ(changed.size(), 1u);
    w.Settle();
    const auto grown = LogLines();
    EXPECT_EQ(grown.back(), *changed.begin());
    EXPECT_EQ(grown.back()->property("text").toString(), QStringLiteral("third"));
    // The earlier lines are still the same items in the same order.
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), grown.begin()));

    before = Take(page);
    Vm().AiLogs().RemoveAt(0);
    // Removing the first line changes only that line's item, not the lines that move up.
    EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{grown.front()});
}

// --- pixels ------------------------------------------------------------------

TEST_F(AiResearchPage, GrabShowsTheColoursOfTitleFiguresAndLog)
{
    const QImage image = w.Grab();
    // Points near the left edge, clear of all content, show the page background.
    EXPECT_EQ(PixelAt(image, {5, 5}), QColor(0x0B0914));
    EXPECT_EQ(PixelAt(image, {5, 650}), QColor(0x0B0914));
    // Thresholds are counts, not exact areas, because text edges are antialiased.
    EXPECT_GT(CountColor(image, RectIn(Item("aiTitle"), page), QColor(0x00E5FF)), 200);

    const QColor figureColors[] = {QColor(0xFFFFFF), QColor(0xFF0055), QColor(0xFF9900), QColor(0x00FF41),
                                   QColor(0xFFD700)};
    for (int i = 0; i < 5; ++i) {
        QQuickItem *block = Item(blockNames[i]);
        EXPECT_GT(CountColor(image, RectIn(Figure(i), page), figureColors[i]), 100) << blockNames[i];
        // Captions are matched within a tolerance of 30 of one grey, because antialiasing blends
        // their edges.
        EXPECT_GT(CountNear(image, RectIn(block, page), QColor(0x888888), 30), 10) << blockNames[i] << " caption";
    }

    const QRectF log = RectIn(Item("aiLogFrame"), page);
    EXPECT_EQ(PixelAt(image, {log.left() + 0.5, log.center().y()}), QColor(0x332B52));
    EXPECT_EQ(PixelAt(image, {log.center().x(), log.top() + 0.5}), QColor(0x332B52));
    // Eight pixels in is past the border and shows the frame's fill.
    EXPECT_EQ(PixelAt(image, {log.left() + 8, log.center().y()}), QColor(0x110E1C));
}

} // namespace
} // namespace Bramblecast::Tests
