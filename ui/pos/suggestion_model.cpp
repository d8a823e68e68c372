/*
 * Keeps the matches as positions in the shared catalogue instead of copies of products, and builds
 * a row's text when a view asks for it. filter replaces the positions, and rowCount, product_at
 * and data all read the current ones.
 */
#include "ui/pos/suggestion_model.h"

#include "core/sales/sell_view.h"
#include "core/store/money.h"

namespace duvarin::ui {

std::string suggestion_text(const SellProduct& p, const std::string& currency) {
    return p.name + "    " + money_in(currency, p.price) + "    (" + qty_text(p.stock) + " " +
           p.unit + " left)";
}

SuggestionModel::SuggestionModel(std::shared_ptr<SellCatalogue> catalogue, std::string currency,
                                 QObject* parent)
    : QAbstractListModel(parent), catalogue_(std::move(catalogue)), currency_(std::move(currency)) {
    shown_ = catalogue_->find("");
}

void SuggestionModel::filter(const QString& text) {
    // The whole list may change, so the swap sits between the reset calls: attached views drop
    // their old indexes and ask again.
    beginResetModel();
    shown_ = catalogue_->find(text.toStdString());
    endResetModel();
}

const SellProduct& SuggestionModel::product_at(int row) const {
    // at() throws for a row past the matches, and for a negative row too, since the cast makes it
    // a huge number.
    return catalogue_->products()[shown_.at(static_cast<std::size_t>(row))];
}

// A valid parent is itself a row of this flat list, and rows have no children.
int SuggestionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant SuggestionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return QString::fromStdString(suggestion_text(product_at(index.row()), currency_));
}

}  // namespace duvarin::ui
