#pragma once
// The product edit window opened from the Products tab.
#include <QDialog>
#include <string>

#include "core/inventory/product_edit.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class EditProductDialog : public QDialog {
  public:
    EditProductDialog(QWidget* parent, ProductEditForm form, std::string user);

    // Saves what is typed; the window closes (accepted) once it is saved, and stays as
    // typed after a refusal.
    void save();

  private:
    ProductEditForm form_;
    std::string user_;
    QLineEdit *name_ = nullptr, *sku_ = nullptr, *category_ = nullptr, *unit_ = nullptr,
              *cost_ = nullptr, *price_ = nullptr, *stock_ = nullptr, *reorder_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QLineEdit* expiry_ = nullptr;  // only with the expiry feature
    QPushButton* save_ = nullptr;
};

}  // namespace duvarin::ui
