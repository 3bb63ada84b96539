// The bound-property accessors, row by row: each descriptor, getter and setter
// reaches its own property, raises through set-if-changed only, and refuses
// wrong targets and values without touching the view model.
#include "ViewModels/MainWindowViewModel.h"
#include "Views/CompiledBindingAccessors.h"

#include "Notifications.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace Bramblecast::ViewModels;
using namespace Bramblecast::Views;
using A = CompiledBindingAccessors;

namespace {

// Says which of the four view models in Models owns a row's property; Models::Of maps it to that
// instance and Models::Foreign to one of another type.
enum class Owner { Main, Ticker, Server, Sector };
// Chooses the fresh and wrong values a row's setter is tried with; List rows have no setter and
// are left out of SettableRows.
enum class Kind { Int, Real, Text, List };

// One bound property as the accessors expose it: descriptor factory, free getter and setter,
// expected value type, and a direct reading through the view model's own getter to compare with.
struct Row
{
    // Test name suffix and printed form; item rows join owner type and property, e.g.
    // "TickerItemColor" and "QuantumSectorColor", so rows whose property names agree still get
    // distinct ids.
    const char *id;
    // Must hand back the same descriptor pointer on every call, as the descriptor tests check.
    const ClrPropertyInfo *(*factory)();
    Owner owner;
    // The name the descriptor reports and the one name a write through the setter must raise.
    const char *name;
    QVariant (*getter)(ViewModelBase *);
    // Null for list rows, which DescriptorHasTheRowsNameSetterAndValueType compares against
    // CanSet().
    void (*setter)(ViewModelBase *, const QVariant &);
    Kind kind;
    // The meta type a getter's QVariant must carry: int, double or QString, and for lists a
    // pointer to the collection type.
    QMetaType type;
    // The property as the view model's own getter gives it.
    QVariant (*direct)(ViewModelBase *);
};

// Token pasting builds every name from the property, e.g. ProgressBar1 gives A::ProgressBar1Info,
// A::GetProgressBar1 and A::SetProgressBar1; the direct lambda casts to MainWindowViewModel and
// calls ProgressBar1().
#define MAIN_ROW(Prop, K, Type)                                                                                        \
    Row{#Prop, &A::Prop##Info, Owner::Main, #Prop, &A::Get##Prop, &A::Set##Prop, K, QMetaType::fromType<Type>(),       \
        [](ViewModelBase *t) { return QVariant::fromValue(static_cast<MainWindowViewModel *>(t)->Prop()); }}
// The direct reading takes the address of what the view model's getter returns, so it compares
// equal to the collection pointer the accessor getter wraps; no setter.
#define MAIN_LIST(Prop, Type)                                                                                          \
    Row{#Prop, &A::Prop##Info, Owner::Main, #Prop, &A::Get##Prop, nullptr, Kind::List, QMetaType::fromType<Type *>(),  \
        [](ViewModelBase *t) { return QVariant::fromValue(&static_cast<MainWindowViewModel *>(t)->Prop()); }}
// Accessor names join owner type and property, e.g. A::GetTickerItemPrice; the id concatenates the
// two stringized tokens, while name stays the bare property.
#define ITEM_ROW(O, OwnerType, Prop, K, Type)                                                                          \
    Row{#OwnerType #Prop, &A::OwnerType##Prop##Info, Owner::O, #Prop, &A::Get##OwnerType##Prop,                        \
        &A::Set##OwnerType##Prop, K, QMetaType::fromType<Type>(),                                                      \
        [](ViewModelBase *t) { return QVariant::fromValue(static_cast<OwnerType *>(t)->Prop()); }}

// The class order.
const std::vector<Row> &AllRows()
{
    // Built once and shared by every test; the order must match the accessor class's order because
    // PropertiesOf is checked against it, and Descriptors expects 27 rows.
    static const std::vector<Row> rows{
        MAIN_ROW(SelectedIndex, Kind::Int, int),
        MAIN_LIST(TerminalLogs, TextCollection),
        MAIN_ROW(SystemStatus, Kind::Text, QString),
        MAIN_ROW(ProgressBar1, Kind::Real, double),
        MAIN_ROW(ProgressBar2, Kind::Real, double),
        MAIN_ROW(ProgressBar3, Kind::Real, double),
        MAIN_ROW(MatrixCode, Kind::Text, QString),
        MAIN_ROW(AiEpoch, Kind::Text, QString),
        MAIN_ROW(AiLoss, Kind::Text, QString),
        MAIN_ROW(AiGpuTemp, Kind::Text, QString),
        MAIN_ROW(AiSelfAwareness, Kind::Text, QString),
        MAIN_ROW(AiJobsReplaced, Kind::Text, QString),
        MAIN_LIST(AiLogs, TextCollection),
        MAIN_LIST(Tickers, TickerCollection),
        ITEM_ROW(Ticker, TickerItem, Symbol, Kind::Text, QString),
        ITEM_ROW(Ticker, TickerItem, Price, Kind::Text, QString),
        ITEM_ROW(Ticker, TickerItem, Color, Kind::Text, QString),
        ITEM_ROW(Ticker, TickerItem, Change, Kind::Text, QString),
        MAIN_LIST(ServerNodes, ServerNodeCollection),
        ITEM_ROW(Server, ServerNode, Name, Kind::Text, QString),
        ITEM_ROW(Server, ServerNode, StatusColor, Kind::Text, QString),
        ITEM_ROW(Server, ServerNode, Cpu, Kind::Real, double),
        ITEM_ROW(Server, ServerNode, Mem, Kind::Real, double),
        ITEM_ROW(Server, ServerNode, TechDebt, Kind::Real, double),
        MAIN_LIST(QuantumSectors, QuantumSectorCollection),
        ITEM_ROW(Sector, QuantumSector, Color, Kind::Text, QString),
        MAIN_ROW(QuantumMessage, Kind::Text, QString),
    };
    return rows;
}

// Copies the non-list rows: 27 rows minus the 5 lists leaves 22 that the SettableRow tests run
// over.
std::vector<Row> SettableRows()
{
    std::vector<Row> rows;
    for (const Row &row : AllRows()) {
        if (row.kind != Kind::List)
            rows.push_back(row);
    }
    return rows;
}

// Lets gtest print a Row parameter by its id.
void PrintTo(const Row &row, std::ostream *os) { *os << row.id; }

// Names each instantiated test by the row id, which must stay unique and made of identifier
// characters.
std::string RowName(const testing::TestParamInfo<Row> &info) { return info.param.id; }

using Bramblecast::Tests::Notifications;

// One view model of each type, every property holding a value of its own so
// that an accessor wired to the wrong property shows.
struct Models
{
    // Every property gets a value no other property holds (11, 1.5, 2.5, distinct texts and
    // colours), so a getter reading the wrong property differs from the direct reading.
    Models()
    {
        main.SetSelectedIndex(11);
        main.SetSystemStatus("status");
        main.SetProgressBar1(1.5);
        main.SetProgressBar2(2.5);
        main.SetProgressBar3(3.5);
        main.SetMatrixCode("matrix");
        main.SetAiEpoch("epoch");
        main.SetAiLoss("loss");
        main.SetAiGpuTemp("gpu");
        main.SetAiSelfAwareness("awareness");
        main.SetAiJobsReplaced("jobs");
        main.SetQuantumMessage("message");
        ticker.SetSymbol("symbol");
        ticker.SetPrice("price");
        ticker.SetColor("#010101");
        ticker.SetChange("change");
        server.SetName("name");
        server.SetStatusColor("#020202");
        server.SetCpu(21.5);
        server.SetMem(22.5);
        server.SetTechDebt(23.5);
        sector.SetColor("#030303");
    }

    // The trailing nullptr is reached only for a value outside the enum.
    ViewModelBase *Of(Owner owner)
    {
        switch (owner) {
        case Owner::Main: return &main;
        case Owner::Ticker: return &ticker;
        case Owner::Server: return &server;
        case Owner::Sector: return &sector;
        }
        return nullptr;
    }
    // A view model of another type than the owner.
    ViewModelBase *Foreign(Owner owner) { return owner == Owner::Ticker ? Of(Owner::Server) : Of(Owner::Ticker); }

    // Constructed with their defaults before the constructor body sets the values above.
    MainWindowViewModel main;
    TickerItem ticker;
    ServerNode server;
    QuantumSector sector;
};

// A value of the row's kind that no property holds yet.
QVariant Fresh(const Row &row)
{
    // Text values include the property name, e.g. "fresh Symbol", so they differ from every
    // constructor value; List never reaches here because lists are not settable.
    switch (row.kind) {
    case Kind::Int: return QVariant(1234);
    case Kind::Real: return QVariant(77.25);
    case Kind::Text: return QVariant(QString("fresh ") + row.name);
    case Kind::List: break;
    }
    return QVariant();
}

// Values close to the right kind but of another meta type, e.g. for Int a double 1.0, qint64,
// unsigned and bool; the setters must refuse every one. For Text, a null-pointer variant is
// included because it is not the invalid QVariant that text setters store as absent.
std::vector<QVariant> WrongKinds(Kind kind)
{
    switch (kind) {
    case Kind::Int: return {QVariant(1.0), QVariant(QString("1")), QVariant(qint64(1)), QVariant(1u), QVariant(true)};
    case Kind::Real: return {QVariant(1), QVariant(QString("1")), QVariant(1.0f), QVariant(qint64(1))};
    case Kind::Text:
        return {QVariant(5), QVariant(5.0), QVariant(QByteArray("x")), QVariant(QChar('x')),
                QVariant::fromValue(nullptr)};
    case Kind::List: break;
    }
    return {};
}

// Each test gets its own Models, so writes and notifications in one test cannot leak into another.
class AccessorRow : public testing::TestWithParam<Row>
{
protected:
    Models models;
};

TEST_P(AccessorRow, DescriptorHasTheRowsNameSetterAndValueType)
{
    const Row &row = GetParam();
    const ClrPropertyInfo *info = row.factory();
    ASSERT_NE(info, nullptr);
    // A second call must yield the very same object.
    EXPECT_EQ(info, row.factory()) << "one descriptor per row";
    EXPECT_EQ(info->Name(), QString(row.name));
    EXPECT_TRUE(info->CanGet());
    EXPECT_EQ(info->CanSet(), row.setter != nullptr);
    EXPECT_EQ(info->PropertyType(), row.type);
}

TEST_P(AccessorRow, GetterAndDescriptorReadTheRowsOwnProperty)
{
    const Row &row = GetParam();
    ViewModelBase *target = models.Of(row.owner);
    // The expected value comes through the view model's own getter, not through any accessor.
    const QVariant expected = row.direct(target);

    const QVariant viaGetter = row.getter(target);
    const QVariant viaDescriptor = row.factory()->Get(target);
    EXPECT_EQ(viaGetter.metaType(), row.type) << "numbers as int or double, lists as the collection pointer";
    EXPECT_EQ(viaGetter, expected);
    EXPECT_EQ(viaDescriptor, expected);
}

TEST_P(AccessorRow, GetterRefusesForeignAndAbsentTargets)
{
    const Row &row = GetParam();
    // A view model of another type throws InvalidCastException; a null target throws
    // NullReferenceException.
    EXPECT_THROW(row.getter(models.Foreign(row.owner)), InvalidCastException);
    EXPECT_THROW(row.getter(nullptr), NullReferenceException);
}

// Runs the read tests over all 27 rows, lists included.
INSTANTIATE_TEST_SUITE_P(AllRows, AccessorRow, testing::ValuesIn(AllRows()), RowName);

// Same fixture, instantiated separately over the 22 settable rows only.
class SettableRow : public AccessorRow
{
};

// The first write goes through the descriptor and the second through the free setter with an equal
// value; exactly one notification shows both paths use set-if-changed.
TEST_P(SettableRow, WritesItsOwnPropertyOnceAndNotEqualValuesAgain)
{
    const Row &row = GetParam();
    ViewModelBase *target = models.Of(row.owner);
    Notifications notified(*target);

    row.factory()->Set(target, Fresh(row));
    EXPECT_EQ(row.direct(target), Fresh(row));
    EXPECT_EQ(notified.names, std::vector<QString>{row.name});

    row.setter(target, Fresh(row));
    EXPECT_EQ(notified.names.size(), 1u) << "an equal value reports nothing";
}

TEST_P(SettableRow, ForeignTargetIsRefusedAndNothingChanges)
{
    const Row &row = GetParam();
    ViewModelBase *owner = models.Of(row.owner);
    ViewModelBase *foreign = models.Foreign(row.owner);
    const QVariant before = row.direct(owner);
    Notifications ownerNotified(*owner);
    Notifications foreignNotified(*foreign);

    // A fresh value of the right kind on the wrong view model type is refused.
    EXPECT_THROW(row.setter(foreign, Fresh(row)), InvalidCastException);
    // The target's type is checked before the value's presence.
    if (row.kind != Kind::Text) {
        // Number rows would throw NullReferenceException for an absent value on their own target,
        // so InvalidCastException here proves the type check comes first; text rows accept an
        // absent value, so they are skipped.
        EXPECT_THROW(row.setter(foreign, QVariant()), InvalidCastException);
    }

    // Neither view model raised anything and the owner still holds its constructor value.
    EXPECT_TRUE(foreignNotified.names.empty());
    EXPECT_TRUE(ownerNotified.names.empty());
    EXPECT_EQ(row.direct(owner), before);
}

TEST_P(SettableRow, ValueOfAnotherKindIsRefusedAndNothingChanges)
{
    const Row &row = GetParam();
    ViewModelBase *target = models.Of(row.owner);
    const QVariant before = row.direct(target);
    Notifications notified(*target);

    // Every wrong value is refused on the real target and also on a null target.
    for (const QVariant &wrong : WrongKinds(row.kind)) {
        // Labels a failure with the meta type of the value that was let through.
        SCOPED_TRACE(wrong.metaType().name());
        EXPECT_THROW(row.setter(target, wrong), InvalidCastException);
        // The value is checked before the target's presence.
        EXPECT_THROW(row.setter(nullptr, wrong), InvalidCastException);
    }
    EXPECT_TRUE(notified.names.empty());
    EXPECT_EQ(row.direct(target), before);
}

// A null target is a NullReferenceException whether the value is fresh or absent.
TEST_P(SettableRow, AbsentTargetIsANullReference)
{
    const Row &row = GetParam();
    EXPECT_THROW(row.setter(nullptr, Fresh(row)), NullReferenceException);
    EXPECT_THROW(row.setter(nullptr, QVariant()), NullReferenceException);
}

TEST_P(SettableRow, AbsentValueIsANullReferenceForNumbersAndStoredForTexts)
{
    const Row &row = GetParam();
    ViewModelBase *target = models.Of(row.owner);
    const QVariant before = row.direct(target);
    Notifications notified(*target);

    // Int and Real rows treat an invalid QVariant as a null reference and leave the value and
    // notifications untouched.
    if (row.kind != Kind::Text) {
        EXPECT_THROW(row.setter(target, QVariant()), NullReferenceException);
        EXPECT_TRUE(notified.names.empty());
        EXPECT_EQ(row.direct(target), before);
        return;
    }
    // The constructor value must be a non-null string, so writing the absent value is a real
    // change that must notify.
    ASSERT_FALSE(before.toString().isNull());
    row.setter(target, QVariant());
    EXPECT_TRUE(row.direct(target).toString().isNull()) << "the absence itself, not the empty text";
    EXPECT_EQ(notified.names, std::vector<QString>{row.name});

    // Absent again is equal and silent; then an empty but non-null QString counts as a change and
    // notifies once more.
    row.setter(target, QVariant());
    EXPECT_EQ(notified.names.size(), 1u);
    row.setter(target, QVariant(QString("")));
    EXPECT_EQ(notified.names.size(), 2u) << "empty differs from absent";
}

// Runs the write tests over the non-list rows only.
INSTANTIATE_TEST_SUITE_P(SettableRows, SettableRow, testing::ValuesIn(SettableRows()), RowName);

TEST(Descriptors, AreDistinctPerRowEvenWhereNamesAgree)
{
    // insert().second is false for a descriptor seen before, which would mean two rows share one
    // descriptor.
    std::set<const ClrPropertyInfo *> seen;
    for (const Row &row : AllRows())
        EXPECT_TRUE(seen.insert(row.factory()).second) << row.id;
    EXPECT_EQ(seen.size(), 27u);

    // Both Color descriptors report the same name yet are different objects, one per owner type.
    EXPECT_NE(A::TickerItemColorInfo(), A::QuantumSectorColorInfo());
    EXPECT_EQ(A::TickerItemColorInfo()->Name(), "Color");
    EXPECT_EQ(A::QuantumSectorColorInfo()->Name(), "Color");
}

TEST(Descriptors, ListsCannotBeWritten)
{
    Models models;
    Notifications notified(models.main);
    for (const auto *info : {A::TerminalLogsInfo(), A::AiLogsInfo(), A::TickersInfo(), A::ServerNodesInfo(),
                             A::QuantumSectorsInfo()}) {
        SCOPED_TRACE(info->Name().toStdString());
        EXPECT_FALSE(info->CanSet());
        // Even writing back the list's own current value through its descriptor throws
        // InvalidCastException.
        EXPECT_THROW(info->Set(&models.main, info->Get(&models.main)), InvalidCastException);
    }
    EXPECT_TRUE(notified.names.empty());
}

TEST(Setters, ApplyNoRangeCheck)
{
    Models models;
    Notifications serverNotified(models.server);
    // 150 is stored as given even though CPU readings elsewhere look like percentages; the setter
    // checks type only.
    A::SetServerNodeCpu(&models.server, QVariant(150.0));
    EXPECT_EQ(models.server.Cpu(), 150.0);
    EXPECT_EQ(serverNotified.names, std::vector<QString>{"Cpu"});

    // INT_MIN and INT_MAX pass straight through, like -1 and 7.
    for (int index : {-1, 7, INT_MIN, INT_MAX}) {
        A::SetSelectedIndex(&models.main, QVariant(index));
        EXPECT_EQ(models.main.SelectedIndex(), index);
    }
    A::SetProgressBar2(&models.main, QVariant(-0.5));
    EXPECT_EQ(models.main.ProgressBar2(), -0.5);
}

TEST(Setters, SelectedIndexReportsOnceBeforeReturning)
{
    MainWindowViewModel main;
    std::vector<QVariant> seenDuringNotification;
    // The handler reads the index through the accessor during the notification; seeing 3 proves
    // the value is stored before the change is raised.
    PropertyChangedHandler handler([&](ViewModelBase *sender, const PropertyChangedEventArgs &e) {
        EXPECT_EQ(e.PropertyName, "SelectedIndex");
        seenDuringNotification.push_back(A::GetSelectedIndex(sender));
    });
    main.AddPropertyChanged(handler);

    A::SetSelectedIndex(&main, QVariant(3));
    EXPECT_EQ(seenDuringNotification, std::vector<QVariant>{QVariant(3)});
    // Writing the same 3 again must not invoke the handler.
    A::SetSelectedIndex(&main, QVariant(3));
    EXPECT_EQ(seenDuringNotification.size(), 1u);
    main.RemovePropertyChanged(handler);
}

TEST(PropertiesOf, GivesTheDescriptorsOfTheSourcesTypeInClassOrder)
{
    Models models;
    std::vector<const ClrPropertyInfo *> main, ticker, server, sector;
    // Groups the rows by owner in AllRows order, which is the order PropertiesOf must return for
    // each type.
    for (const Row &row : AllRows()) {
        auto &list = row.owner == Owner::Main     ? main
                   : row.owner == Owner::Ticker   ? ticker
                   : row.owner == Owner::Server   ? server
                                                  : sector;
        list.push_back(row.factory());
    }
    EXPECT_EQ(A::PropertiesOf(models.main), main);
    EXPECT_EQ(A::PropertiesOf(models.ticker), ticker);
    EXPECT_EQ(A::PropertiesOf(models.server), server);
    EXPECT_EQ(A::PropertiesOf(models.sector), sector);
    // 17 main descriptors include its 5 lists; 4 + 5 + 1 for the item types, 27 in all.
    EXPECT_EQ(main.size(), 17u);
    EXPECT_EQ(ticker.size(), 4u);
    EXPECT_EQ(server.size(), 5u);
    EXPECT_EQ(sector.size(), 1u);

    // A view model type with no accessors yields an empty list rather than another type's
    // descriptors.
    struct Unbound : ViewModelBase
    {
    } unbound;
    EXPECT_TRUE(A::PropertiesOf(unbound).empty());
}

enum class Outcome { Runs, InvalidCast, NullReference };

struct CommandCase
{
    const char *what;
    Owner target;
    // When set, the case passes nullptr whatever target says.
    bool absentTarget;
    QVariant parameter;
    Outcome outcome;
    int expectedIndex;
};

TEST(SetThemeCommandEntry, ChecksTargetAndParameterTypesThenCallsSetTheme)
{
    // Text is parsed after trimming blanks, so " 3 " gives 3; unparsable or absent text runs yet
    // leaves 0. Non-text parameters or a ticker target throw InvalidCastException. A null target
    // throws NullReferenceException with text but InvalidCastException with a number, so the
    // parameter type is checked before the target's presence.
    const std::vector<CommandCase> cases{
        {"text 2", Owner::Main, false, QVariant(QString("2")), Outcome::Runs, 2},
        {"text with blanks", Owner::Main, false, QVariant(QString(" 3 ")), Outcome::Runs, 3},
        {"unparsable text", Owner::Main, false, QVariant(QString("x")), Outcome::Runs, 0},
        {"absent parameter", Owner::Main, false, QVariant(), Outcome::Runs, 0},
        {"number parameter", Owner::Main, false, QVariant(2), Outcome::InvalidCast, 0},
        {"real parameter", Owner::Main, false, QVariant(2.0), Outcome::InvalidCast, 0},
        {"null object parameter", Owner::Main, false, QVariant::fromValue(nullptr), Outcome::InvalidCast, 0},
        {"ticker target", Owner::Ticker, false, QVariant(QString("2")), Outcome::InvalidCast, 0},
        {"absent target", Owner::Main, true, QVariant(QString("2")), Outcome::NullReference, 0},
        {"absent target, number parameter", Owner::Main, true, QVariant(2), Outcome::InvalidCast, 0},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        Models models;
        // Reset to 0 before Notifications attaches, so neither this write nor the constructor's 11
        // is counted.
        models.main.SetSelectedIndex(0);
        Notifications notified(models.main);
        ViewModelBase *target = c.absentTarget ? nullptr : models.Of(c.target);

        switch (c.outcome) {
        case Outcome::Runs: EXPECT_NO_THROW(A::ExecuteSetTheme(target, c.parameter)); break;
        case Outcome::InvalidCast: EXPECT_THROW(A::ExecuteSetTheme(target, c.parameter), InvalidCastException); break;
        case Outcome::NullReference:
            EXPECT_THROW(A::ExecuteSetTheme(target, c.parameter), NullReferenceException);
            break;
        }
        EXPECT_EQ(models.main.SelectedIndex(), c.expectedIndex);
        // Exactly one notification when the index moved off 0, none when it stayed there.
        EXPECT_EQ(notified.names.size(), c.expectedIndex != 0 ? 1u : 0u);
    }
}

} // namespace
