#include "agency/agency_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "agency/float_balances_panel.h"
#include "agency/record_transaction_panel.h"
#include "widgets/header.h"

namespace duvarin::ui {

AgencyPage::AgencyPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "agencyPage", parent) {
    header(this, "📱  Float / Agency");
    auto* columns = new QWidget(this);
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(14, 0, 14, 14);
    row->addWidget(new FloatBalancesPanel(ctx_, nullptr), 3);
    row->addWidget(new RecordTransactionPanel(ctx_, nullptr), 2);
    body()->addWidget(columns, 1);
}

}  // namespace duvarin::ui
