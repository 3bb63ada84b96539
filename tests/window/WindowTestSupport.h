#pragma once

#include <QAnimationDriver>
#include <QColor>
#include <QPointF>
#include <QString>
#include <QVariant>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace Bramblecast {
class App;
}

namespace Bramblecast::Tests {

// The one App of the test process, initialised before any QML loads (the
// Controls style can be chosen only once).
App &TestApp();

// The item of that objectName anywhere in the window, or null.
QQuickItem *FindItem(QQuickWindow *window, const QString &objectName);

// Shows the window and waits until it is exposed and active, so that key
// shortcuts and hover reach it.
bool ShowAndActivate(QQuickWindow *window);

QColor ColorOf(const QObject *object, const char *property);
QPointF CenterInWindow(const QQuickItem *item);

// Time for Qt's animations that moves only when the test says so.
class ManualAnimationDriver : public QAnimationDriver
{
public:
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    void Advance(qint64 milliseconds)
    {
        m_elapsed += milliseconds;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

} // namespace Bramblecast::Tests
