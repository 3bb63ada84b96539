#pragma once

#include "ViewModels/MainWindowViewModel.h"
#include "Views/ClrPropertyInfo.h"

#include <QMetaType>
#include <QVariant>

#include <vector>

// Lists cross the accessors as the collection pointer itself.
Q_DECLARE_METATYPE(Bramblecast::ViewModels::TextCollection *)
Q_DECLARE_METATYPE(Bramblecast::ViewModels::TickerCollection *)
Q_DECLARE_METATYPE(Bramblecast::ViewModels::ServerNodeCollection *)
Q_DECLARE_METATYPE(Bramblecast::ViewModels::QuantumSectorCollection *)

namespace Bramblecast::Views {

// Prebuilt accessors for every view-model property the window binds, so no
// property is looked up by name at run time. Each getter and setter checks the
// target's type first; setters then check the value's kind and only then the
// target's presence, and write through set-if-changed.
//
// Numbers cross as QVariant holding int (SelectedIndex) or double (gauges),
// texts as QString, lists as the collection pointer. An invalid QVariant is
// the absent value.
class CompiledBindingAccessors
{
public:
    CompiledBindingAccessors() = delete;

    using Target = ViewModels::ViewModelBase *;

    static QVariant GetSelectedIndex(Target target);
    static QVariant GetTerminalLogs(Target target);
    static QVariant GetSystemStatus(Target target);
    static QVariant GetProgressBar1(Target target);
    static QVariant GetProgressBar2(Target target);
    static QVariant GetProgressBar3(Target target);
    static QVariant GetMatrixCode(Target target);
    static QVariant GetAiEpoch(Target target);
    static QVariant GetAiLoss(Target target);
    static QVariant GetAiGpuTemp(Target target);
    static QVariant GetAiSelfAwareness(Target target);
    static QVariant GetAiJobsReplaced(Target target);
    static QVariant GetAiLogs(Target target);
    static QVariant GetTickers(Target target);
    static QVariant GetTickerItemSymbol(Target target);
    static QVariant GetTickerItemPrice(Target target);
    static QVariant GetTickerItemColor(Target target);
    static QVariant GetTickerItemChange(Target target);
    static QVariant GetServerNodes(Target target);
    static QVariant GetServerNodeName(Target target);
    static QVariant GetServerNodeStatusColor(Target target);
    static QVariant GetServerNodeCpu(Target target);
    static QVariant GetServerNodeMem(Target target);
    static QVariant GetServerNodeTechDebt(Target target);
    static QVariant GetQuantumSectors(Target target);
    static QVariant GetQuantumSectorColor(Target target);
    static QVariant GetQuantumMessage(Target target);

    static void SetSelectedIndex(Target target, const QVariant &value);
    static void SetSystemStatus(Target target, const QVariant &value);
    static void SetProgressBar1(Target target, const QVariant &value);
    static void SetProgressBar2(Target target, const QVariant &value);
    static void SetProgressBar3(Target target, const QVariant &value);
    static void SetMatrixCode(Target target, const QVariant &value);
    static void SetAiEpoch(Target target, const QVariant &value);
    static void SetAiLoss(Target target, const QVariant &value);
    static void SetAiGpuTemp(Target target, const QVariant &value);
    static void SetAiSelfAwareness(Target target, const QVariant &value);
    static void SetAiJobsReplaced(Target target, const QVariant &value);
    static void SetTickerItemSymbol(Target target, const QVariant &value);
    static void SetTickerItemPrice(Target target, const QVariant &value);
    static void SetTickerItemColor(Target target, const QVariant &value);
    static void SetTickerItemChange(Target target, const QVariant &value);
    static void SetServerNodeName(Target target, const QVariant &value);
    static void SetServerNodeStatusColor(Target target, const QVariant &value);
    static void SetServerNodeCpu(Target target, const QVariant &value);
    static void SetServerNodeMem(Target target, const QVariant &value);
    static void SetServerNodeTechDebt(Target target, const QVariant &value);
    static void SetQuantumSectorColor(Target target, const QVariant &value);
    static void SetQuantumMessage(Target target, const QVariant &value);

    // One descriptor per property for the life of the process.
    static const ClrPropertyInfo *SelectedIndexInfo();
    static const ClrPropertyInfo *TerminalLogsInfo();
    static const ClrPropertyInfo *SystemStatusInfo();
    static const ClrPropertyInfo *ProgressBar1Info();
    static const ClrPropertyInfo *ProgressBar2Info();
    static const ClrPropertyInfo *ProgressBar3Info();
    static const ClrPropertyInfo *MatrixCodeInfo();
    static const ClrPropertyInfo *AiEpochInfo();
    static const ClrPropertyInfo *AiLossInfo();
    static const ClrPropertyInfo *AiGpuTempInfo();
    static const ClrPropertyInfo *AiSelfAwarenessInfo();
    static const ClrPropertyInfo *AiJobsReplacedInfo();
    static const ClrPropertyInfo *AiLogsInfo();
    static const ClrPropertyInfo *TickersInfo();
    static const ClrPropertyInfo *TickerItemSymbolInfo();
    static const ClrPropertyInfo *TickerItemPriceInfo();
    static const ClrPropertyInfo *TickerItemColorInfo();
    static const ClrPropertyInfo *TickerItemChangeInfo();
    static const ClrPropertyInfo *ServerNodesInfo();
    static const ClrPropertyInfo *ServerNodeNameInfo();
    static const ClrPropertyInfo *ServerNodeStatusColorInfo();
    static const ClrPropertyInfo *ServerNodeCpuInfo();
    static const ClrPropertyInfo *ServerNodeMemInfo();
    static const ClrPropertyInfo *ServerNodeTechDebtInfo();
    static const ClrPropertyInfo *QuantumSectorsInfo();
    static const ClrPropertyInfo *QuantumSectorColorInfo();
    static const ClrPropertyInfo *QuantumMessageInfo();

    // The descriptors of the source's own type, in class order; empty for a
    // type the window does not bind.
    static const std::vector<const ClrPropertyInfo *> &PropertiesOf(const ViewModels::ViewModelBase &source);

    // The command entry behind the "SetTheme" key bindings: the target must be
    // a MainWindowViewModel and the parameter a QString or absent.
    static void ExecuteSetTheme(Target target, const QVariant &parameter);
};

} // namespace Bramblecast::Views
