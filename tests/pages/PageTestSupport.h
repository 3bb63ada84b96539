#pragma once

#include "ViewModels/MainWindowViewModel.h"

#include <QColor>
#include <QImage>
#include <QJSValue>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace Bramblecast::Views {
class MainWindow;
}

// Readable values in failure messages.
void PrintTo(const QColor &color, std::ostream *os);
void PrintTo(const QRectF &rect, std::ostream *os);

namespace Bramblecast::Tests {

enum PageIndex { SysAdmin = 0, AiResearch = 1, Stonks = 2, DevOps = 3, QuantumSync = 4 };

// The program's window, shown restored at a chosen size on one dashboard.
// The view model's timer keeps running whenever events are processed, so a test
// that compares values makes its change and reads the result without doing so.
class PageWindow
{
public:
    PageWindow();
    ~PageWindow();

    Views::MainWindow &Main() const { return *m_main; }
    ViewModels::MainWindowViewModel &Vm() const;
    QQuickWindow *Window() const;

    // Selects the dashboard, sizes the window and waits until the cross-fade is
    // over and the page is laid out.
    void Show(int pageIndex, QSize size);
    void Resize(QSize size);
    QQuickItem *Page() const { return PageAt(m_page); }
    QQuickItem *PageAt(int index) const;

    // Lays out and draws the window now, without running the event loop.
    QImage Grab() const;
    void Settle() const { Grab(); }

private:
    std::unique_ptr<Views::MainWindow> m_main;
    int m_page = 0;
};

// Times in milliseconds after a pulse starts, and the alert pulse's opacity then.
struct PulseFrame
{
    double milliseconds, opacity;
};
inline constexpr PulseFrame AlertFrames[] = {{0, 1.0},    {250, 0.6},  {500, 0.2}, {750, 0.6},
                                             {1000, 1.0}, {1500, 0.2}, {2125, 0.8}};

// Puts every pulse under root on a clock the test sets. The pulses still step
// only when the simulation's timer fires, through the window's own wiring.
class PulseTime
{
public:
    PulseTime(const PageWindow &window, QQuickItem *root);
    // Sets the clock, in milliseconds, and waits for the next tick of the timer.
    bool StepTo(double milliseconds);
    int Pulses() const { return m_pulses; }

private:
    const PageWindow &m_window;
    QJSValue m_time;
    int m_pulses = 0;
};

// Depth first through the visual tree, children in their stacking order.
QQuickItem *Find(QQuickItem *root, const QString &objectName);

// One dashboard of the shown window; a test may change size before SetUp.
template <int Index>
class PageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(w.Show(Index, size));
        page = w.Page();
    }
    QQuickItem *Item(const char *name, QQuickItem *in = nullptr) const
    {
        QQuickItem *item = Find(in ? in : page, QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    ViewModels::MainWindowViewModel &Vm() const { return w.Vm(); }

    QSize size{1200, 700};
    PageWindow w;
    QQuickItem *page = nullptr;
};

// The same page fixture at each window size of a parameter table.
template <typename Fixture>
class SizedPage : public Fixture, public testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        this->size = this->GetParam();
        Fixture::SetUp();
    }
};
std::vector<QQuickItem *> FindAll(QQuickItem *root, const QString &objectName);
std::vector<QQuickItem *> FindAll(QQuickItem *root, const std::function<bool(QQuickItem *)> &match);

// The item's rectangle in the coordinates of another item (usually the page).
QRectF RectIn(const QQuickItem *item, const QQuickItem *other);

QColor ColorOf(const QObject *object, const char *property = "color");
// The pixel that covers the point.
QColor PixelAt(const QImage &image, QPointF point);
// How many pixels of exactly that colour lie inside the rectangle.
int CountColor(const QImage &image, const QRectF &rect, const QColor &color);
// The same with every channel within the tolerance: for small antialiased text.
int CountNear(const QImage &image, const QRectF &rect, const QColor &color, int tolerance);

// What every item under root shows: its text, colour, value and visibility.
using Snapshot = std::map<const QQuickItem *, std::map<QByteArray, QVariant>>;
Snapshot Take(QQuickItem *root);
// The items whose shown values differ, and those that came or went.
std::set<const QQuickItem *> Changed(const Snapshot &before, const Snapshot &after);

// A string of n capital letters, for texts wider than their place.
QString LongText(int n);

} // namespace Bramblecast::Tests
