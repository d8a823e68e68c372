#pragma once
// The tabs of the Point of Sale page: one table of their ids, captions, the business
// features that show them and how each is built.
#include <string>
#include <vector>

#include "core/store/profile.h"
#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

namespace duvarin::ui {

enum class PosTab { Sell, Tables, Rooms, Invoices, Customers, Debtors, Returns };
using PosTabEntry = TabEntry<PosTab, Features, PageContext>;
const PosTabEntry& pos_tab(PosTab tab);

// Tables for a restaurant or bar, Rooms for a hotel, Invoices when invoicing is on.
std::vector<PosTab> pos_tabs(const Features& features);
// The Debtors caption carries the number of open debts, none when nobody owes.
std::string pos_tab_caption(PosTab tab, int open_debts = 0);

}  // namespace duvarin::ui
