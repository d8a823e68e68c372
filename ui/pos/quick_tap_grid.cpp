/*
 * Fills a grid row by row inside a vertical scroll area and lays it out again when the width calls
 * for another number of columns. Both add() and resizeEvent() go through place(), which records
 * the count in columns_; rows() and the size hints are worked out from that, so place() ends by
 * telling the parent layout that the hints changed.
 */
#include "ui/pos/quick_tap_grid.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/pos/quick_tap_button.h"

namespace duvarin::ui {

namespace {
// A button narrower than this shortens most names to a few letters.
constexpr int kButtonWidth = 170;
constexpr int kLeastColumns = 2;
constexpr int kMostColumns = 4;
constexpr int kSpacing = 4;
}  // namespace

QuickTapGrid::QuickTapGrid(QWidget* parent) : QScrollArea(parent) {
    setObjectName("quickTapGrid");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The fixed vertical policy makes sizeHint() the height itself, so whatever changes the hint
    // must call updateGeometry().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    inner_ = new QWidget(this);
    inner_->setObjectName("quickTapBox");
    grid_ = new QGridLayout(inner_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kSpacing);
    setWidget(inner_);
}

void QuickTapGrid::add(QuickTapButton* button) {
    button->setParent(inner_);
    // The columns share the width evenly, whatever their names ask.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The Ignored policy makes the layout disregard the button's own width hints, so the floor has
    // to be set outright.
    button->setMinimumWidth(button->minimumSizeHint().width());  // the price at least
    buttons_.push_back(button);
    place(columns_);
}

void QuickTapGrid::set_rows_shown(int rows) {
    rows_shown_ = std::max(1, rows);
    updateGeometry();
}

int QuickTapGrid::row_height() const {
    return buttons_.empty() ? 0 : buttons_.front()->sizeHint().height() + kSpacing;
}

int QuickTapGrid::rows() const {
    // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows, and no buttons give 0.
    return (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
}

QSize QuickTapGrid::sizeHint() const {
    const int shown = std::min(rows(), rows_shown_);
    return {kButtonWidth * kLeastColumns, shown * row_height()};
}

QSize QuickTapGrid::minimumSizeHint() const {
    // One row at least, and room for its scroll bar.
    return {kButtonWidth, std::min(rows(), rows_shown_) * row_height()};
}

void QuickTapGrid::place(int columns) {
    columns_ = columns;
    // Each button leaves its old cell before any is placed again, in the order they were added.
    for (QuickTapButton* b : buttons_) grid_->removeWidget(b);
    for (std::size_t n = 0; n < buttons_.size(); ++n)
        grid_->addWidget(buttons_[n], static_cast<int>(n) / columns, static_cast<int>(n) % columns);
    // A column no longer used must lose its stretch: going from 4 to 3, the fourth would otherwise
    // keep a quarter of the width, empty.
    for (int c = 0; c < kMostColumns; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
    updateGeometry();
}

void QuickTapGrid::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    const int width = event->size().width() - verticalScrollBar()->sizeHint().width();
    // A width of 525 gives 525 / 170 = 3 columns; 300 gives 1, raised to 2, and 900 gives 5, cut
    // to 4.
    const int columns = std::clamp(width / kButtonWidth, kLeastColumns, kMostColumns);
    if (columns != columns_) place(columns);
}

}  // namespace duvarin::ui
