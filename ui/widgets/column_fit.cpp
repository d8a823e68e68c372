#include "ui/widgets/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QVariant>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace duvarin::ui {

std::vector<int> fit_columns(const std::vector<WantedColumn>& wanted, int available,
                             int min_flexible) {
    std::vector<int> out;
    int total = 0, fixed = 0;
    std::vector<std::size_t> open;  // flexible columns not yet settled
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        out.push_back(wanted[i].width);
        total += wanted[i].width;
        if (wanted[i].flexible)
            open.push_back(i);
        else
            fixed += wanted[i].width;
    }
    if (out.empty()) return out;
    if (total <= available) {
        out.back() += available - total;
        return out;
    }
    int room = available - fixed;
    // A column whose share would fall below the least takes the least; the others share
    // what is left, in proportion to what they want.
    while (!open.empty()) {
        int want = 0;
        for (std::size_t i : open) want += wanted[i].width;
        std::vector<std::size_t> still;
        for (std::size_t i : open) {
            int share = want > 0 && room > 0 ? wanted[i].width * room / want : 0;
            if (share < min_flexible) {
                out[i] = min_flexible;
                room -= min_flexible;
            } else {
                still.push_back(i);
            }
        }
        if (still.size() == open.size()) {
            int given = 0;
            for (std::size_t i : open) given += out[i] = wanted[i].width * room / want;
            out[open.back()] += room - given;  // what rounding down left over
            break;
        }
        open = std::move(still);
    }
    return out;
}

FitColumns::FitColumns(QTreeView* list, std::vector<WantedColumn> wanted)
    : QObject(list), list_(list), wanted_(std::move(wanted)) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->header()->setStretchLastSection(false);
    list->viewport()->installEventFilter(this);
    // The columns that may be shortened, for whoever checks that the others are whole.
    QVariantList elided;
    for (std::size_t i = 0; i < wanted_.size(); ++i)
        if (wanted_[i].flexible) elided << static_cast<int>(i);
    list->setProperty(kElidedColumns, elided);
    // A longer amount read later widens its column at once, not at the next resize.
    if (QAbstractItemModel* m = list->model()) {
        connect(m, &QAbstractItemModel::modelReset, this, [this] { fit(); });
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { fit(); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { fit(); });
        connect(m, &QAbstractItemModel::dataChanged, this, [this] { fit(); });
    }
}

bool FitColumns::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize) fit();
    return false;
}

void FitColumns::fit() {
    const QAbstractItemView* view = list_;  // the size hint is public there
    std::vector<WantedColumn> now = wanted_;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].flexible) continue;
        const int c = static_cast<int>(i);
        const QString heading = list_->model()->headerData(c, Qt::Horizontal).toString();
        const int head = list_->header()->fontMetrics().horizontalAdvance(heading) + 14;
        now[i].width = std::max({now[i].width, view->sizeHintForColumn(c), head});
    }
    const std::vector<int> widths = fit_columns(now, list_->viewport()->width(), 36);
    for (std::size_t i = 0; i < widths.size(); ++i)
        list_->setColumnWidth(static_cast<int>(i), widths[i]);
}

}  // namespace duvarin::ui
