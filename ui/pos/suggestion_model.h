#pragma once
// The suggestion list under the search entry: the catalogue's matches, formatted only
// when the view shows them, so a search over the whole catalogue stays quick.
#include <QAbstractListModel>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace duvarin {
class SellCatalogue;
struct SellProduct;
}

namespace duvarin::ui {

class SuggestionModel : public QAbstractListModel {
  public:
    SuggestionModel(std::shared_ptr<SellCatalogue> catalogue, std::string currency,
                    QObject* parent);

    // Shows the products matching the text (all for blank text).
    void filter(const QString& text);
    const SellProduct& product_at(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::shared_ptr<SellCatalogue> catalogue_;
    std::string currency_;
    std::vector<std::size_t> shown_;
};

// "{name}    {price}    ({stock} {unit} left)"
std::string suggestion_text(const SellProduct& p, const std::string& currency);

}  // namespace duvarin::ui
