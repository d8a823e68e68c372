#pragma once
// The Add Product tab: the form for a new product or service, and the CSV import.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class AddProductTab : public PageWidget {
  public:
    AddProductTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
