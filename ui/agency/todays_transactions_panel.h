#pragma once
// The agency page's list of today's transactions, newest first.
#include "core/agency/float_page.h"
#include "ui/widgets/page_widget.h"

class QTreeView;

namespace duvarin::ui {

class TodaysTransactionsPanel : public PageWidget {
  public:
    TodaysTransactionsPanel(const PageContext& ctx, const FloatPageView& view, QWidget* parent);

  private:
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
