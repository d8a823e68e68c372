#include "ui/agency/agency_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/agency/float_balances_panel.h"
#include "ui/agency/record_transaction_panel.h"
#include "core/store/money.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/header.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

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

    // The columns scroll together rather than squeezing on a small window.
    auto* holder = new QWidget(this);
    body()->addWidget(holder, 1);
    auto* columns = new QHBoxLayout(scrollable(holder));
    columns->setContentsMargins(20, 4, 14, 14);
    columns->setSpacing(14);
    columns->addWidget(new FloatBalancesPanel(ctx_, view, nullptr), 1);
    auto* form = new RecordTransactionPanel(ctx_, view, nullptr);
    form->setFixedWidth(290);  // the lists on the left take what the window can spare
    columns->addWidget(form, 0, Qt::AlignTop);
}

}  // namespace duvarin::ui
