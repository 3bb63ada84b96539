#pragma once

#include <QString>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Bramblecast::ViewModels {

class ViewModelBase;

// The one field of a change record: the name of the changed property.
struct PropertyChangedEventArgs
{
    QString PropertyName;
};

// A subscribable handler. Copies share one identity, so the same handler can
// be subscribed twice and unsubscribed once; a default-constructed handler is
// the absent one.
class PropertyChangedHandler
{
public:
    using Function = std::function<void(ViewModelBase *sender, const PropertyChangedEventArgs &e)>;

    PropertyChangedHandler() = default;
    explicit PropertyChangedHandler(Function function)
        : m_function(std::make_shared<const Function>(std::move(function)))
    {
    }

    bool IsAbsent() const { return !m_function || !*m_function; }
    void operator()(ViewModelBase *sender, const PropertyChangedEventArgs &e) const { (*m_function)(sender, e); }

    friend bool operator==(const PropertyChangedHandler &a, const PropertyChangedHandler &b)
    {
        return a.m_function == b.m_function;
    }

private:
    std::shared_ptr<const Function> m_function;
};

// Value equality of the set-if-changed method: NaN equals NaN, +0 equals -0,
// and a null text differs from the empty one (QString's own == does not).
inline bool ValueEquals(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool ValueEquals(int a, int b) { return a == b; }
inline bool ValueEquals(const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; }

class ViewModelBase
{
public:
    ViewModelBase() = default;
    ViewModelBase(const ViewModelBase &) = delete;
    ViewModelBase &operator=(const ViewModelBase &) = delete;
    virtual ~ViewModelBase() = default;

    void AddPropertyChanged(const PropertyChangedHandler &handler);
    void RemovePropertyChanged(const PropertyChangedHandler &handler);

    // True when the value was stored and reported, false when it was equal.
    template <typename T>
    bool SetProperty(T &field, const T &value, const QString &propertyName)
    {
        if (ValueEquals(field, value))
            return false;
        field = value;
        RaisePropertyChanged(propertyName);
        return true;
    }

private:
    using HandlerList = std::vector<PropertyChangedHandler>;

    void RaisePropertyChanged(const QString &propertyName);

    // Immutable lists swapped by compare-and-exchange; empty pointer = nobody listens.
    std::atomic<std::shared_ptr<const HandlerList>> m_propertyChanged;
};

} // namespace Bramblecast::ViewModels
