/*
 * Gives every page test one shared setup: a global gtest environment creates and initializes a
 * single App before any test runs, and PageWindow wraps the program's MainWindow. Show selects a
 * dashboard through the view model, resizes and shows the window, then polls the event loop until
 * the carousel's fade is over and the content matches the size. The free helpers search the visual
 * tree depth first, map item rectangles, count colours in grabbed images, and diff per-item
 * snapshots. PulseTime points every pulse's clock at one script object, so a test moves time and
 * then waits for a real timer tick.
 */
#include "PageTestSupport.h"

#include "App.h"
#include "Views/MainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtMath>

#include <gtest/gtest.h>

// gtest finds this overload by argument-dependent lookup when it prints a failing QColor. HexArgb
// keeps the alpha, so #80ff0000 and #ffff0000 print differently.
void PrintTo(const QColor &color, std::ostream *os)
{
    *os << color.name(QColor::HexArgb).toStdString();
}

// Prints, for example, (20, 20 1160 x 27).
void PrintTo(const QRectF &rect, std::ostream *os)
{
    *os << "(" << rect.x() << ", " << rect.y() << " " << rect.width() << " x " << rect.height() << ")";
}

namespace Bramblecast::Tests {

namespace {

// The style is chosen once per process, before any QML loads, as the program does.
class AppEnvironment : public testing::Environment
{
public:
    // gtest may call SetUp again, for example on repeated runs. The function-local static means
    // the App is still created and initialized only once, and it is never deleted.
    void SetUp() override
    {
        static App *app = [] {
            auto *created = new App;
            created->OnInitialize();
            return created;
        }();
        (void)app;
    }
};

// Registering during static initialization puts the environment in place before RUN_ALL_TESTS.
// gtest owns the pointer from here on.
[[maybe_unused]] testing::Environment *const appEnvironment = testing::AddGlobalTestEnvironment(new AppEnvironment);

// The condition is checked before any events are processed, so a condition that already holds
// returns true at once without letting the view model's timer run.
bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // Each pass processes events for at most 10 ms, so the deadline is overshot by at most
        // about that much plus one check.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Pre-order: a matching parent comes before its children, and children follow childItems order.
// Recursion depth equals the depth of the tree.
void Collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &match, std::vector<QQuickItem *> &out)
{
    if (match(item))
        out.push_back(item);
    for (QQuickItem *child : item->childItems())
        Collect(child, match, out);
}

} // namespace

PageWindow::PageWindow() : m_main(std::make_unique<Views::MainWindow>()) {}

// Defined here rather than in the header because the unique_ptr's deleter needs the complete
// MainWindow type.
PageWindow::~PageWindow() = default;

ViewModels::MainWindowViewModel &PageWindow::Vm() const
{
    return *m_main->ViewModel();
}

QQuickWindow *PageWindow::Window() const
{
    return m_main->Window();
}

// The order matters. The page index is stored before selection so Page() reads the right carousel
// child, and the window state is cleared before resizing so a maximized or minimized state cannot
// override the size. A failed ASSERT returns only from Show, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void PageWindow::Show(int pageIndex, QSize size)
{
    m_page = pageIndex;
    Vm().SetSelectedIndex(pageIndex);
    QQuickWindow *window = Window();
    window->setWindowStates(Qt::WindowNoState);
    window->resize(size);
    window->show();
    // PageAt relies on this carousel's children being the pages in index order.
    QQuickItem *carousel = Find(window->contentItem(), QStringLiteral("DashboardCarousel"));
    ASSERT_NE(carousel, nullptr);
    // Every clause is needed. Exposure alone leaves the cross-fade running, and the opacity and
    // size checks catch a page that is visible but still mid-fade or not yet laid out at the new
    // size.
    ASSERT_TRUE(WaitUntil([&] {
        return window->isExposed() && !carousel->property("fading").toBool() && Page()->isVisible()
               && Page()->opacity() == 1.0 && window->contentItem()->size() == QSizeF(size);
    })) << "the page did not come up at " << size.width() << " x " << size.height();
    // A final synchronous grab flushes any layout the last processed events left pending.
    Settle();
}

// Unlike Show, this waits only for the content size and does not wait for a fade.
void PageWindow::Resize(QSize size)
{
    Window()->resize(size);
    ASSERT_TRUE(WaitUntil([&] { return Window()->contentItem()->size() == QSizeF(size); }));
    Settle();
}

// Returns nullptr when the carousel is not found or the index is negative or past the last page.
QQuickItem *PageWindow::PageAt(int index) const
{
    QQuickItem *carousel = Find(Window()->contentItem(), QStringLiteral("DashboardCarousel"));
    const QList<QQuickItem *> pages = carousel ? carousel->childItems() : QList<QQuickItem *>();
    return index >= 0 && index < pages.size() ? pages[index] : nullptr;
}

QImage PageWindow::Grab() const
{
    // grabWindow renders synchronously, which is why Settle can use it to force layout without
    // running the event loop.
    return Window()->grabWindow();
}

// m_time is a plain script object {now: 0}. Each pulse gets the same closure, so setting
// m_time.now changes what every pulse reads as the current time.
PulseTime::PulseTime(const PageWindow &window, QQuickItem *root) : m_window(window)
{
    QJSEngine *engine = qjsEngine(root);
    m_time = engine->newObject();
    m_time.setProperty(QStringLiteral("now"), 0);
    // Calling the outer function with m_time yields the inner one, which keeps a live reference to
    // the object rather than a copy of now.
    const QJSValue clock = engine->evaluate(QStringLiteral("(function (time) { return function () { return time.now } })"))
                               .call({m_time});
    // A pulse is recognised by having both a keyFrames and a clock property. If none match,
    // m_pulses stays 0.
    for (QQuickItem *pulse : FindAll(root, [](QQuickItem *item) {
             return item->metaObject()->indexOfProperty("keyFrames") >= 0
                    && item->metaObject()->indexOfProperty("clock") >= 0;
         })) {
        pulse->setProperty("clock", QVariant::fromValue(clock));
        ++m_pulses;
    }
}

// The spy is created after now is set, so the tick it waits for is one that sees the new time.
// wait runs the event loop and returns false if nothing fires within 3000 ms.
bool PulseTime::StepTo(double milliseconds)
{
    m_time.setProperty(QStringLiteral("now"), milliseconds);
    QSignalSpy tick(&m_window.Vm().Timer(), &QTimer::timeout);
    return tick.wait(3000);
}

QQuickItem *Find(QQuickItem *root, const QString &objectName)
{
    const auto found = FindAll(root, objectName);
    // Returns the first match in pre-order, or nullptr when nothing matches or root is null.
    return found.empty() ? nullptr : found.front();
}

std::vector<QQuickItem *> FindAll(QQuickItem *root, const QString &objectName)
{
    return FindAll(root, [&](QQuickItem *item) { return item->objectName() == objectName; });
}

std::vector<QQuickItem *> FindAll(QQuickItem *root, const std::function<bool(QQuickItem *)> &match)
{
    std::vector<QQuickItem *> out;
    if (root)
        Collect(root, match, out);
    return out;
}

QRectF RectIn(const QQuickItem *item, const QQuickItem *other)
{
    // Maps the item's own box. An item at (20, 20) of size 1160 x 27 inside the page comes back as
    // (20, 20 1160 x 27).
    return item->mapRectToItem(other, QRectF(0, 0, item->width(), item->height()));
}

QColor ColorOf(const QObject *object, const char *property)
{
    return object->property(property).value<QColor>();
}

QColor PixelAt(const QImage &image, QPointF point)
{
    // Flooring picks the pixel whose square contains the point, so (5.9, 690.2) reads pixel (5,
    // 690).
    return QColor(image.pixel(qFloor(point.x()), qFloor(point.y())));
}

int CountColor(const QImage &image, const QRectF &rect, const QColor &color)
{
    // toAlignedRect rounds outward, so (10.5, 10.5, 2 x 2) becomes the 3 x 3 block starting at
    // (10, 10). Clipping to the image keeps the loop inside its bounds.
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    const QRgb wanted = color.rgb();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return count;
}

int CountNear(const QImage &image, const QRectF &rect, const QColor &color, int tolerance)
{
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // Inclusive per channel: with tolerance 40, (30, 220, 10) counts as near (0, 255, 0).
            count += std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance
                     && std::abs(c.blue() - color.blue()) <= tolerance;
        }
    return count;
}

Snapshot Take(QQuickItem *root)
{
    Snapshot snapshot;
    // Every item is recorded with its visibility, so an item appearing or disappearing shows up
    // even if it has no other values.
    for (QQuickItem *item : FindAll(root, [](QQuickItem *) { return true; })) {
        auto &values = snapshot[item];
        values["visible"] = item->isVisible();
        // The class names are those of Qt Quick's own Text, Rectangle and ProgressBar types, so
        // derived QML types match as well.
        if (item->inherits("QQuickText"))
            values["text"] = item->property("text");
        if (item->inherits("QQuickText") || item->inherits("QQuickRectangle"))
            values["color"] = item->property("color");
        if (item->inherits("QQuickProgressBar"))
            values["value"] = item->property("value");
    }
    return snapshot;
}

std::set<const QQuickItem *> Changed(const Snapshot &before, const Snapshot &after)
{
    std::set<const QQuickItem *> changed;
    // An item missing from after, or with any differing value, counts as changed.
    for (const auto &[item, values] : before) {
        const auto other = after.find(item);
        if (other == after.end() || other->second != values)
            changed.insert(item);
    }
    // Items present only in after are changed too, so rebuilt children are caught.
    for (const auto &[item, values] : after)
        if (!before.count(item))
            changed.insert(item);
    return changed;
}

QString LongText(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(u'A' + i % 26);
    return text;
}

} // namespace Bramblecast::Tests
