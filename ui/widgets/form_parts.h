#pragma once
// Small pieces the form-and-list tabs share: the page margin, the white form box,
// labelled fields, the selected row of a list, and a write button kept disabled while its
// action runs.
#include <QPointer>
#include <QTreeView>
#include <QItemSelectionModel>

#include "ui/widgets/column_fit.h"
#include "ui/widgets/table_model.h"

class QFrame;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;

namespace duvarin::ui {

// A scrolled column filling `parent`'s body, with the page's side margins; gives its
// layout. It scrolls sideways only when the window is narrower than what it holds.
QVBoxLayout* form_column(QWidget* parent, QVBoxLayout* body);

// A white box titled in bold; gives the box and the grid its fields go in.
struct WhiteBox {
    QFrame* box;
    QGridLayout* grid;
};
WhiteBox white_box(QWidget* parent, const QString& title, const QString& object_name);

// A dialog's fields one under another: captions on the left, fields stretched beside them.
class LabelledGrid {
  public:
    // Placed at the end of `into`; captions aligned as `caption_align` says.
    LabelledGrid(QWidget* owner, QVBoxLayout* into, Qt::Alignment caption_align = {});
    void row(const QString& caption, QWidget* field);
    // An entry holding `value`, named for tests.
    QLineEdit* entry(const QString& caption, const QString& name, const QString& value);

  private:
    QWidget* owner_;
    QGridLayout* grid_;
    Qt::Alignment caption_align_;
    int next_ = 0;
};

// The row selected in the list, or nothing.
template <class Row>
const Row* selected_row(QTreeView* list, const TableModel<Row>* model) {
    if (!list || !list->selectionModel()) return nullptr;
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.front().row() >= model->rowCount()) return nullptr;
    return &model->row_at(rows.front().row());
}

// Disables the button for its lifetime: a second click cannot start the same write again
// before the first one's result has been handled. A button pressed from the keyboard gets
// the focus back after (the one of the same name when its page was built again), unless
// the action put the focus somewhere in the page on purpose: the next key acts where the
// person was, never in the sidebar.
class WhileBusy {
  public:
    explicit WhileBusy(QWidget* button);
    ~WhileBusy();
    WhileBusy(const WhileBusy&) = delete;
    WhileBusy& operator=(const WhileBusy&) = delete;

  private:
    void give_focus_back();

    QPointer<QWidget> button_;
    QString name_;
    QPointer<QWidget> window_, page_;  // where to look for it again
    QPointer<QWidget> moved_to_;       // where disabling it sent the focus
    bool had_focus_ = false;
};

}  // namespace duvarin::ui
