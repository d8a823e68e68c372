/*
 * Holds the table from which the Point of Sale page takes its tabs, and answers by id which tabs a
 * business sees, what they are called and how they are built. A new tab needs its id in the enum
 * and a row here.
 */
#include "ui/pos/pos_tabs.h"

#include "ui/pos/customers_tab.h"
#include "ui/pos/debtors_tab.h"
#include "ui/pos/invoices_tab.h"
#include "ui/pos/returns_tab.h"
#include "ui/pos/rooms_tab.h"
#include "ui/pos/sell_tab.h"
#include "ui/pos/tables_tab.h"

namespace duvarin::ui {

namespace {

// A null test marks a tab that depends on no feature. The last value is set for Debtors alone, the
// caption that carries a count.
const PosTabEntry kPosTabs[] = {
    {PosTab::Sell, "Sell", nullptr, make_tab<SellTab>},
    {PosTab::Tables, "🍽 Tables", [](const Features& f) { return f.tables; },
     make_tab<TablesTab>},
    {PosTab::Rooms, "🛏 Rooms", [](const Features& f) { return f.rooms; }, make_tab<RoomsTab>},
    {PosTab::Invoices, "Invoices", [](const Features& f) { return f.invoices; },
     make_tab<InvoicesTab>},
    {PosTab::Customers, "Customers", nullptr, make_tab<CustomersTab>},
    {PosTab::Debtors, "📒 Debtors", nullptr, make_tab<DebtorsTab>, true},
    {PosTab::Returns, "↩ Returns", nullptr, make_tab<ReturnsTab>},
};

}  // namespace

const PosTabEntry& pos_tab(PosTab tab) {
    return entry_of(kPosTabs, tab);
}

std::vector<PosTab> pos_tabs(const Features& f) {
    return shown_ids(kPosTabs, f);
}

std::string pos_tab_caption(PosTab tab, int open_debts) {
    return caption_of(pos_tab(tab), open_debts);
}

}  // namespace duvarin::ui
