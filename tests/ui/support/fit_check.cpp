/*
 * Judges by geometry whether widgets can be seen and read. Both entry points let pending events
 * run first, because sizes and visibility are only right once layouts have settled. fit_faults
 * turns names into visible widgets and passes them to fit_faults_of, which asks sight_fault first
 * and text_faults only for a widget that is in sight, so a hidden or clipped control gives one
 * sentence and not several. Faults are collected, not thrown, and an empty list means that none
 * was found.
 */
#include "tests/ui/support/fit_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include "tests/ui/support/ui_world.h"
#include "ui/widgets/column_fit.h"

namespace duvarin::ui::testing {

namespace {

QString who(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// Puts widgets of different depths into one coordinate system so their rectangles can be compared.
// `top` must be `w` or an ancestor of it, as mapTo requires.
QRect rect_in(const QWidget* w, const QWidget* top) {
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// The scroll area whose viewport is `w`, when its scroll bars can show what it clips.
const QAbstractScrollArea* scrolling_viewport(const QWidget* w) {
    // A null `w` leads to a null parent, and qobject_cast turns that into a null area, so the next
    // line covers it.
    auto* area = qobject_cast<const QAbstractScrollArea*>(w ? w->parentWidget() : nullptr);
    if (!area || area->viewport() != w) return nullptr;
    // A bar can be visible with a range of zero; it cannot bring anything into view, so it does
    // not count.
    const bool bars = (area->verticalScrollBar()->isVisible() &&
                       area->verticalScrollBar()->maximum() > 0) ||
                      (area->horizontalScrollBar()->isVisible() &&
                       area->horizontalScrollBar()->maximum() > 0);
    return bars ? area : nullptr;
}

// Empty when `w` is wholly in sight, else why not.
QString sight_fault(const QWidget* w, Reach reach) {
    const QWidget* top = w->window();
    // isVisibleTo(top) leaves out whether the window itself is shown, so that is asked separately.
    if (!w->isVisibleTo(top) || !top->isVisible()) return who(w) + ": not shown";
    if (w->width() <= 0 || w->height() <= 0) return who(w) + ": squeezed to nothing";
    QRect whole = rect_in(w, top);
    QRect seen = whole;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect clip = rect_in(p, top);
        if (const QAbstractScrollArea* area =
                reach == Reach::ScrollBarAllowed ? scrolling_viewport(p) : nullptr) {
            // Scrolled into view along the shown bars: moved inside the viewport (one taller
            // than it shown a part at a time); the frames around the area still clip it, and
            // a control cut at the side of a page that scrolls only up and down stays cut.
            auto bring_in = [&](bool vertical) {
                const int lo = vertical ? whole.top() : whole.left();
                const int len = vertical ? whole.height() : whole.width();
                const int clip_lo = vertical ? clip.top() : clip.left();
                const int clip_len = vertical ? clip.height() : clip.width();
                const int shown = std::min(len, clip_len);
                // Example, vertical: the viewport starts at 100 and is 200 tall, the control lies
                // at 350 and is 40 tall. 350 + 40 passes 300, so `by` is 300 - 40 - 350 = -90 and
                // the control lands at 260, flush with the lower edge.
                int by = 0;
                if (lo < clip_lo) by = clip_lo - lo;
                else if (lo + shown > clip_lo + clip_len) by = clip_lo + clip_len - shown - lo;
                const QPoint move = vertical ? QPoint(0, by) : QPoint(by, 0);
                // Both rectangles move together, so whatever an inner frame has already cut off
                // stays cut off.
                whole.translate(move);
                seen.translate(move);
                // Without this a control of 500 px in a viewport of 200 could never match; now 200
                // px of it are asked for, and `seen` is trimmed to the same part.
                if (vertical) whole.setHeight(shown);
                else whole.setWidth(shown);
                seen = seen.intersected(whole);
            };
            if (area->verticalScrollBar()->isVisible()) bring_in(true);
            if (area->horizontalScrollBar()->isVisible()) bring_in(false);
        }
        // The clip has to follow the move: a control below the viewport would otherwise be emptied
        // before it could be scrolled in.
        seen = seen.intersected(clip);
        // A dialog may have a parent widget of its own, which neither clips it nor belongs to the
        // climb.
        if (p == top) break;
    }
    if (seen != whole)
        return QString("%1: out of sight (%2 of %3 px seen)")
            .arg(who(w))
            .arg(seen.width() * seen.height())
            .arg(whole.width() * whole.height());
    return {};
}

QString cut(const QWidget* w, const QString& text, int need, int has) {
    return QString("%1: text cut ('%2' needs %3 px, has %4)").arg(who(w), text).arg(need).arg(has);
}

// Picks the measure by widget type and compares the space the text needs with the space it has. A
// type without a branch gives no faults.
QStringList text_faults(const QWidget* w, Reach reach) {
    QStringList faults;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A label showing a picture, or nothing, has no text that could be cut.
        if (l->text().isEmpty() || l->pixmap().isNull() == false) return {};
        if (l->wordWrap()) {
            // Wrapped text needs its lines' height at the width it was given.
            const int need = l->heightForWidth(l->width());
            if (need > l->height()) faults << cut(w, l->text(), need, l->height()) + " in height";
            return faults;
        }
        const QSize hint = l->sizeHint();
        // Height is looked at only when the width suffices, so a label on one line gives one fault
        // at most.
        if (hint.width() > l->width()) faults << cut(w, l->text(), hint.width(), l->width());
        else if (hint.height() > l->height())
            faults << cut(w, l->text(), hint.height(), l->height()) + " in height";
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
            faults << cut(w, b->text(), b->sizeHint().width(), b->width());
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        // The arrow and frame take part of a combo box's width, so the style is asked for the room
        // left to the text. initFrom must come first, since it supplies the rectangle the style
        // divides up.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.currentText = c->currentText();
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const int need = c->fontMetrics().horizontalAdvance(c->currentText());
        if (need > field.width()) faults << cut(w, c->currentText(), need, field.width());
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // A text 100 px wide needs an entry of at least 112 px.
        const int need = e->fontMetrics().horizontalAdvance(e->text()) + 12;
        if (!e->text().isEmpty() && need > e->width()) faults << cut(w, e->text(), need, e->width());
    } else if (auto* t = qobject_cast<const QTreeView*>(w)) {
        const QHeaderView* h = t->header();
        const int shown = t->viewport()->width();
        // The sort arrow shows beside one heading only: the others need room for their
        // text alone.
        std::vector<int> heading(static_cast<std::size_t>(h->count()));
        auto* measured = const_cast<QHeaderView*>(h);
        const bool arrow = h->isSortIndicatorShown();
        {
            // sectionSizeHint adds room for the arrow to every section while the indicator is on,
            // so the hints are taken with it off. The header must be left as it was found, and the
            // blocker keeps its signals from announcing the brief change.
            const QSignalBlocker quiet(measured);
            measured->setSortIndicatorShown(false);
            for (int c = 0; c < h->count(); ++c)
                heading[static_cast<std::size_t>(c)] = measured->sectionSizeHint(c);
            measured->setSortIndicatorShown(arrow);
        }
        // The sorted column is measured again with the arrow back. The range check keeps the index
        // inside `heading` when no valid section is sorted.
        if (arrow && h->sortIndicatorSection() >= 0 && h->sortIndicatorSection() < h->count())
            heading[static_cast<std::size_t>(h->sortIndicatorSection())] =
                h->sectionSizeHint(h->sortIndicatorSection());
        // Names that give way by the list's own rule are elided, not cut.
        const QList<int> gives_way = t->property(GIVES_WAY).value<QList<int>>();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString title = t->model()->headerData(c, Qt::Horizontal).toString();
            // sizeHintForColumn is protected in QTreeView but public in its base class, hence the
            // cast; being virtual, it still runs the tree view's version.
            const int need = std::max(heading[static_cast<std::size_t>(c)],
                                      static_cast<const QAbstractItemView*>(t)->sizeHintForColumn(c));
            const int has = h->sectionSize(c);
            const QString col = QString("%1: column '%2'").arg(who(w), title);
            if (has < need && !gives_way.contains(c))
                faults << QString("%1 cut (needs %2 px, has %3)").arg(col).arg(need).arg(has);
            // Beyond the edge is out of sight, unless the list's own shown bar may bring it.
            const bool scrolls = reach == Reach::ScrollBarAllowed &&
                                 t->horizontalScrollBar()->isVisible() &&
                                 t->horizontalScrollBar()->maximum() > 0;
            // A column wider than its content only has to show the content. One at 500 px, 300
            // wide and needing 80, ends at 580 and passes in a viewport of 600, though the column
            // itself runs to 800.
            if (!scrolls && h->sectionViewportPosition(c) + std::min(has, need) > shown)
                faults << QString("%1 out of sight (at %2 px, %3 wide, in %4)")
                              .arg(col)
                              .arg(h->sectionViewportPosition(c))
                              .arg(std::min(has, need))
                              .arg(shown);
        }
    } else if (auto* tabs = qobject_cast<const QTabWidget*>(w)) {
        const QTabBar* bar = tabs->tabBar();
        if (bar->isVisible()) {
            for (int i = 0; i < bar->count(); ++i)
                if (!bar->rect().contains(bar->tabRect(i)))
                    faults << QString("%1: tab '%2' out of sight")
                                  .arg(who(w), bar->tabText(i).trimmed());
            // Asked only when no tab was found outside the bar, so one shortage of width is not
            // reported twice.
            if (bar->sizeHint().width() > bar->width() && faults.isEmpty())
                faults << QString("%1: tabs squeezed (need %2 px, have %3)")
                              .arg(who(w))
                              .arg(bar->sizeHint().width())
                              .arg(bar->width());
        }
    }
    return faults;
}

}  // namespace

const std::vector<FitSize>& fit_sizes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FitSize> sizes = {
        {"960x640", QSize(960, 640), false},
        {"1024x768", QSize(1024, 768), false},
        {"1366x768", QSize(1366, 768), false},
        {"1100x720", QSize(1100, 720), false},
        // 1100x720 at display scale 1.3 is 846x554 logical pixels: pages may scroll there.
        {"1100x720@1.3", QSize(846, 554), true},
    };
    return sizes;
}

QStringList fit_faults_of(const std::vector<QWidget*>& widgets, Reach reach) {
    // Widgets added to a shown window show, and layouts settle, through posted events.
    settle();
    QApplication::processEvents();
    QStringList faults;
    for (QWidget* w : widgets) {
        if (QString s = sight_fault(w, reach); !s.isEmpty()) {
            faults << s;
            continue;
        }
        faults << text_faults(w, reach);
    }
    return faults;
}

QStringList fit_faults(QWidget* root, const QStringList& names, Reach reach) {
    settle();
    QApplication::processEvents();
    QStringList faults;
    std::vector<QWidget*> found;
    for (const QString& name : names) {
        QWidget* shown = nullptr;
        // Several children may share a name. Those that are hidden are passed over, and of several
        // visible ones the last found is judged.
        for (QWidget* w : root->findChildren<QWidget*>(name))
            if (w->isVisibleTo(root->window())) shown = w;
        // A missing name is a fault of its own and does not stop the others from being judged.
        if (!shown) faults << "no " + name;
        else found.push_back(shown);
    }
    faults << fit_faults_of(found, reach);
    return faults;
}

}  // namespace duvarin::ui::testing
