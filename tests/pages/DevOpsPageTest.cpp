/*
 * Tests the DevOps page: eight server cards flowing in rows, each card's header, captions and
 * three gauges, how full each gauge is drawn for its value, setters on a ServerNode changing
 * exactly one element, the colours of a grabbed image and the status dot's pulse. Card(i) finds a
 * card by matching its nodeName text to node i's name, so tests do not rely on where a card sits
 * in the item tree. Captions returns a card's texts other than the name, in FindAll's order, and
 * tests take its three entries as the cpu, memory and tech debt captions from top to bottom.
 */
#include "PageTestSupport.h"

#include <QFont>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using ViewModels::MainWindowViewModel;
using ViewModels::ServerNode;

class DevOpsPage : public PageTest<DevOps>
{
protected:
    // Dereferences entry i of ServerNodes with no bounds check; the tests use 0 to 7 only after
    // the count of 8 is asserted.
    ServerNode &Node(int i) const { return *Vm().ServerNodes()[i]; }
    // The card showing node i, found by its name.
    QQuickItem *Card(int i) const
    {
        // Returns the first card whose name matches, so two nodes with the same name would both
        // find that card.
        for (QQuickItem *card : FindAll(page, QStringLiteral("serverCard")))
            if (Item("nodeName", card)->property("text").toString() == Node(i).Name())
                return card;
        // The failure is recorded and the test goes on with a null card.
        ADD_FAILURE() << "no card for node " << i;
        return nullptr;
    }
    std::vector<QQuickItem *> Captions(QQuickItem *card) const
    {
        return FindAll(card, [](QQuickItem *i) {
            return i->inherits("QQuickText") && i->objectName() != QLatin1String("nodeName");
        });
    }
};

// --- layout ------------------------------------------------------------------

using DevOpsLayout = SizedPage<DevOpsPage>;

// A card is 320 wide with a margin of 10 all round: 340 across.
TEST_P(DevOpsLayout, CardsFillRowsOfTheWidthOverThreeHundredFortyInListOrder)
{
    QQuickItem *viewer = Item("serverViewer");
    const double width = size.width() - 40;
    EXPECT_EQ(RectIn(viewer, page), QRectF(20, 20, width, size.height() - 40));

    // At least one card per row even when the width is under 340. At 1200 the width is 1160 and
    // 1160 / 340 gives 3; at 720 it is 680, giving 2; at 719 it is 679, giving 1; at 300 it is
    // 260, giving 0 and so 1.
    const int perRow = std::max(1, int(width / 340));
    QQuickItem *panel = Item("serverPanel");
    const double cardHeight = Card(0)->height();
    ASSERT_EQ(Vm().ServerNodes().Count(), 8);
    for (int i = 0; i < 8; ++i) {
        QQuickItem *card = Card(i);
        ASSERT_NE(card, nullptr);
        const QRectF r = RectIn(card, panel);
        EXPECT_DOUBLE_EQ(r.width(), 320) << i;
        EXPECT_DOUBLE_EQ(r.height(), cardHeight) << i;
        EXPECT_DOUBLE_EQ(r.left(), 10 + (i % perRow) * 340) << "card " << i << " of " << perRow << " a row";
        // Rows are cardHeight + 20 apart, a margin of 10 above and below each card.
        EXPECT_DOUBLE_EQ(r.top(), 10 + (i / perRow) * (cardHeight + 20)) << "card " << i;
    }
    // The number of rows is 8 divided by perRow, rounded up; with 3 per row that is 3 rows.
    EXPECT_DOUBLE_EQ(panel->height(), ((8 + perRow - 1) / perRow) * (cardHeight + 20));
    // Content as wide as the viewer means no horizontal scrolling.
    EXPECT_DOUBLE_EQ(viewer->property("contentWidth").toDouble(), width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DevOpsLayout,
                         testing::Values(QSize(1200, 700), QSize(1920, 1080), QSize(720, 700), QSize(719, 700),
                                         QSize(300, 500)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(DevOpsPage, InsideACardHeaderAndGaugesAre288WideAndTheLastGaugeHasNoMarginBelow)
{
    QQuickItem *card = Card(1);
    QQuickItem *header = Item("header", card);
    QQuickItem *name = Item("nodeName", card);
    QQuickItem *dot = Item("statusDot", card);
    const QRectF headerRect = RectIn(header, card);
    EXPECT_EQ(headerRect.topLeft(), QPointF(16, 16)) << "border 1 and padding 15";
    EXPECT_DOUBLE_EQ(headerRect.width(), 288);

    const QRectF dotRect = RectIn(dot, header), nameRect = RectIn(name, header);
    EXPECT_EQ(dotRect.size(), QSizeF(12, 12));
    EXPECT_DOUBLE_EQ(dotRect.right(), 288) << "at the right end of the header";
    EXPECT_DOUBLE_EQ(nameRect.left(), 0);
    EXPECT_DOUBLE_EQ(dotRect.center().y(), nameRect.center().y()) << "centred on the name's line";
    EXPECT_DOUBLE_EQ(dot->property("radius").toDouble(), 6) << "round";

    const auto captions = Captions(card);
    ASSERT_EQ(captions.size(), 3u);
    const char *gauges[] = {"cpuGauge", "memGauge", "techDebtGauge"};
    // nameRect is in header coordinates, so adding 16 turns it into card coordinates, and 10 is
    // the gap below the header.
    double top = nameRect.bottom() + 10 + 16;
    for (int i = 0; i < 3; ++i) {
        const QRectF caption = RectIn(captions[i], card);
        const QRectF gauge = RectIn(Item(gauges[i], card), card);
        // A caption's padding stands for the gauges' margins: 10 below the
        // gauge before it, 2 above its own.
        const double captionTop = caption.top() + captions[i]->property("topPadding").toDouble();
        const double captionBottom = caption.bottom() - captions[i]->property("bottomPadding").toDouble();
        EXPECT_DOUBLE_EQ(captionTop, top) << gauges[i];
        EXPECT_DOUBLE_EQ(gauge.top(), captionBottom + 2) << gauges[i];
        EXPECT_DOUBLE_EQ(gauge.left(), 16) << gauges[i];
        EXPECT_DOUBLE_EQ(gauge.width(), 288) << gauges[i];
        EXPECT_DOUBLE_EQ(gauge.height(), 8) << gauges[i];
        // The next caption starts 10 below this gauge.
        top = gauge.bottom() + 10;
    }
    EXPECT_DOUBLE_EQ(card->height(), RectIn(Item("techDebtGauge", card), card).bottom() + 16)
        << "padding 15 and border 1 below the last gauge";
}

TEST_F(DevOpsPage, CardTextsAndGaugesHaveTheirSizesAndColours)
{
    QQuickItem *card = Card(0);
    QQuickItem *name = Item("nodeName", card);
    EXPECT_EQ(ColorOf(name), QColor(0xFFFFFF));
    EXPECT_EQ(name->property("font").value<QFont>().pixelSize(), 16);
    EXPECT_TRUE(name->property("font").value<QFont>().bold());
    // The card's corner radius; the pixel test checks that a corner shows the page behind it.
    EXPECT_EQ(card->property("radius").toDouble(), 8);

    const struct
    {
        const char *text;
        QColor color;
        bool bold;
    } captions[] = {{"COFFEE LOAD", QColor(0x8AA2C7), false},
                    {"MEMORY LEAK", QColor(0x8AA2C7), false},
                    {"TECH DEBT", QColor(0xFF5555), true}};
    const auto texts = Captions(card);
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i]->property("text").toString(), QLatin1String(captions[i].text));
        EXPECT_EQ(ColorOf(texts[i]), captions[i].color) << captions[i].text;
        const QFont font = texts[i]->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), 10) << captions[i].text;
        EXPECT_EQ(font.bold(), captions[i].bold) << captions[i].text;
    }
}

// A gauge is empty at 0 and full at 100: the range is exactly 0 to 100.
TEST_F(DevOpsPage, GaugesRunFromZeroToOneHundredInTheirColours)
{
    const struct
    {
        double cpu, mem, debt;
    } cases[] = {{0, 50, 100}, {100, 0, 80}, {25, 100, 90.5}};
    const struct
    {
        const char *name;
        QColor color;
    } gauges[] = {{"cpuGauge", QColor(0x00D2FF)}, {"memGauge", QColor(0xFF007B)}, {"techDebtGauge", QColor(0xFF0000)}};
    const QColor track(0x151A24);
    QQuickItem *card = Card(0);
    for (const auto &c : cases) {
        Node(0).SetCpu(c.cpu);
        Node(0).SetMem(c.mem);
        Node(0).SetTechDebt(c.debt);
        const QImage image = w.Grab();
        const double values[] = {c.cpu, c.mem, c.debt};
        for (int i = 0; i < 3; ++i) {
            QQuickItem *gauge = Item(gauges[i].name, card);
            EXPECT_DOUBLE_EQ(gauge->property("value").toDouble(), values[i]) << gauges[i].name;
            const QRectF r = RectIn(gauge, page);
            // A one-pixel row through each gauge's vertical centre: at 90.5 about 288 * 90.5 / 100
            // = 260.6 pixels should be filled, and filled plus track must cover all 288, within
            // 1.5 for the antialiased edge.
            const QRectF row(r.left(), r.center().y(), r.width(), 1);
            const int filled = CountColor(image, row, gauges[i].color);
            EXPECT_NEAR(filled, 288 * values[i] / 100, 1.5) << gauges[i].name << " at " << values[i];
            EXPECT_NEAR(filled + CountColor(image, row, track), 288, 1.5) << gauges[i].name;
        }
    }
}

// --- live bindings -----------------------------------------------------------

TEST_F(DevOpsPage, AChangedNodeValueChangesExactlyItsOwnElement)
{
    // Each case first takes the value away, so the change is a real one.
    const struct
    {
        const char *element;
        std::function<void(ServerNode &, bool)> change;
        const char *property;
        QVariant expected;
    } cases[] = {
        {"cpuGauge", [](ServerNode &n, bool real) { n.SetCpu(real ? 12.5 : 1); }, "value", 12.5},
        {"memGauge", [](ServerNode &n, bool real) { n.SetMem(real ? 61 : 1); }, "value", 61.0},
        {"techDebtGauge", [](ServerNode &n, bool real) { n.SetTechDebt(real ? 83 : 81); }, "value", 83.0},
        {"statusDot",
         [](ServerNode &n, bool real) { n.SetStatusColor(QString::fromLatin1(real ? "#FF003C" : "#00FF41")); },
         "color", QColor(0xFF003C)},
        {"statusDot",
         [](ServerNode &n, bool real) { n.SetStatusColor(QString::fromLatin1(real ? "#FFD700" : "#00FF41")); },
         "color", QColor(0xFFD700)},
        {"nodeName", [](ServerNode &n, bool real) { n.SetName(QString::fromLatin1(real ? "renamed" : "x")); },
         "text", QStringLiteral("renamed")},
    };
    QQuickItem *card = Card(2);
    for (const auto &c : cases) {
        c.change(Node(2), false);
        // The snapshot is taken after the priming change, so only the real change is compared; the
        // two statusDot cases both start from the same priming colour.
        const Snapshot before = Take(page);
        c.change(Node(2), true);
        QQuickItem *element = Item(c.element, card);
        EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{element}) << c.element;
        EXPECT_EQ(element->property(c.property), c.expected) << c.element;
    }
}

// --- pixels ------------------------------------------------------------------

TEST_F(DevOpsPage, GrabShowsTheColoursOfPageCardsAndTexts)
{
    Node(0).SetStatusColor(QStringLiteral("#FF003C"));
    QQuickItem *card = Card(0);
    QQuickItem *dot = Item("statusDot", card);
    dot->setOpacity(1.0); // the pulse's first key frame
    const QImage image = w.Grab();
    EXPECT_EQ(PixelAt(image, {5, 5}), QColor(0x1A1F2B));
    EXPECT_EQ(PixelAt(image, {5, 690}), QColor(0x1A1F2B));

    const QRectF r = RectIn(card, page);
    EXPECT_EQ(PixelAt(image, {r.left() + 0.5, r.center().y()}), QColor(0x3D4554));
    EXPECT_EQ(PixelAt(image, {r.center().x(), r.top() + 0.5}), QColor(0x3D4554));
    EXPECT_EQ(PixelAt(image, {r.left() + 8, r.center().y()}), QColor(0x252B38));
    // The corner pixel shows the page colour because the card's corners are rounded.
    EXPECT_EQ(PixelAt(image, {r.left() + 0.5, r.top() + 0.5}), QColor(0x1A1F2B)) << "a rounded corner";

    EXPECT_GT(CountColor(image, RectIn(Item("nodeName", card), page), QColor(0xFFFFFF)), 50);
    const auto captions = Captions(card);
    EXPECT_GT(CountNear(image, RectIn(captions[0], page), QColor(0x8AA2C7), 30), 5);
    EXPECT_GT(CountNear(image, RectIn(captions[2], page), QColor(0xFF5555), 30), 5);
    // With opacity fixed at 1 the dot's centre pixel matches the colour that was set exactly.
    EXPECT_EQ(PixelAt(image, RectIn(dot, page).center()), QColor(0xFF003C));
}

// On the live page the dot pulses through its key frames, stepped by the
// simulation's timer as in the program.
TEST_F(DevOpsPage, TheStatusDotPulsesWithTheSimulation)
{
    PulseTime time(w, page);
    QQuickItem *dot = Item("statusDot", Card(0));
    // Each frame gives a time in milliseconds and the opacity expected then; StepTo fails the test
    // if no tick of the simulation's timer reaches that time.
    for (const PulseFrame &f : AlertFrames) {
        ASSERT_TRUE(time.StepTo(f.milliseconds)) << "no tick of the simulation's timer";
        EXPECT_NEAR(dot->opacity(), f.opacity, 1e-9) << f.milliseconds << " ms, " << time.Pulses() << " pulses";
    }
}

} // namespace
} // namespace Bramblecast::Tests
