/*
 * Drives the SysAdmin page in a live window and checks it against the main window view model:
 * layout at three window sizes, progress-bar pixels, that each view-model change alters only its
 * own item, and how the terminal log list grows, shrinks and clips. Each test sets values through
 * Vm() and then calls w.Settle() or w.Grab() so the scene catches up. It reads geometry with
 * RectIn, item properties by name, or pixels of the grabbed image. Take and Changed compare the
 * page before and after a single change to give the set of items that differ.
 */
#include "PageTestSupport.h"

#include "Views/MainWindow.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using ViewModels::MainWindowViewModel;

// 25 lines like the view model's: 80 characters, then 24 of 79.
QString MatrixBlock(QChar fill)
{
    // Overwriting every 80th character from index 80 with a newline gives 24 breaks at 80, 160, …
    // 1920. The first line keeps indices 0–79 (80 characters), and each later line has the 79
    // between two breaks, the last being 1921–1999.
    QString text(2000, fill);
    for (int i = 80; i < 2000; i += 80)
        text[i] = u'\n';
    return text;
}

class SysAdminPage : public PageTest<SysAdmin>
{
protected:
    // FindAll's order is not relied on: sorting by y makes index 0 the topmost line. Tests compare
    // these pointers across calls to tell kept items from new ones.
    std::vector<QQuickItem *> TerminalLines() const
    {
        auto lines = FindAll(Item("terminalList"), [](QQuickItem *i) { return i->inherits("QQuickText"); });
        std::sort(lines.begin(), lines.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return lines;
    }
};

// --- layout ------------------------------------------------------------------

using SysAdminLayout = SizedPage<SysAdminPage>;

// The page padding of 15 on each side leaves inner = width − 30. At 1200 that is 1170: the
// terminal gets 3/5 = 702 less its own right margin, so 687 wide, and the right column starts at
// 15 + 702 = 717 and is 468 wide.
TEST_P(SysAdminLayout, ColumnsShareThreeToTwoAndTheMatrixTakesTheHeightLeft)
{
    const double width = size.width(), height = size.height();
    const double inner = width - 30;

    const QRectF terminal = RectIn(Item("terminalFrame"), page);
    EXPECT_DOUBLE_EQ(terminal.x(), 15);
    EXPECT_DOUBLE_EQ(terminal.y(), 15);
    EXPECT_DOUBLE_EQ(terminal.width(), inner * 3 / 5 - 15) << "3* less the right margin of 15";
    EXPECT_DOUBLE_EQ(terminal.height(), height - 30);

    const QRectF right = RectIn(Item("rightColumn"), page);
    EXPECT_DOUBLE_EQ(right.x(), 15 + inner * 3 / 5);
    EXPECT_DOUBLE_EQ(right.width(), inner * 2 / 5);
    EXPECT_DOUBLE_EQ(right.bottom(), height - 15);

    const QRectF banner = RectIn(Item("statusBanner"), page);
    const QRectF tasks = RectIn(Item("taskStack"), page);
    const QRectF matrix = RectIn(Item("matrixFrame"), page);
    EXPECT_DOUBLE_EQ(banner.top(), 15);
    EXPECT_DOUBLE_EQ(banner.width(), right.width());
    // The banner is followed by a gap of 20, the task stack by one of 15.
    EXPECT_DOUBLE_EQ(tasks.top(), banner.bottom() + 20);
    EXPECT_DOUBLE_EQ(matrix.top(), tasks.bottom() + 15);
    // The fourth row holds nothing: below the matrix frame only its own margin
    // and the page's padding remain.
    EXPECT_DOUBLE_EQ(matrix.bottom(), height - 15 - 15);
    EXPECT_DOUBLE_EQ(matrix.width(), right.width());
}

// Positions are taken relative to the stack, so the first caption sits at 0. With a caption of
// height h, its bar runs from h+5 to h+23 and the next caption starts at h+38.
TEST_P(SysAdminLayout, EachCaptionStandsFiveAboveItsBarOfEighteen)
{
    const char *captions[] = {"[ TASK 1 ] DOWNLOADING MORE RAM...", "[ TASK 2 ] DELETING BROWSER HISTORY",
                              "[ TASK 3 ] UPLOADING VIRUS TO ALIEN MOTHERSHIP"};
    QQuickItem *stack = Item("taskStack");
    double top = 0;
    for (int task = 0; task < 3; ++task) {
        const auto texts = FindAll(stack, [&](QQuickItem *i) {
            return i->inherits("QQuickText") && i->property("text").toString() == QLatin1String(captions[task]);
        });
        ASSERT_EQ(texts.size(), 1u) << captions[task];
        // Bar object names are 1-based: taskBar1 to taskBar3.
        QQuickItem *bar = Item(("taskBar" + std::to_string(task + 1)).c_str());
        const QRectF c = RectIn(texts[0], stack), b = RectIn(bar, stack);
        EXPECT_DOUBLE_EQ(c.top(), top) << task;
        EXPECT_DOUBLE_EQ(b.top(), c.bottom() + 5) << task;
        EXPECT_DOUBLE_EQ(b.height(), 18) << task;
        EXPECT_DOUBLE_EQ(b.width(), stack->width()) << task;
        top = b.bottom() + 15;
    }
    // After the loop, top is the last bar's bottom plus 15, so the stack's height includes that
    // margin.
    EXPECT_DOUBLE_EQ(stack->height(), top) << "the last bar's bottom margin belongs to the stack";
}

TEST_P(SysAdminLayout, MatrixWrapsInsideItsPaddingAndDrawsOnlyWholeLinesThatFit)
{
    // The settle lets the text layout compute lineCount and contentHeight for the new text before
    // they are read.
    Vm().SetMatrixCode(MatrixBlock(u'W'));
    w.Settle();
    QQuickItem *frame = Item("matrixFrame");
    QQuickItem *matrix = Item("matrixDisplay");
    // Shrinking the frame by 6 on each side removes a 1-pixel border and 5 of padding.
    const QRectF inside = RectIn(frame, page).adjusted(6, 6, -6, -6);
    EXPECT_EQ(RectIn(matrix, page), inside) << "border 1 and padding 5";
    // The 0.5 allows for sub-pixel rounding of text metrics.
    EXPECT_LE(matrix->property("contentWidth").toDouble(), inside.width() + 0.5);
    EXPECT_GT(matrix->property("lineCount").toInt(), 1);
    const double contentHeight = matrix->property("contentHeight").toDouble();
    EXPECT_LE(contentHeight, inside.height() + 0.5) << "no line hangs out of the frame";
    // When the block does not fit, whole lines are dropped. The check then proves that one more
    // line, at the average line height, would have overflowed the inside height.
    if (matrix->property("truncated").toBool()) {
        const double lineHeight = contentHeight / matrix->property("lineCount").toInt();
        EXPECT_GT(contentHeight + lineHeight, inside.height()) << "room was left for another line";
    }
}

// Test names come out as "1200x700", "800x600" and "1920x1080".
INSTANTIATE_TEST_SUITE_P(Sizes, SysAdminLayout, testing::Values(QSize(1200, 700), QSize(800, 600), QSize(1920, 1080)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Lines far shorter than the width must not wrap, so two breaks give exactly three lines.
TEST_F(SysAdminPage, MatrixOfShortLinesKeepsItsOwnLineBreaks)
{
    Vm().SetMatrixCode(QStringLiteral("AB\nCD\nEF"));
    w.Settle();
    EXPECT_EQ(Item("matrixDisplay")->property("lineCount").toInt(), 3);
}

// --- bars --------------------------------------------------------------------

TEST_F(SysAdminPage, BarsRunFromZeroToOneHundredInTheirTaskColours)
{
    // The cases put 0 and 100 on every bar once and include a fractional value.
    const struct
    {
        double values[3];
    } cases[] = {{{0, 50, 100}}, {{100, 0, 25}}, {{37.5, 99, 0}}};
    const QColor colors[] = {QColor(0x00E5FF), QColor(0xFFD700), QColor(0xFF00FF)};
    const QColor track(0x222222);
    for (const auto &c : cases) {
        Vm().SetProgressBar1(c.values[0]);
        Vm().SetProgressBar2(c.values[1]);
        Vm().SetProgressBar3(c.values[2]);
        const QImage image = w.Grab();
        for (int i = 0; i < 3; ++i) {
            const QRectF bar = RectIn(Item(("taskBar" + std::to_string(i + 1)).c_str()), page);
            // One pixel row through the bar's vertical centre. A bar 400 wide at 37.5 should show
            // about 150 fill pixels and 250 track pixels; the 1.5 tolerance covers antialiased
            // edges.
            const QRectF row(bar.x(), bar.center().y(), bar.width(), 1);
            const int filled = CountColor(image, row, colors[i]);
            const int empty = CountColor(image, row, track);
            EXPECT_NEAR(filled, bar.width() * c.values[i] / 100, 1.5) << "bar " << i + 1 << " at " << c.values[i];
            EXPECT_NEAR(filled + empty, bar.width(), 1.5) << "bar " << i + 1;
            // The whole height is bar: track or fill from its top to its bottom.
            const QPointF top(bar.x() + 1, bar.top() + 0.5), bottom(bar.x() + 1, bar.bottom() - 0.5);
            // The sample sits one pixel in from the left edge, so it shows fill unless the value
            // is 1 or less. Among these cases, that means only the zeros show track there.
            const QColor expected = c.values[i] > 1 ? colors[i] : track;
            EXPECT_EQ(PixelAt(image, top), expected) << "bar " << i + 1;
            EXPECT_EQ(PixelAt(image, bottom), expected) << "bar " << i + 1;
        }
    }
}

// --- live bindings -----------------------------------------------------------

TEST_F(SysAdminPage, AChangedValueChangesExactlyItsOwnElement)
{
    // Each case names the element expected to change, the view-model call that changes it, and the
    // property and value to read back.
    const struct
    {
        const char *element;
        std::function<void(MainWindowViewModel &)> change;
        const char *property;
        QVariant expected;
    } cases[] = {
        {"statusText", [](auto &vm) { vm.SetSystemStatus(QStringLiteral("ALL GOOD")); }, "text", QStringLiteral("ALL GOOD")},
        {"taskBar1", [](auto &vm) { vm.SetProgressBar1(42); }, "value", 42.0},
        {"taskBar2", [](auto &vm) { vm.SetProgressBar2(12.5); }, "value", 12.5},
        {"taskBar3", [](auto &vm) { vm.SetProgressBar3(99); }, "value", 99.0},
        {"matrixDisplay", [](auto &vm) { vm.SetMatrixCode(QStringLiteral("01AB")); }, "text", QStringLiteral("01AB")},
    };
    for (const auto &c : cases) {
        // The snapshots surround only the change call, so nothing else that happens on the page is
        // attributed to it.
        const Snapshot before = Take(page);
        c.change(Vm());
        const Snapshot after = Take(page);
        QQuickItem *element = Item(c.element);
        // Comparing whole sets means no other item may count as changed; setting the status text,
        // for example, must leave all three bars untouched.
        EXPECT_EQ(Changed(before, after), std::set<const QQuickItem *>{element}) << c.element;
        EXPECT_EQ(element->property(c.property), c.expected) << c.element;
    }
}

// Checks that the list keeps its existing line items. An append adds one item at the bottom;
// removing the head drops only that item, and the rest stay the same objects.
TEST_F(SysAdminPage, AnAddedLogLineAddsOneLineAndARemovedOneTakesOnlyItsOwn)
{
    const auto lines = TerminalLines();
    ASSERT_FALSE(lines.empty());
    // The page starts with one text item per log entry.
    const int count = Vm().TerminalLogs().Count();
    ASSERT_EQ(int(lines.size()), count);

    Snapshot before = Take(page);
    Vm().TerminalLogs().Append(QStringLiteral("[00:00:00.00] test line ... OK"));
    Snapshot after = Take(page);
    auto changed = Changed(before, after);
    // The change is measured before settling; the settle then lays the new item out so it can be
    // sorted by y.
    ASSERT_EQ(changed.size(), 1u) << "only the new line";
    w.Settle();
    const auto grown = TerminalLines();
    ASSERT_EQ(int(grown.size()), count + 1);
    EXPECT_EQ(*changed.begin(), grown.back()) << "the new line comes last";
    EXPECT_EQ(grown.back()->property("text").toString(), QStringLiteral("[00:00:00.00] test line ... OK"));
    // Pointer equality shows the old lines were reused, not recreated.
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), grown.begin())) << "the older lines are kept as they were";

    before = Take(page);
    Vm().TerminalLogs().RemoveAt(0);
    after = Take(page);
    EXPECT_EQ(Changed(before, after), std::set<const QQuickItem *>{grown.front()});
    w.Settle();
    const auto shrunk = TerminalLines();
    // What remains must be exactly the grown list without its first item, in the same order.
    EXPECT_TRUE(std::equal(grown.begin() + 1, grown.end(), shrunk.begin(), shrunk.end()));
}

TEST_F(SysAdminPage, TerminalLinesShowTheirEntryInGreenAtFourteen)
{
    Vm().TerminalLogs().Append(QStringLiteral("HELLO"));
    w.Settle();
    QQuickItem *line = TerminalLines().back();
    EXPECT_EQ(line->property("text").toString(), QStringLiteral("HELLO"));
    EXPECT_EQ(ColorOf(line), QColor(0x00FF41));
    EXPECT_EQ(line->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_FALSE(line->property("font").value<QFont>().bold());
    // A margin of 1.5 above and below.
    EXPECT_DOUBLE_EQ(line->property("topPadding").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(line->property("bottomPadding").toDouble(), 1.5);
}

// --- the terminal viewer -----------------------------------------------------

TEST_F(SysAdminPage, AnEmptyLogShowsTheFrameWithNothingInside)
{
    // Removing the head until the count reaches zero empties the log.
    while (Vm().TerminalLogs().Count() > 0)
        Vm().TerminalLogs().RemoveAt(0);
    const QImage image = w.Grab();
    EXPECT_TRUE(TerminalLines().empty());
    const QRectF frame = RectIn(Item("terminalFrame"), page);
    EXPECT_EQ(PixelAt(image, {frame.left() + 0.5, frame.center().y()}), QColor(0x00FF41));
    EXPECT_EQ(PixelAt(image, {frame.right() - 0.5, frame.center().y()}), QColor(0x00FF41));
    // Every whole pixel in this region must be the frame's fill colour, so no text or leftover
    // line is drawn inside.
    const QRectF inside = frame.adjusted(1, 8, -1, -8);
    EXPECT_EQ(CountColor(image, inside, QColor(0x0A0A0A)), int(inside.width()) * int(inside.height()));
}

TEST_F(SysAdminPage, ALongLineStaysOnOneLineAndNothingScrollsSideways)
{
    Vm().TerminalLogs().Append(LongText(600));
    w.Settle();
    const auto lines = TerminalLines();
    QQuickItem *longLine = lines.back();
    EXPECT_EQ(longLine->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(longLine->height(), lines.front()->height());
    QQuickItem *viewer = Item("LogScrollViewer");
    // A content width equal to the viewer's own width leaves no horizontal scroll range, even for
    // a 600-long line.
    EXPECT_DOUBLE_EQ(viewer->property("contentWidth").toDouble(), viewer->width());
    EXPECT_TRUE(viewer->clip()) << "the rest of the line is cut at the viewer's edge";
}

TEST_F(SysAdminPage, TheViewerIsTheOneTheWindowScrollsAndDrawsNoBar)
{
    QQuickItem *viewer = Item("LogScrollViewer");
    // The window's LogScrollViewer() must return this very item, not another one.
    EXPECT_EQ(w.Main().LogScrollViewer(), viewer);
    const QRectF frame = RectIn(Item("terminalFrame"), page);
    // An inset of 16 is a 1-pixel border plus 15 of padding.
    EXPECT_EQ(RectIn(viewer, page), frame.adjusted(16, 16, -16, -16)) << "border 1 and padding 15";

    // A 300-high window with 40 more lines makes the content taller than the viewer. Even then, no
    // scroll bar or scroll indicator may exist anywhere on the page.
    w.Resize({1200, 300});
    for (int i = 0; i < 40; ++i)
        Vm().TerminalLogs().Append(QStringLiteral("line %1").arg(i));
    w.Settle();
    EXPECT_GT(viewer->property("contentHeight").toDouble(), viewer->height());
    EXPECT_TRUE(FindAll(page, [](QQuickItem *i) {
                    return i->inherits("QQuickScrollBar") || i->inherits("QQuickScrollIndicator");
                }).empty());
}

// --- pixels ------------------------------------------------------------------

TEST_F(SysAdminPage, GrabShowsTheColoursOfFramesAndTexts)
{
    const QImage image = w.Grab();
    // Pixel coordinates below assume the grab is exactly the window size.
    ASSERT_EQ(image.size(), size);
    EXPECT_EQ(PixelAt(image, {7, 7}), QColor(0x030303)) << "page background";
    EXPECT_EQ(PixelAt(image, {7, 690}), QColor(0x030303));

    const QRectF terminal = RectIn(Item("terminalFrame"), page);
    EXPECT_EQ(PixelAt(image, {terminal.left() + 0.5, terminal.center().y()}), QColor(0x00FF41));
    EXPECT_EQ(PixelAt(image, {terminal.left() + 8, terminal.center().y()}), QColor(0x0A0A0A));
    EXPECT_GT(CountNear(image, RectIn(TerminalLines().front(), page), QColor(0x00FF41), 30), 20);

    const QRectF banner = RectIn(Item("statusBanner"), page);
    EXPECT_EQ(PixelAt(image, {banner.left() + 0.5, banner.center().y()}), QColor(0xFF003C));
    // Sampling at 0.5 and 1.5 both hit the border colour, confirming a width of 2; at 8 the
    // banner's fill shows.
    EXPECT_EQ(PixelAt(image, {banner.left() + 1.5, banner.center().y()}), QColor(0xFF003C)) << "border of 2";
    EXPECT_EQ(PixelAt(image, {banner.left() + 8, banner.center().y()}), QColor(0x1A0005));
    const QRectF status = RectIn(Item("statusText"), page);
    EXPECT_GT(CountColor(image, status, QColor(0xFF003C)), 50);
    // Equal gaps on both sides, within 1 pixel, mean the text is centred in the banner.
    EXPECT_NEAR(status.left() - banner.left(), banner.right() - status.right(), 1) << "centred";

    const QColor taskColors[] = {QColor(0x00E5FF), QColor(0xFFD700), QColor(0xFF00FF)};
    // The captions are matched to the colours in the order FindAll returns them.
    const auto captions = FindAll(Item("taskStack"), [](QQuickItem *i) { return i->inherits("QQuickText"); });
    ASSERT_EQ(captions.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(CountColor(image, RectIn(captions[i], page), taskColors[i]), 50) << "caption " << i + 1;

    const QRectF matrix = RectIn(Item("matrixFrame"), page);
    EXPECT_EQ(PixelAt(image, {matrix.left() + 0.5, matrix.center().y()}), QColor(0x005522));
    // At 3,3 the sample falls inside the frame's padding, where only its background shows.
    EXPECT_EQ(PixelAt(image, {matrix.left() + 3, matrix.top() + 3}), QColor(0x051105));
}

// The pulse reaches the matrix as its text colour over the frame's background:
// the picture of a translucent text, drawn opaque.
TEST_F(SysAdminPage, MatrixShowsThePulseAsTheTextColourOverItsBackground)
{
    // mixed blends the text colour over the background per channel by the pulse's opacity. At 0.4,
    // green goes from 17 toward 170: 17 + 153 × 0.4 = 78.2, about 78. near allows 1 per channel
    // for rounding.
    QQuickItem *pulse = Item("matrixPulse");
    QQuickItem *matrix = Item("matrixDisplay");
    const QColor text(0x00AA33), back(0x051105);
    auto mixed = [&](double opacity) {
        return QColor::fromRgbF(back.redF() + (text.redF() - back.redF()) * opacity,
                                back.greenF() + (text.greenF() - back.greenF()) * opacity,
                                back.blueF() + (text.blueF() - back.blueF()) * opacity);
    };
    auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
               && std::abs(a.blue() - b.blue()) <= 1;
    };

    const struct
    {
        double opacity;
        char16_t fill;
    } steps[] = {{1.0, u'A'}, {0.4, u'B'}, {0.7, u'C'}};
    // Each step changes both opacity and text. The matrix item stays fully opaque, so the pulse
    // must arrive through its colour alone.
    for (const auto [opacity, fill] : steps) {
        pulse->setOpacity(opacity);
        Vm().SetMatrixCode(MatrixBlock(fill));
        EXPECT_TRUE(near(ColorOf(matrix), mixed(opacity))) << opacity << ": " << ColorOf(matrix).name().toStdString();
        EXPECT_DOUBLE_EQ(matrix->opacity(), 1.0);
    }
    // The grab is taken at the last step's opacity of 0.7, so no pixel may carry the unblended
    // text colour.
    const QImage image = w.Grab();
    // Solid glyph cores carry the mixed colour itself.
    EXPECT_GT(CountColor(image, RectIn(matrix, page), ColorOf(matrix)), 100);
    EXPECT_EQ(CountColor(image, RectIn(matrix, page), text), 0) << "nothing at full strength";

    // With the text standing still, the colour follows the pulse by itself.
    for (double opacity : {0.5, 0.55, 0.6})
        pulse->setOpacity(opacity);
    EXPECT_TRUE(near(ColorOf(matrix), mixed(0.6))) << ColorOf(matrix).name().toStdString();
}

} // namespace
} // namespace Bramblecast::Tests
