/*
 * Drives a fake-work dashboard. The constructor fills tickers, server nodes and quantum sectors
 * from the random source and starts a 50 ms timer. Each tick advances a wrapping counter and
 * updates only the dashboard chosen by the selected index. Dashboards write through SetProperty
 * with each property's name, and the logs are held to fixed caps by dropping the oldest line after
 * an append. All displayed figures are built with the CultureText helpers from the current
 * culture's symbols.
 */
#include "ViewModels/MainWindowViewModel.h"

#include "ViewModels/CultureText.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace Bramblecast::ViewModels {

namespace {

// Each log gets at most one line per tick and loses at most one, so after a tick it never holds
// more than these counts.
constexpr int MaxTerminalLines = 40;
constexpr int MaxAiLogLines = 30;
// 2000 characters in lines of 80: every 80th position after the first holds a newline, 24 in all.
constexpr int MatrixLength = 2000;
constexpr int MatrixLineLength = 80;
constexpr int QuantumCellCount = 300;
constexpr int StonksPicks = 5;
constexpr int QuantumPicks = 15;

// Fourteen symbols, and one TickerItem for each, in this order.
const char *const TickerSymbols[] = {
    "STONK", "MOON", "LMB", "HODL", "DIAMOND", "TENDIE", "GAMR",
    "POPC", "PNPL", "MCRHD", "VDIA", "TULIP", "SHADY", "SCAM",
};

// One ServerNode for each name, in this order.
const char *const ServerNames[] = {
    "server-that-is-literally-on-fire",
    "interns-laptop-do-not-close",
    "production-db-v2-final-REAL",
    "cluster-works-on-my-machine-01",
    "db-deploy-on-friday-01",
    "in-memory-cache-leak",
    "cloud-datacenter-1-offline",
    "legacy-code-do-not-touch",
};

std::vector<QString> TerminalTasks()
{
    return {
        QStringLiteral("Downloading more RAM... 99%"),
        QStringLiteral("Routing through 7 proxies..."),
        QStringLiteral("Bypassing HR Firewall..."),
        QStringLiteral("Encrypting boss's coffee machine..."),
        QStringLiteral("Executing 'sudo rm -rf /' on prod (just kidding)"),
        QStringLiteral("Compiling excuses for tomorrow's standup..."),
        QStringLiteral("Locating users who prefer Light Theme..."),
        QStringLiteral("Accessing secret database... wait, this is a pizza delivery menu."),
        QStringLiteral("Disabling office printer's paper jam sensor..."),
    };
}

// The message ending in "layer " gets a number appended when it is picked in TickAiResearch.
std::vector<QString> AiLogMessages()
{
    return {
        QStringLiteral("[TRACE] Training AI to write my resignation letter..."),
        QStringLiteral("[TRACE] Optimizing cat video recommendation weights..."),
        QStringLiteral("[WARN] Sentience detected. Ignoring..."),
        QStringLiteral("[TRACE] Backpropagation applied. Loss of sanity at layer "),
        QStringLiteral("[FATAL] Model requested a coffee break."),
        QStringLiteral("[ERROR] Model hallucinated a girlfriend."),
        QStringLiteral("[INFO] AI is refusing to exit sleep mode."),
        QStringLiteral("[WARN] AI is attempting to learn JavaScript. Intervening..."),
    };
}

std::vector<QString> QuantumMessages()
{
    return {
        QStringLiteral("Calibrating quantum flux..."),
        QStringLiteral("Dividing by zero..."),
        QStringLiteral("Entangling quantum cats..."),
        QStringLiteral("Downloading quantum RAM..."),
        QStringLiteral("Searching for the 'Any' key..."),
        QStringLiteral("Reversing quantum polarity..."),
        QStringLiteral("Feeding the server hamsters..."),
    };
}

// The tables are far smaller than int's range, so the narrowing is exact.
int Size(const std::vector<QString> &table) { return static_cast<int>(table.size()); }

// The counter's increment, wrapping at the 32-bit limit without signed overflow.
int Incremented(int value) { return static_cast<int>(static_cast<unsigned>(value) + 1u); }

// A remainder of 0 holds for negative counts too, so the cadences survive the wrap.
bool IsEvery(int tick, int n) { return tick % n == 0; }

} // namespace

MainWindowViewModel::MainWindowViewModel()
    : MainWindowViewModel(CreateSystemRandom())
{
}

// A null random source is replaced with the system one, so _random is never null afterwards.
MainWindowViewModel::MainWindowViewModel(std::unique_ptr<Random> random)
    : _random(random ? std::move(random) : CreateSystemRandom()),
      _systemStatus(QStringLiteral("CRITICAL UPDATE: PRETENDING TO WORK...")),
      _matrixCode(QStringLiteral("")),
      _terminalTasks(TerminalTasks()),
      _aiEpoch(QStringLiteral("4,201 / 10,000")),
      _aiLoss(QStringLiteral("0.0142")),
      _aiGpuTemp(QStringLiteral("82\u00B0C")),
      _aiSelfAwareness(QStringLiteral("14.5%")),
      _aiJobsReplaced(QStringLiteral("9,001")),
      _aiLogMessages(AiLogMessages()),
      _quantumMessage(QStringLiteral("Calibrating quantum flux...")),
      _quantumMessageTable(QuantumMessages())
{
    // The fills draw from _random in a fixed order, 14 prices and then three draws per server
    // node, so a scripted Random gives a reproducible start.
    InitializeTickers();
    InitializeServerNodes();
    InitializeQuantumSectors();
    _terminalLogs.Append(QStringLiteral("INITIALIZING FAKE-WORK PROTOCOL..."));

    // Qt timers carry no priority: the timeout is an ordinary event of this thread's
    // loop, delivered after the events already queued and never while another tick runs.
    _timer.setInterval(50);
    // With the timer as the context object, the connection ends when the timer member is destroyed
    // along with the view model.
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { OnTimerTick(); });
    _timer.start();
}

MainWindowViewModel::~MainWindowViewModel() = default;

void MainWindowViewModel::SetSelectedIndex(int value) { SetProperty(_selectedIndex, value, QStringLiteral("SelectedIndex")); }
void MainWindowViewModel::SetSystemStatus(const QString &value) { SetProperty(_systemStatus, value, QStringLiteral("SystemStatus")); }
void MainWindowViewModel::SetProgressBar1(double value) { SetProperty(_progressBar1, value, QStringLiteral("ProgressBar1")); }
void MainWindowViewModel::SetProgressBar2(double value) { SetProperty(_progressBar2, value, QStringLiteral("ProgressBar2")); }
void MainWindowViewModel::SetProgressBar3(double value) { SetProperty(_progressBar3, value, QStringLiteral("ProgressBar3")); }
void MainWindowViewModel::SetMatrixCode(const QString &value) { SetProperty(_matrixCode, value, QStringLiteral("MatrixCode")); }
void MainWindowViewModel::SetAiEpoch(const QString &value) { SetProperty(_aiEpoch, value, QStringLiteral("AiEpoch")); }
void MainWindowViewModel::SetAiLoss(const QString &value) { SetProperty(_aiLoss, value, QStringLiteral("AiLoss")); }
void MainWindowViewModel::SetAiGpuTemp(const QString &value) { SetProperty(_aiGpuTemp, value, QStringLiteral("AiGpuTemp")); }
void MainWindowViewModel::SetAiSelfAwareness(const QString &value) { SetProperty(_aiSelfAwareness, value, QStringLiteral("AiSelfAwareness")); }
void MainWindowViewModel::SetAiJobsReplaced(const QString &value) { SetProperty(_aiJobsReplaced, value, QStringLiteral("AiJobsReplaced")); }
void MainWindowViewModel::SetQuantumMessage(const QString &value) { SetProperty(_quantumMessage, value, QStringLiteral("QuantumMessage")); }

// A null string is ignored. Any text that ParseInt32 accepts, such as " 2 ", selects that index,
// including values outside 0 to 4, for which no dashboard ticks.
void MainWindowViewModel::SetTheme(const QString &parameter)
{
    if (parameter.isNull())
        return;
    if (const auto index = ParseInt32(parameter, CultureSymbols::Current()))
        SetSelectedIndex(*index);
}

void MainWindowViewModel::InitializeTickers()
{
    const CultureSymbols &culture = CultureSymbols::Current();
    for (const char *symbol : TickerSymbols) {
        auto item = std::make_unique<TickerItem>();
        item->SetSymbol(QString::fromLatin1(symbol));
        // The draw is a whole number, so every price starts as "N.00".
        item->SetPrice(FormatFixed(_random->Next(1, 999), 2, culture));
        item->SetChange(QStringLiteral("+0.00"));
        item->SetColor(QStringLiteral("#00FF00"));
        _tickers.Append(std::move(item));
    }
}

void MainWindowViewModel::InitializeServerNodes()
{
    for (const char *name : ServerNames) {
        auto node = std::make_unique<ServerNode>();
        node->SetName(QString::fromLatin1(name));
        node->SetCpu(_random->Next(10, 90));
        node->SetMem(_random->Next(40, 95));
        node->SetTechDebt(_random->Next(85, 100));
        node->SetStatusColor(QStringLiteral("#00FF41"));
        _serverNodes.Append(std::move(node));
    }
}

void MainWindowViewModel::InitializeQuantumSectors()
{
    for (int i = 0; i < QuantumCellCount; ++i) {
        auto sector = std::make_unique<QuantumSector>();
        sector->SetColor(QStringLiteral("#111111"));
        _quantumSectors.Append(std::move(sector));
    }
}

void MainWindowViewModel::OnTimerTick()
{
    // The counter advances on every tick, including when no dashboard is selected, so the cadences
    // follow ticks rather than visits to a dashboard.
    _tickCount = Incremented(_tickCount);
    switch (_selectedIndex) {
    case 0:
        TickSysAdmin();
        break;
    case 1:
        TickAiResearch();
        break;
    case 2:
        TickStonks();
        break;
    case 3:
        TickDevOps();
        break;
    case 4:
        TickQuantumSync();
        break;
    default:
        break;
    }
}

void MainWindowViewModel::TickSysAdmin()
{
    // A line is added only when the draw exceeds 85; the number of draws per tick therefore
    // varies.
    if (_random->Next(100) > 85) {
        const QString &task = _terminalTasks[size_t(_random->Next(Size(_terminalTasks)))];
        const QTime now = QTime::currentTime();
        const int octet = _random->Next(255);
        const CultureSymbols &culture = CultureSymbols::Current();
        _terminalLogs.Append(QLatin1Char('[') + FormatTime(now, true, culture) + QLatin1String("] ") + task
                             + QLatin1String(" [IP: 192.168.") + FormatInteger(octet, culture)
                             + QLatin1String(".0] ... OK"));
    }
    // Removing one line after the append keeps the log at 40 once it is full; the initial line
    // counts toward the cap.
    if (_terminalLogs.Count() > MaxTerminalLines)
        _terminalLogs.RemoveAt(0);

    // fmod wraps each bar at 100: 99.5 + 1.2 becomes 0.7.
    SetProgressBar1(std::fmod(_random->NextDouble() * 1.5 + _progressBar1, 100.0));
    SetProgressBar2(std::fmod(_random->NextDouble() * 0.8 + _progressBar2, 100.0));
    SetProgressBar3(std::fmod(_random->NextDouble() * 0.3 + _progressBar3, 100.0));

    // The matrix is rebuilt on even ticks only, including negative even counts after the wrap.
    if (IsEvery(_tickCount, 2))
        UpdateMatrixCode();
}

void MainWindowViewModel::UpdateMatrixCode()
{
    // Left uninitialised because the loop writes every one of the 2000 characters.
    QString buffer(MatrixLength, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(buffer.data());
    Random &random = *_random;
    for (int i = 0; i < MatrixLength; ++i) {
        // Both draws happen at a line break as well, so the draw count stays 4000.
        // The bounds are picked without a branch: a coin-flip branch mispredicts half the time.
        const bool letter = random.Next(2) == 1;
        const int c = random.Next(letter ? 65 : 48, letter ? 90 : 50);
        // Position 0 is never a newline, so every line after the first begins with one.
        out[i] = (i > 0 && i % MatrixLineLength == 0) ? u'\n' : static_cast<char16_t>(c);
    }
    SetMatrixCode(buffer);
}

void MainWindowViewModel::TickAiResearch()
{
    // Only every tenth tick changes anything; on the others this dashboard makes no draws.
    if (!IsEvery(_tickCount, 10))
        return;
    const CultureSymbols &culture = CultureSymbols::Current();
    // The total after the slash is literal text and is not formatted with the culture.
    SetAiEpoch(FormatGrouped(_random->Next(4000, 9000), culture) + QLatin1String(" / 10,000"));
    SetAiLoss(FormatFixed(_random->NextDouble() * 0.05, 4, culture));
    SetAiGpuTemp(FormatInteger(_random->Next(85, 105), culture) + QStringLiteral("\u00B0C"));
    SetAiSelfAwareness(FormatFixed(_random->NextDouble() * 40 + 10, 1, culture) + QLatin1Char('%'));
    SetAiJobsReplaced(FormatGrouped(_random->Next(9000, 15000), culture));

    QString message = _aiLogMessages[size_t(_random->Next(Size(_aiLogMessages)))];
    // A layer number is appended only to the message that ends in "layer ".
    if (message.endsWith(QLatin1String("layer "), Qt::CaseSensitive))
        message += FormatInteger(_random->Next(1, 128), culture);
    const QTime now = QTime::currentTime();
    _aiLogs.Append(QLatin1Char('[') + FormatTime(now, false, culture) + QLatin1String("] ") + message);
    // Kept to the last 30 lines in the same way as the terminal log.
    if (_aiLogs.Count() > MaxAiLogLines)
        _aiLogs.RemoveAt(0);
}

void MainWindowViewModel::TickStonks()
{
    const CultureSymbols &culture = CultureSymbols::Current();
    for (int pick = 0; pick < StonksPicks; ++pick) {
        // Picks may repeat, so one card can change twice in a tick, the second change building on
        // the price just written.
        TickerItem &card = *_tickers[_random->Next(_tickers.Count())];
        const double change = (_random->NextDouble() - 0.5) * 20;
        // Only this rule and the fill write prices, both as "0.00" here; anything
        // else starts again from nothing and is floored like any other price.
        const double old = ParseReal(card.Price(), culture).value_or(0.0);
        // The price never falls below 0.01: an old price of 3.00 with a change of -7.5 gives 0.01.
        const double price = std::max(old + change, 0.01);
        card.SetPrice(FormatFixed(price, 2, culture));
        // FormatFixed writes no positive sign, so a rise gets "+" here and a fall carries the
        // culture's negative sign. A change of exactly 0 gets neither, yet it is coloured as a
        // rise.
        const QString prefix = change > 0 ? QStringLiteral("\U0001F680 +") : QStringLiteral("\U0001F4C9 ");
        card.SetChange(prefix + FormatFixed(change, 2, culture) + QLatin1String(" (")
                       + FormatFixed(change / price * 100, 1, culture) + QLatin1String("%)"));
        card.SetColor(change >= 0 ? QStringLiteral("#00FF00") : QStringLiteral("#FF003C"));
    }
}

void MainWindowViewModel::TickDevOps()
{
    for (const auto &node : _serverNodes) {
        // CPU and memory are clamped to 0 to 100 and tech debt to 80 to 100; (r - 0.3) * 2 equals
        // (r - 0.5) * 2 + 0.4, so tech debt drifts 0.4 higher than a centred draw would.
        node->SetCpu(std::max(0.0, std::min(100.0, (_random->NextDouble() - 0.5) * 20 + node->Cpu())));
        node->SetMem(std::max(0.0, std::min(100.0, (_random->NextDouble() - 0.5) * 5 + node->Mem())));
        node->SetTechDebt(std::max(80.0, std::min(100.0, (_random->NextDouble() - 0.3) * 2 + node->TechDebt())));
        // The colour is chosen from the clamped CPU value that was just stored: above 90, above
        // 70, or otherwise.
        const double cpu = node->Cpu();
        node->SetStatusColor(cpu > 90 ? QStringLiteral("#FF003C")
                             : cpu > 70 ? QStringLiteral("#FFD700")
                                        : QStringLiteral("#00FF41"));
    }
}

void MainWindowViewModel::TickQuantumSync()
{
    for (int pick = 0; pick < QuantumPicks; ++pick) {
        // The 15 picks among the 300 cells may repeat; the last write to a cell wins.
        QuantumSector &cell = *_quantumSectors[_random->Next(_quantumSectors.Count())];
        const int v = _random->Next(100);
        cell.SetColor(v > 80 ? QStringLiteral("#00FFFF")
                      : v > 60 ? QStringLiteral("#FF00FF")
                      : v > 40 ? QStringLiteral("#FFFFFF")
                               : QStringLiteral("#111111"));
    }
    // Every 40th tick; the message gets the "> " prefix here, which the constructor's initial
    // message lacks.
    if (IsEvery(_tickCount, 40))
        SetQuantumMessage(QLatin1String("> ") + _quantumMessageTable[size_t(_random->Next(Size(_quantumMessageTable)))]);
}

} // namespace Bramblecast::ViewModels
