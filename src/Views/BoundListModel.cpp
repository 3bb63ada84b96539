/*
 * Builds a QML list model over one observable collection. Attach copies the current items into
 * rows, then subscribes, so each later Add or Remove is replayed at the same index through Insert
 * or Remove, wrapped in the begin and end row calls. Text rows hold the string, and item rows hold
 * a BoundObject parented to the model. FromValue picks the constructor by the variant's pointer
 * type, and the destructor drops the subscription.
 */
#include "Views/BoundListModel.h"

#include "Views/BoundObject.h"
#include "Views/CompiledBindingAccessors.h"

#include <QQmlEngine>

namespace Bramblecast::Views {

using namespace ViewModels;

namespace {

QVariant TextRow(const QString &text) { return QVariant(text); }

} // namespace

template <typename Item, typename MakeRow>
void BoundListModel::Attach(ObservableCollection<Item> *collection, MakeRow makeRow)
{
    m_collection = collection;
    m_rows.reserve(static_cast<size_t>(collection->Count()));
    // Rows are built in the collection's order before subscribing, so row i starts as item i.
    for (const Item &item : *collection)
        m_rows.push_back(makeRow(item));

    // The collection reports after the change; the mirror lets the model
    // announce it around its own update, as views expect.
    const int token = collection->AddCollectionChanged([this, makeRow](const CollectionChangedEventArgs<Item> &e) {
        // Add carries the new item, which is built into a row here; Remove needs only the index
        // because the row already exists.
        if (e.Action == CollectionChangeAction::Add)
            Insert(e.Index, makeRow(e.Item));
        else
            Remove(e.Index);
    });
    // The closure keeps the collection pointer and token, which is why the collection must outlive
    // the model.
    m_unsubscribe = [collection, token] { collection->RemoveCollectionChanged(token); };
}

BoundListModel::BoundListModel(TextCollection *collection, QObject *parent)
    : QAbstractListModel(parent)
{
    Attach(collection, TextRow);
}

// Each item constructor wraps item.get() in a BoundObject parented to the model and marked as
// C++-owned, so the QML engine does not delete it. The model frees it in Remove, or as a child
// when the model is destroyed.
#define BRAMBLECAST_ITEM_LIST(Collection)                                                                             \
    BoundListModel::BoundListModel(Collection *collection, QObject *parent)                                            \
        : QAbstractListModel(parent)                                                                                   \
    {                                                                                                                  \
        Attach(collection, [this](const auto &item) {                                                                  \
            auto *bound = new BoundObject(item.get(), this);                                                           \
            QQmlEngine::setObjectOwnership(bound, QQmlEngine::CppOwnership);                                           \
            return QVariant::fromValue<QObject *>(bound);                                                              \
        });                                                                                                            \
    }

BRAMBLECAST_ITEM_LIST(TickerCollection)
BRAMBLECAST_ITEM_LIST(ServerNodeCollection)
BRAMBLECAST_ITEM_LIST(QuantumSectorCollection)

#undef BRAMBLECAST_ITEM_LIST

BoundListModel::~BoundListModel()
{
    // Unsubscribing first stops the collection from calling Insert or Remove on a model that is
    // being destroyed.
    if (m_unsubscribe)
        m_unsubscribe();
}

BoundListModel *BoundListModel::FromValue(const QVariant &list, QObject *parent)
{
    const QMetaType type = list.metaType();
    // The metatype must match exactly, so a variant holding any other pointer type, or nothing,
    // falls through to nullptr.
    if (type == QMetaType::fromType<TextCollection *>())
        return new BoundListModel(list.value<TextCollection *>(), parent);
    if (type == QMetaType::fromType<TickerCollection *>())
        return new BoundListModel(list.value<TickerCollection *>(), parent);
    if (type == QMetaType::fromType<ServerNodeCollection *>())
        return new BoundListModel(list.value<ServerNodeCollection *>(), parent);
    if (type == QMetaType::fromType<QuantumSectorCollection *>())
        return new BoundListModel(list.value<QuantumSectorCollection *>(), parent);
    return nullptr;
}

void BoundListModel::Insert(int index, QVariant row)
{
    beginInsertRows(QModelIndex(), index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
}

void BoundListModel::Remove(int index)
{
    beginRemoveRows(QModelIndex(), index, index);
    // The row is moved out before erase so its BoundObject can still be reached after the view has
    // dropped it.
    const QVariant row = std::move(m_rows[static_cast<size_t>(index)]);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();

    // The item dies when the handlers return, but delegates may still hold
    // its BoundObject for a moment: cut it loose now, delete it later.
    if (auto *bound = qobject_cast<BoundObject *>(row.value<QObject *>())) {
        bound->Detach();
        bound->deleteLater();
    }
}

int BoundListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant BoundListModel::data(const QModelIndex &index, int role) const
{
    // Any role other than modelData, or an index outside the rows, yields an empty variant.
    if (role != ModelDataRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return m_rows[static_cast<size_t>(index.row())];
}

QHash<int, QByteArray> BoundListModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

} // namespace Bramblecast::Views
