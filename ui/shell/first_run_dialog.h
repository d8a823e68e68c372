#pragma once
// The first-run setup: business name, type and country, asked once on a new database.
// It cannot be closed until it is finished.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace duvarin::ui {

class FirstRunDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FirstRunDialog(QWidget* parent);

    // Checks and stores the answers; on success closes and emits setup_finished.
    void finish();
    void reject() override;

  signals:
    void setup_finished(const QString& business_name, const QString& country);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void refresh_hint();
    void refuse_close();

    QLineEdit* name_;
    QComboBox* type_;
    QComboBox* country_;
    QLineEdit* phone_;
    QLineEdit* address_;
    QLabel* hint_;
    bool done_ = false;
};

}  // namespace duvarin::ui
