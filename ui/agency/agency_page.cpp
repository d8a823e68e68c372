#include "ui/agency/agency_page.h"

#include <QFrame>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/agency/float_balances_panel.h"
#include "ui/agency/record_transaction_panel.h"
#include "ui/agency/todays_transactions_panel.h"
#include "core/store/money.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/header.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

namespace {

// Places the page's parts for the width there is: the form beside the balances when
// both fit, and today's list beside the form too (under the balances) when its columns fit
// there whole, else across the page under them; on a narrow window everything one under
// the other. Tab follows the columns as placed.
class AgencyArrangement : public QObject {
  public:
    AgencyArrangement(QGridLayout* grid, FloatBalancesPanel* balances, QWidget* form,
                      TodaysTransactionsPanel* today)
        : QObject(grid->parentWidget()),
          grid_(grid),
          balances_(balances),
          form_(form),
          today_(today) {
        grid->addWidget(balances, 0, 0);
        grid->addWidget(form, 0, 1);
        grid->addWidget(today, 1, 0);
        QScrollArea* area = scrollable_of(grid->parentWidget());
        area->viewport()->installEventFilter(this);
        form->installEventFilter(this);
        arrange(area->viewport()->width());
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == form_) {
            // The form keeps the height its wrapped captions and buttons need, also when a
            // hint appears: a short window scrolls the page rather than squeezing them.
            if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish)
                form_->setMinimumHeight(form_->sizeHint().height());
            return false;
        }
        if (e->type() == QEvent::Resize) arrange(static_cast<QWidget*>(watched)->width());
        return false;
    }

  private:
    void arrange(int width) {
        const QMargins m = grid_->contentsMargins();
        const int left = width - m.left() - m.right() - grid_->horizontalSpacing() -
                         form_->width();
        const bool beside = left >= balances_->minimumSizeHint().width();
        const bool today_beside = beside && left >= today_->minimumSizeHint().width();
        for (QWidget* w : {static_cast<QWidget*>(balances_), form_, static_cast<QWidget*>(today_)})
            grid_->removeWidget(w);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 0);
        grid_->setRowStretch(2, 0);
        const Qt::Alignment top = Qt::AlignTop;

        if (beside) {
            grid_->addWidget(balances_, 0, 0, top);
            grid_->addWidget(form_, 0, 1, today_beside ? 3 : 1, 1, top);
            grid_->addWidget(today_, 1, 0, 1, today_beside ? 1 : 2, top);
        } else {
            grid_->addWidget(balances_, 0, 0, 1, 2, top);
            grid_->addWidget(form_, 1, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
            grid_->addWidget(today_, 2, 0, 1, 2, top);
        }
        grid_->setRowStretch(3, 1);  // the parts keep their heights at the top
        // Tab reads the columns: today's list under the balances comes before the form.
        QWidget* today = today_;
        if (today_beside)
            tab_order_by_parts({balances_, today, form_});
        else
            tab_order_by_parts({balances_, form_, today});
    }

    QGridLayout* grid_;
    FloatBalancesPanel* balances_;
    QWidget* form_;
    TodaysTransactionsPanel* today_;
};

}  // namespace

AgencyPage::AgencyPage(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "agencyPage", parent) {
    reload();
}

FloatPageView AgencyPage::load() {
    return float_page_view();
}

void AgencyPage::show_view(const FloatPageView& view) {
    header(this, "📱  Float / Agency");
    const FloatSummary& s = view.summary;
    auto m = [](double x) { return QString::fromStdString(money(x)); };
    QWidget* tiles = kpi_row(this, {{"Cash drawer", m(s.cash), TEAL},
                   {"Deposits today", m(s.deposits), GREEN},
                   {"Withdrawals today", m(s.withdrawals), DARK},
                   {"Commission today", m(s.commission), TEAL},
                   {"Transactions", QString::number(s.count), DARK}});
    // Five tiles of millions share the row: smaller figures and margins keep them whole on
    // the smallest window.
    tiles->layout()->setSpacing(8);
    for (QFrame* card : tiles->findChildren<QFrame*>("kpiTile"))
        card->layout()->setContentsMargins(8, 10, 6, 12);
    for (QLabel* value : tiles->findChildren<QLabel*>("kpiValue")) value->setFont(ui_font(11, true));

    // The parts scroll together rather than squeezing on a small window.
    auto* holder = new QWidget(this);
    body()->addWidget(holder, 1);
    QWidget* inner = scrollable(holder);
    // Sideways only when the window is narrower than the lists' columns.
    scrollable_of(inner)->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(20, 4, 14, 14);
    grid->setSpacing(14);
    // Made in reading order, which the Tab key follows.
    auto* balances = new FloatBalancesPanel(ctx_, view, nullptr);
    auto* form = new RecordTransactionPanel(ctx_, view, nullptr);
    form->setFixedWidth(290);
    new AgencyArrangement(grid, balances, form, new TodaysTransactionsPanel(ctx_, view, nullptr));
}

}  // namespace duvarin::ui
