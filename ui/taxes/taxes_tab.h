#pragma once
// The Taxes tab of the dashboard: the tax workbook for a chosen period, the tax profile
// that decides which taxes apply, adding a tax and loading a country's tax setup.
#include <QObject>

#include "ui/widgets/page_widget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace duvarin {
struct TaxWorkbook;
}

namespace duvarin::ui {

class TaxWorkbookArea;

class TaxesTab : public PageWidget {
    Q_OBJECT

  public:
    TaxesTab(const PageContext& ctx, QWidget* parent);

    // The trimmed date fields (an empty one empties its side) shown.
    void apply_dates();
    void save_profile();
    void add();
    void load_country();

  signals:
    // A country's tax setup was loaded: the whole page is to be built again.
    void country_loaded();

  private:
    void shown(const TaxWorkbook& view);
    void show_period(const std::string& start, const std::string& end);

    bool first_view_ = true;
    QComboBox *entity_ = nullptr, *vat_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    TaxWorkbookArea* area_ = nullptr;
    QComboBox *add_name_ = nullptr, *add_calc_ = nullptr, *add_period_ = nullptr;
    QLineEdit *add_rate_ = nullptr, *add_amount_ = nullptr, *add_note_ = nullptr;
    QPushButton *add_ = nullptr, *country_button_ = nullptr;
    QComboBox* country_ = nullptr;
    QLabel* footer_ = nullptr;
};

}  // namespace duvarin::ui
