/*
 * Presents one view model to QML as a property map, with one key per descriptor name, and carries
 * changes both ways. The constructor fills every key through Read, freezes the key set and
 * subscribes a handler to the view model's PropertyChanged. Each notification re-reads the
 * matching descriptors. Read wraps list properties in a BoundListModel and keeps that model while
 * the collection pointer stays the same. A QML write reaches updateValue, is coerced by
 * ToValueType, goes to the descriptor's setter and is answered with a fresh read. Detach, which
 * the destructor also runs, unsubscribes and disarms the SetTheme command.
 */
#include "Views/BoundObject.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/BoundListModel.h"
#include "Views/CompiledBindingAccessors.h"

#include <QPointer>
#include <QtDebug>

namespace Bramblecast::Views {

using ViewModels::MainWindowViewModel;
using ViewModels::PropertyChangedEventArgs;
using ViewModels::PropertyChangedHandler;
using ViewModels::ViewModelBase;

namespace {

bool IsList(const ClrPropertyInfo *info)
{
    // Checks the descriptor's declared type, not the value, so only these four collection pointer
    // types get a list model.
    const QMetaType type = info->PropertyType();
    return type == QMetaType::fromType<ViewModels::TextCollection *>()
        || type == QMetaType::fromType<ViewModels::TickerCollection *>()
        || type == QMetaType::fromType<ViewModels::ServerNodeCollection *>()
        || type == QMetaType::fromType<ViewModels::QuantumSectorCollection *>();
}

// All four list types are plain pointers.
const void *CollectionOf(const QVariant &list) { return *static_cast<const void *const *>(list.constData()); }

// QML hands numbers as int or double as it sees fit, and null for absence.
// Convert only when the value survives the round trip, so 2.5 does not
// quietly become an index; anything else reaches the setter as it came and
// is refused there.
QVariant ToValueType(const QVariant &input, QMetaType type)
{
    // An invalid input and QML's null both become the absent value. Number setters refuse it, and
    // text setters take it as an empty QString.
    if (!input.isValid() || input.metaType() == QMetaType::fromType<std::nullptr_t>())
        return QVariant();
    if (input.metaType() == type)
        return input;
    QVariant converted = input;
    if (!converted.convert(type))
        return input;
    // Example: int 3 for a double property converts to 3.0, which converts back to 3 and equals
    // the input, so 3.0 is passed on. Double 2.5 for an int property does not come back as 2.5, so
    // 2.5 itself goes to the setter, and NumberOf refuses it as not an int.
    QVariant back = converted;
    if (!back.convert(input.metaType()) || back != input)
        return input;
    return converted;
}

} // namespace

// --- MethodAsCommand ---------------------------------------------------------------

MethodAsCommand::MethodAsCommand(ViewModelBase *target, Execute execute, QObject *parent)
    : QObject(parent), m_target(target), m_execute(execute)
{
}

void MethodAsCommand::execute(const QVariant &parameter)
{
    // Detach clears the target, so a command QML still holds after its view model is gone does
    // nothing.
    if (!m_target)
        return;
    const QVariant argument =
        parameter.metaType() == QMetaType::fromType<std::nullptr_t>() ? QVariant() : parameter;
    try {
        m_execute(m_target, argument);
    } catch (const InvalidCastException &e) {
        qWarning("Bramblecast: command refused: %s", e.what());
    } catch (const NullReferenceException &e) {
        qWarning("Bramblecast: command refused: %s", e.what());
    }
}

bool MethodAsCommand::canExecute() const { return m_target != nullptr; }

// --- BoundObject -------------------------------------------------------------------

BoundObject::BoundObject(ViewModelBase *source, QObject *parent)
    : BoundObject(source, source ? CompiledBindingAccessors::PropertiesOf(*source)
                                 : std::vector<const ClrPropertyInfo *>(),
                  parent)
{
}

BoundObject::BoundObject(ViewModelBase *source, std::vector<const ClrPropertyInfo *> properties, QObject *parent)
    : QQmlPropertyMap(this, parent), m_source(source), m_properties(std::move(properties))
{
    // With no source, the map is frozen empty and no handler is registered, so a later Detach
    // returns at once.
    if (!m_source) {
        freeze();
        return;
    }
    for (const ClrPropertyInfo *info : m_properties)
        insert(info->Name(), Read(info));

    if (dynamic_cast<MainWindowViewModel *>(m_source)) {
        m_setTheme = new MethodAsCommand(m_source, &CompiledBindingAccessors::ExecuteSetTheme, this);
        insert(QStringLiteral("SetTheme"), QVariant::fromValue<QObject *>(m_setTheme));
    }
    // From here on the key set is fixed; later inserts only replace the values of existing keys.
    freeze();

    // The guard covers a notification already under way when this object
    // goes: the view model calls the handler list it read before.
    QPointer<BoundObject> self(this);
    m_handler = PropertyChangedHandler([self](ViewModelBase *, const PropertyChangedEventArgs &e) {
        if (self)
            self->OnPropertyChanged(e.PropertyName);
    });
    m_source->AddPropertyChanged(m_handler);
}

BoundObject::~BoundObject() { Detach(); }

BoundObject *BoundObject::Create(ViewModelBase *source, QObject *parent)
{
    return source ? new BoundObject(source, parent) : nullptr;
}

void BoundObject::Detach()
{
    if (!m_source)
        return;
    // The same handler object that was added is removed. Clearing m_source afterwards makes a
    // second Detach, such as the destructor's, do nothing, and makes updateValue refuse writes.
    m_source->RemovePropertyChanged(m_handler);
    m_source = nullptr;
    if (m_setTheme)
        m_setTheme->Detach();
}

QVariant BoundObject::Read(const ClrPropertyInfo *info)
{
    QVariant current = info->Get(m_source);
    if (!IsList(info))
        return current;

    // Lists are never replaced, so a list keeps its model; only a different
    // collection would get a new one.
    const QVariant existing = value(info->Name());
    auto *model = qobject_cast<BoundListModel *>(existing.value<QObject *>());
    if (model && model->Collection() == CollectionOf(current))
        return existing;
    // deleteLater lets bindings that still hold the old model finish the current event before it
    // is destroyed.
    if (model)
        model->deleteLater();
    return QVariant::fromValue<QObject *>(BoundListModel::FromValue(current, this));
}

void BoundObject::OnPropertyChanged(const QString &name)
{
    // An empty name refreshes every key; for a MainWindowViewModel that is all 17 properties.
    const bool all = name.isEmpty();
    for (const ClrPropertyInfo *info : m_properties) {
        if (all || info->Name() == name)
            insert(info->Name(), Read(info));
    }
}

const ClrPropertyInfo *BoundObject::Find(const QString &key) const
{
    for (const ClrPropertyInfo *info : m_properties) {
        if (info->Name() == key)
            return info;
    }
    return nullptr;
}

QVariant BoundObject::updateValue(const QString &key, const QVariant &input)
{
    const ClrPropertyInfo *info = Find(key);
    // A detached map, an unknown key or a key without a setter keeps its stored value, because the
    // value returned here is what the map stores.
    if (!m_source || !info || !info->CanSet()) {
        qWarning("Bramblecast: %s cannot be written", qPrintable(key));
        return value(key);
    }
    try {
        info->Set(m_source, ToValueType(input, info->PropertyType()));
    } catch (const InvalidCastException &e) {
        qWarning("Bramblecast: write to %s refused: %s", qPrintable(key), e.what());
    } catch (const NullReferenceException &e) {
        qWarning("Bramblecast: write to %s refused: %s", qPrintable(key), e.what());
    }
    // Re-reading after the attempt makes the stored value the view model's own, whether the write
    // was taken or refused by an exception.
    return Read(info);
}

} // namespace Bramblecast::Views
