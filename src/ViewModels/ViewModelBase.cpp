/*
 * Keeps each view model's property-change subscribers as an immutable handler list behind an
 * atomic shared pointer. Adding or removing a handler builds a new list and swaps it in with
 * compare-and-exchange, retrying if another writer got there first. Raising a change reads one
 * snapshot of the list and calls every handler in it.
 */
#include "ViewModels/ViewModelBase.h"

#include <algorithm>

namespace Bramblecast::ViewModels {

void ViewModelBase::AddPropertyChanged(const PropertyChangedHandler &handler)
{
    if (handler.IsAbsent())
        return;
    auto current = m_propertyChanged.load();
    for (;;) {
        auto next = std::make_shared<HandlerList>();
        if (current) {
            next->reserve(current->size() + 1);
            *next = *current;
        }
        next->push_back(handler);
        // On failure `current` is refreshed with the list another writer installed.
        if (m_propertyChanged.compare_exchange_weak(current, std::shared_ptr<const HandlerList>(std::move(next))))
            return;
    }
}

void ViewModelBase::RemovePropertyChanged(const PropertyChangedHandler &handler)
{
    if (handler.IsAbsent())
        return;
    auto current = m_propertyChanged.load();
    for (;;) {
        if (!current)
            return;
        // Searching from the end removes the most recent copy, so a handler subscribed twice stays
        // subscribed once after one removal.
        const auto last = std::find(current->rbegin(), current->rend(), handler);
        if (last == current->rend())
            return;
        std::shared_ptr<const HandlerList> next;
        // Removing the only handler installs an empty pointer rather than an empty list, which is
        // the state RaisePropertyChanged checks for.
        if (current->size() > 1) {
            auto list = std::make_shared<HandlerList>();
            list->reserve(current->size() - 1);
            const auto at = last.base() - 1;
            list->insert(list->end(), current->begin(), at);
            list->insert(list->end(), at + 1, current->end());
            next = std::move(list);
        }
        if (m_propertyChanged.compare_exchange_weak(current, next))
            return;
    }
}

void ViewModelBase::RaisePropertyChanged(const QString &propertyName)
{
    // One read: handlers added or removed while these run count from the next change.
    const auto handlers = m_propertyChanged.load();
    if (!handlers)
        return;
    const PropertyChangedEventArgs e{propertyName};
    for (const auto &handler : *handlers)
        handler(this, e);
}

} // namespace Bramblecast::ViewModels
