#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

class QQmlEngine;

namespace Bramblecast {

namespace ViewModels {
class ViewModelBase;
}

// Any object, or none: a reference that keeps the object's dynamic type and, for a
// view model, its ViewModelBase. It owns nothing; what it refers to must outlive it.
class AnyObject
{
public:
    AnyObject() = default;
    AnyObject(std::nullptr_t) {}

    template <typename T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, AnyObject> && !std::is_pointer_v<T>)
    AnyObject(const T &object)
        : m_type(&typeid(object)) // the dynamic type for a polymorphic object
    {
        if constexpr (std::is_polymorphic_v<T>)
            m_viewModel = dynamic_cast<const ViewModels::ViewModelBase *>(&object);
    }

    // A pointer refers to what it points at; a null pointer is no object.
    template <typename T>
        requires(!std::is_void_v<T>)
    AnyObject(T *object)
    {
        if (object)
            *this = AnyObject(*object);
    }

    bool IsNull() const { return m_type == nullptr; }
    // The view model it refers to, or null for any other object.
    const ViewModels::ViewModelBase *ViewModel() const { return m_viewModel; }
    // The full type name with points between its parts ("Bramblecast.ViewModels.TickerItem");
    // empty for no object.
    QString FullTypeName() const;

private:
    const std::type_info *m_type = nullptr;
    const ViewModels::ViewModelBase *m_viewModel = nullptr;
};

// A data template: tells whether it can show an object, and builds its view.
class IDataTemplate
{
public:
    virtual ~IDataTemplate() = default;
    // A new view for data, never null.
    virtual std::unique_ptr<QObject> Build(AnyObject data) = 0;
    virtual bool Match(AnyObject data) const = 0;
};

// The application-wide fallback template: a window for the main view model, and a
// "Not Found: " text naming the type for anything else.
class ViewLocator : public IDataTemplate
{
public:
    ViewLocator();
    ~ViewLocator() override;

    // A MainWindow for a MainWindowViewModel (which creates its own view model),
    // else a QML Text item. A text item must not outlive the locator.
    std::unique_ptr<QObject> BuildView(AnyObject data);
    // True exactly for a view model.
    bool Accepts(AnyObject data) const;

    std::unique_ptr<QObject> Build(AnyObject data) override { return BuildView(data); }
    bool Match(AnyObject data) const override { return Accepts(data); }

private:
    // Made on the first text; a text item needs an engine to live in.
    std::unique_ptr<QQmlEngine> m_textEngine;
};

} // namespace Bramblecast
