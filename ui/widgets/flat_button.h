#pragma once
// A coloured label that acts as a button: native buttons cannot show a background colour
// everywhere, and the sidebar and calendar need exact colours. It keeps its resting and
// hover colours so the navigation can re-colour the chosen entry. Tab reaches it like any
// button: Enter, Return and Space press it, and a teal ring shows it has the focus.
#include <QLabel>
#include <functional>

namespace duvarin::ui {

struct FlatStyle {
    QString bg;
    QString fg = "white";
    QString hover;  // empty: same as bg
    int point_size = 11;
    bool bold = false;
    Qt::Alignment align = Qt::AlignCenter;
    int padx = 14;
    int pady = 8;
    int width = 0;  // pixels; 0 keeps the natural width
};

class FlatButton : public QLabel {
    Q_OBJECT
  public:
    FlatButton(const QString& text, std::function<void()> command, const FlatStyle& style,
               QWidget* parent = nullptr);

    void set_colours(const QString& resting, const QString& hover);
    QString resting() const { return resting_; }
    QString hover() const { return hover_; }
    // The background it is painted in now.
    QString painted() const { return painted_; }
    void paint(const QString& bg);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    void press();

    std::function<void()> command_;
    QString resting_, hover_, fg_, painted_;
    int padx_, pady_;
};

// Builds a flat button inside `parent` (see place()).
FlatButton* flat_btn(QWidget* parent, const QString& text, std::function<void()> command,
                     const FlatStyle& style);

}  // namespace duvarin::ui
