#include "ui/pos/pos_tabs.h"

namespace duvarin::ui {

std::vector<PosTab> pos_tabs(const Features& f) {
    std::vector<PosTab> tabs{PosTab::Sell};
    if (f.tables) tabs.push_back(PosTab::Tables);
    if (f.rooms) tabs.push_back(PosTab::Rooms);
    if (f.invoices) tabs.push_back(PosTab::Invoices);
    tabs.push_back(PosTab::Customers);
    tabs.push_back(PosTab::Debtors);
    return tabs;
}

std::string pos_tab_caption(PosTab tab, int open_debts) {
    switch (tab) {
        case PosTab::Sell:
            return "Sell";
        case PosTab::Tables:
            return "🍽 Tables";
        case PosTab::Rooms:
            return "🛏 Rooms";
        case PosTab::Invoices:
            return "Invoices";
        case PosTab::Customers:
            return "Customers";
        case PosTab::Debtors:
            return open_debts > 0 ? "📒 Debtors (" + std::to_string(open_debts) + ")" : "📒 Debtors";
    }
    return {};
}

}  // namespace duvarin::ui
