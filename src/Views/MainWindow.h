#pragma once

#include "ViewModels/MainWindowViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace Bramblecast::Views {

class BoundObject;

// The program's only window: the QML frame and pages, bound to the one view model
// it creates itself, and the terminal log that follows every added line.
class MainWindow : public QObject
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    QQuickWindow *Window() const { return m_window.get(); }
    // The view model behind the window's data context.
    ViewModels::MainWindowViewModel *ViewModel() const;
    // The object QML sees as the window's dataContext.
    BoundObject *DataContext() const;
    // The terminal log's Flickable, or null when the pages have none.
    QQuickItem *LogScrollViewer() const { return m_logScrollViewer.data(); }
    // True while the terminal log is held at its end (after an added line,
    // until the user scrolls it).
    bool IsLogPinnedToEnd() const { return m_logPinned; }

    // Shows the window in the state its QML declares (maximised).
    void Show();

private slots:
    void OnLogViewerResized();
    void OnLogViewerScrolledByUser();

private:
    void LoadComponents();
    void OnTerminalLogsChanged(const ViewModels::CollectionChangedEventArgs<QString> &e);
    void ScrollLogToEnd();

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_logScrollViewer;
    std::unique_ptr<ViewModels::MainWindowViewModel> m_viewModel;
    std::unique_ptr<BoundObject> m_dataContext;
    int m_terminalLogsToken = 0;
    bool m_logPinned = false;
};

} // namespace Bramblecast::Views
