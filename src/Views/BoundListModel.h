#pragma once

#include "ViewModels/MainWindowViewModel.h"

#include <QAbstractListModel>
#include <QVariant>

#include <functional>
#include <vector>

namespace Bramblecast::Views {

// One observable collection as a QML model with the single role "modelData":
// the text itself for text lists, a BoundObject (owned by the model) per item
// for item lists. It mirrors the collection's additions and removals at their
// index. The collection must outlive the model.
class BoundListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    explicit BoundListModel(ViewModels::TextCollection *collection, QObject *parent = nullptr);
    explicit BoundListModel(ViewModels::TickerCollection *collection, QObject *parent = nullptr);
    explicit BoundListModel(ViewModels::ServerNodeCollection *collection, QObject *parent = nullptr);
    explicit BoundListModel(ViewModels::QuantumSectorCollection *collection, QObject *parent = nullptr);
    ~BoundListModel() override;

    // A model for a list value as the accessors give it (one of the four
    // collection pointers); nullptr for any other value.
    static BoundListModel *FromValue(const QVariant &list, QObject *parent = nullptr);

    // The collection it mirrors.
    const void *Collection() const { return m_collection; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = ModelDataRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    template <typename Item, typename MakeRow>
    void Attach(ViewModels::ObservableCollection<Item> *collection, MakeRow makeRow);
    void Insert(int index, QVariant row);
    void Remove(int index);

    const void *m_collection = nullptr;
    std::vector<QVariant> m_rows;
    std::function<void()> m_unsubscribe;
};

} // namespace Bramblecast::Views
