/*
 * Tests the trading dashboard. A title and strategy banner sit above a clipped, vertically
 * scrolling viewer whose panel wraps the fourteen ticker cards into rows of 190-wide slots. Each
 * card shows a symbol, a price and a change line drawn as an optional emoji part followed by the
 * rest on one baseline. Further tests check that view-model edits change only the bound texts of
 * one card, and that grabbed pixels show the background, borders, text colours and colour emoji.
 * Card(i) finds a card by matching its symbol to ticker i, so tests do not depend on where cards
 * sit in the tree.
 */
#include "PageTestSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using ViewModels::MainWindowViewModel;
using ViewModels::TickerItem;

// Built from UCS-4 because these code points lie above U+FFFF and need a surrogate pair in a
// QString.
const QString rocket = QString::fromUcs4(U"\U0001F680");
const QString chart = QString::fromUcs4(U"\U0001F4C9");

class StonksPage : public PageTest<Stonks>
{
protected:
    // Returns a reference into the view model's ticker list, so setters called on it act on the
    // live model.
    TickerItem &Ticker(int i) const { return *Vm().Tickers()[i]; }
    // The card showing ticker i, found by its symbol.
    QQuickItem *Card(int i) const
    {
        // Item("symbol", card) adds a non-fatal failure for any card that lacks a symbol. The
        // first card whose symbol matches is returned.
        for (QQuickItem *card : FindAll(page, QStringLiteral("tickerCard")))
            if (Item("symbol", card)->property("text").toString() == Ticker(i).Symbol())
                return card;
        ADD_FAILURE() << "no card for ticker " << i;
        return nullptr;
    }
};

// --- layout ------------------------------------------------------------------

using StonksLayout = SizedPage<StonksPage>;

// A card is 180 wide with a margin of 5 all round: 190 across.
TEST_P(StonksLayout, CardsFillRowsOfTheWidthOverOneHundredNinetyInListOrder)
{
    QQuickItem *viewer = Item("cardViewer");
    // The viewer has a margin of 10 on each side, so at 1200 it is 1180 wide.
    const double width = size.width() - 20;
    const QRectF viewerRect = RectIn(viewer, page);
    EXPECT_DOUBLE_EQ(viewerRect.left(), 10);
    EXPECT_DOUBLE_EQ(viewerRect.width(), width);
    EXPECT_DOUBLE_EQ(viewerRect.top(), RectIn(Item("strategyBanner"), page).bottom() + 10);
    EXPECT_DOUBLE_EQ(viewerRect.bottom(), size.height() - 10) << "the star row takes the height left";

    // The instance sizes give 1180 / 190 = 6 per row at 1200, exactly 2 at 400 (380), and 1 at 399
    // (379). At 150 the quotient is 0, clamped to 1.
    const int perRow = std::max(1, int(width / 190));
    QQuickItem *panel = Item("tickerPanel");
    // Card 0's height serves as the reference because every card is expected to share it.
    const double cardHeight = Card(0)->height();
    ASSERT_EQ(Vm().Tickers().Count(), 14);
    for (int i = 0; i < 14; ++i) {
        QQuickItem *card = Card(i);
        ASSERT_NE(card, nullptr);
        const QRectF r = RectIn(card, panel);
        EXPECT_DOUBLE_EQ(r.width(), 180) << i;
        EXPECT_DOUBLE_EQ(r.height(), cardHeight) << i;
        EXPECT_DOUBLE_EQ(r.left(), 5 + (i % perRow) * 190) << "card " << i << " of " << perRow << " a row";
        // Each row advances by the card height plus its 5 margin above and below.
        EXPECT_DOUBLE_EQ(r.top(), 5 + (i / perRow) * (cardHeight + 10)) << "card " << i;
    }
    // Ceiling division: 14 cards at 6 per row make (14 + 5) / 6 = 3 rows.
    const int rows = (14 + perRow - 1) / perRow;
    EXPECT_DOUBLE_EQ(panel->height(), rows * (cardHeight + 10));
    // Holds even at 150, where a 190 slot exceeds the 130 viewer, so nothing scrolls sideways.
    EXPECT_DOUBLE_EQ(viewer->property("contentWidth").toDouble(), width) << "never wider than the viewer";
}

// 400 and 399 straddle the boundary between two cards and one card a row, and 150 is narrower than
// one card.
INSTANTIATE_TEST_SUITE_P(Sizes, StonksLayout,
                         testing::Values(QSize(1200, 700), QSize(1920, 1080), QSize(400, 700), QSize(399, 700),
                                         QSize(150, 500)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(StonksPage, TitleAndBannerTakeOnlyTheirHeight)
{
    const QRectF title = RectIn(Item("stonksTitle"), page);
    const QRectF banner = RectIn(Item("strategyBanner"), page);
    EXPECT_EQ(title.topLeft(), QPointF(15, 15)) << "padding 10 and margin 5";
    // The title takes its implicit height and is not stretched.
    EXPECT_DOUBLE_EQ(title.height(), Item("stonksTitle")->implicitHeight());
    EXPECT_DOUBLE_EQ(banner.top(), title.bottom() + 5);
    EXPECT_DOUBLE_EQ(banner.left(), 15);
    EXPECT_DOUBLE_EQ(banner.width(), size.width() - 30);
}

TEST_F(StonksPage, CardsScrollVerticallyWithoutABarWhenTallerThanTheViewer)
{
    // At 600 x 300 the rows of cards are taller than the viewer, so it must scroll.
    w.Resize({600, 300});
    QQuickItem *viewer = Item("cardViewer");
    EXPECT_GT(viewer->property("contentHeight").toDouble(), viewer->height());
    EXPECT_DOUBLE_EQ(viewer->property("contentWidth").toDouble(), viewer->width());
    EXPECT_TRUE(viewer->clip());
    // Searches the whole page, so a bar or indicator placed outside the viewer would also fail.
    EXPECT_TRUE(FindAll(page, [](QQuickItem *i) {
                    return i->inherits("QQuickScrollBar") || i->inherits("QQuickScrollIndicator");
                }).empty());
}

TEST_F(StonksPage, ALongPriceIsNotWrappedAndTheCardKeepsItsWidth)
{
    // Forty letters are far wider than a card.
    Ticker(2).SetPrice(LongText(40));
    // Settle lays out the new text before lineCount and width are read.
    w.Settle();
    QQuickItem *card = Card(2);
    EXPECT_EQ(Item("price", card)->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(card->width(), 180);
}

// --- the card ----------------------------------------------------------------

TEST_F(StonksPage, ACardShowsSymbolPriceAndChangeInTheirSizes)
{
    QQuickItem *card = Card(0);
    const struct
    {
        const char *name;
        int pixelSize;
        bool bold;
    } texts[] = {{"symbol", 18, true}, {"price", 24, true}, {"changeRest", 14, false}};
    // The table pins each text's pixel size and weight.
    for (const auto &t : texts) {
        const QFont font = Item(t.name, card)->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), t.pixelSize) << t.name;
        EXPECT_EQ(font.bold(), t.bold) << t.name;
    }
    EXPECT_EQ(ColorOf(Item("symbol", card)), QColor(0xCCCCCC));
    EXPECT_EQ(Item("symbol", card)->property("text").toString(), Ticker(0).Symbol());
    EXPECT_EQ(Item("price", card)->property("text").toString(), Ticker(0).Price());
    EXPECT_EQ(Item("change", card)->property("text").toString(), Ticker(0).Change());
    // Border 1 and padding 10 inside the card.
    EXPECT_EQ(RectIn(Item("symbol", card), card).topLeft(), QPointF(11, 11));
    // The card ends 11 below the change line: padding 10 plus border 1.
    EXPECT_DOUBLE_EQ(card->height(), Item("change", card)->mapToItem(card, QPointF(0, 0)).y() +
                                         Item("change", card)->height() + 11);
}

// The change line shows the text as one line: an emoji first, then the rest on
// the same baseline.
TEST_F(StonksPage, TheChangeShowsItsWholeTextWhicheverPrefixItHas)
{
    // The cases cover an emoji with text, plain text with no emoji, and an emoji alone.
    const QString cases[] = {rocket + QStringLiteral(" +1.23 (0.5%)"), chart + QStringLiteral(" -4.56 (-1.0%)"),
                             QStringLiteral("+0.00"), chart + QStringLiteral(" 0.00 (0.0%)"), rocket};
    QQuickItem *card = Card(4);
    QQuickItem *line = Item("change", card);
    QQuickItem *rest = Item("changeRest", card);
    for (const QString &change : cases) {
        Ticker(4).SetChange(change);
        w.Settle();
        EXPECT_EQ(line->property("text").toString(), change);
        // Hidden parts are left out, so the concatenation shows exactly what is drawn.
        const auto shown = FindAll(line, [](QQuickItem *i) { return i->inherits("QQuickText") && i->isVisible(); });
        QString drawn;
        double baseline = -1;
        for (QQuickItem *text : shown) {
            drawn += text->property("text").toString();
            // A baseline is the item's y plus its baselineOffset. Each one is compared with the
            // previous one, and -1 marks that none has been seen yet.
            const double b = text->y() + text->baselineOffset();
            if (baseline >= 0) {
                EXPECT_DOUBLE_EQ(b, baseline) << "one baseline";
            }
            baseline = b;
        }
        EXPECT_EQ(drawn, change) << "exactly the visible parts, in order";
        if (shown.size() == 2) {
            // With two parts, the rest starts exactly at the emoji part's advance width, with no
            // extra gap.
            EXPECT_DOUBLE_EQ(rest->x(), shown.front()->property("advance").toSizeF().width());
        }
    }
}

// --- live bindings -----------------------------------------------------------

TEST_F(StonksPage, APriceOrAColourChangesOnlyItsOwnCard)
{
    QQuickItem *card = Card(3);
    Snapshot before = Take(page);
    Ticker(3).SetPrice(QStringLiteral("123.45"));
    // A price edit changes only that card's price text.
    EXPECT_EQ(Changed(before, Take(page)), std::set<const QQuickItem *>{Item("price", card)});
    EXPECT_EQ(Item("price", card)->property("text").toString(), QStringLiteral("123.45"));

    for (const char *color : {"#FF003C", "#00FF00"}) {
        // Resetting to a known colour first guarantees each loop's change is a real one.
        Ticker(3).SetColor(QStringLiteral("#123456"));
        before = Take(page);
        Ticker(3).SetColor(QString::fromLatin1(color));
        // The ticker's colour is bound to the price and the rest of the change line, not to the
        // emoji part or the symbol.
        EXPECT_EQ(Changed(before, Take(page)),
                  (std::set<const QQuickItem *>{Item("price", card), Item("changeRest", card)}))
            << color;
        EXPECT_EQ(ColorOf(Item("price", card)), QColor(QString::fromLatin1(color)));
        EXPECT_EQ(ColorOf(Item("changeRest", card)), QColor(QString::fromLatin1(color)));
        EXPECT_EQ(ColorOf(Item("symbol", card)), QColor(0xCCCCCC)) << "the symbol keeps its grey";
    }

    before = Take(page);
    // A change edit may rebuild the line's parts. Changed also reports items that came or went, so
    // every reported item must lie inside the change line.
    Ticker(3).SetChange(chart + QStringLiteral(" -1.00 (-0.8%)"));
    const auto changed = Changed(before, Take(page));
    EXPECT_FALSE(changed.empty());
    QQuickItem *line = Item("change", card);
    for (const QQuickItem *item : changed)
        EXPECT_TRUE(item == line || line->isAncestorOf(item)) << "only the change line's own parts";
}

// --- pixels ------------------------------------------------------------------

TEST_F(StonksPage, GrabShowsTheColoursOfBannerCardsAndPrices)
{
    Ticker(0).SetColor(QStringLiteral("#FF003C"));
    Ticker(0).SetChange(chart + QStringLiteral(" -88.88 (-88.8%)"));
    Ticker(1).SetColor(QStringLiteral("#00FF00"));
    Ticker(1).SetChange(rocket + QStringLiteral(" +88.88 (88.8%)"));
    const QImage image = w.Grab();
    // Corner points inside the margins show the page background.
    EXPECT_EQ(PixelAt(image, {3, 3}), QColor(0x050505));
    EXPECT_EQ(PixelAt(image, {3, 690}), QColor(0x050505));
    EXPECT_GT(CountColor(image, RectIn(Item("stonksTitle"), page), QColor(0x00FF00)), 100);

    const QRectF banner = RectIn(Item("strategyBanner"), page);
    // Half a pixel in lands on the banner's 1-pixel border, and 3 in lands on its fill.
    EXPECT_EQ(PixelAt(image, {banner.left() + 0.5, banner.center().y()}), QColor(0xFF003C));
    EXPECT_EQ(PixelAt(image, {banner.left() + 3, banner.center().y()}), QColor(0x1A0005));
    // Insetting by 2 leaves out the border, so the count is of the text alone.
    EXPECT_GT(CountColor(image, banner.adjusted(2, 2, -2, -2), QColor(0xFF003C)), 100) << "the strategy text";

    for (int i : {0, 1}) {
        QQuickItem *card = Card(i);
        const QRectF r = RectIn(card, page);
        // Half a pixel in reads the card's border, and 5 in reads the card fill.
        EXPECT_EQ(PixelAt(image, {r.left() + 0.5, r.center().y()}), QColor(0x333333)) << i;
        EXPECT_EQ(PixelAt(image, {r.left() + 5, r.center().y()}), QColor(0x111111)) << i;
        const QColor color(Ticker(i).Color());
        EXPECT_GT(CountColor(image, RectIn(Item("price", card), page), color), 50) << i;
        EXPECT_GT(CountNear(image, RectIn(Item("changeRest", card), page), color, 40), 20) << i;
        EXPECT_GT(CountColor(image, RectIn(Item("symbol", card), page), QColor(0xCCCCCC)), 50) << i;
    }
}

// Colour emoji come from a font of their own; a missing one would leave a box
// in the text colour or nothing at all.
TEST_F(StonksPage, TheRocketAndTheChartAreDrawnInColour)
{
    Ticker(5).SetChange(chart + QStringLiteral(" -2.00 (-1.0%)"));
    Ticker(6).SetChange(rocket + QStringLiteral(" +2.00 (1.0%)"));
    const QImage image = w.Grab();
    // Counts pixels that are bright with little saturation, or saturated with a hue strictly
    // between 190 and 300. The black card, the 120-hue green and the #FF003C red (hue about 346)
    // all fall outside both.
    auto colourful = [&](const QRectF &rect) {
        int count = 0;
        const QRect r = rect.toAlignedRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(image.pixel(x, y));
                // Neither the dark card nor a shade of the green or red text.
                count += c.saturation() < 60 ? c.value() > 140 : (c.hue() > 190 && c.hue() < 300);
            }
        return count;
    };
    QQuickItem *title = Item("stonksTitle");
    const QFontMetricsF metrics(title->property("font").value<QFont>());
    const QString before = QStringLiteral("DIAMOND HANDS TRADING ENGINE ");
    const QRectF titleRect = RectIn(title, page);
    // The rocket's box starts where the prefix ends, measured in the title's own font, and spans
    // 20 pixels.
    const QRectF rocketInTitle(titleRect.left() + metrics.horizontalAdvance(before), titleRect.top(), 20,
                               titleRect.height());
    EXPECT_GT(colourful(rocketInTitle), 10) << "the title's rocket";

    for (int i : {5, 6}) {
        QQuickItem *line = Item("change", Card(i));
        // The emoji part is the one visible Text under the change line that is not changeRest.
        const auto emoji = FindAll(line, [&](QQuickItem *t) {
            return t->inherits("QQuickText") && t->isVisible() && t->objectName() != QLatin1String("changeRest");
        });
        ASSERT_EQ(emoji.size(), 1u) << i;
        EXPECT_GT(colourful(RectIn(emoji[0], page)), 10) << "card " << i;
    }
}

} // namespace
} // namespace Bramblecast::Tests
