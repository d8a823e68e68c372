/*
 * Makes columns over named fields of query rows and the tree view that shows a table model. A
 * column carries two functions, one for the shown text and one for the sort key, so formatting a
 * value does not change how it sorts. The view takes its widths from the model and passes heading
 * clicks to the model's sort.
 */
#include "ui/widgets/table_model.h"

#include <QHeaderView>
#include <QTreeView>

#include "core/sales/day_ref.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/tree.h"

namespace duvarin::ui {

TableColumn<Row> field(const std::string& column, const QString& heading, int width,
                       std::function<QString(const Value&)> format) {
    TableColumn<Row> c;
    c.heading = heading;
    c.width = width;
    // Both lambdas hold their own copy of the column name, as they outlive this call.
    c.text = [column, format = std::move(format)](const Row& r) {
        const Value& v = r.get(column);
        return format ? format(v) : QString::fromStdString(v.text());
    };
    c.key = [column](const Row& r) -> SortKey {
        const Value& v = r.get(column);
        if (v.is_null()) return std::monostate{};
        if (v.is_number()) return v.real();
        return QString::fromStdString(v.text()).toCaseFolded();
    };
    return c;
}

SortKey reference_key(const std::string& ref) {
    return QString::fromStdString(day_ref_sort_key(ref)).toCaseFolded();
}

TableColumn<Row> reference_field(const std::string& column, const QString& heading, int width) {
    TableColumn<Row> c = field(column, heading, width);
    c.key = [column](const Row& r) { return reference_key(r.text(column)); };
    return c;
}

QTreeView* table_view(QWidget* parent, TableModelBase* model, int height) {
    auto* t = new QTreeView(parent);
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setModel(model);
    // A model without a parent goes with the view; one that has a parent stays with its owner.
    if (!model->parent()) model->setParent(t);
    set_row_height(t, ROW_HEIGHT);
    for (int i = 0; i < model->columnCount(); ++i) t->setColumnWidth(i, model->column_width(i));
    t->header()->setStretchLastSection(true);
    // Rows keep the order they were read in until a heading is clicked.
    t->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the indicated column, so the indicator must already be -1,
    // which the model's sort() ignores.
    t->setSortingEnabled(true);
    int head_h = t->header()->sizeHint().height();
    t->setMinimumHeight(head_h + height * ROW_HEIGHT + 2 * t->frameWidth());
    place(t, parent);
    return t;
}

}  // namespace duvarin::ui
