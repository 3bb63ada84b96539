#include "Views/MainWindow.h"

#include "Views/BoundObject.h"

#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <algorithm>

// Generated with the QML module; the linker keeps it (and the module's C++ types)
// only if something in the program refers to it.
void qml_register_types_Bramblecast();

namespace Bramblecast::Views {

using ViewModels::CollectionChangeAction;
using ViewModels::CollectionChangedEventArgs;
using ViewModels::MainWindowViewModel;

namespace {

qreal Real(const QObject *object, const char *name) { return object->property(name).toReal(); }

QQuickItem *FindItem(QQuickWindow *window, const QString &name)
{
    if (auto *item = window->findChild<QQuickItem *>(name))
        return item;
    return window->contentItem()->findChild<QQuickItem *>(name);
}

} // namespace

MainWindow::MainWindow()
{
    LoadComponents();

    m_viewModel = std::make_unique<MainWindowViewModel>();

    m_dataContext = std::make_unique<BoundObject>(m_viewModel.get());
    QQmlEngine::setObjectOwnership(m_dataContext.get(), QQmlEngine::CppOwnership);
    m_window->setProperty("dataContext", QVariant::fromValue<QObject *>(m_dataContext.get()));

    if (auto *viewModel = ViewModel()) {
        m_terminalLogsToken = viewModel->TerminalLogs().AddCollectionChanged(
            [this](const CollectionChangedEventArgs<QString> &e) { OnTerminalLogsChanged(e); });

        // The pulses step with the simulation, so their changes land in the frames
        // the data updates cause anyway instead of adding frames of their own.
        if (QObject *clock = m_window->property("pulseClock").value<QObject *>()) {
            clock->setProperty("driven", true);
            connect(&viewModel->Timer(), &QTimer::timeout, clock,
                    [clock] { QMetaObject::invokeMethod(clock, "tick"); });
        }
    }
}

MainWindow::~MainWindow()
{
    if (m_viewModel && m_terminalLogsToken)
        m_viewModel->TerminalLogs().RemoveCollectionChanged(m_terminalLogsToken);
    // QML first, it refers to the data context; the data context before its view model.
    m_window.reset();
    m_dataContext.reset();
    m_viewModel.reset();
    m_engine.reset();
}

void MainWindow::LoadComponents()
{
    volatile auto registration = &qml_register_types_Bramblecast;
    Q_UNUSED(registration);

    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));

    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Bramblecast/Main.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        qFatal("Main.qml: %s", qPrintable(component.errorString()));
    root.release();
    m_window.reset(window);

    m_window->setIcon(QIcon(QStringLiteral(":/Assets/Bramblecast.ico")));
    m_window->setWindowStates(Qt::WindowStates(m_window->property("openingWindowState").toInt()));

    // Found once; a Flickable or nothing.
    QQuickItem *viewer = FindItem(m_window.get(), QStringLiteral("LogScrollViewer"));
    m_logScrollViewer = viewer && viewer->inherits("QQuickFlickable") ? viewer : nullptr;
    if (!m_logScrollViewer)
        return;

    // Held at its end while an added line is laid out and whenever the viewer
    // resizes, until the user scrolls it.
    for (const char *signal : {SIGNAL(contentHeightChanged()), SIGNAL(heightChanged()), SIGNAL(originYChanged()),
                               SIGNAL(topMarginChanged()), SIGNAL(bottomMarginChanged())})
        connect(m_logScrollViewer, signal, this, SLOT(OnLogViewerResized()));
    for (const char *signal : {SIGNAL(movementStarted()), SIGNAL(flickStarted())})
        connect(m_logScrollViewer, signal, this, SLOT(OnLogViewerScrolledByUser()));
}

ViewModels::MainWindowViewModel *MainWindow::ViewModel() const
{
    auto *context = DataContext();
    return context ? dynamic_cast<MainWindowViewModel *>(context->Source()) : nullptr;
}

BoundObject *MainWindow::DataContext() const
{
    return qobject_cast<BoundObject *>(m_window->property("dataContext").value<QObject *>());
}

void MainWindow::Show()
{
    if (!(m_window->windowStates() & Qt::WindowMaximized)) {
        m_window->show();
        return;
    }
    // The native window is made at its restored size first, so that every platform
    // knows what to restore to; QWindow::show() would show it in the normal state.
    m_window->setWindowStates(Qt::WindowNoState);
    m_window->create();
    m_window->showMaximized();
}

void MainWindow::OnTerminalLogsChanged(const CollectionChangedEventArgs<QString> &e)
{
    if (e.Action != CollectionChangeAction::Add || !m_logScrollViewer)
        return;
    m_logPinned = true;
    ScrollLogToEnd();
}

void MainWindow::OnLogViewerResized()
{
    if (m_logPinned)
        ScrollLogToEnd();
}

void MainWindow::OnLogViewerScrolledByUser()
{
    m_logPinned = false;
}

void MainWindow::ScrollLogToEnd()
{
    QQuickItem *viewer = m_logScrollViewer;
    const qreal top = Real(viewer, "originY") - Real(viewer, "topMargin");
    const qreal end = Real(viewer, "originY") + Real(viewer, "contentHeight") + Real(viewer, "bottomMargin")
                      - viewer->height();
    viewer->setProperty("contentX", Real(viewer, "originX") - Real(viewer, "leftMargin"));
    viewer->setProperty("contentY", std::max(top, end));
}

} // namespace Bramblecast::Views
