#pragma once
// A layout of equal cells that wraps onto more rows when its width cannot hold them all
// side by side, so a row of buttons or figure tiles never cuts one off on a small window.
// Its height follows its width.
#include <QLayout>
#include <QList>

namespace duvarin::ui {

class WrapGrid : public QLayout {
  public:
    // `fewest_rows`: the items are spread over at least this many rows.
    explicit WrapGrid(QWidget* parent, int fewest_rows = 1);
    ~WrapGrid() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    struct Shape {
        int rows, columns;
    };
    Shape shape_for(int width) const;  // the layout's whole width, margins included
    QSize cell() const;                // the widest and the tallest item's wish
    int gap() const;

    QList<QLayoutItem*> items_;
    int fewest_rows_;
};

}  // namespace duvarin::ui
