/*
 * Holds the root view model's state for five dashboards: text and number properties with getter
 * and setter pairs, two text logs, and three lists of item view models. Each list is an
 * ObservableCollection, so views can follow its appends and removals. The random generator, text
 * tables and a QTimer are private. OnTimerTick and the five private Tick methods are the step
 * functions, and the Initialize methods fill the item lists. Getters hand out references to the
 * fields, so a returned reference shows later changes for as long as the view model lives.
 */
#pragma once

#include "ViewModels/ObservableCollection.h"
#include "ViewModels/QuantumSector.h"
#include "ViewModels/Random.h"
#include "ViewModels/ServerNode.h"
#include "ViewModels/TickerItem.h"
#include "ViewModels/ViewModelBase.h"

#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace Bramblecast::ViewModels {

using TextCollection = ObservableCollection<QString>;
using TickerCollection = ObservableCollection<std::unique_ptr<TickerItem>>;
using ServerNodeCollection = ObservableCollection<std::unique_ptr<ServerNode>>;
using QuantumSectorCollection = ObservableCollection<std::unique_ptr<QuantumSector>>;

// The root view model: the state of all five dashboards and the 50 ms timer
// that advances the one on screen. Must be created on the UI thread.
class MainWindowViewModel : public ViewModelBase
{
public:
    MainWindowViewModel();
    // Takes ownership of the generator, so a test can pass a scripted Random and every random
    // choice the dashboards make comes from it.
    explicit MainWindowViewModel(std::unique_ptr<Random> random);
    ~MainWindowViewModel() override;

    int SelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int value);

    // The non-const overloads of the collection getters exist because subscribing with
    // AddCollectionChanged needs a mutable collection, and the list models bind through them.
    TextCollection &TerminalLogs() { return _terminalLogs; }
    const TextCollection &TerminalLogs() const { return _terminalLogs; }
    const QString &SystemStatus() const { return _systemStatus; }
    void SetSystemStatus(const QString &value);
    double ProgressBar1() const { return _progressBar1; }
    void SetProgressBar1(double value);
    double ProgressBar2() const { return _progressBar2; }
    void SetProgressBar2(double value);
    double ProgressBar3() const { return _progressBar3; }
    void SetProgressBar3(double value);
    const QString &MatrixCode() const { return _matrixCode; }
    void SetMatrixCode(const QString &value);

    const QString &AiEpoch() const { return _aiEpoch; }
    void SetAiEpoch(const QString &value);
    const QString &AiLoss() const { return _aiLoss; }
    void SetAiLoss(const QString &value);
    const QString &AiGpuTemp() const { return _aiGpuTemp; }
    void SetAiGpuTemp(const QString &value);
    const QString &AiSelfAwareness() const { return _aiSelfAwareness; }
    void SetAiSelfAwareness(const QString &value);
    const QString &AiJobsReplaced() const { return _aiJobsReplaced; }
    void SetAiJobsReplaced(const QString &value);
    TextCollection &AiLogs() { return _aiLogs; }
    const TextCollection &AiLogs() const { return _aiLogs; }

    // Items are owned through unique_ptr, so a removed item lives only until the collection's
    // RemoveAt returns, after its handlers have run.
    TickerCollection &Tickers() { return _tickers; }
    const TickerCollection &Tickers() const { return _tickers; }
    ServerNodeCollection &ServerNodes() { return _serverNodes; }
    const ServerNodeCollection &ServerNodes() const { return _serverNodes; }
    QuantumSectorCollection &QuantumSectors() { return _quantumSectors; }
    const QuantumSectorCollection &QuantumSectors() const { return _quantumSectors; }
    const QString &QuantumMessage() const { return _quantumMessage; }
    void SetQuantumMessage(const QString &value);

    // The F1..F5 command: a null text is the absent parameter.
    void SetTheme(const QString &parameter);

    // One simulation step; the timer calls it every 50 ms.
    void OnTimerTick();

    int TickCount() const { return _tickCount; }
    // Only a const reference is offered, so callers can read the timer's interval and state but
    // cannot start or stop it through this.
    const QTimer &Timer() const { return _timer; }

protected:
    // Lets tests start near the counter's wrap without four billion ticks.
    void SetTickCount(int value) { _tickCount = value; }

private:
    void InitializeTickers();
    void InitializeServerNodes();
    void InitializeQuantumSectors();
    void UpdateMatrixCode();

    void TickSysAdmin();
    void TickAiResearch();
    void TickStonks();
    void TickDevOps();
    void TickQuantumSync();

    // Declared first, so the generator is constructed before every other member and destroyed
    // after all of them.
    std::unique_ptr<Random> _random;
    TextCollection _terminalLogs;
    QString _systemStatus;
    QString _matrixCode;
    std::vector<QString> _terminalTasks;
    TextCollection _aiLogs;
    QString _aiEpoch;
    QString _aiLoss;
    QString _aiGpuTemp;
    QString _aiSelfAwareness;
    QString _aiJobsReplaced;
    std::vector<QString> _aiLogMessages;
    TickerCollection _tickers;
    ServerNodeCollection _serverNodes;
    QuantumSectorCollection _quantumSectors;
    QString _quantumMessage;
    std::vector<QString> _quantumMessageTable;

    int _selectedIndex = 0;
    double _progressBar1 = 0;
    double _progressBar2 = 0;
    double _progressBar3 = 0;
    int _tickCount = 0;
    // Declared last, so the timer is destroyed before the collections and strings it advances.
    QTimer _timer;
};

} // namespace Bramblecast::ViewModels
