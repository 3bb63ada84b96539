/*
 * Checks the main window view model right after construction, fed by a scripted random source. It
 * covers the order and ranges of the 38 random draws, the fixed starting values, culture-dependent
 * formatting, the 50 ms timer, the system random source, and SetTheme's integer parsing.
 * ScriptConstruction queues the answers before the view model is built. ScriptedRandom records
 * each draw's range, so Made() can be compared in order and Pending() shows whether answers were
 * left over. LocaleScope switches the default locale for the duration of one test.
 */
#include "ViewModelTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace Bramblecast::ViewModels;
using namespace Bramblecast::ViewModels::Testing;

namespace {

// Expected names in the order of the tickers and of the server nodes.
const QStringList Symbols{"STONK", "MOON", "LMB", "HODL", "DIAMOND", "TENDIE", "GAMR",
                          "POPC", "PNPL", "MCRHD", "VDIA", "TULIP", "SHADY", "SCAM"};
const QStringList NodeNames{"server-that-is-literally-on-fire", "interns-laptop-do-not-close",
                            "production-db-v2-final-REAL", "cluster-works-on-my-machine-01",
                            "db-deploy-on-friday-01", "in-memory-cache-leak",
                            "cloud-datacenter-1-offline", "legacy-code-do-not-touch"};

using Construction = ScriptedViewModelTest;

// 14 prices plus three gauges for each of 8 nodes make 38 draws. Node 0 takes the top value of
// each exclusive range (89, 94, 99) and node n takes low values, so both ends must pass through
// unchanged.
TEST_F(Construction, MakesThe38DrawsInOrderAndPutsThemInPlace)
{
    const std::vector<int> prices{1, 998, 500, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 999 - 1};
    std::vector<int> gauges;
    for (int n = 0; n < 8; ++n)
        gauges.insert(gauges.end(), {n == 0 ? 89 : 10 + n, n == 0 ? 94 : 40 + n, n == 0 ? 99 : 85 + n});

    auto script = std::make_unique<ScriptedRandom>();
    ScriptedRandom &r = *script;
    ScriptConstruction(r, prices, gauges);
    const TestViewModel vm(std::move(script));

    std::vector<Draw> expected(14, Range(1, 999));
    for (int n = 0; n < 8; ++n)
        expected.insert(expected.end(), {Range(10, 90), Range(40, 95), Range(85, 100)});
    EXPECT_EQ(r.Made(), expected);
    EXPECT_EQ(r.Pending(), 0u);

    ASSERT_EQ(vm.Tickers().Count(), 14);
    for (int i = 0; i < 14; ++i) {
        const TickerItem &t = *vm.Tickers()[i];
        EXPECT_EQ(t.Symbol(), Symbols[i]);
        // Prices are whole numbers shown with two decimals: 998 becomes "998.00".
        EXPECT_EQ(t.Price(), QString::number(prices[size_t(i)]) + ".00");
        EXPECT_EQ(t.Change(), "+0.00");
        EXPECT_EQ(t.Color(), "#00FF00");
    }
    ASSERT_EQ(vm.ServerNodes().Count(), 8);
    for (int n = 0; n < 8; ++n) {
        const ServerNode &node = *vm.ServerNodes()[n];
        EXPECT_EQ(node.Name(), NodeNames[n]);
        EXPECT_EQ(node.Cpu(), gauges[size_t(3 * n)]);
        EXPECT_EQ(node.Mem(), gauges[size_t(3 * n + 1)]);
        EXPECT_EQ(node.TechDebt(), gauges[size_t(3 * n + 2)]);
        EXPECT_EQ(node.StatusColor(), "#00FF41"); // even with Cpu 89
    }
}

TEST_F(Construction, StartsFromTheFixedLiterals)
{
    ASSERT_EQ(vm->TerminalLogs().Count(), 1);
    EXPECT_EQ(vm->TerminalLogs()[0], "INITIALIZING FAKE-WORK PROTOCOL...");
    EXPECT_EQ(vm->AiLogs().Count(), 0);
    EXPECT_EQ(vm->SystemStatus(), "CRITICAL UPDATE: PRETENDING TO WORK...");
    // The matrix text starts empty, but as a non-null string.
    EXPECT_TRUE(vm->MatrixCode().isEmpty());
    EXPECT_FALSE(vm->MatrixCode().isNull());
    EXPECT_EQ(vm->ProgressBar1(), 0);
    EXPECT_EQ(vm->ProgressBar2(), 0);
    EXPECT_EQ(vm->ProgressBar3(), 0);
    EXPECT_EQ(vm->SelectedIndex(), 0);
    EXPECT_EQ(vm->TickCount(), 0);
    EXPECT_EQ(vm->AiEpoch(), "4,201 / 10,000");
    EXPECT_EQ(vm->AiLoss(), "0.0142");
    EXPECT_EQ(vm->AiGpuTemp(), QString::fromUtf8("82\xC2\xB0""C"));
    EXPECT_EQ(vm->AiGpuTemp()[2].unicode(), 0x00B0);
    EXPECT_EQ(vm->AiSelfAwareness(), "14.5%");
    EXPECT_EQ(vm->AiJobsReplaced(), "9,001");
    EXPECT_EQ(vm->QuantumMessage(), "Calibrating quantum flux...");
    // All 300 quantum sectors start in the same colour.
    ASSERT_EQ(vm->QuantumSectors().Count(), 300);
    for (const auto &cell : vm->QuantumSectors())
        EXPECT_EQ(cell->Color(), "#111111");
}

// Under German, the price 998 becomes "998,00", while the fixed strings keep their commas and
// points exactly as written.
TEST(ConstructionCulture, LiteralsStayWhilePricesFollowTheCulture)
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    auto script = std::make_unique<ScriptedRandom>();
    ScriptConstruction(*script, {998});
    const TestViewModel vm(std::move(script));
    EXPECT_EQ(vm.Tickers()[0]->Price(), "998,00");
    EXPECT_EQ(vm.AiEpoch(), "4,201 / 10,000");
    EXPECT_EQ(vm.AiLoss(), "0.0142");
    EXPECT_EQ(vm.Tickers()[0]->Change(), "+0.00");
}

// The timer repeats every 50 ms; waiting 180 ms in an event loop gives it time for at least one
// tick.
TEST(ConstructionTimer, RunsEvery50msAndTicks)
{
    auto script = std::make_unique<ScriptedRandom>();
    ScriptConstruction(*script);
    TestViewModel vm(std::move(script));
    EXPECT_TRUE(vm.Timer().isActive());
    EXPECT_EQ(vm.Timer().interval(), 50);
    EXPECT_FALSE(vm.Timer().isSingleShot());

    vm.SetTheme("-1"); // no dashboard: the ticks draw nothing
    QEventLoop loop;
    QTimer::singleShot(180, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(vm.TickCount(), 1);
}

// Ten thousand draws must stay in [65, 90) and reach both 65 and 89; Next(2) yields only 0 or 1,
// and NextDouble stays in [0, 1). Sixteen draws in a million-wide range must differ between two
// instances. An empty range returns its lower bound, and even the full int range stays below its
// exclusive upper end.
TEST(SystemRandom, DrawsWithinBoundsAndDiffersBetweenInstances)
{
    auto a = CreateSystemRandom();
    auto b = CreateSystemRandom();
    std::vector<int> seenA, seenB;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = a->Next(65, 90);
        ASSERT_GE(v, 65);
        ASSERT_LT(v, 90);
        sawLow |= v == 65;
        sawHigh |= v == 89;
        const int w = a->Next(2);
        ASSERT_TRUE(w == 0 || w == 1);
        const double d = a->NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    for (int i = 0; i < 16; ++i) {
        seenA.push_back(a->Next(1000000));
        seenB.push_back(b->Next(1000000));
    }
    EXPECT_NE(seenA, seenB);
    EXPECT_EQ(a->Next(0), 0);
    EXPECT_EQ(a->Next(5, 5), 5);
    const int wide = a->Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

// SetTheme: what parses becomes SelectedIndex; anything else changes nothing.
struct ThemeCase
{
    const char *name;
    QString parameter;
    // An empty optional means the parameter must be rejected.
    std::optional<int> index;
};

// Makes GoogleTest print a case by its name.
void PrintTo(const ThemeCase &c, std::ostream *os) { *os << c.name; }

class SetTheme : public ScriptedViewModelTest, public testing::WithParamInterface<ThemeCase>
{
};

TEST_P(SetTheme, ParsesTheIntegerOrIgnoresTheText)
{
    const ThemeCase c = GetParam();
    // Starting at 9 tells a rejected parameter, which leaves 9, apart from one that parses.
    vm->SetSelectedIndex(9);
    PropertyLog log;
    log.Watch(*vm, "vm");
    vm->SetTheme(c.parameter);
    EXPECT_EQ(vm->SelectedIndex(), c.index.value_or(9));
    // A parsed value reports SelectedIndex once, and a rejected one reports nothing.
    EXPECT_EQ(log.entries, c.index ? QStringList{"vm:SelectedIndex"} : QStringList{});
}

// Blanks of every ASCII kind around the number, one sign and leading zeros are accepted, as are
// both int bounds exactly. Overflow, decimals, grouping, hex, exponents, misplaced signs,
// non-ASCII blanks or digits, and empty or null text all change nothing.
INSTANTIATE_TEST_SUITE_P(Table, SetTheme, testing::Values(
    ThemeCase{"Two", "2", 2},
    ThemeCase{"BlanksAround", " 3 ", 3},
    ThemeCase{"AllBlankKinds", QString::fromLatin1("\t\n\v\f\r 4\r\n\t"), 4},
    ThemeCase{"Plus", "+1", 1},
    ThemeCase{"Minus", "-1", -1},
    ThemeCase{"Seven", "7", 7},
    ThemeCase{"Zero", "0", 0},
    ThemeCase{"LeadingZeros", "0000000000000000000002", 2},
    ThemeCase{"Max", "2147483647", 2147483647},
    ThemeCase{"Min", "-2147483648", std::numeric_limits<int>::min()},
    ThemeCase{"AboveMax", "2147483648", std::nullopt},
    ThemeCase{"BelowMin", "-2147483649", std::nullopt},
    ThemeCase{"ElevenNines", "99999999999", std::nullopt},
    ThemeCase{"Decimal", "2.0", std::nullopt},
    ThemeCase{"Grouped", "1,000", std::nullopt},
    ThemeCase{"Hex", "0x2", std::nullopt},
    ThemeCase{"Exponent", "1e1", std::nullopt},
    ThemeCase{"TrailingSign", "1-", std::nullopt},
    ThemeCase{"BlankAfterSign", "- 1", std::nullopt},
    ThemeCase{"TwoSigns", "+-1", std::nullopt},
    ThemeCase{"SignAlone", "-", std::nullopt},
    ThemeCase{"Letters", "two", std::nullopt},
    ThemeCase{"Empty", "", std::nullopt},
    ThemeCase{"BlanksAlone", " \t ", std::nullopt},
    ThemeCase{"NoBreakSpace", QString::fromUtf8("\xC2\xA0""1"), std::nullopt},
    ThemeCase{"ArabicIndicDigit", QString::fromUtf8("\xD9\xA1"), std::nullopt},
    ThemeCase{"FullwidthDigit", QString::fromUtf8("\xEF\xBC\x92"), std::nullopt},
    ThemeCase{"Absent", QString(), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Setting the same value again must not notify a second time.
TEST_F(Construction, SetThemeTwiceReportsOnce)
{
    PropertyLog log;
    log.Watch(*vm, "vm");
    vm->SetTheme("2");
    vm->SetTheme("2");
    EXPECT_EQ(vm->SelectedIndex(), 2);
    EXPECT_EQ(log.entries, QStringList{"vm:SelectedIndex"});
}

// Swedish writes its minus sign as U+2212, which is accepted here. The ASCII minus is then
// rejected, so the index stays at 3.
TEST(SetThemeCulture, TakesTheSignAsTheCultureWritesIt)
{
    LocaleScope swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    ASSERT_EQ(QLocale().negativeSign(), QString(QChar(0x2212)));
    auto script = std::make_unique<ScriptedRandom>();
    ScriptConstruction(*script);
    TestViewModel vm(std::move(script));
    vm.SetTheme(QString(QChar(0x2212)) + "1");
    EXPECT_EQ(vm.SelectedIndex(), -1);
    vm.SetTheme("3");
    vm.SetTheme("-1"); // not how this culture writes its minus sign
    EXPECT_EQ(vm.SelectedIndex(), 3);
}

} // namespace
