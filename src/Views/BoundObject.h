#pragma once

#include "ViewModels/ViewModelBase.h"
#include "Views/ClrPropertyInfo.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QVariant>

#include <vector>

namespace Bramblecast::Views {

class BoundListModel;

// The command object QML reaches as dataContext.SetTheme: executing it runs
// the command entry against the view model it is tied to.
class MethodAsCommand : public QObject
{
    Q_OBJECT
public:
    using Execute = void (*)(ViewModels::ViewModelBase *target, const QVariant &parameter);

    MethodAsCommand(ViewModels::ViewModelBase *target, Execute execute, QObject *parent = nullptr);

    // QML's null and undefined are both the absent parameter. A rejected call
    // is logged, since an exception must not cross into the QML engine.
    Q_INVOKABLE void execute(const QVariant &parameter);
    // True while the view model it is tied to exists.
    Q_INVOKABLE bool canExecute() const;

    void Detach() { m_target = nullptr; }

private:
    ViewModels::ViewModelBase *m_target;
    Execute m_execute;
};

// One view model as QML sees it: a key per bound property, holding the value
// its descriptor's getter gives (a list property holds a BoundListModel). A
// PropertyChanged re-reads the descriptors of exactly that name, or all of
// them for an empty or null name. QML writes go through the descriptor's
// setter; keys without one refuse them.
//
// The view model (and its lists) must outlive the object, or be detached
// first with Detach().
class BoundObject : public QQmlPropertyMap
{
    Q_OBJECT
public:
    // Binds the descriptors of the source's type.
    explicit BoundObject(ViewModels::ViewModelBase *source, QObject *parent = nullptr);
    // Binds the given descriptors instead; their getters must accept source.
    BoundObject(ViewModels::ViewModelBase *source, std::vector<const ClrPropertyInfo *> properties,
                QObject *parent = nullptr);
    ~BoundObject() override;

    // No source, no data context: gives nullptr.
    static BoundObject *Create(ViewModels::ViewModelBase *source, QObject *parent = nullptr);

    ViewModels::ViewModelBase *Source() const { return m_source; }

    // Stops following the view model and refuses further writes; for a view
    // model about to be destroyed while QML may still hold this object.
    void Detach();

protected:
    QVariant updateValue(const QString &key, const QVariant &input) override;

private:
    void OnPropertyChanged(const QString &name);
    QVariant Read(const ClrPropertyInfo *info);
    const ClrPropertyInfo *Find(const QString &key) const;

    ViewModels::ViewModelBase *m_source;
    std::vector<const ClrPropertyInfo *> m_properties;
    ViewModels::PropertyChangedHandler m_handler;
    MethodAsCommand *m_setTheme = nullptr;
};

} // namespace Bramblecast::Views
