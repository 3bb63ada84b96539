#include "PageTestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

QStringList *captured = nullptr;

void Capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && captured)
        captured->append(message);
}

class AllPages : public testing::Test
{
protected:
    void SetUp() override
    {
        captured = &messages;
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
    QObject *context = w.Window()->property("dataContext").value<QObject *>();
    ASSERT_NE(context, nullptr);
    w.Window()->setProperty("dataContext", QVariant::fromValue<QObject *>(nullptr));
    w.Settle();

    for (int index = 0; index < 5; ++index) {
        QQuickItem *page = w.PageAt(index);
        for (const char *name : {"statusText", "matrixDisplay", "figure", "messageLine"})
            for (QQuickItem *text : FindAll(page, QString::fromLatin1(name)))
                EXPECT_EQ(text->property("text").toString(), QString()) << name;
        for (const char *name : {"taskBar1", "taskBar2", "taskBar3"})
            for (QQuickItem *bar : FindAll(page, QString::fromLatin1(name)))
                EXPECT_EQ(bar->property("value").toDouble(), 0) << name;
        for (const char *name : {"terminalLine", "aiLogLine", "tickerCard", "serverCard", "quantumCell"})
            EXPECT_TRUE(FindAll(page, QString::fromLatin1(name)).empty()) << name;
    }

    w.Window()->setProperty("dataContext", QVariant::fromValue(context));
    w.Settle();
    EXPECT_EQ(FindAll(w.PageAt(Stonks), QStringLiteral("tickerCard")).size(), 14u);
    EXPECT_EQ(FindAll(w.PageAt(DevOps), QStringLiteral("serverCard")).size(), 8u);
    EXPECT_EQ(FindAll(w.PageAt(QuantumSync), QStringLiteral("quantumCell")).size(), 300u);
    EXPECT_EQ(Find(w.PageAt(SysAdmin), QStringLiteral("statusText"))->property("text").toString(),
              w.Vm().SystemStatus());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace Bramblecast::Tests
