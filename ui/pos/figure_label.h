#pragma once
// A large money figure of the checkout column that is never cut: it is drawn in the
// largest type, up to its own size, that fits the width the column gives it; when the
// type would get too small, a caption before the amount ("Change", "Short", "Balance")
// goes onto a line of its own.
#include <QLabel>
#include <QString>

namespace duvarin::ui {

class FigureLabel : public QLabel {
  public:
    FigureLabel(const QString& name, QWidget* parent);

    // The currency code the amount starts with: the caption ends before it.
    void set_currency(const QString& code);
    // The largest type, in points, and the text; each fits the text again.
    void set_largest(int points);
    void set_figure(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // A new style sheet may change the padding, and so the room.
    void changeEvent(QEvent* event) override;

  private:
    void fit();

    QString figure_;
    QString currency_;
    int largest_ = 12;
};

}  // namespace duvarin::ui
