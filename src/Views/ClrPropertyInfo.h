#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace Bramblecast::ViewModels {
class ViewModelBase;
}

namespace Bramblecast::Views {

// A target of the wrong type, or a value of the wrong kind.
class InvalidCastException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// An absent target, or an absent value for a number property.
class NullReferenceException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The descriptor of one bound view-model property: its name (the same text
// its PropertyChanged carries), getter, optional setter and value type.
// Values cross as QVariant; an invalid QVariant is the absent value.
class ClrPropertyInfo
{
public:
    using Getter = std::function<QVariant(ViewModels::ViewModelBase *target)>;
    using Setter = std::function<void(ViewModels::ViewModelBase *target, const QVariant &value)>;

    ClrPropertyInfo(QString name, Getter getter, Setter setter, QMetaType propertyType)
        : m_name(std::move(name)), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_propertyType(propertyType)
    {
    }

    const QString &Name() const { return m_name; }
    QMetaType PropertyType() const { return m_propertyType; }
    bool CanGet() const { return static_cast<bool>(m_getter); }
    bool CanSet() const { return static_cast<bool>(m_setter); }

    QVariant Get(ViewModels::ViewModelBase *target) const { return m_getter(target); }
    void Set(ViewModels::ViewModelBase *target, const QVariant &value) const
    {
        if (!m_setter)
            throw InvalidCastException("property " + m_name.toStdString() + " cannot be written");
        m_setter(target, value);
    }

private:
    QString m_name;
    Getter m_getter;
    Setter m_setter;
    QMetaType m_propertyType;
};

} // namespace Bramblecast::Views
