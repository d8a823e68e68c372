#include "ui/widgets/form_parts.h"

#include <QFrame>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVariant>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/column_fit.h"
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
            if (w.flexible) sum += std::min(w.width, std::max(level, least));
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
        if (wanted[i].flexible) out[i] = std::min(wanted[i].width, std::max(low, least));
    return out;
}

namespace {

// Sets the list's columns for its width whenever it is resized.
class LongestFirst : public QObject {
  public:
    LongestFirst(QTreeView* list, std::vector<WantedColumn> wanted, int least)
        : QObject(list), list_(list), wanted_(std::move(wanted)), least_(least) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
        list->header()->setStretchLastSection(false);
        list->viewport()->installEventFilter(this);
        QList<int> flexible;
        for (std::size_t i = 0; i < wanted_.size(); ++i)
            if (wanted_[i].flexible) flexible << static_cast<int>(i);
        list->setProperty(GIVES_WAY, QVariant::fromValue(flexible));
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            const std::vector<int> widths =
                fit_longest_first(wanted_, list_->viewport()->width(), least_);
            for (std::size_t i = 0; i < widths.size(); ++i)
                list_->setColumnWidth(static_cast<int>(i), widths[i]);
        }
        return false;
    }

  private:
    QTreeView* list_;
    std::vector<WantedColumn> wanted_;
    int least_;
};

}  // namespace

void fit_list(QTreeView* list, const std::vector<bool>& flexible) {
    // A name, type or note never shows less than this much of its text.
    constexpr int kLeast = 120;
    std::vector<WantedColumn> wanted;
    for (std::size_t i = 0; i < flexible.size(); ++i)
        wanted.push_back({0, flexible[i]});  // what its heading and rows need
    int least = whole_list_width(list, wanted);
    for (const WantedColumn& w : wanted)
        if (w.flexible) least -= w.width - std::min(w.width, kLeast);
    // Never narrower than that: a window too small for it scrolls the page sideways.
    list->setMinimumWidth(least);
    new LongestFirst(list, wanted, kLeast);
}

WhileBusy::WhileBusy(QWidget* button) : button_(button) {
    if (button_) button_->setEnabled(false);
}

WhileBusy::~WhileBusy() {
    if (button_) button_->setEnabled(true);
}

}  // namespace duvarin::ui
