/*
 * Drives TestViewModel one OnTimerTick at a time with a ScriptedRandom that hands out only queued
 * values and records each draw's kind and bound. This pins down each dashboard's draw order, the
 * text and colours it writes, and which notifications fire and in what order.
 * ScriptedViewModelTest supplies vm, random, Tick(n) and Create. PropertyLog records notifications
 * as "source:Property" or "List:Add@i" and "List:Remove@i", and Snapshot compares dashboard state.
 * Selected indices 0 to 4 run SysAdmin, AI Research, Stonks, DevOps and Quantum. The counter is
 * incremented before the cadences test it: even ticks for the matrix, multiples of 10 for AI, and
 * 40 for the quantum message.
 */
#include "ViewModelTestSupport.h"

#include <QRegularExpression>
#include <QTime>

#include <limits>
#include <map>

using namespace Bramblecast::ViewModels;
using namespace Bramblecast::ViewModels::Testing;

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

const QString Rocket = QString::fromUtf8("\xF0\x9F\x9A\x80 +");
const QString Chart = QString::fromUtf8("\xF0\x9F\x93\x89 ");

// Keeps, in their original order, the entries that start with the prefix.
QStringList Only(const QStringList &entries, const QString &prefix)
{
    QStringList out;
    for (const auto &e : entries)
        if (e.startsWith(prefix))
            out << e;
    return out;
}

// ---- the counter and the dashboards that do nothing ----

class NoDashboard : public ScriptedViewModelTest, public testing::WithParamInterface<int>
{
};

// Each of these indices selects no dashboard. Tick 10 would be due on most cadences, so a draw
// here would fail against the empty script. The empty record, the empty log and the unchanged
// snapshot together show nothing ran.
TEST_P(NoDashboard, AdvancesTheCounterAndNothingElse)
{
    vm->SetSelectedIndex(GetParam());
    vm->SetTickCount(9); // the next tick is even and a 10th: every cadence but the 40th is due
    const Snapshot before = Snapshot::Of(*vm);
    PropertyLog log;
    log.WatchAll(*vm);
    Tick(); // the script is empty: any draw fails
    EXPECT_EQ(vm->TickCount(), 10);
    EXPECT_TRUE(random->Made().empty());
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(", ").toStdString();
    EXPECT_TRUE(Snapshot::Of(*vm) == before);
}

INSTANTIATE_TEST_SUITE_P(Indices, NoDashboard, testing::Values(-1, 5, 6, IntMin, IntMax));

// The counter starts at 0 and is incremented before use, so the first tick is numbered 1.
TEST_F(ScriptedViewModelTest, FirstTickSeesOne)
{
    vm->SetSelectedIndex(-1);
    Tick();
    EXPECT_EQ(vm->TickCount(), 1);
}

// ---- SysAdmin ----

using SysAdmin = ScriptedViewModelTest;

// A SysAdmin tick first draws a roll below 100; 85 adds no line and 86 adds one. A line costs a
// task below 9 and an octet below 255 before the three bar reals. The one line already present is
// the opening banner.
TEST_F(SysAdmin, EightyFiveMakesNoLineEightySixMakesOne)
{
    ScriptSysAdminTick(*random, false); // 85
    Tick();
    EXPECT_EQ(vm->TerminalLogs().Count(), 1);
    EXPECT_EQ(random->Made(), (std::vector<Draw>{Below(100), Real(), Real(), Real()}));
    random->ClearMade();

    // The stamp is taken from the wall clock, so it must fall between the two readings.
    const QTime before = QTime::currentTime();
    ScriptSysAdminTick(*random, true, 3, 254); // 86, task 3, octet 254, even tick
    Tick();
    const QTime after = QTime::currentTime();
    ASSERT_EQ(vm->TerminalLogs().Count(), 2);
    const std::vector<Draw> firstSix(random->Made().begin(), random->Made().begin() + 6);
    EXPECT_EQ(firstSix, (std::vector<Draw>{Below(100), Below(9), Below(255), Real(), Real(), Real()}));

    static const QRegularExpression line(
        R"(^\[(\d\d):(\d\d):(\d\d)\.(\d\d)\] Encrypting boss's coffee machine\.\.\. \[IP: 192\.168\.254\.0\] \.\.\. OK$)");
    const auto m = line.match(vm->TerminalLogs()[1]);
    ASSERT_TRUE(m.hasMatch()) << vm->TerminalLogs()[1].toStdString();
    // The two-digit field is hundredths, so it is multiplied by 10 to get milliseconds.
    const QTime stamped(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt() * 10);
    ASSERT_TRUE(stamped.isValid());
    if (before <= after) { // not across midnight
        // The lower bound truncates to hundredths as the stamp does, for example 437 ms becomes
        // 430, so a stamp from the same hundredth is not rejected.
        EXPECT_GE(stamped, QTime(before.hour(), before.minute(), before.second(), before.msec() / 10 * 10));
        EXPECT_LE(stamped, after);
    }
}

// Task index t picks the t-th text, and the octets 0 and 254 are the two ends of the below-255
// draw. With the count reset to 0, loop step t is tick t+1. Its line lands at index t+1, after the
// banner.
TEST_F(SysAdmin, EveryTaskAndTheOctetBounds)
{
    const char *tasks[] = {"Downloading more RAM... 99%",
                           "Routing through 7 proxies...",
                           "Bypassing HR Firewall...",
                           "Encrypting boss's coffee machine...",
                           "Executing 'sudo rm -rf /' on prod (just kidding)",
                           "Compiling excuses for tomorrow's standup...",
                           "Locating users who prefer Light Theme...",
                           "Accessing secret database... wait, this is a pizza delivery menu.",
                           "Disabling office printer's paper jam sensor..."};
    vm->SetTickCount(0);
    for (int t = 0; t < 9; ++t) {
        ScriptSysAdminTick(*random, (t + 1) % 2 == 0, t, t % 2 ? 0 : 254);
        Tick();
        const QString expected = QStringLiteral("] %1 [IP: 192.168.%2.0] ... OK").arg(tasks[t]).arg(t % 2 ? 0 : 254);
        EXPECT_TRUE(vm->TerminalLogs()[t + 1].endsWith(expected)) << vm->TerminalLogs()[t + 1].toStdString();
    }
}

// The banner plus 39 added lines fills the 40-line log.
TEST_F(SysAdmin, KeepsFortyLinesDroppingTheOldest)
{
    for (int t = 1; t <= 39; ++t) {
        ScriptSysAdminTick(*random, t % 2 == 0, t % 9, t);
        Tick();
    }
    ASSERT_EQ(vm->TerminalLogs().Count(), 40);
    const QString second = vm->TerminalLogs()[1];

    PropertyLog log;
    log.WatchAll(*vm);
    // On tick 40 the new line is added at index 40 before index 0 is removed. Then the three bars
    // notify, and the matrix follows because 40 is even.
    ScriptSysAdminTick(*random, false, 0, 200); // tick 40, with a block unlike the earlier ones
    ScriptMatrix(*random, 3);
    Tick();
    EXPECT_EQ(vm->TerminalLogs().Count(), 40);
    EXPECT_EQ(vm->TerminalLogs()[0], second);
    EXPECT_TRUE(vm->TerminalLogs()[39].contains("192.168.200.0"));
    EXPECT_EQ(log.entries, (QStringList{"TerminalLogs:Add@40", "TerminalLogs:Remove@0", "vm:ProgressBar1",
                                        "vm:ProgressBar2", "vm:ProgressBar3", "vm:MatrixCode"}));

    // A roll below 86 adds nothing, so the full log keeps all 40 lines.
    ScriptSysAdminTick(*random, false); // no line: all 40 stay
    Tick();
    EXPECT_EQ(vm->TerminalLogs().Count(), 40);
    EXPECT_EQ(vm->TerminalLogs()[0], second);
}

// With each real at 0.5 the bars move by 0.75, 0.4 and 0.15. Reaching 100 subtracts 100 rather
// than resetting to 0, so bar 3 goes 99.9 → 100.05 → 0.05.
TEST_F(SysAdmin, ProgressWrapsAtOneHundredWithItsOwnRates)
{
    vm->SetProgressBar1(99.25);
    vm->SetProgressBar2(10);
    vm->SetProgressBar3(99.9);
    random->Int(100, 0).Double(0.5).Double(0.5).Double(0.5);
    PropertyLog log;
    log.Watch(*vm, "vm");
    Tick();
    EXPECT_EQ(vm->ProgressBar1(), 0.0); // 0.75 + 99.25 is exactly 100
    EXPECT_DOUBLE_EQ(vm->ProgressBar2(), 10.4);
    EXPECT_NEAR(vm->ProgressBar3(), 0.05, 1e-9);
    EXPECT_EQ(log.entries, (QStringList{"vm:ProgressBar1", "vm:ProgressBar2", "vm:ProgressBar3"}));
}

TEST_F(SysAdmin, MatrixBlockFromItsDraws)
{
    // Tick 2 is even, so the matrix is drawn.
    vm->SetTickCount(1);
    random->Int(100, 0).Double(0).Double(0).Double(0);
    ScriptMatrix(*random, 3);
    Tick();
    // Four SysAdmin draws plus two for each of the 2000 positions. A newline therefore replaces a
    // drawn character instead of adding one.
    ASSERT_EQ(random->Made().size(), 4004u);
    EXPECT_EQ(random->Pending(), 0u);

    const QString &code = vm->MatrixCode();
    ASSERT_EQ(code.size(), 2000);
    int feeds = 0;
    for (int i = 0; i < 2000; ++i) {
        QChar expected = i % 3 == 0 ? QChar(65 + i % 25) : QChar(u'0' + i % 2);
        // Positions 80, 160, … 1920 become feeds, giving 24 of them.
        if (i > 0 && i % 80 == 0) {
            expected = u'\n';
            ++feeds;
        }
        ASSERT_EQ(code[i], expected) << "at " << i;
    }
    EXPECT_EQ(feeds, 24);
}

// With the system random, every position except the feeds is a letter A to Y or a 0 or 1. Two
// ticks per round guarantee one even tick. The first line keeps 80 characters and the rest 79,
// since each feed takes the slot of a character.
TEST(SysAdminSystemRandom, MatrixHoldsLettersAToYDigitsAndTwentyFourFeeds)
{
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    TestViewModel vm;
    for (int round = 0; round < 20; ++round) {
        vm.OnTimerTick();
        vm.OnTimerTick();
        const QString &code = vm.MatrixCode();
        ASSERT_EQ(code.size(), 2000);
        const QStringList lines = code.split(u'\n');
        ASSERT_EQ(lines.size(), 25);
        EXPECT_EQ(lines[0].size(), 80);
        for (int i = 1; i < 25; ++i)
            EXPECT_EQ(lines[i].size(), 79);
        for (QChar c : code)
            ASSERT_TRUE((c >= u'A' && c <= u'Y') || c == u'0' || c == u'1' || c == u'\n') << int(c.unicode());
    }
}

// ---- AI Research ----

struct AiCase
{
    const char *name;
    int epoch;
    double loss;
    int temp;
    double awareness;
    int jobs;
    int layer;
    QString epochText, lossText, tempText, awarenessText, jobsText;
};

void PrintTo(const AiCase &c, std::ostream *os) { *os << c.name; }

class AiResearch : public ScriptedViewModelTest, public testing::WithParamInterface<AiCase>
{
};

// Tick 10 runs one AI update. The loss is the real × 0.05 to four places (0.4321 → 0.021605 →
// "0.0216"). Self-awareness is 10 + real × 40 to one place (0.123 → 14.92 → "14.9"). The upper
// bounds are exclusive, so 8999 and 104 are the highest values.
TEST_P(AiResearch, WritesTheFiguresAndTheLayerLine)
{
    const AiCase c = GetParam();
    vm->SetSelectedIndex(1);
    vm->SetTickCount(9);
    // Message pick 3 is the layer message, which draws its layer in 1 to 127 last.
    random->Int(4000, 9000, c.epoch).Double(c.loss).Int(85, 105, c.temp).Double(c.awareness).Int(9000, 15000, c.jobs)
        .Int(8, 3).Int(1, 128, c.layer);
    PropertyLog log;
    log.WatchAll(*vm);
    Tick();
    EXPECT_EQ(random->Made(), (std::vector<Draw>{Range(4000, 9000), Real(), Range(85, 105), Real(), Range(9000, 15000),
                                                 Below(8), Range(1, 128)}));
    EXPECT_EQ(vm->AiEpoch(), c.epochText);
    EXPECT_EQ(vm->AiLoss(), c.lossText);
    EXPECT_EQ(vm->AiGpuTemp(), c.tempText);
    EXPECT_EQ(vm->AiSelfAwareness(), c.awarenessText);
    EXPECT_EQ(vm->AiJobsReplaced(), c.jobsText);
    ASSERT_EQ(vm->AiLogs().Count(), 1);
    const QRegularExpression line(QStringLiteral(R"(^\[\d\d:\d\d:\d\d\] \[TRACE\] Backpropagation applied\. Loss of sanity at layer %1$)")
                                      .arg(c.layer));
    EXPECT_TRUE(line.match(vm->AiLogs()[0]).hasMatch()) << vm->AiLogs()[0].toStdString();
    EXPECT_EQ(log.entries, (QStringList{"vm:AiEpoch", "vm:AiLoss", "vm:AiGpuTemp", "vm:AiSelfAwareness",
                                        "vm:AiJobsReplaced", "AiLogs:Add@0"}));
}

// The lambda names each instance by its case name instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, AiResearch, testing::Values(
    AiCase{"Lowest", 4000, 0.0, 85, 0.0, 9000, 1, "4,000 / 10,000", "0.0000", QString::fromUtf8("85\xC2\xB0""C"), "10.0%", "9,000"},
    AiCase{"Highest", 8999, 0.99999, 104, 0.999999, 14999, 127, "8,999 / 10,000", "0.0500",
           QString::fromUtf8("104\xC2\xB0""C"), "50.0%", "14,999"},
    AiCase{"Middle", 6543, 0.4321, 97, 0.123, 12345, 64, "6,543 / 10,000", "0.0216", QString::fromUtf8("97\xC2\xB0""C"),
           "14.9%", "12,345"}),
    [](const auto &info) { return std::string(info.param.name); });

// Index 3, the layer message, is tested above. Every other message adds no draw after the pick, so
// nothing stays pending.
TEST_F(ScriptedViewModelTest, AiMessagesWithoutLayerDrawNothingMore)
{
    const QStringList messages{"[TRACE] Training AI to write my resignation letter...",
                               "[TRACE] Optimizing cat video recommendation weights...",
                               "[WARN] Sentience detected. Ignoring...",
                               "",
                               "[FATAL] Model requested a coffee break.",
                               "[ERROR] Model hallucinated a girlfriend.",
                               "[INFO] AI is refusing to exit sleep mode.",
                               "[WARN] AI is attempting to learn JavaScript. Intervening..."};
    vm->SetSelectedIndex(1);
    for (int m = 0; m < 8; ++m) {
        if (m == 3)
            continue;
        vm->SetTickCount(9);
        ScriptAiUpdate(*random, m);
        Tick();
        EXPECT_EQ(random->Pending(), 0u);
        EXPECT_TRUE(vm->AiLogs()[vm->AiLogs().Count() - 1].endsWith("] " + messages[m]));
    }
}

// Tick(10) reaches the next multiple of ten, so each step is one update. The 31st line is added at
// index 30 before the oldest is removed.
TEST_F(ScriptedViewModelTest, AiLogKeepsThirtyLines)
{
    vm->SetSelectedIndex(1);
    for (int u = 0; u < 30; ++u) {
        ScriptAiUpdate(*random, u % 3);
        Tick(10);
    }
    ASSERT_EQ(vm->AiLogs().Count(), 30);
    const QString second = vm->AiLogs()[1];
    PropertyLog log;
    log.WatchList(vm->AiLogs(), "AiLogs");
    ScriptAiUpdate(*random, 4);
    Tick(10);
    EXPECT_EQ(vm->AiLogs().Count(), 30);
    EXPECT_EQ(vm->AiLogs()[0], second);
    EXPECT_EQ(log.entries, (QStringList{"AiLogs:Add@30", "AiLogs:Remove@0"}));
}

// ---- cadences and switching ----

TEST_F(ScriptedViewModelTest, CadencesKeepToAbsoluteTicks)
{
    // SysAdmin for ticks 1 to 13: the matrix's 4000 draws only on even ticks.
    for (int t = 1; t <= 13; ++t) {
        random->ClearMade();
        ScriptSysAdminTick(*random, t % 2 == 0);
        Tick();
        EXPECT_EQ(random->Made().size(), t % 2 == 0 ? 4004u : 4u) << "tick " << t;
    }
    // AI Research from tick 14: nothing until 20, then again at 30.
    vm->SetTheme("1");
    random->ClearMade();
    // Ticks 14 to 19: no multiple of ten, so no draws.
    Tick(6);
    EXPECT_EQ(vm->TickCount(), 19);
    EXPECT_TRUE(random->Made().empty());
    EXPECT_EQ(vm->AiLogs().Count(), 0);
    ScriptAiUpdate(*random);
    Tick();
    EXPECT_EQ(vm->AiLogs().Count(), 1);
    // Ticks 21 to 29 add nothing.
    Tick(9);
    EXPECT_EQ(vm->AiLogs().Count(), 1);
    ScriptAiUpdate(*random);
    Tick();
    EXPECT_EQ(vm->TickCount(), 30);
    EXPECT_EQ(vm->AiLogs().Count(), 2);
}

// Queues one quantum tick's 15 pairs of a cell below 300 and a value below 100.
void ScriptQuantumPicks(ScriptedRandom &r)
{
    for (int i = 0; i < 15; ++i)
        r.Int(300, i).Int(100, 0);
}

// Ticks 39, 40 and 41 each take 30 draws. Tick 40 also takes one pick below 7 for the message, so
// 91 draws in all.
TEST_F(ScriptedViewModelTest, QuantumMessageOnlyOnFortiethTicks)
{
    vm->SetSelectedIndex(4);
    vm->SetTickCount(38);
    PropertyLog log;
    log.Watch(*vm, "vm");
    ScriptQuantumPicks(*random); // 39
    ScriptQuantumPicks(*random); // 40
    random->Int(7, 1);
    ScriptQuantumPicks(*random); // 41
    Tick(3);
    EXPECT_EQ(random->Pending(), 0u);
    EXPECT_EQ(random->Made().size(), 91u);
    EXPECT_EQ(vm->QuantumMessage(), "> Dividing by zero...");
    EXPECT_EQ(log.entries, QStringList{"vm:QuantumMessage"});

    // At 80 the same message again: drawn, but not reported.
    for (int t = 42; t <= 80; ++t)
        ScriptQuantumPicks(*random);
    // The same pick at tick 80 yields the same text, so no notification fires.
    random->Int(7, 1);
    Tick(39);
    EXPECT_EQ(vm->TickCount(), 80);
    EXPECT_EQ(random->Pending(), 0u);
    EXPECT_EQ(log.entries, QStringList{"vm:QuantumMessage"});
}

TEST_F(ScriptedViewModelTest, SwitchLeavesThePreviousDashboardAsItWas)
{
    for (int t = 1; t <= 4; ++t) {
        ScriptSysAdminTick(*random, t % 2 == 0, t % 2 ? -1 : 1);
        Tick();
    }
    const Snapshot sysAdmin = Snapshot::Of(*vm);
    // One Stonks tick must leave every other dashboard's state exactly as SysAdmin left it.
    vm->SetTheme("2");
    for (int i = 0; i < 5; ++i)
        random->Int(14, i).Double(0.9);
    Tick();
    const Snapshot stonks = Snapshot::Of(*vm);
    EXPECT_TRUE(stonks.SysAdminEquals(sysAdmin));
    EXPECT_TRUE(stonks.AiEquals(sysAdmin));
    EXPECT_TRUE(stonks.DevOpsEquals(sysAdmin));
    EXPECT_TRUE(stonks.QuantumEquals(sysAdmin));
    EXPECT_FALSE(stonks.StonksEquals(sysAdmin));

    // Back on SysAdmin: the gauges go on from where they stood.
    vm->SetTheme("0");
    const double bar1 = vm->ProgressBar1();
    ScriptSysAdminTick(*random, true); // tick 6
    Tick();
    EXPECT_DOUBLE_EQ(vm->ProgressBar1(), bar1 + 0.15);
    EXPECT_TRUE(Snapshot::Of(*vm).StonksEquals(stonks));
}

// ---- the wrap ----

TEST_F(ScriptedViewModelTest, CounterWrapsToTheSmallestValue)
{
    // From INT_MAX the counter goes to INT_MIN rather than stopping.
    vm->SetSelectedIndex(-1);
    vm->SetTickCount(IntMax);
    Tick();
    EXPECT_EQ(vm->TickCount(), IntMin);
    Tick();
    EXPECT_EQ(vm->TickCount(), IntMin + 1);
}

TEST_F(ScriptedViewModelTest, CadencesHoldAcrossTheWrap)
{
    // AI: INT_MAX % 10 != 0; the first multiple of ten after the wrap is INT_MIN + 8.
    vm->SetSelectedIndex(1);
    vm->SetTickCount(IntMax - 1);
    Tick(9); // INT_MAX, INT_MIN .. INT_MIN + 7
    EXPECT_EQ(vm->TickCount(), IntMin + 7);
    EXPECT_EQ(vm->AiLogs().Count(), 0);
    ScriptAiUpdate(*random);
    Tick();
    // -2147483640 is INT_MIN + 8, which is -214748364 × 10.
    EXPECT_EQ(vm->TickCount(), -2147483640);
    EXPECT_EQ(vm->AiLogs().Count(), 1);

    // SysAdmin: INT_MAX is odd, INT_MIN even.
    vm->SetSelectedIndex(0);
    vm->SetTickCount(IntMax - 1);
    PropertyLog log;
    log.Watch(*vm, "vm");
    ScriptSysAdminTick(*random, false); // INT_MAX
    ScriptSysAdminTick(*random, true);  // INT_MIN
    ScriptSysAdminTick(*random, false); // INT_MIN + 1
    Tick(3);
    EXPECT_EQ(random->Pending(), 0u);
    // Of the three ticks only INT_MIN is even, so the matrix is written once.
    EXPECT_EQ(log.entries.count("vm:MatrixCode"), 1);

    // Quantum: INT_MIN + 8 = -2147483640 is a multiple of 40 as well.
    vm->SetSelectedIndex(4);
    // Nine ticks run from INT_MIN to INT_MIN + 8; the last is -53687091 × 40.
    vm->SetTickCount(IntMax);
    for (int t = 0; t < 8; ++t)
        ScriptQuantumPicks(*random);
    ScriptQuantumPicks(*random);
    random->Int(7, 6);
    Tick(9);
    EXPECT_EQ(random->Pending(), 0u);
    EXPECT_EQ(vm->QuantumMessage(), "> Feeding the server hamsters...");
}

// ---- Stonks ----

using Stonks = ScriptedViewModelTest;

// Each of the five picks draws a card below 14 and a real r, giving a change of (r - 0.5) × 20.
// The price is clamped at 0.01, and the percentage is the change over the new price: 5 / 118 gives
// 4.2%. A rise shows the rocket with "+" and anything else the chart, and only properties whose
// text changes notify.
TEST_F(Stonks, FiveIndependentPicksFloorPrefixesAndColours)
{
    vm->SetSelectedIndex(2);
    vm->Tickers()[0]->SetPrice("0.50");
    random->Int(14, 0).Double(0.25)   // change -5 on 0.50: floored to 0.01
        .Int(14, 0).Double(0.5)       // the same card again, change exactly 0
        .Int(14, 13).Double(0.75)     // +5 on 113.00
        .Int(14, 1).Double(0.0)       // -10 on 101.00
        .Int(14, 2).Double(0.999);    // +9.98 on 102.00
    PropertyLog log;
    log.WatchAll(*vm);
    Tick();
    EXPECT_EQ(random->Made(), (std::vector<Draw>{Below(14), Real(), Below(14), Real(), Below(14), Real(), Below(14),
                                                 Real(), Below(14), Real()}));
    const TickerItem &t0 = *vm->Tickers()[0];
    EXPECT_EQ(t0.Price(), "0.01");
    EXPECT_EQ(t0.Change(), Chart + "0.00 (0.0%)");
    EXPECT_EQ(t0.Color(), "#00FF00");
    EXPECT_EQ(vm->Tickers()[13]->Price(), "118.00");
    EXPECT_EQ(vm->Tickers()[13]->Change(), Rocket + "5.00 (4.2%)");
    EXPECT_EQ(vm->Tickers()[1]->Price(), "91.00");
    EXPECT_EQ(vm->Tickers()[1]->Change(), Chart + "-10.00 (-11.0%)");
    EXPECT_EQ(vm->Tickers()[1]->Color(), "#FF003C");
    EXPECT_EQ(vm->Tickers()[2]->Price(), "111.98");
    EXPECT_EQ(vm->Tickers()[2]->Change(), Rocket + "9.98 (8.9%)");
    EXPECT_EQ(log.entries, (QStringList{"ticker0:Price", "ticker0:Change", "ticker0:Color",  // -5
                                        "ticker0:Change", "ticker0:Color",                    // 0: price stays 0.01
                                        "ticker13:Price", "ticker13:Change",                  // colour stays green
                                        "ticker1:Price", "ticker1:Change", "ticker1:Color",
                                        "ticker2:Price", "ticker2:Change"}));
}

// The change keeps the unclamped -5 against the clamped 0.01 price, so -5 / 0.01 gives -50000.0%.
TEST_F(Stonks, FloorOnItsOwn)
{
    vm->SetSelectedIndex(2);
    vm->Tickers()[0]->SetPrice("0.50");
    random->Int(14, 0).Double(0.25);
    for (int i = 0; i < 4; ++i)
        random->Int(14, 5).Double(0.5);
    Tick();
    EXPECT_EQ(vm->Tickers()[0]->Price(), "0.01");
    EXPECT_EQ(vm->Tickers()[0]->Change(), Chart + "-5.00 (-50000.0%)");
    EXPECT_EQ(vm->Tickers()[0]->Color(), "#FF003C");
    EXPECT_EQ(vm->Tickers()[5]->Change(), Chart + "0.00 (0.0%)");
}

TEST_F(Stonks, FloorInACultureWithItsOwnMinusSign)
{
    LocaleScope swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    // The view model is rebuilt under the new locale so its initial prices use ",". SetPrice text
    // must then use the same format.
    Create();
    const QString minus(QChar(0x2212));
    vm->SetSelectedIndex(2);
    EXPECT_EQ(vm->Tickers()[0]->Price(), "100,00");
    vm->Tickers()[0]->SetPrice("0,50");
    random->Int(14, 0).Double(0.25);
    for (int i = 0; i < 4; ++i)
        random->Int(14, 1).Double(0.5);
    Tick();
    EXPECT_EQ(vm->Tickers()[0]->Price(), "0,01");
    EXPECT_EQ(vm->Tickers()[0]->Change(), Chart + minus + "5,00 (" + minus + "50000,0%)");
    EXPECT_EQ(vm->Tickers()[1]->Price(), "101,00");
}

// A fall too small to show in the digits still reads as a fall, in the culture's
// own signs; only an unchanged price reads unsigned (and green).
class StonksRoundedFalls : public Stonks, public testing::WithParamInterface<Culture>
{
};

TEST_P(StonksRoundedFalls, KeepTheirSign)
{
    const Culture &c = GetParam();
    LocaleScope culture(c.locale);
    // Tickers 0 and 1 begin at 500 here. A change of -0.004 gives 499.996, which rounds back to
    // 500.00, so the price text does not change. A change of -0.2 gives 499.80, and -0.2 / 499.8
    // shows as -0.0%.
    Create({500, 500});
    vm->SetSelectedIndex(2);
    random->Int(14, 0).Double(0.4998)    // -0.004 on 500.00
        .Int(14, 1).Double(0.49)         // -0.2 on 500.00
        .Int(14, 5).Double(0.5)          // exactly 0
        .Int(14, 5).Double(0.5)
        .Int(14, 5).Double(0.5);
    PropertyLog log;
    log.WatchAll(*vm);
    Tick();
    const QString &d = c.decimal, &m = c.minus;
    const TickerItem &tiny = *vm->Tickers()[0], &small = *vm->Tickers()[1], &flat = *vm->Tickers()[5];
    EXPECT_EQ(tiny.Price(), "500" + d + "00");
    EXPECT_EQ(tiny.Change(), Chart + m + "0" + d + "00 (" + m + "0" + d + "0%)");
    EXPECT_EQ(tiny.Color(), "#FF003C");
    EXPECT_EQ(small.Price(), "499" + d + "80");
    EXPECT_EQ(small.Change(), Chart + m + "0" + d + "20 (" + m + "0" + d + "0%)");
    EXPECT_EQ(small.Color(), "#FF003C");
    EXPECT_EQ(flat.Change(), Chart + "0" + d + "00 (0" + d + "0%)");
    EXPECT_EQ(flat.Color(), "#00FF00");
    // The price text of the tiny fall reads as before, so only its change and colour notify.
    EXPECT_EQ(Only(log.entries, "ticker0:"), (QStringList{"ticker0:Change", "ticker0:Color"}));
}

INSTANTIATE_TEST_SUITE_P(Table, StonksRoundedFalls, testing::ValuesIn(TestCultures()), CultureName);

// ---- DevOps ----

struct NodeCase
{
    // The rows fit these updates, each clamped to 100: CPU moves by (r - 0.5) × 20 with a floor of
    // 0, memory by (r - 0.5) × 5 with a floor of 0, and tech debt by (r - 0.3) × 2 with a floor of
    // 80. The colour is red above 90, gold above 70, and green otherwise.
    double cpu, mem, debt;    // before
    double rc, rm, rd;        // the three reals
    double cpuAfter, memAfter, debtAfter;
    const char *colour;
};

TEST_F(ScriptedViewModelTest, DevOpsMovesClampsAndColoursEveryNode)
{
    const NodeCase cases[8] = {
        {90, 50, 90, 0.5, 0.5, 0.3, 90, 50, 90, "#FFD700"},            // exactly 90: not red
        {70, 50, 90, 0.5, 0.5, 0.3, 70, 50, 90, "#00FF41"},            // exactly 70: not gold
        {95, 99, 99.9, 0.99, 0.99, 0.99, 100, 100, 100, "#FF003C"},    // clamped at the top
        {3, 1, 80.2, 0.0, 0.0, 0.0, 0, 0, 80, "#00FF41"},              // clamped at the bottom
        {85, 40, 81, 0.3, 0.7, 0.1, 81, 41, 80.6, "#FFD700"},
        {90.5, 50, 90, 0.5, 0.5, 0.3, 90.5, 50, 90, "#FF003C"},        // just above 90
        {50, 60, 100, 0.75, 0.25, 0.8, 55, 58.75, 100, "#00FF41"},
        {71, 50, 90, 0.5, 0.5, 0.3, 71, 50, 90, "#FFD700"},            // just above 70
    };
    vm->SetSelectedIndex(3);
    for (int n = 0; n < 8; ++n) {
        ServerNode &node = *vm->ServerNodes()[n];
        node.SetCpu(cases[n].cpu);
        node.SetMem(cases[n].mem);
        node.SetTechDebt(cases[n].debt);
        random->Double(cases[n].rc).Double(cases[n].rm).Double(cases[n].rd);
    }
    PropertyLog log;
    log.WatchAll(*vm);
    Tick();
    // Three reals per node, CPU then memory then debt, for eight nodes.
    EXPECT_EQ(random->Made().size(), 24u);
    for (int n = 0; n < 8; ++n) {
        const ServerNode &node = *vm->ServerNodes()[n];
        EXPECT_NEAR(node.Cpu(), cases[n].cpuAfter, 1e-9) << "node " << n;
        EXPECT_NEAR(node.Mem(), cases[n].memAfter, 1e-9) << "node " << n;
        EXPECT_NEAR(node.TechDebt(), cases[n].debtAfter, 1e-9) << "node " << n;
        EXPECT_EQ(node.StatusColor(), cases[n].colour) << "node " << n;
    }
    EXPECT_EQ(Only(log.entries, "node2:"), (QStringList{"node2:Cpu", "node2:Mem", "node2:TechDebt", "node2:StatusColor"}));
    // Values that do not move report nothing.
    EXPECT_EQ(Only(log.entries, "node1:"), QStringList{});
    // Node 6's debt stays clamped at 100 and its colour stays green, so only CPU and memory
    // notify.
    EXPECT_EQ(Only(log.entries, "node6:"), (QStringList{"node6:Cpu", "node6:Mem"}));
    // The nodes go in list order.
    EXPECT_LT(log.entries.indexOf("node2:Cpu"), log.entries.indexOf("node3:Cpu"));
}

// The colour follows the load just written: each node crosses a threshold, up or down.
TEST_F(ScriptedViewModelTest, DevOpsColoursFromTheNewLoadNotTheOld)
{
    // Memory and debt are held still with 0.5 and 0.3, so only CPU moves: 65 + (0.999 - 0.5) × 20
    // = 74.98, which is gold.
    const struct
    {
        double cpu, r, cpuAfter;
        const char *colour;
    } cases[8] = {
        {65, 0.999, 74.98, "#FFD700"},    // green to gold
        {68, 0.95, 77, "#FFD700"},
        {85, 0.9, 93, "#FF003C"},         // gold to red
        {89, 0.6, 91, "#FF003C"},
        {95, 0.1, 87, "#FFD700"},         // red to gold
        {92, 0.0, 82, "#FFD700"},
        {75, 0.1, 67, "#00FF41"},         // gold to green
        {71, 0.4, 69, "#00FF41"},
    };
    vm->SetSelectedIndex(3);
    for (int n = 0; n < 8; ++n) {
        vm->ServerNodes()[n]->SetCpu(cases[n].cpu);
        random->Double(cases[n].r).Double(0.5).Double(0.3);
    }
    Tick();
    for (int n = 0; n < 8; ++n) {
        EXPECT_NEAR(vm->ServerNodes()[n]->Cpu(), cases[n].cpuAfter, 1e-9) << "node " << n;
        EXPECT_EQ(vm->ServerNodes()[n]->StatusColor(), cases[n].colour) << "node " << n << " from " << cases[n].cpu;
    }
}

// ---- Quantum Sync ----

TEST_F(ScriptedViewModelTest, QuantumColoursByThresholdAndLaterPicksWin)
{
    // A cell's colour depends on its value: above 80, above 60 and above 40 each give their own
    // colour, and anything else gives the dark default. Cells start dark, and a later pick of the
    // same cell overwrites an earlier one.
    struct Pick { int cell, v; const char *colour; };
    const Pick picks[15] = {
        {0, 81, "#00FFFF"}, {1, 80, "#FF00FF"}, {2, 61, "#FF00FF"}, {3, 60, "#FFFFFF"}, {4, 41, "#FFFFFF"},
        {5, 40, "#111111"}, {6, 99, "#00FFFF"}, {7, 0, "#111111"}, {0, 50, "#FFFFFF"}, {299, 70, "#FF00FF"},
        {10, 81, "#00FFFF"}, {10, 81, "#00FFFF"}, {11, 21, "#111111"}, {12, 90, "#00FFFF"}, {13, 65, "#FF00FF"},
    };
    vm->SetSelectedIndex(4);
    for (const Pick &p : picks)
        random->Int(300, p.cell).Int(100, p.v);
    PropertyLog log;
    log.WatchAll(*vm);
    Tick();
    std::map<int, QString> expected;
    // Later picks overwrite earlier ones in the map, as they do in the cells.
    for (const Pick &p : picks)
        expected[p.cell] = p.colour;
    for (int c = 0; c < 300; ++c) {
        const auto it = expected.find(c);
        EXPECT_EQ(vm->QuantumSectors()[c]->Color(), it == expected.end() ? "#111111" : it->second) << "cell " << c;
    }
    // Dark on dark and the repeated pick report nothing; cell 0 reports twice.
    EXPECT_EQ(log.entries, (QStringList{"cell0:Color", "cell1:Color", "cell2:Color", "cell3:Color", "cell4:Color",
                                        "cell6:Color", "cell0:Color", "cell299:Color", "cell10:Color", "cell12:Color",
                                        "cell13:Color"}));
}

} // namespace
