#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Bramblecast::ViewModels {

enum class CollectionChangeAction { Add, Remove };

template <typename T>
struct CollectionChangedEventArgs
{
    CollectionChangeAction Action;
    int Index;
    // Valid only while the handlers run: a removed item is already out of the list.
    const T &Item;
};

// A list that reports every append and removal to its subscribers, synchronously.
template <typename T>
class ObservableCollection
{
public:
    using Handler = std::function<void(const CollectionChangedEventArgs<T> &)>;
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservableCollection() = default;
    ObservableCollection(const ObservableCollection &) = delete;
    ObservableCollection &operator=(const ObservableCollection &) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    const T &operator[](int index) const { return m_items.at(static_cast<size_t>(index)); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    void Append(T item)
    {
        m_items.push_back(std::move(item));
        const int index = Count() - 1;
        Raise(CollectionChangeAction::Add, index, m_items.back());
    }

    void RemoveAt(int index)
    {
        auto position = m_items.begin() + index;
        T removed = std::move(*position);
        m_items.erase(position);
        Raise(CollectionChangeAction::Remove, index, removed);
    }

    // Returns a token for RemoveCollectionChanged.
    int AddCollectionChanged(Handler handler)
    {
        const int token = m_nextToken++;
        m_handlers.emplace(token, std::move(handler));
        return token;
    }
    void RemoveCollectionChanged(int token) { m_handlers.erase(token); }

private:
    void Raise(CollectionChangeAction action, int index, const T &item)
    {
        if (m_handlers.empty())
            return;
        const CollectionChangedEventArgs<T> e{action, index, item};
        // A copy, so a handler may unsubscribe while the others run.
        const auto handlers = m_handlers;
        for (const auto &[token, handler] : handlers)
            handler(e);
    }

    std::vector<T> m_items;
    std::map<int, Handler> m_handlers;
    int m_nextToken = 1;
};

} // namespace Bramblecast::ViewModels
