#pragma once
// The quick-tap buttons in as many columns as their width allows (two to four), in a
// block of a few rows at most: a long menu scrolls inside it, so the cart below keeps
// its room.
#include <QScrollArea>
#include <vector>

class QGridLayout;

namespace duvarin::ui {

class QuickTapButton;

class QuickTapGrid : public QScrollArea {
  public:
    explicit QuickTapGrid(QWidget* parent);

    void add(QuickTapButton* button);
    // At most this many rows show at a time; the others scroll.
    void set_rows_shown(int rows);
    int columns() const { return columns_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place(int columns);
    int row_height() const;
    int rows() const;

    QWidget* inner_;
    QGridLayout* grid_;
    std::vector<QuickTapButton*> buttons_;
    int columns_ = 3;
    int rows_shown_ = 3;
};

}  // namespace duvarin::ui
