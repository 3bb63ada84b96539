// The bridge between view models and QML: BoundObject re-reads on exactly its
// descriptors' names, writes through setters, refuses read-only keys; the list
// models mirror their collections; the SetTheme command reaches the view model.
#include "ViewModels/MainWindowViewModel.h"
#include "Views/BoundListModel.h"
#include "Views/BoundObject.h"
#include "Views/CompiledBindingAccessors.h"

#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSignalSpy>

#include "Notifications.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Bramblecast::ViewModels;
using namespace Bramblecast::Views;
using A = CompiledBindingAccessors;

namespace {

// Collects warnings while it lives.
class Warnings
{
public:
    // The previous handler is kept to be restored; s_current is a single static, so only one
    // Warnings collects at a time.
    Warnings() : m_previous(qInstallMessageHandler(&Handle)) { s_current = this; }
    ~Warnings()
    {
        // Puts the previous handler back before clearing s_current.
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList messages;

private:
    // Keeps warnings and critical messages only; nothing is passed to the previous handler, so
    // collected messages are not printed.
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (s_current && (type == QtWarningMsg || type == QtCriticalMsg))
            s_current->messages << message;
    }
    static inline Warnings *s_current = nullptr;
    QtMessageHandler m_previous;
};

using Bramblecast::Tests::Notifications;

// A view model whose field changes silently and whose notifications carry any
// name, so a re-read on the wrong name shows.
class Probe : public ViewModelBase
{
public:
    // Changed directly by the tests without any notification, so only a re-read can bring a new
    // value into a BoundObject.
    QString text = "first";
    // Counts getter calls, so a test can tell whether a BoundObject re-read after a notification.
    int reads = 0;
    // Each call moves m_serial by one, so SetProperty always sees a change and raises with the
    // given name, even an empty or null one.
    void Raise(const QString &name) { SetProperty(m_serial, m_serial + 1, name); }

    // One static read-only descriptor named "Probe" whose getter counts the read and returns the
    // current text.
    static const ClrPropertyInfo *Info()
    {
        static const ClrPropertyInfo info(
            "Probe",
            [](ViewModelBase *target) {
                auto *probe = static_cast<Probe *>(target);
                ++probe->reads;
                return QVariant(probe->text);
            },
            nullptr, QMetaType::fromType<QString>());
        return &info;
    }

private:
    int m_serial = 0;
};

// A QML engine with helpers to build objects from source, evaluate expressions on them and set
// their dataContext.
class Qml
{
public:
    std::unique_ptr<QObject> Create(const QByteArray &source)
    {
        QQmlComponent component(&engine);
        // The bytes are compiled as the component; the URL only names it.
        component.setData(source, QUrl("qrc:/bridge-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        // EXPECT rather than ASSERT because the function returns a value; callers ASSERT_TRUE the
        // result.
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }
    static QVariant Evaluate(QObject *object, const QString &expression)
    {
        // Evaluated in the object's own QML context with it as scope, so a bare dataContext
        // resolves to the root's property.
        QQmlExpression e(qmlContext(object), object, expression);
        const QVariant result = e.evaluate();
        // A QML error fails the test and shows the expression with the engine's message.
        EXPECT_FALSE(e.hasError()) << expression.toStdString() << ": " << e.error().toString().toStdString();
        return result;
    }
    static void SetDataContext(QObject *object, QObject *context)
    {
        // Goes through the meta-object, the same way MainWindow hands its data context to
        // Main.qml.
        object->setProperty("dataContext", QVariant::fromValue(context));
    }

    QQmlEngine engine;
};

// Null when the variant holds no QObject.
QObject *ObjectAt(const QVariant &value) { return value.value<QObject *>(); }

// --- Re-reading on notifications -------------------------------------------------------

TEST(BoundObjectReRead, FollowsExactlyItsNameOrAnEmptyOneInTheMapAndInQml)
{
    Probe probe;
    // Given an explicit descriptor list, the bound object exposes just the one Probe key.
    BoundObject bound(&probe, {Probe::Info()});
    Qml qml;
    auto root = qml.Create("import QtQml\n"
                           "QtObject { property QtObject dataContext: null\n"
                           "  property string shown: dataContext ? dataContext.Probe : 'own' }");
    ASSERT_TRUE(root);
    // With no data context the binding falls back to 'own', then picks up 'first' once one is set.
    EXPECT_EQ(root->property("shown").toString(), "own");
    Qml::SetDataContext(root.get(), &bound);
    EXPECT_EQ(root->property("shown").toString(), "first");

    struct Case
    {
        QString raised;
        bool reReads;
    };
    // Only the exact name, an empty name or a null name re-read; another case, a trailing blank or
    // an unrelated property name do not.
    const std::vector<Case> cases{
        {"Probe", true},  {"Other", false},   {"", true},        {"probe", false},
        {QString(), true}, {"Probe ", false}, {"SelectedIndex", false},
    };
    // Each case writes a different text, e.g. "value 1", so a missed re-read still shows the
    // previous case's value.
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raised.isNull() ? std::string("(null name)") : "'" + c.raised.toStdString() + "'");
        const QString before = bound.value("Probe").toString();
        probe.text = QString("value %1").arg(++serial);
        probe.Raise(c.raised);

        const QString expected = c.reReads ? probe.text : before;
        EXPECT_EQ(bound.value("Probe").toString(), expected);
        EXPECT_EQ(root->property("shown").toString(), expected);
    }
}

TEST(BoundObjectReRead, QmlBindingsFollowTheMainViewModel)
{
    MainWindowViewModel vm;
    // Create builds the bound object with the main view model's own descriptors.
    std::unique_ptr<BoundObject> bound(BoundObject::Create(&vm));
    Qml qml;
    auto root = qml.Create("import QtQml\n"
                           "QtObject { property QtObject dataContext: null\n"
                           "  property string epoch: dataContext ? dataContext.AiEpoch : ''\n"
                           "  property real gauge: dataContext ? dataContext.ProgressBar1 : -1\n"
                           "  property int index: dataContext ? dataContext.SelectedIndex : -1 }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), bound.get());
    EXPECT_EQ(root->property("epoch").toString(), vm.AiEpoch());
    // The fresh view model starts with gauge 0 and index 0.
    EXPECT_EQ(root->property("gauge").toDouble(), 0.0);
    EXPECT_EQ(root->property("index").toInt(), 0);

    vm.SetAiEpoch("5,000 / 10,000");
    vm.SetProgressBar1(42.5);
    // SetTheme("4") changes SelectedIndex, and the index binding must follow it to 4.
    vm.SetTheme("4");
    EXPECT_EQ(root->property("epoch").toString(), "5,000 / 10,000");
    EXPECT_EQ(root->property("gauge").toDouble(), 42.5);
    EXPECT_EQ(root->property("index").toInt(), 4);
}

TEST(BoundObject, HoldsEveryDescriptorsValueListsAsModelsAndTheCommand)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);

    QStringList expectedKeys;
    for (const ClrPropertyInfo *info : A::PropertiesOf(vm))
        expectedKeys << info->Name();
    // The main view model also exposes its one command under this key.
    expectedKeys << "SetTheme";
    QStringList keys = bound.keys();
    // Keys are sorted on both sides because their order is not part of the contract.
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);

    EXPECT_EQ(bound.value("SelectedIndex"), QVariant(0));
    EXPECT_EQ(bound.value("AiGpuTemp"), QVariant(vm.AiGpuTemp()));
    EXPECT_EQ(bound.value("ProgressBar3").metaType(), QMetaType::fromType<double>());

    const std::vector<std::pair<const char *, int>> lists{
        {"TerminalLogs", 1}, {"AiLogs", 0}, {"Tickers", 14}, {"ServerNodes", 8}, {"QuantumSectors", 300}};
    for (const auto &[name, rows] : lists) {
        SCOPED_TRACE(name);
        auto *model = qobject_cast<BoundListModel *>(ObjectAt(bound.value(name)));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->rowCount(), rows);
    }

    // An empty name re-reads everything, yet a list keeps its one model.
    QObject *tickers = ObjectAt(bound.value("Tickers"));
    int unrelated = 0;
    // A change on a local int with a null name makes the view model raise with no name, so the
    // bound object re-reads every key.
    vm.SetProperty(unrelated, 1, QString());
    EXPECT_EQ(ObjectAt(bound.value("Tickers")), tickers);

    // An item view model exposes only its four descriptors and no command.
    TickerItem ticker;
    BoundObject item(&ticker);
    EXPECT_FALSE(item.contains("SetTheme"));
    EXPECT_EQ(item.keys().size(), 4);
}

TEST(BoundObject, SurvivesBeingDeletedByAnEarlierHandlerOfTheSameNotification)
{
    Probe probe;
    BoundObject *bound = nullptr;
    PropertyChangedHandler deleter([&](ViewModelBase *, const PropertyChangedEventArgs &) {
        delete bound;
        bound = nullptr;
    });
    // Registered first, so it runs before the bound object's handler during the same raise.
    probe.AddPropertyChanged(deleter); // first, so it runs before the bound object's handler
    bound = new BoundObject(&probe, {Probe::Info()});
    const int readsBefore = probe.reads;

    probe.text = "changed";
    probe.Raise("Probe"); // the list read for this call still holds the deleted object's handler
    EXPECT_EQ(bound, nullptr);
    // An unchanged read count proves the deleted object's handler did not run its getter
    // afterwards.
    EXPECT_EQ(probe.reads, readsBefore);
    probe.RemovePropertyChanged(deleter);
}

// --- Writes from QML -------------------------------------------------------------------

TEST(BoundObjectWrite, QmlWritesReachTheViewModelThroughTheSetter)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    Qml qml;
    auto root = qml.Create("import QtQml\n"
                           "QtObject { property QtObject dataContext: null\n"
                           "  property int shown: dataContext ? dataContext.SelectedIndex : -100 }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), &bound);

    struct Case
    {
        const char *expression;
        int expectedIndex;
        bool notifies;
        bool refused;
    };
    // Repeating 3 is silent; 8 / 2 and Math.floor give whole numbers; 2.5, 'x', null and undefined
    // are refused with a warning and leave the index; '6' converts; -1 passes with no range check.
    const std::vector<Case> cases{
        {"dataContext.SelectedIndex = 3", 3, true, false},
        {"dataContext.SelectedIndex = 3", 3, false, false},
        {"dataContext.SelectedIndex = 8 / 2", 4, true, false},
        {"dataContext.SelectedIndex = Math.floor(5.7)", 5, true, false},
        {"dataContext.SelectedIndex = 2.5", 5, false, true},
        {"dataContext.SelectedIndex = 'x'", 5, false, true},
        {"dataContext.SelectedIndex = '6'", 6, true, false},
        {"dataContext.SelectedIndex = null", 6, false, true},
        {"dataContext.SelectedIndex = undefined", 6, false, true},
        {"dataContext.SelectedIndex = -1", -1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        // Fresh per case, so each case counts only its own notifications and warnings.
        Notifications notified(vm);
        Warnings warnings;
        Qml::Evaluate(root.get(), c.expression);

        EXPECT_EQ(vm.SelectedIndex(), c.expectedIndex);
        EXPECT_EQ(notified.names, c.notifies ? std::vector<QString>{"SelectedIndex"} : std::vector<QString>{});
        EXPECT_EQ(bound.value("SelectedIndex"), QVariant(c.expectedIndex)) << "the map holds the getter's value";
        EXPECT_EQ(root->property("shown").toInt(), c.expectedIndex);
        // A warning appears exactly when the write was refused.
        EXPECT_EQ(!warnings.messages.isEmpty(), c.refused) << warnings.messages.join('\n').toStdString();
    }
}

TEST(BoundObjectWrite, WritesConvertOnlyWhenNothingIsLost)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    struct Case
    {
        QVariant written;
        int expectedIndex;
    };
    // 2.0 and qint64 3 convert; 2.5 leaves the earlier 2; NaN, 1e10 and 2^40 do not fit an int and
    // leave 3; "4" converts, but " 5" with a leading blank is refused, leaving 4; -7.0 gives -7.
    const std::vector<Case> cases{
        {QVariant(2.0), 2},          {QVariant(2.5), 2},         {QVariant(qint64(3)), 3},
        {QVariant(std::nan("")), 3}, {QVariant(1e10), 3},         {QVariant(qint64(1) << 40), 3},
        {QVariant(QString("4")), 4}, {QVariant(QString(" 5")), 4}, {QVariant(-7.0), -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written.toString().toStdString() + " " + c.written.metaType().name());
        // Only catches the refusal messages; their content is not checked here.
        Warnings warnings;
        bound.setProperty("SelectedIndex", c.written); // the path QML writes take
        EXPECT_EQ(vm.SelectedIndex(), c.expectedIndex);
        EXPECT_EQ(bound.value("SelectedIndex"), QVariant(c.expectedIndex));
    }
}

TEST(BoundObjectWrite, OtherSettableKeysConvertNumbersLosslessly)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    Qml qml;
    auto root = qml.Create("import QtQml\nQtObject { property QtObject dataContext: null }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), &bound);

    // The whole number 3 written to a real property arrives as 3.0.
    Qml::Evaluate(root.get(), "dataContext.ProgressBar2 = 3");
    EXPECT_EQ(vm.ProgressBar2(), 3.0);
    Qml::Evaluate(root.get(), "dataContext.AiLoss = 'typed'");
    EXPECT_EQ(vm.AiLoss(), "typed");
}

TEST(BoundObjectWrite, ReadOnlyKeysRefuseWrites)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    Qml qml;
    auto root = qml.Create("import QtQml\nQtObject { property QtObject dataContext: null }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), &bound);

    // Lists and the command are read-only: writing null keeps the same object and produces a
    // warning.
    for (const char *key : {"TerminalLogs", "AiLogs", "Tickers", "ServerNodes", "QuantumSectors", "SetTheme"}) {
        SCOPED_TRACE(key);
        const QVariant before = bound.value(key);
        ASSERT_NE(ObjectAt(before), nullptr);
        Warnings warnings;
        Qml::Evaluate(root.get(), QString("dataContext.%1 = null").arg(key));
        EXPECT_EQ(ObjectAt(bound.value(key)), ObjectAt(before));
        EXPECT_FALSE(warnings.messages.isEmpty());
    }
    // The terminal log still has its single starting line, so the refused write never reached the
    // collection.
    EXPECT_EQ(vm.TerminalLogs().Count(), 1);
}

TEST(BoundObjectWrite, DetachedObjectRefusesWritesAndStopsFollowing)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    bound.Detach();
    EXPECT_EQ(bound.Source(), nullptr);

    vm.SetAiEpoch("later");
    // After Detach a later view-model change is no longer read into the map.
    EXPECT_NE(bound.value("AiEpoch").toString(), "later");

    Qml qml;
    auto root = qml.Create("import QtQml\nQtObject { property QtObject dataContext: null }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), &bound);
    Warnings warnings;
    Qml::Evaluate(root.get(), "dataContext.SelectedIndex = 2");
    EXPECT_EQ(vm.SelectedIndex(), 0);
    // A detached object's command reports it cannot run, and executing it leaves the index at 0.
    EXPECT_EQ(Qml::Evaluate(root.get(), "dataContext.SetTheme.canExecute()"), QVariant(false));
    Qml::Evaluate(root.get(), "dataContext.SetTheme.execute('3')");
    EXPECT_EQ(vm.SelectedIndex(), 0);
}

// --- The command -----------------------------------------------------------------------

TEST(SetThemeCommand, ExecutesSetThemeWithItsParameter)
{
    MainWindowViewModel vm;
    BoundObject bound(&vm);
    Qml qml;
    auto root = qml.Create("import QtQml\nQtObject { property QtObject dataContext: null }");
    ASSERT_TRUE(root);
    Qml::SetDataContext(root.get(), &bound);
    EXPECT_EQ(Qml::Evaluate(root.get(), "dataContext.SetTheme.canExecute()"), QVariant(true));

    struct Case
    {
        const char *expression;
        int expectedIndex;
        bool refused;
    };
    // '2.0' is not a whole number and leaves 3; null and undefined run silently without changing
    // it; a number parameter is refused with a warning, matching the InvalidCastException in
    // ExecuteSetTheme.
    const std::vector<Case> cases{
        {"dataContext.SetTheme.execute('2')", 2, false},
        {"dataContext.SetTheme.execute(' 3 ')", 3, false},
        {"dataContext.SetTheme.execute('2.0')", 3, false},
        {"dataContext.SetTheme.execute(null)", 3, false},
        {"dataContext.SetTheme.execute(undefined)", 3, false},
        {"dataContext.SetTheme.execute(1)", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        Warnings warnings;
        Qml::Evaluate(root.get(), c.expression);
        EXPECT_EQ(vm.SelectedIndex(), c.expectedIndex);
        EXPECT_EQ(!warnings.messages.isEmpty(), c.refused) << warnings.messages.join('\n').toStdString();
    }
}

// --- List models -----------------------------------------------------------------------

QStringList Texts(const BoundListModel &model)
{
    // Reads each row's modelData as text, in row order.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row).data(BoundListModel::ModelDataRole).toString();
    return texts;
}

TEST(BoundListModel, TextRowsFollowAppendAndRemoveAtTheirIndex)
{
    TextCollection lines;
    lines.Append("a");
    lines.Append("b");
    BoundListModel model(&lines);
    // The model exposes one role, named modelData.
    EXPECT_EQ(model.roleNames().value(BoundListModel::ModelDataRole), "modelData");
    EXPECT_EQ(model.roleNames().size(), 1);
    EXPECT_EQ(Texts(model), QStringList({"a", "b"}));

    // Views are told before the rows change and after: counts must match.
    std::vector<int> countsBefore;
    // Sampled in the about-to signals, counts must still be the old ones: 2 before appending c, 3
    // before removing row 1, 2 before removing row 0.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [&] { countsBefore.push_back(model.rowCount()); });
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [&] { countsBefore.push_back(model.rowCount()); });
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    lines.Append("c");
    ASSERT_EQ(inserted.size(), 1);
    // Arguments are parent, first and last, so appending c inserts just row 2.
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(Texts(model), QStringList({"a", "b", "c"}));

    lines.RemoveAt(1);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    EXPECT_EQ(Texts(model), QStringList({"a", "c"}));

    lines.RemoveAt(0);
    EXPECT_EQ(Texts(model), QStringList({"c"}));
    EXPECT_EQ(countsBefore, (std::vector<int>{2, 3, 2}));
    // An index past the end yields an invalid variant.
    EXPECT_FALSE(model.index(5).data(BoundListModel::ModelDataRole).isValid());
}

TEST(BoundListModel, StopsFollowingWhenDestroyed)
{
    TextCollection lines;
    {
        BoundListModel model(&lines);
    }
    // The model must have unsubscribed in its destructor, so this append reaches no freed model.
    lines.Append("after"); // would reach a destroyed model if still subscribed
    EXPECT_EQ(lines.Count(), 1);
}

TEST(BoundListModel, ItemRowsAreBoundObjectsThatFollowTheirItems)
{
    TickerCollection tickers;
    for (const char *symbol : {"ONE", "TWO"}) {
        auto item = std::make_unique<TickerItem>();
        item->SetSymbol(symbol);
        tickers.Append(std::move(item));
    }
    BoundListModel model(&tickers);
    // Fetches the BoundObject stored as a row's modelData.
    auto rowObject = [&](int row) {
        return qobject_cast<BoundObject *>(ObjectAt(model.index(row).data(BoundListModel::ModelDataRole)));
    };
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_NE(rowObject(0), nullptr);
    EXPECT_EQ(rowObject(0)->Source(), tickers[0].get());
    EXPECT_EQ(rowObject(1)->value("Symbol").toString(), "TWO");

    tickers[1]->SetPrice("12.34");
    EXPECT_EQ(rowObject(1)->value("Price").toString(), "12.34");
    // A change on one item reaches only its own row; row 0's price was never set.
    EXPECT_EQ(rowObject(0)->value("Price").toString(), "");

    auto third = std::make_unique<TickerItem>();
    third->SetSymbol("THREE");
    tickers.Append(std::move(third));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(rowObject(2)->value("Symbol").toString(), "THREE");

    // Guards the removed row's object: it is detached from its item at once but deleted only when
    // deferred deletions are delivered.
    QPointer<BoundObject> first = rowObject(0);
    tickers.RemoveAt(0);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(rowObject(0)->value("Symbol").toString(), "TWO");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Source(), nullptr) << "cut loose before its item is destroyed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    // Row 0 is now the former second item and still follows it.
    tickers[0]->SetColor("#123456");
    EXPECT_EQ(rowObject(0)->value("Color").toString(), "#123456");
}

// --- The QML contract: Repeater delegates read modelData ----------------------------------

QQuickItem *ItemAt(QObject *repeater, int index)
{
    QQuickItem *item = nullptr;
    // The item stays null if the invocation does not return one.
    QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

TEST(QmlContract, RepeatersOverTickersAndTerminalLogs)
{
    MainWindowViewModel vm;
    std::unique_ptr<BoundObject> bound(BoundObject::Create(&vm));
    Qml qml;
    auto root = qml.Create("import QtQuick\n"
                           "Item { property QtObject dataContext: null\n"
                           "  Repeater { objectName: 'tickers'; model: dataContext ? dataContext.Tickers : 0\n"
                           "    delegate: Item { required property var modelData\n"
                           "                     property string price: modelData.Price\n"
                           "                     property color colour: modelData.Color } }\n"
                           "  Repeater { objectName: 'logs'; model: dataContext ? dataContext.TerminalLogs : 0\n"
                           "    delegate: Item { property string line: modelData } }\n"
                           "}");
    ASSERT_TRUE(root);
    QObject *tickers = root->findChild<QObject *>("tickers");
    QObject *logs = root->findChild<QObject *>("logs");
    ASSERT_TRUE(tickers && logs);
    // With no data context the model expression is 0, so no delegates exist yet.
    EXPECT_EQ(tickers->property("count").toInt(), 0);

    Warnings warnings;
    Qml::SetDataContext(root.get(), bound.get());
    ASSERT_EQ(tickers->property("count").toInt(), 14);
    ASSERT_NE(ItemAt(tickers, 13), nullptr);
    EXPECT_EQ(ItemAt(tickers, 13)->property("price").toString(), vm.Tickers()[13]->Price());
    // Delegates read modelData.Color as text and convert it into a colour; ticker 0 starts pure
    // green.
    EXPECT_EQ(ItemAt(tickers, 0)->property("colour").value<QColor>(), QColor(0, 255, 0));

    vm.Tickers()[0]->SetPrice("5.55");
    vm.Tickers()[0]->SetColor("#FF0000");
    EXPECT_EQ(ItemAt(tickers, 0)->property("price").toString(), "5.55");
    EXPECT_EQ(ItemAt(tickers, 0)->property("colour").value<QColor>(), QColor(255, 0, 0));

    ASSERT_EQ(logs->property("count").toInt(), 1);
    // The view model's single starting terminal line.
    EXPECT_EQ(ItemAt(logs, 0)->property("line").toString(), "INITIALIZING FAKE-WORK PROTOCOL...");
    vm.TerminalLogs().Append("second line");
    ASSERT_EQ(logs->property("count").toInt(), 2);
    EXPECT_EQ(ItemAt(logs, 1)->property("line").toString(), "second line");
    vm.TerminalLogs().RemoveAt(0);
    ASSERT_EQ(logs->property("count").toInt(), 1);
    EXPECT_EQ(ItemAt(logs, 0)->property("line").toString(), "second line");

    // No warnings from setting the data context onward, so every delegate resolved modelData.
    EXPECT_TRUE(warnings.messages.isEmpty()) << warnings.messages.join('\n').toStdString();
    // Destroys the QML objects explicitly while the engine, the bound object and the view model
    // are still alive.
    root.reset();
}

} // namespace
