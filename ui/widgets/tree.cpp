/*
 * Builds flat, column-headed lists and sets a minimum row height on item views through a delegate.
 * mktree stores each column's key on the heading item, where column_of looks it up, so code can
 * address a column without relying on its heading or position.
 */
#include "ui/widgets/tree.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "ui/widgets/layout_place.h"

namespace duvarin::ui {

namespace {

// Style sheets cannot set an item view's row height reliably; a delegate can.
class RowHeight : public QStyledItemDelegate {
  public:
    RowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(opt, index);
        // The height is a floor: with 26, a row needing 31 pixels keeps 31.
        return {s.width(), std::max(s.height(), height_)};
    }

  private:
    int height_;
};

}  // namespace

void set_row_height(QAbstractItemView* list, int height) {
    QAbstractItemDelegate* old = list->itemDelegate();
    list->setItemDelegate(new RowHeight(height, list));
    // The view does not delete a replaced delegate, so one that it parents is removed here; a
    // delegate with another parent is left to that parent.
    if (old && old->parent() == list) old->deleteLater();
}

QTreeWidget* mktree(QWidget* parent, const std::vector<TreeColumn>& columns, int height) {
    auto* t = new QTreeWidget(parent);
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    set_row_height(t, ROW_HEIGHT);
    t->setColumnCount(static_cast<int>(columns.size()));
    auto* head = new QTreeWidgetItem;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        head->setText(i, columns[i].heading);
        // Kept under the user role, so the key is not displayed; column_of must read the same
        // role.
        head->setData(i, Qt::UserRole, columns[i].key);
        head->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    t->setHeaderItem(head);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        t->setColumnWidth(i, columns[i].width);
    t->header()->setStretchLastSection(true);
    // With 12 rows of 26 pixels the minimum is 312 plus the heading and both frame edges.
    int head_h = t->header()->sizeHint().height();
    // At least `height` rows; a page may give the list more room.
    t->setMinimumHeight(head_h + height * ROW_HEIGHT + 2 * t->frameWidth());
    place(t, parent);
    return t;
}

// Keys are compared exactly, and if two columns share one, the first is returned.
int column_of(const QTreeWidget* tree, const QString& key) {
    const QTreeWidgetItem* head = tree->headerItem();
    for (int i = 0; i < tree->columnCount(); ++i)
        if (head->data(i, Qt::UserRole).toString() == key) return i;
    return -1;
}

}  // namespace duvarin::ui
