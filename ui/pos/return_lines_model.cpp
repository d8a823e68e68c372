/*
 * Serves the table from two vectors that share their index: lines_, the sale lines as given, and
 * chosen_, the quantity and stock tick for each. set_lines() replaces both within one model reset;
 * after that chosen_ changes through setData() alone, whether a cell editor, a click on the tick
 * or toggle_stock() asks for it. The dataChanged signal it emits lets a listener work out the
 * money again from chosen().
 */
#include "ui/pos/return_lines_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "core/store/money.h"
#include "core/store/number_text.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {

struct Heading {
    const char* text;
    int width;
};
// In the order of the Column enum, because headerData() and column_width() use the column number
// as the index here. A new column needs its entry at the same place in both.
constexpr Heading kHeadings[ReturnLinesModel::ColumnCount] = {
    {"Item", 220}, {"Sold", 55},   {"Returned", 85}, {"Can return", 100},
    {"Each", 80},  {"Return", 70}, {"To stock", 85}};

// Quantities are doubles, so sums can be a hair off: 0.1 + 0.2 comes out slightly above 0.3.
// Differences up to this size count as none.
constexpr double kTiny = 1e-9;

}  // namespace

ReturnLinesModel::ReturnLinesModel(QObject* parent) : TableModelBase(parent) {}

void ReturnLinesModel::set_lines(std::vector<ReturnableLine> lines, bool locked) {
    beginResetModel();
    lines_ = std::move(lines);
    // Gives chosen_ the same length as lines_, so a row checked against one is good for the other,
    // and puts each quantity back to 0.
    chosen_.assign(lines_.size(), {});
    // Chosen starts with restock true; a line that is not stocked has to be set to false here, and
    // setData() refuses to tick it later.
    for (std::size_t i = 0; i < lines_.size(); ++i) chosen_[i].restock = lines_[i].stocked;
    locked_ = locked;
    endResetModel();
}

// A quantity beyond what can still be returned is passed on as typed. This model colours it red
// but does not cut it down, so the figures made from this list can name the line.
std::vector<ReturnLine> ReturnLinesModel::chosen() const {
    std::vector<ReturnLine> out;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (chosen_[i].qty > 0)
            out.push_back({lines_[i].sale_item_id, chosen_[i].qty, chosen_[i].restock});
    return out;
}

void ReturnLinesModel::toggle_stock(int row) {
    if (row < 0 || row >= rowCount()) return;
    // Going through setData() applies the same refusals as a click, for a locked sale or a line
    // not kept in stock, and sends the same signal.
    setData(index(row, ToStock),
            chosen_[static_cast<std::size_t>(row)].restock ? Qt::Unchecked : Qt::Checked,
            Qt::CheckStateRole);
}

int ReturnLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int ReturnLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReturnLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const ReturnableLine& l = lines_[row];
    const Chosen& c = chosen_[row];
    const int column = index.column();
    // With 2 left, 2.5 is too many; 2 against 1.9999999999 left is not, since the gap is smaller
    // than kTiny.
    const bool too_many = c.qty > l.returnable() + kTiny;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (column) {
            case Item:
                return qs(l.product_name);
            case Sold:
                return qs(qty_text(l.sold));
            case Returned:
                return qs(qty_text(l.returned));
            case CanReturn:
                // A returnable amount below zero is shown as 0.
                return qs(qty_text(std::max(0.0, l.returnable())));
            case Each:
                return qs(group_thousands(l.refund_each));
            case Return:
                return qs(qty_text(c.qty));
            case ToStock:
                // A stocked line gives no text here because its cell shows the tick from
                // CheckStateRole; the others show a dash and get no check box.
                return l.stocked ? QVariant() : QVariant("—");
            default:
                return {};
        }
    }
    if (role == Qt::ToolTipRole && column == Item) return qs(l.product_name);
    if (role == Qt::ToolTipRole && column == ToStock && !l.stocked)
        return "Not kept on a shelf: nothing goes back to stock";
    if (role == Qt::CheckStateRole && column == ToStock && l.stocked)
        return c.restock ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(
            (column == Item || column == ToStock ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    if (role == Qt::FontRole && column == Return && c.qty > 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The cell the cashier types in stands out; a quantity beyond what is left shows red.
    if (role == Qt::BackgroundRole && column == Return && editable())
        return QBrush(QColor(too_many ? "#fde7ea" : "#fff8dc"));
    if (role == Qt::ForegroundRole && column == Return && too_many) return QBrush(QColor(RED));
    if (role == Qt::ForegroundRole && (column == Returned || column == CanReturn) &&
        l.returnable() <= kTiny)
        return QBrush(QColor(MUTED));
    return {};
}

QVariant ReturnLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return QString(kHeadings[section].text);
    if (role == Qt::ToolTipRole && section == Each)
        return "What one unit gives back: its price less its share of the sale's discount";
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(
            (section == Item || section == ToStock ? Qt::AlignLeft : Qt::AlignRight) |
            Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ReturnLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A locked or empty model adds neither flag, so the view opens no editor and takes no tick;
    // setData() makes the same check for callers that skip the view.
    if (!index.isValid() || !editable()) return f;
    if (index.column() == Return) f |= Qt::ItemIsEditable;
    if (index.column() == ToStock && lines_[static_cast<std::size_t>(index.row())].stocked)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ReturnLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || !editable()) return false;
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == Return && role == Qt::EditRole) {
        const TypedAmount typed = read_typed_amount(value.toString().toStdString());
        // Text that is neither blank nor an amount is refused and the earlier quantity stays.
        // Blank is accepted and stored as 0, which takes the line out of chosen().
        if (typed.kind != TypedAmount::Blank && typed.kind != TypedAmount::Amount) return false;
        chosen_[row].qty = typed.kind == TypedAmount::Amount ? typed.value : 0.0;
    } else if (index.column() == ToStock && role == Qt::CheckStateRole && lines_[row].stocked) {
        chosen_[row].restock = value.toInt() == Qt::Checked;
    } else {
        return false;
    }
    // The whole row is announced, not just the cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

int ReturnLinesModel::column_width(int column) const {
    return column >= 0 && column < ColumnCount ? kHeadings[column].width : 80;
}

}  // namespace duvarin::ui
