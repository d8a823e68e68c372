#include "ui/widgets/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVariant>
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
            const int floor = std::max(min_flexible, wanted[i].least);
            if (share < floor) {
                out[i] = floor;
                room -= floor;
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

std::vector<int> fit_longest_first(const std::vector<WantedColumn>& wanted, int available,
                                   int least) {
    std::vector<int> out;
    int total = 0, fixed = 0;
    for (const WantedColumn& w : wanted) {
        out.push_back(w.width);
        total += w.width;
        if (!w.flexible) fixed += w.width;
    }
    if (out.empty()) return out;
    if (total <= available) {
        out.back() += available - total;
        return out;
    }
    // The highest level no flexible column rises above, so that all fit: the longest
    // texts are cut back first, to no less than `least` (or their own width).
    auto at_level = [&](int level) {
        int sum = fixed;
        for (const WantedColumn& w : wanted)
            if (w.flexible) sum += std::min(w.width, std::max({level, least, w.least}));
        return sum;
    };
    int low = 0, high = 0;
    for (const WantedColumn& w : wanted) high = std::max(high, w.width);
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (at_level(mid) <= available) low = mid;
        else high = mid - 1;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i].flexible)
            out[i] = std::min(wanted[i].width, std::max({low, least, wanted[i].least}));
    return out;
}

int heading_width(QHeaderView* header, int c) {
    // The sort arrow shows beside one heading only: the others need room for their text.
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() == c)
        return header->sectionSizeHint(c);
    const QSignalBlocker quiet(header);
    header->setSortIndicatorShown(false);
    const int bare = header->sectionSizeHint(c);
    header->setSortIndicatorShown(true);
    return bare;
}

int whole_list_width(QTreeView* list, std::vector<WantedColumn>& wanted) {
    list->ensurePolished();  // the fonts it will be shown in
    const QAbstractItemView* view = list;  // the size hint is public there
    int total = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const int c = static_cast<int>(i);
        const int head = heading_width(list->header(), c);
        wanted[i].width = std::max({wanted[i].width, view->sizeHintForColumn(c), head});
        total += wanted[i].width;
    }
    return total;
}

FitColumns::FitColumns(QTreeView* list, std::vector<WantedColumn> wanted, FitRule rule,
                       int least)
    : QObject(list), list_(list), wanted_(std::move(wanted)), rule_(rule), least_(least) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->header()->setStretchLastSection(false);
    list->viewport()->installEventFilter(this);
    QList<int> flexible;
    for (std::size_t i = 0; i < wanted_.size(); ++i)
        if (wanted_[i].flexible) flexible << static_cast<int>(i);
    list->setProperty(GIVES_WAY, QVariant::fromValue(flexible));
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
    if (fitting_) {
        again_ = true;
        return;
    }
    fitting_ = true;
    for (int i = 0; i < 4; ++i) {  // settles at once or after one bar changes
        again_ = false;
        fit_once();
        if (!again_) break;
    }
    fitting_ = false;
}

void FitColumns::fit_once() {
    const QAbstractItemView* view = list_;  // the size hint is public there
    const bool longest_first = rule_ == FitRule::LongestFirst;
    std::vector<WantedColumn> now = wanted_;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const int c = static_cast<int>(i);
        if (now[i].flexible) now[i].least = heading_width(list_->header(), c);  // stays whole
        if (longest_first) {
            now[i].width = std::max({now[i].width, view->sizeHintForColumn(c),
                                     heading_width(list_->header(), c)});
            continue;
        }
        if (now[i].flexible) {
            now[i].width = std::max(now[i].width, now[i].least);
            continue;
        }
        const QString heading = list_->model()->headerData(c, Qt::Horizontal).toString();
        // The heading as the style draws it (its bold font and padding) stays whole too.
        const int head = std::max(list_->header()->fontMetrics().horizontalAdvance(heading) + 14,
                                  list_->header()->sectionSizeHint(c));
        now[i].width = std::max({now[i].width, view->sizeHintForColumn(c), head});
    }
    auto need = [this](const WantedColumn& w) {
        return w.flexible ? std::min(w.width, std::max(least_, w.least)) : w.width;
    };
    const int available = list_->viewport()->width();
    int needed = 0;
    for (const WantedColumn& w : now) needed += need(w);
    if (needed > available) {
        // Whole headings only where they leave the list without a sideways bar.
        for (WantedColumn& w : now) w.least = 0;
        needed = 0;
        for (const WantedColumn& w : now) needed += need(w);
    }
    const bool drop = needed > available;
    std::vector<WantedColumn> kept;
    std::vector<int> at;  // the list's column of each kept one
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool hide = drop && now[i].droppable;
        list_->setColumnHidden(static_cast<int>(i), hide);
        if (hide) continue;
        kept.push_back(now[i]);
        at.push_back(static_cast<int>(i));
    }
    // Only at a large display scale can the figures alone be wider than the list: then it
    // scrolls sideways rather than cutting one.
    needed = 0;
    for (const WantedColumn& w : kept) needed += need(w);
    list_->setHorizontalScrollBarPolicy(needed > available ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
    if (needed <= available) list_->horizontalScrollBar()->setValue(0);
    const std::vector<int> widths = longest_first ? fit_longest_first(kept, available, least_)
                                                  : fit_columns(kept, available, least_);
    for (std::size_t i = 0; i < widths.size(); ++i) list_->setColumnWidth(at[i], widths[i]);
}

FitColumns* fit_list_columns(QTreeView* list, std::initializer_list<int> give_way,
                             std::initializer_list<int> droppable) {
    auto in = [](std::initializer_list<int> set, int i) {
        return std::find(set.begin(), set.end(), i) != set.end();
    };
    std::vector<WantedColumn> wanted;
    for (int i = 0; i < list->header()->count(); ++i)
        wanted.push_back({list->columnWidth(i), in(give_way, i) || in(droppable, i),
                          in(droppable, i)});
    return new FitColumns(list, std::move(wanted));
}

FitColumns* fit_list(QTreeView* list, const std::vector<bool>& flexible) {
    // A name, type or note never shows less than this much of its text.
    constexpr int kLeast = 120;
    std::vector<WantedColumn> wanted;
    for (bool f : flexible) wanted.push_back({0, f});
    std::vector<WantedColumn> measured = wanted;
    int least = whole_list_width(list, measured);
    for (const WantedColumn& w : measured)
        if (w.flexible) least -= w.width - std::min(w.width, kLeast);
    list->setMinimumWidth(least);
    return new FitColumns(list, std::move(wanted), FitRule::LongestFirst, kLeast);
}

}  // namespace duvarin::ui
