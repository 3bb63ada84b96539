/*
 * Shared fixtures for the main view model tests. ScriptedRandom replaces the random source with a
 * queue of expected draws and fails on any draw out of order, while SeededRandom gives repeatable
 * long runs; both keep a log of Draw entries. The Script helpers queue the draws the tests expect
 * for construction, a matrix block, a SysAdmin tick and an AI update, and ScriptedViewModelTest
 * builds a view model on such a script in en_US. PropertyLog records notifications and collection
 * events in one ordered list. Snapshot captures every displayed value so that tests can tell which
 * dashboard a tick changed.
 */
#pragma once

#include "ViewModels/MainWindowViewModel.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace Bramblecast::ViewModels::Testing {

// One call on a generator: its kind, its bounds and what it returned.
struct Draw
{
    // Below is Next(max) with an implied 0, Range is Next(min, max), and Real is NextDouble().
    enum Kind { Below, Range, Real };
    Kind kind;
    int min = 0; // Below: always 0
    int max = 0; // exclusive
    double result = 0;

    // result is left out of the comparison, so a scripted draw matches a made call by kind and
    // bounds alone.
    bool operator==(const Draw &o) const { return kind == o.kind && min == o.min && max == o.max; }
    std::string Describe() const
    {
        std::ostringstream s;
        switch (kind) {
        case Below: s << "Next(" << max << ")"; break;
        case Range: s << "Next(" << min << ", " << max << ")"; break;
        case Real: s << "NextDouble()"; break;
        }
        return s.str();
    }
};

// Builds a call description with no result; Take compares it against the head of the script.
inline Draw Below(int max) { return {Draw::Below, 0, max}; }
inline Draw Range(int min, int max) { return {Draw::Range, min, max}; }
inline Draw Real() { return {Draw::Real}; }

inline void PrintTo(const Draw &d, std::ostream *os) { *os << d.Describe(); }

// Each draw must be announced, with its kind and bounds, before the code makes it;
// anything else fails the test at once.
class ScriptedRandom final : public Random
{
public:
    // Thrown both for a script that is wrong in itself and for a draw that does not match, so the
    // code under test stops at the first mismatch.
    struct Error : std::logic_error
    {
        using std::logic_error::logic_error;
    };

    // The result is checked against its own bounds when it is scripted: Int(2, 1) is accepted,
    // while Int(2, 2) throws Error at once.
    ScriptedRandom &Int(int maxExclusive, int result)
    {
        Check(result >= 0 && result < maxExclusive);
        // The result is stored as a double and turned back into an int by Next.
        m_script.push_back({Draw::Below, 0, maxExclusive, double(result)});
        return *this;
    }
    ScriptedRandom &Int(int minInclusive, int maxExclusive, int result)
    {
        Check(result >= minInclusive && result < maxExclusive);
        m_script.push_back({Draw::Range, minInclusive, maxExclusive, double(result)});
        return *this;
    }
    // NextDouble results must lie in [0, 1), so 1.0 is rejected.
    ScriptedRandom &Double(double result)
    {
        Check(result >= 0 && result < 1);
        m_script.push_back({Draw::Real, 0, 0, result});
        return *this;
    }

    int Next(int maxExclusive) override { return int(Take(Below(maxExclusive))); }
    int Next(int minInclusive, int maxExclusive) override { return int(Take(Range(minInclusive, maxExclusive))); }
    double NextDouble() override { return Take(Real()); }

    // The number of scripted draws not yet made; 0 after a tick means the tick used the whole
    // script.
    size_t Pending() const { return m_script.size(); }
    const std::vector<Draw> &Made() const { return m_made; }
    // Lets a test ignore earlier draws, such as those made during construction, before checking
    // Made.
    void ClearMade() { m_made.clear(); }

private:
    static void Check(bool ok)
    {
        if (!ok)
            throw Error("scripted result outside its own bounds");
    }

    // Draws are taken strictly in the order they were scripted. The message counts the draws made
    // so far, so "draw 3" means the fourth draw.
    double Take(const Draw &call)
    {
        if (m_script.empty())
            Fail("unscripted draw " + call.Describe() + " after " + std::to_string(m_made.size()) + " draws");
        const Draw expected = m_script.front();
        if (!(expected == call))
            Fail("draw " + std::to_string(m_made.size()) + ": expected " + expected.Describe() + ", made " + call.Describe());
        m_script.pop_front();
        m_made.push_back(expected);
        return expected.result;
    }

    // ADD_FAILURE records the failure even if the code under test catches the Error, and the throw
    // stops that code from going on with a wrong value.
    [[noreturn]] static void Fail(const std::string &message)
    {
        ADD_FAILURE() << "ScriptedRandom: " << message;
        throw Error(message);
    }

    std::deque<Draw> m_script;
    std::vector<Draw> m_made;
};

// A reproducible generator for long runs; it logs every draw.
class SeededRandom final : public Random
{
public:
    // The same seed gives the same engine sequence, and with it the same draws in a run.
    explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}
    // uniform_int_distribution includes both ends, so the upper bound is lowered by one to match
    // Next's exclusive maximum.
    int Next(int maxExclusive) override { return Log(Below(maxExclusive), std::uniform_int_distribution<int>(0, maxExclusive - 1)(m_engine)); }
    int Next(int minInclusive, int maxExclusive) override
    {
        return Log(Range(minInclusive, maxExclusive), std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine));
    }
    double NextDouble() override
    {
        Draw d = Real();
        // The distribution yields values in [0, 1), matching the range ScriptedRandom enforces for
        // Double.
        d.result = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
        m_made.push_back(d);
        return d.result;
    }
    // Returns a mutable reference so that callers can inspect or clear the log.
    std::vector<Draw> &Made() { return m_made; }

private:
    int Log(Draw d, int value)
    {
        d.result = value;
        m_made.push_back(d);
        return value;
    }
    std::mt19937 m_engine;
    std::vector<Draw> m_made;
};

// Opens the protected counter for tests.
class TestViewModel : public MainWindowViewModel
{
public:
    using MainWindowViewModel::MainWindowViewModel;
    using MainWindowViewModel::SetTickCount;
};

// The construction's 38 draws, with prices and gauges the tests can recognise.
inline void ScriptConstruction(ScriptedRandom &r, const std::vector<int> &prices = {}, const std::vector<int> &gauges = {})
{
    // Scripts 14 price draws, each Next(1, 999). Without a price list, price i returns 100 + i, so
    // the first is 100 and the last is 113.
    for (int i = 0; i < 14; ++i)
        r.Int(1, 999, i < int(prices.size()) ? prices[size_t(i)] : 100 + i);
    // Scripts three gauge draws per node for 8 nodes, making 24, plus the 14 prices for 38 in all.
    // Gauge k of node n is read from gauges[3n + k], so node 2's second gauge comes from
    // gauges[7]; missing entries fall back to 50, 60 and 90.
    for (int n = 0; n < 8; ++n) {
        auto g = [&](int k, int fallback) { return size_t(3 * n + k) < gauges.size() ? gauges[size_t(3 * n + k)] : fallback; };
        r.Int(10, 90, g(0, 50));
        r.Int(40, 95, g(1, 60));
        r.Int(85, 100, g(2, 90));
    }
}

// The 4000 draws of one matrix block; position i gets letter or digit by `pick`.
inline void ScriptMatrix(ScriptedRandom &r, int letterEvery = 2)
{
    // Each of the 2000 positions makes two draws, 4000 in all: Next(2) chooses letter (1) or digit
    // (0), then a bounded draw picks the character. The results stay in bounds: 65 + i % 25 is at
    // most 89, below 90, and 48 + i % 2 is 48 or 49, below 50.
    for (int i = 0; i < 2000; ++i) {
        if (i % letterEvery == 0)
            r.Int(2, 1).Int(65, 90, 65 + i % 25);
        else
            r.Int(2, 0).Int(48, 50, 48 + i % 2);
    }
}

// One SysAdmin tick; `line` is the task index of a new terminal line, or -1 for none.
inline void ScriptSysAdminTick(ScriptedRandom &r, bool even, int line = -1, int octet = 7)
{
    // The first Next(100) returns 85 when no line is wanted, or 86 followed by Next(9) for the
    // task and Next(255) for the octet. line must be below 9 and octet below 255, or Check throws.
    if (line < 0) {
        r.Int(100, 85);
    } else {
        r.Int(100, 86).Int(9, line).Int(255, octet);
    }
    // Three NextDouble draws follow on every tick, and a 4000-draw matrix block follows only on
    // even ticks.
    r.Double(0.1).Double(0.2).Double(0.3);
    if (even)
        ScriptMatrix(r);
}

// One AI Research update without the layer message.
inline void ScriptAiUpdate(ScriptedRandom &r, int message = 0)
{
    // Six draws per update, the last of which, Next(8), picks the message, so message must be 0 to
    // 7. Message 3 adds one more draw, Next(1, 128).
    r.Int(4000, 9000, 5000).Double(0.5).Int(85, 105, 90).Double(0.5).Int(9000, 15000, 10000).Int(8, message);
    if (message == 3)
        r.Int(1, 128, 64);
}

// Every notification of a view model, in order: "sender-tag:Name".
class PropertyLog
{
public:
    // Records "tag:Name" for each notification, or "?:Name" if the sender is not the watched
    // object. The subscription is kept so that the destructor can remove it.
    void Watch(ViewModelBase &vm, const QString &tag)
    {
        PropertyChangedHandler h([this, tag, &vm](ViewModelBase *sender, const PropertyChangedEventArgs &e) {
            entries << (sender == &vm ? tag : QStringLiteral("?")) + u':' + e.PropertyName;
        });
        vm.AddPropertyChanged(h);
        m_subscriptions.push_back({&vm, h});
    }
    // Watches the view model, then every item present at this moment with its index in the tag,
    // then both log lists. Items added later are not watched.
    void WatchAll(MainWindowViewModel &vm)
    {
        Watch(vm, QStringLiteral("vm"));
        for (int i = 0; i < vm.Tickers().Count(); ++i)
            Watch(*vm.Tickers()[i], QStringLiteral("ticker%1").arg(i));
        for (int i = 0; i < vm.ServerNodes().Count(); ++i)
            Watch(*vm.ServerNodes()[i], QStringLiteral("node%1").arg(i));
        for (int i = 0; i < vm.QuantumSectors().Count(); ++i)
            Watch(*vm.QuantumSectors()[i], QStringLiteral("cell%1").arg(i));
        WatchList(vm.TerminalLogs(), QStringLiteral("TerminalLogs"));
        WatchList(vm.AiLogs(), QStringLiteral("AiLogs"));
    }
    void WatchList(TextCollection &list, const QString &tag)
    {
        // Collection events are written as "tag:Add@index" or "tag:Remove@index", without the
        // item.
        const int token = list.AddCollectionChanged([this, tag](const CollectionChangedEventArgs<QString> &e) {
            entries << QStringLiteral("%1:%2@%3")
                           .arg(tag, e.Action == CollectionChangeAction::Add ? QStringLiteral("Add") : QStringLiteral("Remove"))
                           .arg(e.Index);
        });
        m_lists.push_back({&list, token});
    }
    // Unsubscribes through the stored pointers, so every watched view model and list must still
    // exist when the log is destroyed.
    ~PropertyLog()
    {
        for (auto &[vm, h] : m_subscriptions)
            vm->RemovePropertyChanged(h);
        for (auto &[list, token] : m_lists)
            list->RemoveCollectionChanged(token);
    }

    // All notifications and list events in the order they arrived, from every watched source.
    QStringList entries;

private:
    std::vector<std::pair<ViewModelBase *, PropertyChangedHandler>> m_subscriptions;
    std::vector<std::pair<TextCollection *, int>> m_lists;
};

// Everything a dashboard shows, to tell what a tick touched.
struct Snapshot
{
    int selectedIndex;
    QStringList terminalLogs, aiLogs;
    // In order: 0 SystemStatus, 1 MatrixCode, 2 to 6 the five AI texts, and 7 QuantumMessage; the
    // per-dashboard comparisons below rely on these positions.
    QStringList texts; // the view model's own texts
    // The three progress bars, in order.
    std::vector<double> gauges;
    QStringList tickers;
    // Three values per node, so node i's Cpu sits at index 3i.
    std::vector<double> nodeGauges;
    QStringList nodeTexts;
    QStringList cells;

    static Snapshot Of(const MainWindowViewModel &vm)
    {
        Snapshot s;
        s.selectedIndex = vm.SelectedIndex();
        for (const auto &l : vm.TerminalLogs())
            s.terminalLogs << l;
        for (const auto &l : vm.AiLogs())
            s.aiLogs << l;
        s.texts << vm.SystemStatus() << vm.MatrixCode() << vm.AiEpoch() << vm.AiLoss() << vm.AiGpuTemp()
                << vm.AiSelfAwareness() << vm.AiJobsReplaced() << vm.QuantumMessage();
        s.gauges = {vm.ProgressBar1(), vm.ProgressBar2(), vm.ProgressBar3()};
        for (const auto &t : vm.Tickers())
            s.tickers << t->Symbol() << t->Price() << t->Change() << t->Color();
        for (const auto &n : vm.ServerNodes()) {
            s.nodeGauges.insert(s.nodeGauges.end(), {n->Cpu(), n->Mem(), n->TechDebt()});
            s.nodeTexts << n->Name() << n->StatusColor();
        }
        for (const auto &c : vm.QuantumSectors())
            s.cells << c->Color();
        return s;
    }

    // Each dashboard comparison checks only the fields that dashboard shows. For example, AiEquals
    // takes mid(2, 5), which is texts 2 to 6.
    bool SysAdminEquals(const Snapshot &o) const { return terminalLogs == o.terminalLogs && texts[1] == o.texts[1] && gauges == o.gauges; }
    bool AiEquals(const Snapshot &o) const { return aiLogs == o.aiLogs && texts.mid(2, 5) == o.texts.mid(2, 5); }
    bool StonksEquals(const Snapshot &o) const { return tickers == o.tickers; }
    bool DevOpsEquals(const Snapshot &o) const { return nodeGauges == o.nodeGauges && nodeTexts == o.nodeTexts; }
    bool QuantumEquals(const Snapshot &o) const { return cells == o.cells && texts[7] == o.texts[7]; }
    // Also compares selectedIndex and the whole texts list, which covers SystemStatus, a text no
    // single dashboard comparison checks.
    bool operator==(const Snapshot &o) const
    {
        return selectedIndex == o.selectedIndex && texts == o.texts && SysAdminEquals(o) && AiEquals(o) && StonksEquals(o)
               && DevOpsEquals(o) && QuantumEquals(o);
    }
};

// Sets the default locale for a scope.
class LocaleScope
{
public:
    // Saves the current default before replacing it, so that the destructor restores whatever was
    // in force before.
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// What a culture writes, as the tests pin it; a different Qt would show here first.
struct Culture
{
    // Used as the test name suffix through PrintTo and CultureName.
    const char *name;
    QLocale locale;
    // The decimal separator, group separator and minus sign, and the separator between hours and
    // minutes, that tests expect the locale to produce.
    QString decimal, group, minus, time;
};

inline void PrintTo(const Culture &c, std::ostream *os) { *os << c.name; }

// Latin and Arabic separators, ASCII and U+2212 minus signs, a full stop between hours.
inline const std::vector<Culture> &TestCultures()
{
    // Built once, on the first call, and shared by every parameterised suite that uses it.
    static const std::vector<Culture> cultures{
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), ".", ",", "-", ":"},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany), ",", ".", "-", ":"},
        {"fr_FR", QLocale(QLocale::French, QLocale::France), ",", QString(QChar(0x202F)), "-", ":"},
        {"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden), ",", QString(QChar(0x00A0)), QString(QChar(0x2212)), ":"},
        {"fi_FI", QLocale(QLocale::Finnish, QLocale::Finland), ",", QString(QChar(0x00A0)), QString(QChar(0x2212)), "."},
        {"fa_IR", QLocale(QLocale::Persian, QLocale::Iran), QString(QChar(0x066B)), QString(QChar(0x066C)),
         QString::fromUtf16(u"\u200E\u2212"), ":"},
    };
    return cultures;
}

// Turns each culture into its test name suffix, for example en_US.
inline std::string CultureName(const testing::TestParamInfo<Culture> &info) { return info.param.name; }

// A view model built on a script of its 38 construction draws, in en_US.
class ScriptedViewModelTest : public testing::Test
{
protected:
    // Every test starts with a view model that has already consumed the 38 construction draws.
    void SetUp() override { Create(); }

    // random points into the script that vm owns after the move, so it stays valid only as long as
    // vm does. Calling Create again replaces vm and with it the old generator.
    void Create(const std::vector<int> &prices = {}, const std::vector<int> &gauges = {})
    {
        auto script = std::make_unique<ScriptedRandom>();
        random = script.get();
        ScriptConstruction(*random, prices, gauges);
        vm = std::make_unique<TestViewModel>(std::move(script));
        // Clears the construction draws, so Made shows only draws made by ticks.
        random->ClearMade();
    }

    // Each tick calls OnTimerTick once and makes the draws it needs from the script.
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            vm->OnTimerTick();
    }

    // Declared before vm, so en_US is the default from before construction until after vm is
    // destroyed.
    LocaleScope locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    ScriptedRandom *random = nullptr;
    std::unique_ptr<TestViewModel> vm;
};

} // namespace Bramblecast::ViewModels::Testing
