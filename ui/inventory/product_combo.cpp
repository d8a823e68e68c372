/*
 * Builds a combo over a flat list model of products and reads the chosen id back from it. The
 * products are moved into the model, which then answers the combo with names. The same row gives
 * its id under Qt::UserRole, which is how chosen_product gets it without a lookup by name.
 */
#include "ui/inventory/product_combo.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>

namespace duvarin::ui {

namespace {
class ProductChoiceModel : public QAbstractListModel {
  public:
    ProductChoiceModel(std::vector<ProductChoice> rows, QObject* parent)
        : QAbstractListModel(parent), rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // Only the invisible root of a flat list has rows, so a valid parent gets 0.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const ProductChoice& p = rows_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(p.name);
        if (role == Qt::UserRole) return QVariant::fromValue<qlonglong>(p.id);
        return {};
    }

  private:
    std::vector<ProductChoice> rows_;
};
}  // namespace

QComboBox* product_combo(QWidget* parent, std::vector<ProductChoice> products,
                         const QString& object_name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(object_name);
    // Sized by a fixed width, not by measuring every name in the catalogue.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(22);
    auto* view = new QListView(combo);
    // One height for all rows spares the view from measuring each name to lay out the list.
    view->setUniformItemSizes(true);
    combo->setView(view);
    // The combo is the model's parent and deletes it, and the products with it.
    combo->setModel(new ProductChoiceModel(std::move(products), combo));
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return combo;
}

std::optional<std::int64_t> chosen_product(const QComboBox* combo) {
    // With no current row the index is -1; without this check the empty QVariant would turn into
    // id 0.
    if (!combo || combo->currentIndex() < 0) return std::nullopt;
    return combo->currentData(Qt::UserRole).toLongLong();
}

}  // namespace duvarin::ui
