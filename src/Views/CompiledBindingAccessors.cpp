/*
 * Defines the fixed accessors behind each bound property. Getters cast the target and wrap the
 * view model's value in a QVariant. Setters unpack and check a QVariant before calling the view
 * model's setter. Each property also has one descriptor for the life of the process that ties its
 * name, getter, setter and declared type together. PropertiesOf groups these descriptors into a
 * fixed vector per view-model type and picks one by dynamic type; that vector is what BoundObject
 * binds. The helpers As, Require, TextOf and NumberOf turn any mismatch into InvalidCastException
 * or NullReferenceException, which the callers in BoundObject catch and log. ExecuteSetTheme runs
 * the same checks for the one command.
 */
#include "Views/CompiledBindingAccessors.h"

#include "ViewModels/QuantumSector.h"
#include "ViewModels/ServerNode.h"
#include "ViewModels/TickerItem.h"

namespace Bramblecast::Views {

using ViewModels::MainWindowViewModel;
using ViewModels::QuantumSector;
using ViewModels::ServerNode;
using ViewModels::TickerItem;
using ViewModels::ViewModelBase;

namespace {

// Supplies the type name used in exception messages. Only four specializations are defined, so As
// and Require link only for these owner types.
template <typename Owner>
const char *OwnerName();
template <>
const char *OwnerName<MainWindowViewModel>() { return "MainWindowViewModel"; }
template <>
const char *OwnerName<TickerItem>() { return "TickerItem"; }
template <>
const char *OwnerName<ServerNode>() { return "ServerNode"; }
template <>
const char *OwnerName<QuantumSector>() { return "QuantumSector"; }

// Type check only: an absent target passes and is caught where it is used.
template <typename Owner>
Owner *As(ViewModelBase *target)
{
    // A null target returns null without throwing, which lets a setter report a wrong value kind
    // before it reports the absent target.
    if (!target)
        return nullptr;
    // dynamic_cast tests the dynamic type, so an object of a class derived from Owner also passes.
    auto *owner = dynamic_cast<Owner *>(target);
    // A non-null target of another type throws. For example, a TickerItem given to
    // GetServerNodeCpu gives a message naming ServerNode.
    if (!owner)
        throw InvalidCastException(std::string("target is not a ") + OwnerName<Owner>());
    return owner;
}

template <typename Owner>
Owner *Require(Owner *owner)
{
    // Only null fails here, because As has already thrown for a target of the wrong type.
    if (!owner)
        throw NullReferenceException(std::string("absent ") + OwnerName<Owner>() + " target");
    return owner;
}

template <typename Owner>
Owner *Source(ViewModelBase *target)
{
    // Getters use this combined form, so both a wrong type and an absent target are reported
    // before any value is read.
    return Require(As<Owner>(target));
}

QString TextOf(const QVariant &value)
{
    // The absent value becomes an empty QString, so a text setter accepts QML's null after
    // ToValueType has turned it into an invalid QVariant.
    if (!value.isValid())
        return QString();
    // The kind must match exactly and no conversion is tried, so a number such as 5 given to a
    // text property is refused rather than turned into text.
    if (value.metaType() != QMetaType::fromType<QString>())
        throw InvalidCastException(std::string("value is not a text but ") + value.metaType().name());
    return value.toString();
}

template <typename Number>
Number NumberOf(const QVariant &value)
{
    // Unlike a text, a number has no absent form, so an invalid QVariant throws
    // NullReferenceException.
    if (!value.isValid())
        throw NullReferenceException(std::string("absent ") + QMetaType::fromType<Number>().name() + " value");
    // This is an exact match too: int 1 for a double property is refused here. BoundObject
    // therefore converts such values beforehand when the round trip holds.
    if (value.metaType() != QMetaType::fromType<Number>())
        throw InvalidCastException(std::string("value is not a ") + QMetaType::fromType<Number>().name()
                                   + " but " + value.metaType().name());
    return value.value<Number>();
}

// A leaked pointer: descriptors live until the process ends, past static
// destruction, and the function-local static makes the first fill safe.
const ClrPropertyInfo *Make(const char16_t *name, ClrPropertyInfo::Getter getter, ClrPropertyInfo::Setter setter,
                            QMetaType type)
{
    // The name arrives as a UTF-16 literal, built by the u prefix that BRAMBLECAST_INFO adds to
    // the quoted name.
    return new ClrPropertyInfo(QString::fromUtf16(name), std::move(getter), std::move(setter), type);
}

template <typename T>
QMetaType TypeOf()
{
    // Lets the factory macro name the declared type once, as a template argument.
    return QMetaType::fromType<T>();
}

} // namespace

using A = CompiledBindingAccessors;

// --- Getters -----------------------------------------------------------------

QVariant A::GetSelectedIndex(Target t) { return QVariant(Source<MainWindowViewModel>(t)->SelectedIndex()); }
// List getters store the address of the view model's collection. Repeated reads of an unchanged
// list therefore give the same pointer, and BoundObject can keep its model.
QVariant A::GetTerminalLogs(Target t) { return QVariant::fromValue(&Source<MainWindowViewModel>(t)->TerminalLogs()); }
// The QVariant takes whatever type the view model's getter returns.
QVariant A::GetSystemStatus(Target t) { return QVariant(Source<MainWindowViewModel>(t)->SystemStatus()); }
QVariant A::GetProgressBar1(Target t) { return QVariant(Source<MainWindowViewModel>(t)->ProgressBar1()); }
QVariant A::GetProgressBar2(Target t) { return QVariant(Source<MainWindowViewModel>(t)->ProgressBar2()); }
QVariant A::GetProgressBar3(Target t) { return QVariant(Source<MainWindowViewModel>(t)->ProgressBar3()); }
QVariant A::GetMatrixCode(Target t) { return QVariant(Source<MainWindowViewModel>(t)->MatrixCode()); }
QVariant A::GetAiEpoch(Target t) { return QVariant(Source<MainWindowViewModel>(t)->AiEpoch()); }
QVariant A::GetAiLoss(Target t) { return QVariant(Source<MainWindowViewModel>(t)->AiLoss()); }
QVariant A::GetAiGpuTemp(Target t) { return QVariant(Source<MainWindowViewModel>(t)->AiGpuTemp()); }
QVariant A::GetAiSelfAwareness(Target t) { return QVariant(Source<MainWindowViewModel>(t)->AiSelfAwareness()); }
QVariant A::GetAiJobsReplaced(Target t) { return QVariant(Source<MainWindowViewModel>(t)->AiJobsReplaced()); }
QVariant A::GetAiLogs(Target t) { return QVariant::fromValue(&Source<MainWindowViewModel>(t)->AiLogs()); }
QVariant A::GetTickers(Target t) { return QVariant::fromValue(&Source<MainWindowViewModel>(t)->Tickers()); }
QVariant A::GetTickerItemSymbol(Target t) { return QVariant(Source<TickerItem>(t)->Symbol()); }
QVariant A::GetTickerItemPrice(Target t) { return QVariant(Source<TickerItem>(t)->Price()); }
QVariant A::GetTickerItemColor(Target t) { return QVariant(Source<TickerItem>(t)->Color()); }
QVariant A::GetTickerItemChange(Target t) { return QVariant(Source<TickerItem>(t)->Change()); }
QVariant A::GetServerNodes(Target t) { return QVariant::fromValue(&Source<MainWindowViewModel>(t)->ServerNodes()); }
QVariant A::GetServerNodeName(Target t) { return QVariant(Source<ServerNode>(t)->Name()); }
QVariant A::GetServerNodeStatusColor(Target t) { return QVariant(Source<ServerNode>(t)->StatusColor()); }
QVariant A::GetServerNodeCpu(Target t) { return QVariant(Source<ServerNode>(t)->Cpu()); }
QVariant A::GetServerNodeMem(Target t) { return QVariant(Source<ServerNode>(t)->Mem()); }
QVariant A::GetServerNodeTechDebt(Target t) { return QVariant(Source<ServerNode>(t)->TechDebt()); }
QVariant A::GetQuantumSectors(Target t)
{
    return QVariant::fromValue(&Source<MainWindowViewModel>(t)->QuantumSectors());
}
QVariant A::GetQuantumSectorColor(Target t) { return QVariant(Source<QuantumSector>(t)->Color()); }
QVariant A::GetQuantumMessage(Target t) { return QVariant(Source<MainWindowViewModel>(t)->QuantumMessage()); }

// --- Setters: target type, then value kind, then target presence ----------------

#define BRAMBLECAST_TEXT_SETTER(Function, Owner, Setter)                                                               \
    void A::Function(Target t, const QVariant &value)                                                                 \
    {                                                                                                                  \
        auto *owner = As<Owner>(t);                                                                                    \
        const QString text = TextOf(value);                                                                            \
        Require(owner)->Setter(text);                                                                                  \
    }

// Number sets both the exact QVariant kind that is accepted and the argument type passed on: int
// for SelectedIndex, double for the gauges and server figures.
#define BRAMBLECAST_NUMBER_SETTER(Function, Owner, Setter, Number)                                                     \
    void A::Function(Target t, const QVariant &value)                                                                 \
    {                                                                                                                  \
        auto *owner = As<Owner>(t);                                                                                    \
        const Number number = NumberOf<Number>(value);                                                                 \
        Require(owner)->Setter(number);                                                                                \
    }

// Each setter checks in this order: As throws for a wrong target type, then TextOf or NumberOf
// throws for a wrong value, then Require throws for a null target. For example, SetServerNodeCpu
// with a null target and the text "7" throws InvalidCastException, not NullReferenceException.
BRAMBLECAST_NUMBER_SETTER(SetSelectedIndex, MainWindowViewModel, SetSelectedIndex, int)
BRAMBLECAST_TEXT_SETTER(SetSystemStatus, MainWindowViewModel, SetSystemStatus)
BRAMBLECAST_NUMBER_SETTER(SetProgressBar1, MainWindowViewModel, SetProgressBar1, double)
BRAMBLECAST_NUMBER_SETTER(SetProgressBar2, MainWindowViewModel, SetProgressBar2, double)
BRAMBLECAST_NUMBER_SETTER(SetProgressBar3, MainWindowViewModel, SetProgressBar3, double)
BRAMBLECAST_TEXT_SETTER(SetMatrixCode, MainWindowViewModel, SetMatrixCode)
BRAMBLECAST_TEXT_SETTER(SetAiEpoch, MainWindowViewModel, SetAiEpoch)
BRAMBLECAST_TEXT_SETTER(SetAiLoss, MainWindowViewModel, SetAiLoss)
BRAMBLECAST_TEXT_SETTER(SetAiGpuTemp, MainWindowViewModel, SetAiGpuTemp)
BRAMBLECAST_TEXT_SETTER(SetAiSelfAwareness, MainWindowViewModel, SetAiSelfAwareness)
BRAMBLECAST_TEXT_SETTER(SetAiJobsReplaced, MainWindowViewModel, SetAiJobsReplaced)
BRAMBLECAST_TEXT_SETTER(SetTickerItemSymbol, TickerItem, SetSymbol)
BRAMBLECAST_TEXT_SETTER(SetTickerItemPrice, TickerItem, SetPrice)
BRAMBLECAST_TEXT_SETTER(SetTickerItemColor, TickerItem, SetColor)
BRAMBLECAST_TEXT_SETTER(SetTickerItemChange, TickerItem, SetChange)
BRAMBLECAST_TEXT_SETTER(SetServerNodeName, ServerNode, SetName)
BRAMBLECAST_TEXT_SETTER(SetServerNodeStatusColor, ServerNode, SetStatusColor)
BRAMBLECAST_NUMBER_SETTER(SetServerNodeCpu, ServerNode, SetCpu, double)
BRAMBLECAST_NUMBER_SETTER(SetServerNodeMem, ServerNode, SetMem, double)
BRAMBLECAST_NUMBER_SETTER(SetServerNodeTechDebt, ServerNode, SetTechDebt, double)
BRAMBLECAST_TEXT_SETTER(SetQuantumSectorColor, QuantumSector, SetColor)
BRAMBLECAST_TEXT_SETTER(SetQuantumMessage, MainWindowViewModel, SetQuantumMessage)

#undef BRAMBLECAST_TEXT_SETTER
#undef BRAMBLECAST_NUMBER_SETTER

// --- Descriptor factories ---------------------------------------------------------

#define BRAMBLECAST_INFO(Factory, Name, Getter, Setter, Type)                                                           \
    const ClrPropertyInfo *A::Factory()                                                                                \
    {                                                                                                                  \
        static const ClrPropertyInfo *const info = Make(u##Name, &A::Getter, Setter, TypeOf<Type>());                  \
        return info;                                                                                                   \
    }

using ViewModels::QuantumSectorCollection;
using ViewModels::ServerNodeCollection;
using ViewModels::TextCollection;
using ViewModels::TickerCollection;

// The four list descriptors get a null setter, so CanSet is false for them and BoundObject refuses
// QML writes to those keys.
BRAMBLECAST_INFO(SelectedIndexInfo, "SelectedIndex", GetSelectedIndex, &A::SetSelectedIndex, int)
BRAMBLECAST_INFO(TerminalLogsInfo, "TerminalLogs", GetTerminalLogs, nullptr, TextCollection *)
BRAMBLECAST_INFO(SystemStatusInfo, "SystemStatus", GetSystemStatus, &A::SetSystemStatus, QString)
BRAMBLECAST_INFO(ProgressBar1Info, "ProgressBar1", GetProgressBar1, &A::SetProgressBar1, double)
BRAMBLECAST_INFO(ProgressBar2Info, "ProgressBar2", GetProgressBar2, &A::SetProgressBar2, double)
BRAMBLECAST_INFO(ProgressBar3Info, "ProgressBar3", GetProgressBar3, &A::SetProgressBar3, double)
BRAMBLECAST_INFO(MatrixCodeInfo, "MatrixCode", GetMatrixCode, &A::SetMatrixCode, QString)
BRAMBLECAST_INFO(AiEpochInfo, "AiEpoch", GetAiEpoch, &A::SetAiEpoch, QString)
BRAMBLECAST_INFO(AiLossInfo, "AiLoss", GetAiLoss, &A::SetAiLoss, QString)
BRAMBLECAST_INFO(AiGpuTempInfo, "AiGpuTemp", GetAiGpuTemp, &A::SetAiGpuTemp, QString)
BRAMBLECAST_INFO(AiSelfAwarenessInfo, "AiSelfAwareness", GetAiSelfAwareness, &A::SetAiSelfAwareness, QString)
BRAMBLECAST_INFO(AiJobsReplacedInfo, "AiJobsReplaced", GetAiJobsReplaced, &A::SetAiJobsReplaced, QString)
BRAMBLECAST_INFO(AiLogsInfo, "AiLogs", GetAiLogs, nullptr, TextCollection *)
BRAMBLECAST_INFO(TickersInfo, "Tickers", GetTickers, nullptr, TickerCollection *)
BRAMBLECAST_INFO(TickerItemSymbolInfo, "Symbol", GetTickerItemSymbol, &A::SetTickerItemSymbol, QString)
BRAMBLECAST_INFO(TickerItemPriceInfo, "Price", GetTickerItemPrice, &A::SetTickerItemPrice, QString)
BRAMBLECAST_INFO(TickerItemColorInfo, "Color", GetTickerItemColor, &A::SetTickerItemColor, QString)
BRAMBLECAST_INFO(TickerItemChangeInfo, "Change", GetTickerItemChange, &A::SetTickerItemChange, QString)
BRAMBLECAST_INFO(ServerNodesInfo, "ServerNodes", GetServerNodes, nullptr, ServerNodeCollection *)
BRAMBLECAST_INFO(ServerNodeNameInfo, "Name", GetServerNodeName, &A::SetServerNodeName, QString)
BRAMBLECAST_INFO(ServerNodeStatusColorInfo, "StatusColor", GetServerNodeStatusColor, &A::SetServerNodeStatusColor,
                 QString)
BRAMBLECAST_INFO(ServerNodeCpuInfo, "Cpu", GetServerNodeCpu, &A::SetServerNodeCpu, double)
BRAMBLECAST_INFO(ServerNodeMemInfo, "Mem", GetServerNodeMem, &A::SetServerNodeMem, double)
BRAMBLECAST_INFO(ServerNodeTechDebtInfo, "TechDebt", GetServerNodeTechDebt, &A::SetServerNodeTechDebt, double)
BRAMBLECAST_INFO(QuantumSectorsInfo, "QuantumSectors", GetQuantumSectors, nullptr, QuantumSectorCollection *)
BRAMBLECAST_INFO(QuantumSectorColorInfo, "Color", GetQuantumSectorColor, &A::SetQuantumSectorColor, QString)
BRAMBLECAST_INFO(QuantumMessageInfo, "QuantumMessage", GetQuantumMessage, &A::SetQuantumMessage, QString)

#undef BRAMBLECAST_INFO

// --- Per-type lookup ----------------------------------------------------------------

const std::vector<const ClrPropertyInfo *> &A::PropertiesOf(const ViewModelBase &source)
{
    // Function-local statics fill each vector once, on the first call and safely across threads,
    // and are returned by reference. Every BoundObject of a type copies the same descriptor
    // pointers. The name "Color" appears in both the TickerItem and QuantumSector descriptors, but
    // they never meet, because each type has its own vector.
    static const std::vector<const ClrPropertyInfo *> mainWindow{
        SelectedIndexInfo(), TerminalLogsInfo(),   SystemStatusInfo(),    ProgressBar1Info(),
        ProgressBar2Info(),  ProgressBar3Info(),   MatrixCodeInfo(),      AiEpochInfo(),
        AiLossInfo(),        AiGpuTempInfo(),      AiSelfAwarenessInfo(), AiJobsReplacedInfo(),
        AiLogsInfo(),        TickersInfo(),        ServerNodesInfo(),     QuantumSectorsInfo(),
        QuantumMessageInfo(),
    };
    static const std::vector<const ClrPropertyInfo *> ticker{
        TickerItemSymbolInfo(), TickerItemPriceInfo(), TickerItemColorInfo(), TickerItemChangeInfo()};
    static const std::vector<const ClrPropertyInfo *> server{ServerNodeNameInfo(), ServerNodeStatusColorInfo(),
                                                             ServerNodeCpuInfo(), ServerNodeMemInfo(),
                                                             ServerNodeTechDebtInfo()};
    static const std::vector<const ClrPropertyInfo *> sector{QuantumSectorColorInfo()};
    // Returned for types the window does not bind. Being static, it can be returned by reference
    // like the other vectors.
    static const std::vector<const ClrPropertyInfo *> none;

    // The first matching cast wins, so a type deriving from two of these classes would get the
    // earlier vector.
    if (dynamic_cast<const MainWindowViewModel *>(&source))
        return mainWindow;
    if (dynamic_cast<const TickerItem *>(&source))
        return ticker;
    if (dynamic_cast<const ServerNode *>(&source))
        return server;
    if (dynamic_cast<const QuantumSector *>(&source))
        return sector;
    // Any other type gets the empty vector, so its BoundObject has no keys and refuses every
    // write.
    return none;
}

// --- Command entry --------------------------------------------------------------------

void A::ExecuteSetTheme(Target t, const QVariant &parameter)
{
    // Uses the same check order as the text setters: wrong target type, then a parameter that is
    // not text, then a null target. A null or missing parameter reaches SetTheme as an empty
    // QString.
    auto *owner = As<MainWindowViewModel>(t);
    const QString text = TextOf(parameter);
    Require(owner)->SetTheme(text);
}

} // namespace Bramblecast::Views
