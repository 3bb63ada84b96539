/*
 * Checks the culture-aware text helpers on their own, then whole dashboards under several locales.
 * FormatFixed, FormatGrouped, FormatInteger and FormatTime are checked against fixed tables built
 * on a hand-made English symbol set. ParseReal is checked against a float-style table and against
 * multi-character signs and swapped separators. CultureSymbols::Current is checked against the
 * default locale that LocaleScope installs. The Cultures fixture installs each locale from
 * TestCultures, confirms Qt still writes the pinned symbols, and builds a TestViewModel on a
 * SeededRandom. Its tests replay the recorded draws to predict prices and match every figure
 * against patterns built from the escaped symbols.
 */
#include "ViewModelTestSupport.h"

#include "ViewModels/CultureText.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Bramblecast::ViewModels;
using namespace Bramblecast::ViewModels::Testing;

namespace {

// The field order follows the other sets below: decimal point, group separator, negative sign, a
// plus sign, then time separator.
const CultureSymbols English{".", ",", "-", "+", ":"};

// ---- the formats ----

struct FixedCase
{
    double value;
    int decimals;
    const char *text;
};

// Lets gtest name a failing parameter by its expected text rather than by a byte dump of the
// struct.
void PrintTo(const FixedCase &c, std::ostream *os) { *os << c.text; }

class FormatFixedTable : public testing::TestWithParam<FixedCase>
{
};

// Each value is taken to 15 significant digits before rounding, so 2.675 (binary 2.67499…) becomes
// 2.675 and rounds up to 2.68. Anything strictly below zero keeps the minus even when every digit
// is zero, while -0.0 prints unsigned.
TEST_P(FormatFixedTable, RoundsHalfAwayFromZeroFromFifteenDigits)
{
    const FixedCase c = GetParam();
    // Streaming the double shows which input failed when two rows share an expected text.
    EXPECT_EQ(FormatFixed(c.value, c.decimals, English), QString::fromLatin1(c.text)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatFixedTable, testing::Values(
    FixedCase{998, 2, "998.00"},
    FixedCase{0.01, 2, "0.01"},
    FixedCase{0, 2, "0.00"},
    FixedCase{-0.0, 2, "0.00"},          // not below zero: no sign
    FixedCase{-0.001, 2, "-0.00"},       // below zero keeps its sign, whatever it rounds to
    FixedCase{-0.004, 2, "-0.00"},
    FixedCase{-0.04, 1, "-0.0"},
    FixedCase{-0.00004, 4, "-0.0000"},
    FixedCase{-1e-300, 2, "-0.00"},
    FixedCase{-0.005, 2, "-0.01"},
    FixedCase{0.125, 2, "0.13"},         // an exact half goes away from zero
    FixedCase{-0.125, 2, "-0.13"},
    FixedCase{2.675, 2, "2.68"},         // 2.67499999999999982 in binary, 2.67500000000000 in 15 digits
    FixedCase{1.005, 2, "1.01"},
    FixedCase{9.995, 2, "10.00"},
    FixedCase{0.995, 2, "1.00"},
    FixedCase{123456789.125, 2, "123456789.13"},
    FixedCase{1e20, 2, "100000000000000000000.00"},
    FixedCase{-50000, 1, "-50000.0"},
    FixedCase{49.99996, 1, "50.0"},
    FixedCase{0.00005, 4, "0.0001"},
    FixedCase{0.0142, 4, "0.0142"},
    FixedCase{0.000049, 4, "0.0000"},
    FixedCase{1e-300, 2, "0.00"},
    FixedCase{5.5, 0, "6"}));

// FormatGrouped takes a 64-bit integer. The minimum case checks the full digits appear even though
// that magnitude has no positive int64 counterpart.
TEST(FormatGrouped, GroupsOfThree)
{
    EXPECT_EQ(FormatGrouped(0, English), "0");
    EXPECT_EQ(FormatGrouped(999, English), "999");
    EXPECT_EQ(FormatGrouped(1000, English), "1,000");
    EXPECT_EQ(FormatGrouped(14999, English), "14,999");
    EXPECT_EQ(FormatGrouped(1234567, English), "1,234,567");
    EXPECT_EQ(FormatGrouped(-1234, English), "-1,234");
    EXPECT_EQ(FormatGrouped(std::numeric_limits<std::int64_t>::min(), English), "-9,223,372,036,854,775,808");
    // A group separator that is not a comma is inserted as given, so 8999 becomes 8, separator,
    // 999.
    const CultureSymbols french{",", QString(QChar(0x202F)), "-", "+", ":"};
    EXPECT_EQ(FormatGrouped(8999, french), QString("8") + QChar(0x202F) + "999");
}

TEST(FormatInteger, DigitsOnly)
{
    // Unlike FormatGrouped, no group separators are written even past three digits (12345).
    EXPECT_EQ(FormatInteger(254, English), "254");
    EXPECT_EQ(FormatInteger(12345, English), "12345");
    // The sign comes from the set's negative sign, not from a hard-coded hyphen.
    const CultureSymbols minus{",", ".", QString(QChar(0x2212)), "+", ":"};
    EXPECT_EQ(FormatInteger(-7, minus), QString(QChar(0x2212)) + "7");
}

TEST(FormatTime, TwoDigitFieldsAndTruncatedHundredths)
{
    // Hundredths are cut, not rounded: 999 ms gives .99 and 9 ms gives .00. With the flag false
    // only hh:mm:ss is written.
    EXPECT_EQ(FormatTime(QTime(9, 5, 7, 999), true, English), "09:05:07.99");
    EXPECT_EQ(FormatTime(QTime(23, 59, 59, 9), true, English), "23:59:59.00");
    EXPECT_EQ(FormatTime(QTime(0, 0, 0, 0), false, English), "00:00:00");
    const CultureSymbols finnish{",", " ", "-", "+", "."};
    // This set's decimal point is ",", yet the hundredths still follow a "." while the three
    // fields take the set's "." time separator.
    EXPECT_EQ(FormatTime(QTime(13, 4, 5, 670), true, finnish), "13.04.05.67");
}

TEST(TimeSeparatorOf, TakesWhatStandsBetweenHoursAndMinutes)
{
    // TimeSeparatorOf reads a Qt time format and returns what stands between the hour and minute
    // fields, with quotes dropped (" h ") and a leading AP marker skipped. When nothing stands
    // between them, as in "HHmm" or an empty format, it falls back to ":".
    EXPECT_EQ(TimeSeparatorOf("h:mm AP"), ":");
    EXPECT_EQ(TimeSeparatorOf("HH.mm"), ".");
    EXPECT_EQ(TimeSeparatorOf("H.mm.ss"), ".");
    EXPECT_EQ(TimeSeparatorOf("HH 'h' mm"), " h ");
    EXPECT_EQ(TimeSeparatorOf("AP h:mm"), ":");
    EXPECT_EQ(TimeSeparatorOf("HHmm"), ":");
    EXPECT_EQ(TimeSeparatorOf(""), ":");
}

TEST(CultureSymbols, CurrentFollowsTheDefaultLocale)
{
    {
        // Current is read afresh at each call. Nested scopes restore the outer locale on exit, so
        // the German ":" time separator is back after the Finnish block.
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(CultureSymbols::Current().DecimalPoint, ",");
        EXPECT_EQ(CultureSymbols::Current().GroupSeparator, ".");
        {
            LocaleScope finnish(QLocale(QLocale::Finnish, QLocale::Finland));
            EXPECT_EQ(CultureSymbols::Current().TimeSeparator, ".");
            EXPECT_EQ(CultureSymbols::Current().NegativeSign, QString(QChar(0x2212)));
        }
        EXPECT_EQ(CultureSymbols::Current().TimeSeparator, ":");
    }
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CultureSymbols::Current().DecimalPoint, ".");
}

// ---- the real parse ----

struct RealCase
{
    QString text;
    // An empty optional means ParseReal must reject the text.
    std::optional<double> value;
};

// Quoting the text keeps whitespace-only cases readable in the test names.
void PrintTo(const RealCase &c, std::ostream *os) { *os << '"' << c.text.toStdString() << '"'; }

class ParseRealTable : public testing::TestWithParam<RealCase>
{
};

TEST_P(ParseRealTable, AcceptsTheFloatStyle)
{
    const RealCase c = GetParam();
    const auto parsed = ParseReal(c.text, English);
    // A fatal assert here stops the test before an empty optional would be dereferenced.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text.toStdString();
    if (c.value) {
        // EXPECT_DOUBLE_EQ allows a few ULPs of difference, and an infinity compares equal to
        // itself, which the 1e400 rows need.
        EXPECT_DOUBLE_EQ(*parsed, *c.value) << c.text.toStdString();
    }
}

// Surrounding whitespace is trimmed, and one leading sign, group separators in the integer part,
// exponents and a bare leading or trailing point are accepted. Overflow gives ±HUGE_VAL and
// underflow gives 0 instead of a rejection. A leading group separator, a second point, a dangling
// exponent, a trailing sign or trailing junk all reject.
INSTANTIATE_TEST_SUITE_P(Table, ParseRealTable, testing::Values(
    RealCase{"998.00", 998.0},
    RealCase{"0.01", 0.01},
    RealCase{" \t12.5\r\n", 12.5},
    RealCase{"-3", -3.0},
    RealCase{"+3.25", 3.25},
    RealCase{"1,234.5", 1234.5},
    RealCase{"1e3", 1000.0},
    RealCase{"1.5E-2", 0.015},
    RealCase{".5", 0.5},
    RealCase{"5.", 5.0},
    RealCase{"1e400", HUGE_VAL},
    RealCase{"-1e400", -HUGE_VAL},
    RealCase{"1e-400", 0.0},
    RealCase{"", std::nullopt},
    RealCase{"  ", std::nullopt},
    RealCase{".", std::nullopt},
    RealCase{"abc", std::nullopt},
    RealCase{"12.5x", std::nullopt},
    RealCase{"1e", std::nullopt},
    RealCase{",5", std::nullopt},
    RealCase{"1.2.3", std::nullopt},
    RealCase{"5-", std::nullopt}));

TEST(ParseReal, ReadsTheCulturesSeparatorsAndSigns)
{
    // The signs here are two-character strings, each starting with a direction mark, so the parse
    // must accept multi-character signs as well as non-ASCII separators.
    const CultureSymbols persian{QString(QChar(0x066B)), QString(QChar(0x066C)), QString::fromUtf16(u"\u200E\u2212"),
                                 QString::fromUtf16(u"\u200E+"), ":"};
    EXPECT_EQ(ParseReal(QString::fromUtf16(u"\u200E\u22125\u066B25"), persian), -5.25);
    EXPECT_EQ(ParseReal(QString::fromUtf16(u"1\u066C234\u066B5"), persian), 1234.5);
    // The roles swap: "." groups and "," is the decimal point, so "1.234,5" reads as 1234.5, not
    // 1.2345.
    const CultureSymbols german{",", ".", "-", "+", ":"};
    EXPECT_EQ(ParseReal(u"998,00", german), 998.0);
    EXPECT_EQ(ParseReal(u"1.234,5", german), 1234.5);
}

// ---- whole dashboards in a table of cultures ----

class Cultures : public testing::TestWithParam<Culture>
{
protected:
    // The scope is made first so the view model is built under the culture. ASSERTs in SetUp end
    // the test before any body runs. The raw random pointer is taken before ownership moves into
    // vm, so it stays valid while vm lives.
    void SetUp() override
    {
        const Culture &c = GetParam();
        scope = std::make_unique<LocaleScope>(c.locale);
        // The table pins what the culture writes; a different Qt would show here first.
        ASSERT_EQ(QLocale().decimalPoint(), c.decimal);
        ASSERT_EQ(QLocale().groupSeparator(), c.group);
        ASSERT_EQ(QLocale().negativeSign(), c.minus);
        auto seeded = std::make_unique<SeededRandom>(20240611u);
        random = seeded.get();
        vm = std::make_unique<TestViewModel>(std::move(seeded));
    }

    // The helpers escape the culture symbols so that a "." separator matches only itself in the
    // patterns.
    QString D() const { return QRegularExpression::escape(GetParam().decimal); }
    QString G() const { return QRegularExpression::escape(GetParam().group); }
    QString M() const { return QRegularExpression::escape(GetParam().minus); }
    QString T() const { return QRegularExpression::escape(GetParam().time); }
    // The pattern is anchored at both ends, so the whole text must match.
    QRegularExpression Pattern(const QString &p) const { return QRegularExpression("^" + p + "$"); }

    // The value of a price text, read without the code under test.
    double PriceValue(const QString &price) const
    {
        const auto m = Pattern(QStringLiteral("([0-9]+)%1([0-9][0-9])").arg(D())).match(price);
        EXPECT_TRUE(m.hasMatch()) << price.toStdString();
        return m.captured(1).toDouble() + m.captured(2).toDouble() / 100;
    }

    std::unique_ptr<LocaleScope> scope;
    SeededRandom *random = nullptr;
    std::unique_ptr<TestViewModel> vm;
};

// Rounds half away from zero: 0.125 × 100 = 12.5, std::round gives 13, so the result is 0.13.
double RoundToCents(double v) { return std::round(v * 100) / 100; }

// Over 3000 ticks the test mirrors each update from the recorded draws and compares every card's
// shown price and change text with its own prediction.
TEST_P(Cultures, PricesRoundTripOverManyTicks)
{
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80 \\+");
    const QString chart = QString::fromUtf8("\xF0\x9F\x93\x89 ");
    // Group 1 is the minus on the amount and group 2 the minus on the percentage. The rocket
    // branch carries its own escaped "+" and never a minus.
    const auto change = Pattern(QStringLiteral("(?:%1|%2(%3)?)[0-9]+%4[0-9]{2} \\((%3)?[0-9]+%4[0-9]%\\)")
                                    .arg(rocket, chart, M(), D()));
    std::vector<double> values;
    for (const auto &t : vm->Tickers())
        values.push_back(PriceValue(t->Price()));

    // Theme "2" selects the ticker dashboard. The prices above were read before any tick.
    vm->SetTheme("2");
    // The last change of each card, once it has been picked.
    std::vector<std::optional<double>> changes(values.size());
    bool sawMinus = false;
    for (int tick = 0; tick < 3000; ++tick) {
        // Clearing each tick makes indices 0 to 9 refer to this tick's five pairs of card index
        // and real.
        random->Made().clear();
        vm->OnTimerTick();
        ASSERT_EQ(random->Made().size(), 10u);
        for (size_t pick = 0; pick < 5; ++pick) {
            const int card = int(random->Made()[2 * pick].result);
            const double r = random->Made()[2 * pick + 1].result;
            // The change is kept unclamped. The shown change text carries it even when the price
            // hits the floor.
            changes[size_t(card)] = (r - 0.5) * 20;
            // Clamps before rounding, matching the code under test. At 0.50 with r = 0.25 the
            // price would be -4.50, so it is held at 0.01.
            values[size_t(card)] = RoundToCents(std::max(values[size_t(card)] + (r - 0.5) * 20, 0.01));
        }
        for (int i = 0; i < 14; ++i) {
            const TickerItem &t = *vm->Tickers()[i];
            ASSERT_NEAR(PriceValue(t.Price()), values[size_t(i)], 1e-9) << "tick " << tick << " card " << i;
            // A card never picked still shows its initial unsigned "+0.00".
            if (!changes[size_t(i)]) {
                ASSERT_EQ(t.Change(), "+0.00");
                continue;
            }
            const auto m = change.match(t.Change());
            ASSERT_TRUE(m.hasMatch()) << t.Change().toStdString();
            // Both figures carry the sign exactly when the change is below zero,
            // however small it is.
            const bool falling = *changes[size_t(i)] < 0;
            ASSERT_EQ(!m.captured(1).isEmpty(), falling) << t.Change().toStdString() << " for " << *changes[size_t(i)];
            ASSERT_EQ(!m.captured(2).isEmpty(), falling) << t.Change().toStdString() << " for " << *changes[size_t(i)];
            EXPECT_EQ(t.Color(), falling ? "#FF003C" : "#00FF00");
            sawMinus = sawMinus || falling;
        }
    }
    // Guards that this seed drove the falling branch at least once, so the sign checks were
    // exercised.
    EXPECT_TRUE(sawMinus);
}

// 200 ticks on theme "1" give one AI update per tenth tick, so 20 log lines. Each figure is then
// matched for range, culture separator and ASCII digits only.
TEST_P(Cultures, EveryFigureUsesTheCulturesSeparatorsAndAsciiDigits)
{
    vm->SetTheme("1");
    for (int i = 0; i < 200; ++i)
        vm->OnTimerTick();
    random->Made().clear();
    ASSERT_EQ(vm->AiLogs().Count(), 20);
    EXPECT_TRUE(Pattern(QStringLiteral("[4-8]%1[0-9]{3} / 10,000").arg(G())).match(vm->AiEpoch()).hasMatch())
        << vm->AiEpoch().toStdString();
    EXPECT_TRUE(Pattern(QStringLiteral("0%1[0-9]{4}").arg(D())).match(vm->AiLoss()).hasMatch()) << vm->AiLoss().toStdString();
    // The pattern allows 85 to 104 inclusive, one below the 105 upper draw bound.
    EXPECT_TRUE(Pattern(QString::fromUtf8("(8[5-9]|9[0-9]|10[0-4])\xC2\xB0""C")).match(vm->AiGpuTemp()).hasMatch());
    EXPECT_TRUE(Pattern(QStringLiteral("[1-5][0-9]%1[0-9]%").arg(D())).match(vm->AiSelfAwareness()).hasMatch())
        << vm->AiSelfAwareness().toStdString();
    EXPECT_TRUE(Pattern(QStringLiteral("(9|1[0-4])%1[0-9]{3}").arg(G())).match(vm->AiJobsReplaced()).hasMatch())
        << vm->AiJobsReplaced().toStdString();
    // Each AI line opens with an hh:mm:ss stamp in the culture's time separator and a bracketed
    // upper-case level.
    const auto aiLine = Pattern(QStringLiteral("\\[[0-2][0-9]%1[0-5][0-9]%1[0-5][0-9]\\] \\[[A-Z]+\\] .*").arg(T()));
    for (const auto &line : vm->AiLogs()) {
        EXPECT_TRUE(aiLine.match(line).hasMatch()) << line.toStdString();
        if (line.contains("layer ")) {
            // Layer numbers are written as plain digits with no group separator.
            EXPECT_TRUE(QRegularExpression("layer [0-9]{1,3}$").match(line).hasMatch()) << line.toStdString();
        }
    }

    // Clearing after every tick stops the matrix draws of even ticks from piling up in the record.
    vm->SetTheme("0");
    for (int i = 0; i < 300; ++i) {
        vm->OnTimerTick();
        random->Made().clear();
    }
    const auto terminal = Pattern(QStringLiteral("\\[[0-2][0-9]%1[0-5][0-9]%1[0-5][0-9]\\.[0-9]{2}\\] .* \\[IP: 192\\.168\\.[0-9]{1,3}\\.0\\] \\.\\.\\. OK")
                                      .arg(T()));
    ASSERT_GT(vm->TerminalLogs().Count(), 1);
    // An opening INITIALIZING banner does not follow the per-line pattern, so it is skipped when
    // present.
    for (int i = vm->TerminalLogs()[0].startsWith("INITIALIZING") ? 1 : 0; i < vm->TerminalLogs().Count(); ++i)
        EXPECT_TRUE(terminal.match(vm->TerminalLogs()[i]).hasMatch()) << vm->TerminalLogs()[i].toStdString();
}

// CultureName turns each culture into a readable instance name.
INSTANTIATE_TEST_SUITE_P(Table, Cultures, testing::ValuesIn(TestCultures()), CultureName);

} // namespace
