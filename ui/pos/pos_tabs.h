#pragma once
// Which tabs the Point of Sale page shows, in order, and their captions.
#include <string>
#include <vector>

#include "core/store/profile.h"

namespace duvarin::ui {

enum class PosTab { Sell, Tables, Rooms, Invoices, Customers, Debtors };

// Tables for a restaurant or bar, Rooms for a hotel, Invoices when invoicing is on.
std::vector<PosTab> pos_tabs(const Features& features);
// The Debtors caption carries the number of open debts, none when nobody owes.
std::string pos_tab_caption(PosTab tab, int open_debts = 0);

}  // namespace duvarin::ui
