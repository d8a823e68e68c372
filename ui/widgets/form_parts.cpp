#include "ui/widgets/form_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/fonts.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

QVBoxLayout* form_column(QWidget* parent, QVBoxLayout* body) {
    // It scrolls rather than squeezing its parts on a small window.
    auto* holder = new QWidget(parent);
    body->addWidget(holder, 1);
    QWidget* column = scrollable(holder);
    // Sideways only when the window is narrower than the widest list's columns.
    scrollable_of(column)->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(20, 10, 20, 10);
    v->setSpacing(8);
    return v;
}

WhiteBox white_box(QWidget* parent, const QString& title, const QString& object_name) {
    auto* box = new QFrame(parent);
    box->setObjectName(object_name);
    box->setStyleSheet(QString("QFrame#%1 { background: white; border: 1px solid #e3e3e0; }")
                           .arg(object_name));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(14, 10, 14, 12);
    auto* heading = new QLabel(title, box);
    heading->setObjectName(object_name + "Title");
    heading->setFont(ui_font(11, true));
    v->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    v->addLayout(grid);
    return {box, grid};
}

LabelledGrid::LabelledGrid(QWidget* owner, QVBoxLayout* into, Qt::Alignment caption_align)
    : owner_(owner), grid_(new QGridLayout), caption_align_(caption_align) {
    grid_->setVerticalSpacing(6);
    grid_->setColumnStretch(1, 1);
    into->addLayout(grid_);
}

void LabelledGrid::row(const QString& caption, QWidget* field) {
    grid_->addWidget(new QLabel(caption, owner_), next_, 0, caption_align_);
    grid_->addWidget(field, next_++, 1);
}

QLineEdit* LabelledGrid::entry(const QString& caption, const QString& name, const QString& value) {
    auto* e = new QLineEdit(value, owner_);
    e->setObjectName(name);
    row(caption, e);
    return e;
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

void fit_list(QTreeView* list, const std::vector<bool>& flexible) {
    // A text longer than this is elided rather than widening the page.
    constexpr int kLongest = 320;
    std::vector<WantedColumn> wanted;
    for (std::size_t i = 0; i < flexible.size(); ++i)
        wanted.push_back({0, flexible[i]});  // what its heading and rows need
    int whole = whole_list_width(list, wanted);
    for (WantedColumn& w : wanted)
        if (w.flexible && w.width > kLongest) {
            whole -= w.width - kLongest;
            w.width = kLongest;
        }
    // Never narrower than its columns: a window too small for them scrolls the page
    // sideways instead of cutting them.
    list->setMinimumWidth(whole);
    new FitColumns(list, wanted);
}

WhileBusy::WhileBusy(QWidget* button) : button_(button) {
    if (button_) button_->setEnabled(false);
}

WhileBusy::~WhileBusy() {
    if (button_) button_->setEnabled(true);
}

}  // namespace duvarin::ui
