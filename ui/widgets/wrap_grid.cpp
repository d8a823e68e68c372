/*
 * Lays items out row by row in cells of one common size, big enough for the largest hint and
 * minimum among them. shape_for picks rows and columns for a width, and both heightForWidth and
 * setGeometry use it, so the height asked for matches the rows placed. The layout owns its items
 * until takeAt hands them out.
 */
#include "ui/widgets/wrap_grid.h"

#include <QWidget>
#include <algorithm>

namespace duvarin::ui {

WrapGrid::WrapGrid(QWidget* parent, int fewest_rows) : QLayout(parent), fewest_rows_(fewest_rows) {}

WrapGrid::~WrapGrid() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapGrid::addItem(QLayoutItem* item) {
    items_.append(item);
}

int WrapGrid::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* WrapGrid::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

// The caller owns the returned item; null past the end is what stops the destructor's loop.
QLayoutItem* WrapGrid::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// spacing() can be negative when none is set, which would make cells overlap.
int WrapGrid::gap() const {
    return std::max(0, spacing());
}

QSize WrapGrid::cell() const {
    QSize out(0, 0);
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        out = out.expandedTo(item->sizeHint()).expandedTo(item->minimumSize());
    }
    return out;
}

WrapGrid::Shape WrapGrid::shape_for(int width) const {
    const int n = count();
    if (n == 0) return {0, 0};
    const QMargins m = contentsMargins();
    const int room = width - m.left() - m.right();
    // The last column needs no gap, hence the one added to room: 500 wide with cells of 100 and
    // gaps of 10 gives 510 / 110 = 4. The inner max avoids dividing by zero when no item has a
    // size.
    const int fit = std::clamp((room + gap()) / std::max(1, cell().width() + gap()), 1, n);
    // As few rows as fit; the columns shared out evenly so the last row is not nearly empty.
    const int rows = std::max((n + fit - 1) / fit, std::min(fewest_rows_, n));
    // Five items with four fitting need 2 rows, so 3 columns: 3 + 2 instead of 4 + 1.
    return {rows, (n + rows - 1) / rows};
}

int WrapGrid::heightForWidth(int width) const {
    const Shape s = shape_for(width);
    const QMargins m = contentsMargins();
    if (s.rows == 0) return m.top() + m.bottom();
    return m.top() + m.bottom() + s.rows * cell().height() + (s.rows - 1) * gap();
}

QSize WrapGrid::sizeHint() const {
    const int n = count();
    // At least one row, or an empty layout would divide by zero below.
    const int rows = std::max(1, std::min(fewest_rows_, n));
    const int columns = (n + rows - 1) / rows;
    const QMargins m = contentsMargins();
    const int width =
        m.left() + m.right() + columns * cell().width() + std::max(0, columns - 1) * gap();
    return {width, heightForWidth(width)};
}

QSize WrapGrid::minimumSize() const {
    // As narrow as one cell; the height the width asks for comes through heightForWidth.
    const QMargins m = contentsMargins();
    return {m.left() + m.right() + cell().width(), sizeHint().height()};
}

void WrapGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Shape s = shape_for(rect.width());
    if (s.rows == 0) return;
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int room = inner.width() - (s.columns - 1) * gap();
    const int h = cell().height();
    for (int i = 0; i < count(); ++i) {
        const int row = i / s.columns, col = i % s.columns;
        // Equal cells; the pixels left by rounding go to the first columns.
        const int x0 = inner.left() + col * gap() + col * room / s.columns;
        // Each right edge is computed like the next cell's left one, so no pixel is lost: 100 over
        // 3 columns gives widths 33, 33 and 34.
        const int x1 = inner.left() + col * gap() + (col + 1) * room / s.columns;
        items_[i]->setGeometry(QRect(x0, inner.top() + row * (h + gap()), x1 - x0, h));
    }
}

}  // namespace duvarin::ui
