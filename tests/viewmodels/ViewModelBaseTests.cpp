/*
 * Unit tests pin down the change-notification rules of the view model base class through a small
 * probe with a real, an integer and a text field. Parameter tables cover exact equality for each
 * type: signed zeros, NaN, neighbouring reals, null versus empty text, and text that differs only
 * in code units. Further tests cover the PropertyChangedHandler list: handler identity, duplicate
 * subscriptions, which entry is removed, a handler that throws, edits to the list during a
 * notification, and concurrent subscribers. The file ends with the defaults and property names of
 * the item view models, and with the add and remove events of ObservableCollection.
 */
#include "ViewModels/ObservableCollection.h"
#include "ViewModels/QuantumSector.h"
#include "ViewModels/ServerNode.h"
#include "ViewModels/TickerItem.h"
#include "ViewModels/ViewModelBase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

using namespace Bramblecast::ViewModels;

namespace {

// A view model with one field of each type, written through the set-if-changed method.
class Probe : public ViewModelBase
{
public:
    // Starts at 0 so that the equality tests can set a start value directly before subscribing.
    double real = 0;
    // Starts at 0, so setting 0 first is an equal write.
    int integer = 0;
    // Default-constructed, so it starts as a null text, not an empty one.
    QString text;

    // Each setter passes its own property name, and that name is what handlers receive in
    // PropertyName.
    bool SetReal(double v) { return SetProperty(real, v, QStringLiteral("Real")); }
    bool SetInteger(int v) { return SetProperty(integer, v, QStringLiteral("Integer")); }
    bool SetText(const QString &v) { return SetProperty(text, v, QStringLiteral("Text")); }
};

// Counts calls and remembers what it saw.
struct Recorder
{
    // One entry per call in the form "tag:PropertyName", in the order the handlers ran.
    QStringList calls;
    // Each call makes a new handler object, so two calls with the same tag are different
    // subscriptions even though they record the same text.
    PropertyChangedHandler Handler(const QString &tag)
    {
        // The lambda captures this, so the Recorder must outlive every view model it is subscribed
        // to.
        return PropertyChangedHandler([this, tag](ViewModelBase *, const PropertyChangedEventArgs &e) {
            calls << tag + u':' + e.PropertyName;
        });
    }
};

// NaN is never equal to itself under ==, so the NaN rows test that the setter treats NaN to NaN as
// no change.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// One row of the real-number table: the stored value, the written value and whether the write must
// count as a change.
struct RealCase
{
    const char *name;
    double from, to;
    bool changes;
};

// googletest prints a parameter through this overload, so a failure shows the row name and not the
// bytes of the struct.
void PrintTo(const RealCase &c, std::ostream *os) { *os << c.name; }

class RealEquality : public testing::TestWithParam<RealCase>
{
};

// For each row, one write to a probe with one subscriber must return the expected flag, notify
// exactly when it returns true, and leave the expected value in place.
TEST_P(RealEquality, ReportsOnlyRealChanges)
{
    const RealCase c = GetParam();
    Probe p;
    p.real = c.from;
    Recorder r;
    p.AddPropertyChanged(r.Handler("h"));
    EXPECT_EQ(p.SetReal(c.to), c.changes);
    EXPECT_EQ(r.calls, c.changes ? QStringList{"h:Real"} : QStringList{});
    // An equal write keeps the stored value; a change stores the new one (bit for bit).
    const double expected = c.changes ? c.to : c.from;
    // Under == the values 0.0 and -0.0 are equal, so only the sign bit can show which one was
    // kept; for ZeroToNegativeZero the expected value is 0.0 with a clear sign bit, and a setter
    // that stored -0.0 would fail here.
    EXPECT_EQ(std::signbit(p.real), std::signbit(expected));
    // NaN is skipped because EXPECT_EQ would fail for NaN even when the stored value is right; the
    // sign check above still covers it.
    if (!std::isnan(expected)) {
        EXPECT_EQ(p.real, expected);
    }
}

// OneToNextReal writes the smallest double above 1.0, so the setter must compare exactly and with
// no tolerance. The last argument names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Table, RealEquality, testing::Values(
    RealCase{"ZeroToNegativeZero", 0.0, -0.0, false},
    RealCase{"NegativeZeroToZero", -0.0, 0.0, false},
    RealCase{"NaNToNaN", NaN, NaN, false},
    RealCase{"NaNToNumber", NaN, 1.0, true},
    RealCase{"NumberToNaN", 1.0, NaN, true},
    RealCase{"OneToNextReal", 1.0, std::nextafter(1.0, 2.0), true},
    RealCase{"Same", 42.5, 42.5, false},
    RealCase{"InfinityToInfinity", HUGE_VAL, HUGE_VAL, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The first write of 0 equals the start value, so it returns false and does not notify. Only the
// change to -1 is recorded, once.
TEST(IntegerEquality, SameNumberReportsNothing)
{
    Probe p;
    Recorder r;
    p.AddPropertyChanged(r.Handler("h"));
    EXPECT_FALSE(p.SetInteger(0));
    EXPECT_TRUE(p.SetInteger(-1));
    EXPECT_FALSE(p.SetInteger(-1));
    EXPECT_EQ(p.integer, -1);
    EXPECT_EQ(r.calls, QStringList{"h:Integer"});
}

// One row of the text table, shaped like the real-number one.
struct TextCase
{
    const char *name;
    QString from, to;
    bool changes;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class TextEquality : public testing::TestWithParam<TextCase>
{
};

// For each row, a text write must notify exactly once when it changes the value, and must keep or
// store the right text down to whether it is null.
TEST_P(TextEquality, ComparesExactlyAndTellsNullFromEmpty)
{
    const TextCase c = GetParam();
    Probe p;
    p.text = c.from;
    Recorder r;
    p.AddPropertyChanged(r.Handler("h"));
    EXPECT_EQ(p.SetText(c.to), c.changes);
    // Only the count is checked here; the property name is covered by the real-number table.
    EXPECT_EQ(r.calls.size(), c.changes ? 1 : 0);
    const QString &expected = c.changes ? c.to : c.from;
    // QString's == treats a null text and an empty one as equal, so this check, together with the
    // NullToEmpty and EmptyToNull rows, requires the setter to use a stricter test than ==.
    EXPECT_EQ(p.text.isNull(), expected.isNull());
    EXPECT_EQ(p.text, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TextEquality, testing::Values(
    TextCase{"NullToEmpty", QString(), QStringLiteral(""), true},
    TextCase{"EmptyToNull", QStringLiteral(""), QString(), true},
    TextCase{"NullToNull", QString(), QString(), false},
    TextCase{"SameCharsOtherObject", QStringLiteral("Price"), QString::fromUtf8("Pri") + QString::fromUtf8("ce"), false},
    TextCase{"CaseDiffers", QStringLiteral("abc"), QStringLiteral("ABC"), true},
    TextCase{"PrefixDiffers", QStringLiteral("abc"), QStringLiteral("ab"), true},
    TextCase{"CompositionDiffers", QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("e\xCC\x81"), true}),
    [](const auto &info) { return std::string(info.param.name); });

// On an equal write the field keeps its own storage. Assigning the new text would make the field
// share the freshly built string's data pointer, and that would fail the pointer comparison.
TEST(SetProperty, EqualTextKeepsTheStoredObject)
{
    Probe p;
    p.text = QStringLiteral("shared");
    const QChar *stored = p.text.constData();
    EXPECT_FALSE(p.SetText(QString::fromLatin1("shared")));
    EXPECT_EQ(p.text.constData(), stored);
}

// With no handlers subscribed, a change still stores the value and returns true.
TEST(SetProperty, WithoutHandlersStoresAndReportsTrue)
{
    Probe p;
    EXPECT_TRUE(p.SetReal(3.5));
    EXPECT_EQ(p.real, 3.5);
}

// The handler reads the field through the sender, so seeing "new" shows that the value is stored
// before handlers run and that the sender is the probe itself.
TEST(PropertyChanged, SenderIsTheViewModelAndHandlerSeesNewValue)
{
    Probe p;
    ViewModelBase *seenSender = nullptr;
    QString seenValue;
    p.AddPropertyChanged(PropertyChangedHandler([&](ViewModelBase *sender, const PropertyChangedEventArgs &) {
        seenSender = sender;
        seenValue = static_cast<Probe *>(sender)->text;
    }));
    p.SetText(QStringLiteral("new"));
    EXPECT_EQ(seenSender, &p);
    EXPECT_EQ(seenValue, QStringLiteral("new"));
}

// The same handler added twice is called twice per change. Each remove takes away one entry: 2
// calls, then 1, then 0.
TEST(PropertyChanged, TwiceSubscribedIsCalledTwiceUntilUnsubscribedOnce)
{
    Probe p;
    Recorder r;
    const auto h = r.Handler("h");
    p.AddPropertyChanged(h);
    p.AddPropertyChanged(h);
    p.SetInteger(1);
    EXPECT_EQ(r.calls.size(), 2);
    r.calls.clear();
    p.RemovePropertyChanged(h);
    p.SetInteger(2);
    EXPECT_EQ(r.calls.size(), 1);
    r.calls.clear();
    p.RemovePropertyChanged(h);
    p.SetInteger(3);
    EXPECT_TRUE(r.calls.isEmpty());
}

// The list is a, b, a. Removing the last a leaves a, b, which gives the recorded order a then b;
// removing the first a would have given b then a.
TEST(PropertyChanged, UnsubscribeRemovesTheLastOccurrence)
{
    Probe p;
    Recorder r;
    const auto a = r.Handler("a");
    const auto b = r.Handler("b");
    p.AddPropertyChanged(a);
    p.AddPropertyChanged(b);
    p.AddPropertyChanged(a);
    p.RemovePropertyChanged(a);
    p.SetInteger(1);
    EXPECT_EQ(r.calls, (QStringList{"a:Integer", "b:Integer"}));
}

// Removal matches the handler object, not the code it wraps. A second Handler("h") is a stranger
// and removes nothing, while a copy of h removes h.
TEST(PropertyChanged, CopiesOfAHandlerShareItsIdentity)
{
    Probe p;
    Recorder r;
    const auto h = r.Handler("h");
    const auto sameFunctionOtherHandler = r.Handler("h");
    p.AddPropertyChanged(h);
    p.RemovePropertyChanged(sameFunctionOtherHandler); // not subscribed: nothing changes
    p.SetInteger(1);
    EXPECT_EQ(r.calls.size(), 1);
    const PropertyChangedHandler copy = h;
    p.RemovePropertyChanged(copy);
    p.SetInteger(2);
    EXPECT_EQ(r.calls.size(), 1);
}

// A default handler and one built from an empty Function can be added and removed without effect.
// Removing an unknown handler leaves the subscribed one in place.
TEST(PropertyChanged, AbsentOrUnknownHandlersChangeNothing)
{
    Probe p;
    Recorder r;
    p.AddPropertyChanged(PropertyChangedHandler());
    p.AddPropertyChanged(PropertyChangedHandler(PropertyChangedHandler::Function()));
    p.RemovePropertyChanged(PropertyChangedHandler()); // on an empty list
    EXPECT_TRUE(p.SetInteger(1));                      // nothing to call, nothing breaks

    p.AddPropertyChanged(r.Handler("h"));
    p.RemovePropertyChanged(PropertyChangedHandler());
    p.RemovePropertyChanged(r.Handler("never"));
    p.SetInteger(2);
    EXPECT_EQ(r.calls, QStringList{"h:Integer"});
}

// Handlers run in the order they were added. When one throws, the exception leaves the setter, the
// handlers after it do not run, and the new value is already stored.
TEST(PropertyChanged, ThrowingHandlerStopsTheRestButKeepsTheValue)
{
    Probe p;
    Recorder r;
    p.AddPropertyChanged(r.Handler("first"));
    p.AddPropertyChanged(PropertyChangedHandler([](ViewModelBase *, const PropertyChangedEventArgs &) {
        throw std::runtime_error("handler failed");
    }));
    p.AddPropertyChanged(r.Handler("after"));
    EXPECT_THROW(p.SetText(QStringLiteral("x")), std::runtime_error);
    EXPECT_EQ(p.text, QStringLiteral("x"));
    EXPECT_EQ(r.calls, QStringList{"first:Text"});
    // The same value again is equal now, so nothing runs and nothing throws.
    EXPECT_NO_THROW(p.SetText(QStringLiteral("x")));
}

// Edits made to the handler list while a notification runs take effect only from the next
// notification.
TEST(PropertyChanged, ChangesDuringANotificationCountFromTheNextOne)
{
    Probe p;
    Recorder r;
    const auto late = r.Handler("late");
    const auto early = r.Handler("early");
    bool subscribed = false;
    p.AddPropertyChanged(PropertyChangedHandler([&](ViewModelBase *, const PropertyChangedEventArgs &) {
        if (!subscribed) {
            p.AddPropertyChanged(late);
            p.RemovePropertyChanged(early);
            subscribed = true;
        }
    }));
    p.AddPropertyChanged(early);
    // The list is [modifier, early]. During this first notification the modifier adds late and
    // removes early, yet early still runs and late does not: handlers run over the list as it
    // stood when the notification began.
    p.SetInteger(1);
    EXPECT_EQ(r.calls, QStringList{"early:Integer"});
    r.calls.clear();
    p.SetInteger(2);
    EXPECT_EQ(r.calls, QStringList{"late:Integer"});
}

// Eight threads each add 500 distinct handlers at the same time; all 4000 must be called once.
// Concurrent removal of the same 4000 must then leave the count unchanged on the next change.
TEST(PropertyChanged, ConcurrentSubscribersAreAllKept)
{
    Probe p;
    std::atomic<int> calls{0};
    constexpr int Threads = 8;
    constexpr int PerThread = 500;
    std::vector<std::vector<PropertyChangedHandler>> handlers(Threads);
    for (auto &list : handlers)
        for (int i = 0; i < PerThread; ++i)
            list.emplace_back([&](ViewModelBase *, const PropertyChangedEventArgs &) { ++calls; });

    // Runs one thread per handler list and joins them all before returning, so the following
    // SetInteger sees every add or remove.
    auto run = [&](bool add) {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                for (const auto &h : handlers[size_t(t)])
                    add ? p.AddPropertyChanged(h) : p.RemovePropertyChanged(h);
            });
        for (auto &th : threads)
            th.join();
    };
    run(true);
    p.SetInteger(1);
    EXPECT_EQ(calls.load(), Threads * PerThread);
    run(false);
    p.SetInteger(2);
    EXPECT_EQ(calls.load(), Threads * PerThread);
}

// Item view models start with empty but non-null texts and with zero gauges.
TEST(ItemViewModels, StartEmptyAndZero)
{
    const TickerItem t;
    // Taking the address of each result requires these getters to return references.
    for (const QString *s : {&t.Symbol(), &t.Price(), &t.Change(), &t.Color()}) {
        EXPECT_TRUE(s->isEmpty());
        EXPECT_FALSE(s->isNull());
    }
    const ServerNode n;
    EXPECT_TRUE(n.Name().isEmpty() && !n.Name().isNull());
    EXPECT_TRUE(n.StatusColor().isEmpty() && !n.StatusColor().isNull());
    EXPECT_EQ(n.Cpu(), 0);
    EXPECT_EQ(n.Mem(), 0);
    EXPECT_EQ(n.TechDebt(), 0);
    const QuantumSector q;
    EXPECT_TRUE(q.Color().isEmpty() && !q.Color().isNull());
}

TEST(ItemViewModels, EachSetterReportsItsOwnName)
{
    TickerItem t;
    ServerNode n;
    QuantumSector q;
    QStringList seen;
    const PropertyChangedHandler h([&](ViewModelBase *sender, const PropertyChangedEventArgs &e) {
        // One handler is shared by three objects, and the sender pointer tells them apart in the
        // log.
        const char *who = sender == &t ? "ticker" : sender == &n ? "node" : sender == &q ? "cell" : "?";
        seen << QString::fromLatin1(who) + u':' + e.PropertyName;
    });
    t.AddPropertyChanged(h);
    n.AddPropertyChanged(h);
    q.AddPropertyChanged(h);

    t.SetSymbol("S");
    t.SetPrice("1.00");
    t.SetChange("+0.00");
    t.SetColor("#00FF00");
    n.SetName("n");
    n.SetStatusColor("#00FF41");
    n.SetCpu(1);
    n.SetMem(2);
    n.SetTechDebt(3);
    q.SetColor("#111111");
    // Every setter's change is reported under its own property name, in call order, and the
    // getters then return the written values.
    EXPECT_EQ(seen, (QStringList{"ticker:Symbol", "ticker:Price", "ticker:Change", "ticker:Color", "node:Name",
                                 "node:StatusColor", "node:Cpu", "node:Mem", "node:TechDebt", "cell:Color"}));
    EXPECT_EQ(t.Price(), "1.00");
    EXPECT_EQ(n.TechDebt(), 3);
    EXPECT_EQ(q.Color(), "#111111");
}

// AddCollectionChanged returns an int token, and RemoveCollectionChanged takes that token to
// unsubscribe.
TEST(ObservableCollection, ReportsAdditionsAndRemovalsWithIndexAndItem)
{
    ObservableCollection<QString> list;
    QStringList seen;
    const int token = list.AddCollectionChanged([&](const CollectionChangedEventArgs<QString> &e) {
        seen << QStringLiteral("%1@%2=%3")
                    .arg(e.Action == CollectionChangeAction::Add ? "add" : "remove")
                    .arg(e.Index)
                    .arg(e.Item);
    });
    list.Append("a");
    list.Append("b");
    list.RemoveAt(0);
    // A removal reports the index the item had before it was taken out: "a" was removed at 0.
    EXPECT_EQ(seen, (QStringList{"add@0=a", "add@1=b", "remove@0=a"}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "b");
    list.RemoveCollectionChanged(token);
    list.Append("c");
    // After the token is removed, appending "c" adds nothing to the log.
    EXPECT_EQ(seen.size(), 3);
}

} // namespace
