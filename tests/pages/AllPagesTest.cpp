/*
 * Checks behaviour shared by all five pages: showing each page hides the others and logs no
 * warning, clearing the window's data context leaves every bound element at its own default
 * without a warning while restoring it brings the content back, and every text uses the window's
 * font family except the two log texts that name their own. The AllPages fixture sends Qt's
 * messages into its messages list for the length of each test through the file-level captured
 * pointer, so a test can require that list to stay empty.
 */
#include "PageTestSupport.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <map>

namespace Bramblecast::Tests {
namespace {

// A QtMessageHandler is a plain function with no user data, so the list it writes to has to be
// reached through this pointer; it is set only between SetUp and TearDown.
QStringList *captured = nullptr;

void Capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug and info messages are ignored, so only warnings and worse fail a test; the null check
    // drops anything logged while no fixture is capturing.
    if (type != QtDebugMsg && type != QtInfoMsg && captured)
        captured->append(message);
}

class AllPages : public testing::Test
{
protected:
    void SetUp() override
    {
        captured = &messages;
        // The handler in place before is kept so TearDown can put it back; captured is set first
        // so the first message is not lost.
        previous = qInstallMessageHandler(Capture);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        captured = nullptr;
    }
    QStringList messages;
    QtMessageHandler previous = nullptr;
};

TEST_F(AllPages, EveryPageIsBuiltAndShownWithoutAWarning)
{
    PageWindow w;
    // After each Show, exactly the page just shown is visible and the other four are not.
    for (int page : {SysAdmin, AiResearch, Stonks, DevOps, QuantumSync}) {
        ASSERT_NO_FATAL_FAILURE(w.Show(page, {1200, 700}));
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(w.PageAt(other)->isVisible(), other == page) << "only the page on screen is shown";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Without a data context every bound element keeps its own value, quietly.
TEST_F(AllPages, WithoutADataContextEveryBoundElementKeepsItsOwnValue)
{
    PageWindow w;
    ASSERT_NO_FATAL_FAILURE(w.Show(SysAdmin, {1200, 700}));
    // The context is kept so it can be restored at the end, and it must exist for the test to mean
    // anything.
    QObject *context = w.Window()->property("dataContext").value<QObject *>();
    ASSERT_NE(context, nullptr);
    w.Window()->setProperty("dataContext", QVariant::fromValue<QObject *>(nullptr));
    w.Settle();

    // Every page is searched for every name; a name a page does not have gives an empty list, and
    // the loop does nothing.
    for (int index = 0; index < 5; ++index) {
        QQuickItem *page = w.PageAt(index);
        for (const char *name : {"statusText", "matrixDisplay", "figure", "messageLine"})
            for (QQuickItem *text : FindAll(page, QString::fromLatin1(name)))
                EXPECT_EQ(text->property("text").toString(), QString()) << name;
        for (const char *name : {"taskBar1", "taskBar2", "taskBar3"})
            for (QQuickItem *bar : FindAll(page, QString::fromLatin1(name)))
                EXPECT_EQ(bar->property("value").toDouble(), 0) << name;
        // These are repeated items made from the view model's lists, so none may exist without a
        // context.
        for (const char *name : {"terminalLine", "aiLogLine", "tickerCard", "serverCard", "quantumCell"})
            EXPECT_TRUE(FindAll(page, QString::fromLatin1(name)).empty()) << name;
    }

    w.Window()->setProperty("dataContext", QVariant::fromValue(context));
    w.Settle();
    // After the context comes back, the lists fill again: 14 ticker cards, 8 server cards and 300
    // quantum cells.
    EXPECT_EQ(FindAll(w.PageAt(Stonks), QStringLiteral("tickerCard")).size(), 14u);
    EXPECT_EQ(FindAll(w.PageAt(DevOps), QStringLiteral("serverCard")).size(), 8u);
    EXPECT_EQ(FindAll(w.PageAt(QuantumSync), QStringLiteral("quantumCell")).size(), 300u);
    EXPECT_EQ(Find(w.PageAt(SysAdmin), QStringLiteral("statusText"))->property("text").toString(),
              w.Vm().SystemStatus());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Texts take the window's resolved monospace face; a text that does not inherit
// it silently draws the system's proportional one. Only the two log texts that
// name "Consolas" themselves differ.
TEST_F(AllPages, EveryTextDrawsInTheWindowsFaceButTheTwoThatNameTheirOwn)
{
    PageWindow w;
    // One AI log line, so that every template has made its texts.
    w.Vm().SetSelectedIndex(AiResearch);
    for (int i = 0; i < 10; ++i)
        w.Vm().OnTimerTick();
    ASSERT_GT(w.Vm().AiLogs().Count(), 0);

    const QString windowFamily = w.Window()->property("font").value<QFont>().family();
    ASSERT_FALSE(windowFamily.isEmpty());
    const std::map<int, QString> ownFace{{AiResearch, QStringLiteral("aiLogLine")},
                                         {QuantumSync, QStringLiteral("messageLine")}};
    for (int index : {SysAdmin, AiResearch, Stonks, DevOps, QuantumSync}) {
        ASSERT_NO_FATAL_FAILURE(w.Show(index, {1200, 700}));
        const auto texts = FindAll(w.Page(), [](QQuickItem *item) { return item->inherits("QQuickText"); });
        ASSERT_FALSE(texts.empty()) << "page " << index;
        int named = 0;
        for (QQuickItem *text : texts) {
            const auto own = ownFace.find(index);
            // A text counts as naming its own face only on a page listed in ownFace and only when
            // its objectName is the name listed there.
            const bool namesItsOwn = own != ownFace.end() && text->objectName() == own->second;
            named += namesItsOwn;
            const QString expected = namesItsOwn ? QStringLiteral("Consolas") : windowFamily;
            EXPECT_EQ(text->property("font").value<QFont>().family().toStdString(), expected.toStdString())
                << "page " << index << ": " << text->objectName().toStdString() << " \""
                << text->property("text").toString().left(40).toStdString() << "\"";
        }
        // A page in ownFace must have at least one such text, and every other page must have none.
        EXPECT_EQ(named > 0, ownFace.count(index) > 0) << "page " << index;
    }
}

} // namespace
} // namespace Bramblecast::Tests
