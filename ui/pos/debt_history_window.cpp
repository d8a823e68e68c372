/*
 * Opens a separate window listing up to 200 debt payments. The rows are read before any widget is
 * made, so a failed read returns null and leaves no empty window behind.
 */
#include "ui/pos/debt_history_window.h"

#include <QDialog>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/sales/debtors.h"
#include "core/store/money.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

QWidget* open_debt_history(QWidget* parent, const QString& currency) {
    auto rows = guarded_value(parent, [] { return debt_payment_history(200); });
    if (!rows) return nullptr;
    auto* w = new QDialog(parent);
    w->setObjectName("debtorsHistoryWindow");
    // The window deletes itself on closing, so a caller must not use the returned pointer after
    // that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle("Debt payments received");
    w->resize(560, 420);
    // 15 rows of 26 pixels under the heading fill the 420 pixels: no margins around them.
    (new QVBoxLayout(w))->setContentsMargins(0, 0, 0, 0);
    std::string code = currency.toStdString();
    // The currency is captured by value because the model goes on using this formatter after the
    // function has returned.
    auto as_money = [code](const Value& x) {
        return QString::fromStdString(money_in(code, x.real(0.0)));
    };
    auto* model = new TableModel<Row>({field("pay_date", "Date", 100),
                                       field("customer_name", "Customer", 150),
                                       reference_field("sale_ref", "Receipt", 130),
                                       field("amount", "Amount", 100, as_money),
                                       field("method", "Method", 90)});
    QTreeView* list = table_view(w, model, 15);
    list->setObjectName("debtorsHistoryList");
    list->setMinimumHeight(0);  // the window keeps its size on a taller heading font
    model->set_rows(std::move(*rows));
    // show() returns at once, so the page behind stays usable while the list is open.
    w->show();
    return w;
}

}  // namespace duvarin::ui
