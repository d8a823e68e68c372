#pragma once
// A quick-tap button: a product's name and price on one line. Where the button is narrow
// the name is shortened ("Cooking o…  UGX 9,000"), never the price; the tooltip has the
// whole name.
#include <QPushButton>
#include <QString>

namespace duvarin::ui {

class QuickTapButton : public QPushButton {
    Q_OBJECT
  public:
    QuickTapButton(const QString& name, const QString& price, QWidget* parent);

    // The whole text, as it shows where there is room.
    QString whole_text() const;
    // Room for the price and a shortened name at least.
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fit();
    // What the button's frame and padding take beside its text.
    int padding() const;

    QString name_;
    QString price_;
};

}  // namespace duvarin::ui
