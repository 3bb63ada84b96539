/*
 * Tests the quantum-sync dashboard at the default 1200 x 700 window and, for layout, at four
 * parameterised sizes. The warning line, the sector grid and the message line stack with fixed
 * gaps, and the grid's 300 cells form 20 columns by 15 rows without scrolling. Other tests check
 * that view-model edits reach only their bound item, that grabbed pixels show the set colours, and
 * that the warning's brightness follows its pulse, both when set by hand and when driven by
 * PulseTime. Cells() lets a test reach the cell for a given sector through that sector's index in
 * the view model's list.
 */
#include "PageTestSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using ViewModels::MainWindowViewModel;

class QuantumSyncPage : public PageTest<QuantumSync>
{
protected:
    // The cells by the index of the sector they show.
    std::vector<QQuickItem *> Cells() const
    {
        // Slots for indexes that no cell reports stay null, which the layout test asserts against.
        std::vector<QQuickItem *> cells(300, nullptr);
        for (QQuickItem *cell : FindAll(page, QStringLiteral("quantumCell"))) {
            const int index = cell->property("index").toInt();
            // Fails on an out-of-range index or on a second cell claiming the same index. The
            // first cell found keeps the slot.
            EXPECT_TRUE(index >= 0 && index < 300 && !cells[index]) << index;
            if (index >= 0 && index < 300)
                cells[index] = cell;
        }
        return cells;
    }
};

// --- layout ------------------------------------------------------------------

using QuantumSyncLayout = SizedPage<QuantumSyncPage>;

TEST_P(QuantumSyncLayout, TheGridFillsTheHeightBetweenTheLines)
{
    // At 1200 x 700 the expected values are a warning at (20, 20), 1160 wide, and a message whose
    // bottom is at 680 and whose right edge is at 1180.
    const QRectF warning = RectIn(Item("warningLine"), page);
    const QRectF grid = RectIn(Item("sectorList"), page);
    const QRectF message = RectIn(Item("messageLine"), page);
    EXPECT_EQ(warning.topLeft(), QPointF(20, 20));
    EXPECT_DOUBLE_EQ(warning.width(), size.width() - 40);
    EXPECT_DOUBLE_EQ(grid.left(), 20);
    EXPECT_DOUBLE_EQ(grid.width(), size.width() - 40);
    // The gaps are 10 between the warning and the grid, and 15 between the grid and the message.
    EXPECT_DOUBLE_EQ(grid.top(), warning.bottom() + 10);
    EXPECT_DOUBLE_EQ(message.top(), grid.bottom() + 15);
    EXPECT_DOUBLE_EQ(message.bottom(), size.height() - 20);
    EXPECT_DOUBLE_EQ(message.right(), size.width() - 20) << "right-aligned on the inner edge";
}

// Cell i sits in row i / 20 and column i % 20, the size of its share less a
// margin of 1 all round; all 300 are inside the grid, nothing scrolls.
TEST_P(QuantumSyncLayout, EachCellIsItsShareOfTheGridLessItsMargin)
{
    QQuickItem *grid = Item("sectorList");
    const double w = grid->width(), h = grid->height();
    const auto cells = Cells();
    for (int i = 0; i < 300; ++i) {
        ASSERT_NE(cells[i], nullptr) << i;
        const QRectF r = RectIn(cells[i], grid);
        // For i = 37 (row 1, column 17) in a grid 1160 wide, the expected left is 17 * 58 + 1 =
        // 987 and the width is 58 - 2 = 56.
        EXPECT_NEAR(r.left(), (i % 20) * w / 20 + 1, 1e-9) << i;
        EXPECT_NEAR(r.top(), (i / 20) * h / 15 + 1, 1e-9) << i;
        EXPECT_NEAR(r.width(), w / 20 - 2, 1e-9) << i;
        EXPECT_NEAR(r.height(), h / 15 - 2, 1e-9) << i;
        EXPECT_TRUE(QRectF(0, 0, w, h).contains(r)) << i;
        EXPECT_DOUBLE_EQ(cells[i]->property("radius").toDouble(), 2);
    }
    // No Flickable anywhere on the page, so the grid cannot be a scrolling view.
    EXPECT_TRUE(FindAll(page, [](QQuickItem *i) { return i->inherits("QQuickFlickable"); }).empty())
        << "never scrolled";
}

// Names each instance like 1200x700. The 320 x 240 case makes the cells very small but still
// requires all of them to fit.
INSTANTIATE_TEST_SUITE_P(Sizes, QuantumSyncLayout,
                         testing::Values(QSize(1200, 700), QSize(900, 1000), QSize(1920, 1080), QSize(320, 240)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(QuantumSyncPage, ANarrowWindowWrapsTheWarningAndTheGridGivesWay)
{
    QQuickItem *warning = Item("warningLine");
    QQuickItem *grid = Item("sectorList");
    // Resizing to the default size first records the one-line height and full grid height to
    // compare against.
    w.Resize({1200, 700});
    EXPECT_EQ(warning->property("lineCount").toInt(), 1);
    const double oneLine = warning->height(), tall = grid->height();

    w.Resize({400, 700});
    EXPECT_GT(warning->property("lineCount").toInt(), 1);
    // At width 400 the warning has 360 available. The extra 0.5 absorbs fractional text widths.
    EXPECT_LE(warning->property("contentWidth").toDouble(), 360 + 0.5);
    // The grid loses exactly the height the wrapped warning gains, so the message stays anchored
    // at the bottom.
    EXPECT_DOUBLE_EQ(grid->height(), tall - (warning->height() - oneLine));
}

TEST_F(QuantumSyncPage, ALongerMessageGrowsToTheLeft)
{
    QQuickItem *message = Item("messageLine");
    Vm().SetQuantumMessage(QStringLiteral("> short"));
    w.Settle();
    // Settle above lays out the new text before the rectangle is read.
    const QRectF shortRect = RectIn(message, page);
    Vm().SetQuantumMessage(QStringLiteral("> a considerably longer message than before"));
    w.Settle();
    const QRectF longRect = RectIn(message, page);
    // Right-anchored: the right edge stays at 1180 at the default size while the left edge moves.
    EXPECT_DOUBLE_EQ(longRect.right(), shortRect.right());
    EXPECT_DOUBLE_EQ(longRect.right(), size.width() - 20);
    EXPECT_LT(longRect.left(), shortRect.left());
    EXPECT_EQ(message->property("lineCount").toInt(), 1);

    const QFont font = message->property("font").value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("Consolas"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(ColorOf(message), QColor(0x00FFFF));
}

TEST_F(QuantumSyncPage, TheWarningHasItsTextAndItsFaceHasTheUmlaut)
{
    QQuickItem *warning = Item("warningLine");
    const QString text = warning->property("text").toString();
    EXPECT_EQ(text, QStringLiteral("[ WARNING ] SCHR\u00D6DINGER'S BUG DETECTED: IT WORKS AND DOESN'T WORK"));
    const QFont font = warning->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_TRUE(font.bold());
    // The font family is printed when the face lacks a glyph for that character.
    EXPECT_TRUE(QFontMetricsF(font).inFont(QChar(0x00D6))) << font.family().toStdString();
}

// --- live bindings -----------------------------------------------------------

TEST_F(QuantumSyncPage, ARecolouredSectorChangesExactlyItsOwnCell)
{
    const auto cells = Cells();
    // Covers the first, an interior and the last sector.
    for (int index : {0, 37, 299}) {
        for (const char *color : {"#00FFFF", "#FF00FF", "#FFFFFF", "#111111"}) {
            // Setting a known colour first makes the following change a real one even when the
            // sector already had the target colour. The before snapshot must be taken after this
            // reset.
            Vm().QuantumSectors()[index]->SetColor(QStringLiteral("#123456"));
            const Snapshot before = Take(page);
            Vm().QuantumSectors()[index]->SetColor(QString::fromLatin1(color));
            // No events are processed between the edit and Take, so any difference comes from the
            // binding alone and not from a timer tick.
            EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{cells[index]}) << index << color;
            EXPECT_EQ(ColorOf(cells[index]), QColor(QString::fromLatin1(color))) << index;
        }
    }

    const Snapshot before = Take(page);
    // A message edit must touch only the message line, not any cell.
    Vm().SetQuantumMessage(QStringLiteral("> Reticulating qubits..."));
    EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{Item("messageLine")});
    EXPECT_EQ(Item("messageLine")->property("text").toString(), QStringLiteral("> Reticulating qubits..."));
}

// --- pixels ------------------------------------------------------------------

TEST_F(QuantumSyncPage, GrabShowsTheBackgroundTheCellsAndTheMessage)
{
    const auto cells = Cells();
    const QString colors[] = {QStringLiteral("#FF00FF"), QStringLiteral("#00FFFF"), QStringLiteral("#FFFFFF")};
    const int indexes[] = {0, 150, 299};
    // Cell 1 is coloured separately so its neighbour gap can be checked against two known fills.
    for (int i = 0; i < 3; ++i)
        Vm().QuantumSectors()[indexes[i]]->SetColor(colors[i]);
    Vm().QuantumSectors()[1]->SetColor(QStringLiteral("#111111"));
    Vm().SetQuantumMessage(QStringLiteral("> Entangling..."));
    // Grab renders the bound values directly, without processing events that could let the timer
    // recolour cells.
    const QImage image = w.Grab();

    // Both points lie inside the 20-pixel page margin at 700 high.
    EXPECT_EQ(PixelAt(image, {5, 5}), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, {5, 690}), QColor(Qt::black));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelAt(image, RectIn(cells[indexes[i]], page).center()), QColor(colors[i])) << indexes[i];
    const QRectF second = RectIn(cells[1], page);
    EXPECT_EQ(PixelAt(image, second.center()), QColor(0x111111));
    // With the grid at x 20 and 1160 wide, cell 0 ends at 77 and cell 1 starts at 79, so 77.5
    // reads pixel 77, which lies in the gap.
    EXPECT_EQ(PixelAt(image, {second.left() - 1.5, second.center().y()}), QColor(Qt::black)) << "the gap of 2";
    EXPECT_GT(CountColor(image, RectIn(Item("messageLine"), page), QColor(0x00FFFF)), 50);
}

// The brightest of each channel inside the rectangle.
QColor Brightest(const QImage &image, const QRectF &rect)
{
    // Each channel's maximum is taken independently, so the result need not be any single pixel's
    // colour. An empty rectangle gives black.
    int red = 0, green = 0, blue = 0;
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            red = std::max(red, c.red());
            green = std::max(green, c.green());
            blue = std::max(blue, c.blue());
        }
    return QColor(red, green, blue);
}

// The pulse dims the warning as if the text were translucent over the black
// page: the brightest red of the text follows the pulse's opacity.
TEST_F(QuantumSyncPage, TheWarningDimsWithThePulse)
{
    QQuickItem *pulse = Item("warningPulse");
    const QRectF warning = RectIn(Item("warningLine"), page);
    for (double opacity : {1.0, 0.6, 0.2}) {
        // The opacity is set directly on the pulse item. The last check shows the dimming comes
        // from there and not from the text's own opacity.
        pulse->setOpacity(opacity);
        const QColor brightest = Brightest(w.Grab(), warning);
        // For example, opacity 0.6 expects a red of 153, give or take 2 for blending.
        EXPECT_NEAR(brightest.red(), 255 * opacity, 2) << opacity;
        EXPECT_EQ(brightest.green(), 0) << opacity;
        EXPECT_DOUBLE_EQ(Item("warningLine")->opacity(), 1.0);
    }
}

// On the live page the warning pulses through its key frames, stepped by the
// simulation's timer as in the program.
TEST_F(QuantumSyncPage, TheWarningPulsesWithTheSimulation)
{
    // Must be built after SetUp has shown the page, since it rewires the pulses found under it.
    PulseTime time(w, page);
    const QRectF warning = RectIn(Item("warningLine"), page);
    for (const PulseFrame &f : AlertFrames) {
        // ASSERT stops the test on the first missing tick, which would otherwise fail every later
        // frame as well.
        ASSERT_TRUE(time.StepTo(f.milliseconds)) << "no tick of the simulation's timer";
        // #FF0044 over black.
        const QColor brightest = Brightest(w.Grab(), warning);
        // At 250 ms the expected opacity is 0.6, so red is about 153 and blue about 0x44 * 0.6 =
        // 40.8.
        EXPECT_NEAR(brightest.red(), 255 * f.opacity, 2) << f.milliseconds << " ms, " << time.Pulses() << " pulses";
        EXPECT_NEAR(brightest.blue(), 0x44 * f.opacity, 2) << f.milliseconds << " ms";
    }
}

} // namespace
} // namespace Bramblecast::Tests
