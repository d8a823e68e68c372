#pragma once
// The Mobile Money tab: the sales paid wholly by mobile money over a range, to tick off
// against the providers' statements.
#include <QStringList>
#include <vector>

#include "ui/widgets/later_panel.h"
#include "core/reports/momo_list.h"

class QLineEdit;

namespace duvarin::ui {

class MobileMoneyTab : public PageWidget {
  public:
    MobileMoneyTab(const PageContext& ctx, QWidget* parent);

    void show_range();
    void export_list();

  private:
    void show_list(QWidget* panel, QVBoxLayout* body, const MomoList& list);

    QLineEdit *from_ = nullptr, *to_ = nullptr;
    LaterPanel<MomoList>* panel_ = nullptr;
    std::vector<QStringList> shown_;  // the list's rows as shown: the export writes them
};

}  // namespace duvarin::ui
