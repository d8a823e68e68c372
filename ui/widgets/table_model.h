#pragma once
// The one model behind every list that can grow with the catalogue or the history: column
// definitions over rows of a plain struct (or duvarin::Row). Cells are formatted only when
// the view asks for them; sorting reorders the rows it holds and never reads the database
// again, computing each row's sort key once per sort.
#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <variant>
#include <vector>

#include "core/store/value.h"

class QTreeView;
class QWidget;

namespace duvarin::ui {

// Empty sorts first, then numbers, then texts.
using SortKey = std::variant<std::monostate, double, QString>;

template <class Row>
struct TableColumn {
    QString heading;
    std::function<QString(const Row&)> text;
    std::function<SortKey(const Row&)> key;  // none: the text, ignoring letter case
    int width = 120;                              // pixels
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// What a view needs of any TableModel, whatever its row type.
class TableModelBase : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual int column_width(int column) const = 0;
};

template <class Row>
class TableModel : public TableModelBase {
  public:
    explicit TableModel(std::vector<TableColumn<Row>> columns, QObject* parent = nullptr)
        : TableModelBase(parent), columns_(std::move(columns)) {}

    // Replaces the rows, keeping the current sort.
    void set_rows(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        order_.resize(rows_.size());
        std::iota(order_.begin(), order_.end(), 0);
        if (sort_column_ >= 0) order_ = sorted_order(sort_column_, sort_order_);
        endResetModel();
    }
    // The row shown at this position.
    const Row& row_at(int shown) const { return rows_[order_[static_cast<std::size_t>(shown)]]; }
    int sort_column() const { return sort_column_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(order_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const TableColumn<Row>& c = columns_[static_cast<std::size_t>(index.column())];
        if (role == Qt::DisplayRole) return c.text(row_at(index.row()));
        if (role == Qt::TextAlignmentRole) return static_cast<int>(c.align);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return columns_[static_cast<std::size_t>(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    int column_width(int column) const override {
        return columns_[static_cast<std::size_t>(column)].width;
    }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        if (column < 0 || column >= columnCount()) return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> next = sorted_order(column, order);
        // Selections and current rows follow their rows to the new places.
        std::vector<int> place_of(order_.size());
        for (std::size_t i = 0; i < next.size(); ++i)
            place_of[static_cast<std::size_t>(next[i])] = static_cast<int>(i);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before) {
            int row = place_of[static_cast<std::size_t>(order_[static_cast<std::size_t>(i.row())])];
            after << index(row, i.column());
        }
        order_ = std::move(next);
        sort_column_ = column;
        sort_order_ = order;
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

  private:
    // Rows that tie keep the order they were given in, either way round.
    std::vector<int> sorted_order(int column, Qt::SortOrder order) const {
        const TableColumn<Row>& c = columns_[static_cast<std::size_t>(column)];
        std::vector<SortKey> keys;
        keys.reserve(rows_.size());
        for (const Row& r : rows_)
            keys.push_back(c.key ? c.key(r) : SortKey(c.text(r).toCaseFolded()));
        std::vector<int> out(rows_.size());
        std::iota(out.begin(), out.end(), 0);
        auto at = [&](int i) -> const SortKey& { return keys[static_cast<std::size_t>(i)]; };
        if (order == Qt::AscendingOrder)
            std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return at(a) < at(b); });
        else
            std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return at(b) < at(a); });
        return out;
    }

    std::vector<TableColumn<Row>> columns_;
    std::vector<Row> rows_;
    std::vector<int> order_;  // shown position -> index in rows_
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

// A column over one named field of a query row: its text as stored, numbers sorted as
// numbers; `format` turns the value into the shown text instead.
TableColumn<Row> field(const std::string& column, const QString& heading, int width = 120,
                       std::function<QString(const Value&)> format = {});

// The sort key of a receipt or credit-note number: "S20261218-999" before "S20261218-1000".
SortKey reference_key(const std::string& ref);
// A field() column of such numbers.
TableColumn<Row> reference_field(const std::string& column, const QString& heading, int width);

// A list with columns over `model`, in the look of mktree(): heading row, left-aligned
// cells, `height` rows at least, the model's widths, sorted by clicking a heading.
QTreeView* table_view(QWidget* parent, TableModelBase* model, int height = 12);

}  // namespace duvarin::ui
