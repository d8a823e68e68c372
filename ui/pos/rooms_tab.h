/*
 * Declares a view widget whose load result feeds show_view, with public methods for the actions
 * behind its buttons.
 */
#pragma once
// The Rooms tab: the rooms, their guests and folios.
#include "core/sales/tabs.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QTreeView;

namespace duvarin::ui {

class RoomsTab : public ViewWidget<RoomsView> {
  public:
    RoomsTab(const PageContext& ctx, QWidget* parent);

    void add_room_asked();
    void check_in_selected();
    void open_folio();

  protected:
    RoomsView load() override;
    void show_view(const RoomsView& view) override;

  private:
    // Set by show_view and read later by the nightly rate prompt.
    std::string currency_;
    TableModel<Row>* model_ = nullptr;
    QTreeView* list_ = nullptr;
};

}  // namespace duvarin::ui
