/*
 * Recomputes a list's column widths each time its viewport is resized. Columns that are not
 * flexible are first raised to their content and heading, then fit_columns shares out the width
 * there is.
 */
#include "agency/fit_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace duvarin::ui {

FitColumns::FitColumns(QTreeView* list, std::vector<WantedColumn> wanted)
    : QObject(list), list_(list), wanted_(std::move(wanted)) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->header()->setStretchLastSection(false);
    // The viewport is watched, not the list, because its width is what the columns must fill.
    list->viewport()->installEventFilter(this);
}

bool FitColumns::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize) fit();
    return false;
}

void FitColumns::fit() {
    const QAbstractItemView* view = list_;  // the size hint is public there
    // A copy, so widths raised for today's content do not become the minimum for later.
    std::vector<WantedColumn> now = wanted_;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].flexible) continue;
        const int c = static_cast<int>(i);
        const QString heading = list_->model()->headerData(c, Qt::Horizontal).toString();
        const int head = list_->header()->fontMetrics().horizontalAdvance(heading) + 14;
        // With 70 wanted, content of 95 and a heading of 60 + 14 = 74, the column gets 95.
        now[i].width = std::max({now[i].width, view->sizeHintForColumn(c), head});
    }
    const std::vector<int> widths = fit_columns(now, list_->viewport()->width(), 36);
    for (std::size_t i = 0; i < widths.size(); ++i)
        list_->setColumnWidth(static_cast<int>(i), widths[i]);
}

}  // namespace duvarin::ui
