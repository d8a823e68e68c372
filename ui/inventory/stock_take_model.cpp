/*
 * Feeds the stock-take list from two parallel vectors: the products as loaded, and the text typed
 * for each of them. The view reads cells through data() and writes the Counted column through
 * setData(), and typed() then gathers the filled rows for the tab to apply. Entries stay text
 * throughout; nothing here checks that they are numbers.
 */
#include "ui/inventory/stock_take_model.h"

#include <QColor>

namespace duvarin::ui {

// rows_ is declared before counted_ and so is set first, which lets counted_ take its size from
// it. From then on index i means the same product in both.
StockTakeModel::StockTakeModel(std::vector<StockTakeRow> rows, QObject* parent)
    : TableModelBase(parent), rows_(std::move(rows)), counted_(rows_.size()) {}

int StockTakeModel::rowCount(const QModelIndex& parent) const {
    // The sheet is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StockTakeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant StockTakeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    // A tint marks the cells that take a count.
    if (role == Qt::BackgroundRole && index.column() == CountedColumn) return QColor("#eef6f4");
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const StockTakeRow& r = rows_[row];
    switch (index.column()) {
        case ProductColumn:
            // Names are cut to 42 characters for display only; typed() passes on the full name.
            return QString::fromStdString(r.name).left(42);
        case SystemColumn:
            // %g drops trailing zeros: a stock of 12.0 with unit "pcs" reads "12 pcs", and 2.5
            // keeps its fraction.
            return QString::asprintf("%g %s", r.stock, r.unit.c_str());
        case CountedColumn:
            // The same text serves display and editing, so reopening a cell starts from what was
            // typed before.
            return counted_[row];
    }
    return {};
}

bool StockTakeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != CountedColumn || role != Qt::EditRole) return false;
    // Clearing a cell stores an empty string, which puts the row back among the uncounted ones.
    counted_[static_cast<std::size_t>(index.row())] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags StockTakeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CountedColumn) f |= Qt::ItemIsEditable;
    return f;
}

QVariant StockTakeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 3) return {};
    if (role == Qt::DisplayRole) {
        static const char* const headings[] = {"Product", "System", "Counted"};
        return QString(headings[section]);
    }
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

int StockTakeModel::column_width(int column) const {
    static const int widths[] = {360, 140, 140};
    return widths[column];
}

std::vector<TypedCount> StockTakeModel::typed() const {
    std::vector<TypedCount> out;
    // A typed "0" is not empty, so it goes out as a count, unlike a blank cell.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!counted_[i].isEmpty())
            out.push_back({rows_[i].id, rows_[i].name, counted_[i].toStdString()});
    return out;
}

int StockTakeModel::row_of(std::int64_t product_id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == product_id) return static_cast<int>(i);
    return -1;
}

}  // namespace duvarin::ui
