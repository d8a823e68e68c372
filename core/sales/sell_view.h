#pragma once
// What the Sell tab shows when it is built, read in one call: the sellable products and
// the quick-tap choice (the catalogue), the figures' settings, and the tab being served.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/sales/cart_line.h"
#include "core/sales/products.h"
#include "core/store/profile.h"

namespace duvarin {

// One sellable product as the till shows and adds it.
struct SellProduct {
    std::int64_t id = 0;
    std::string name;
    double price = 0;
    double stock = 0;
    std::string unit;
    bool vat_applicable = false;
    std::string generic_name;
    std::string drug_class;
    std::string kind;
    bool service() const { return kind == "Service"; }
};

// The products the till searches, read once when the tab is built.
class SellCatalogue {
  public:
    explicit SellCatalogue(Rows rows);
    const std::vector<SellProduct>& products() const { return products_; }
    // Indexes of the products whose name or generic name holds the text (all for blank
    // text), in name order, leaving out what a sale since the read has sold out.
    std::vector<std::size_t> find(std::string_view text) const;
    // Where the product with this id is; nothing when it is not in the catalogue.
    std::optional<std::size_t> index_of(std::int64_t product_id) const;
    // Takes a completed sale's quantities off the stock shown; true when that sold a
    // product out (it leaves the search results).
    bool take_sold(const Cart& sold);
    // Goods a return put back on the shelf since the read; a product the read left out
    // (none on hand then) is not added.
    void put_back(std::int64_t product_id, double qty);

    // Quick-tap products (indexes): the first 21 for a service business, else the nine
    // best sellers.
    std::vector<std::size_t> quick_tap;
    bool quick_tap_is_menu = false;

  private:
    ProductSearch search_;
    std::vector<SellProduct> products_;
    std::unordered_map<std::int64_t, std::size_t> by_id_;
};

// What the Point of Sale page reads before it builds its tabs.
struct PosShape {
    Features features;
    int open_debts = 0;
};
PosShape load_pos_shape();

struct ServedTab {
    std::string label;  // "order" when the tab no longer exists
    bool exists = false;
    std::string customer;
    std::string staff;
};

struct SellView {
    std::shared_ptr<SellCatalogue> catalogue;
    std::string currency;  // the money format's code
    double vat_rate = 0.18;
    bool pharmacy = false;
    bool service_business = false;
    bool barcode = false;
    std::vector<std::string> staff_names;  // active employees by name
    std::optional<ServedTab> served;       // when a tab id was given
    std::vector<std::int64_t> top_seller_ids;  // the best sellers used for quick tap
};

// Reads everything; `keep` (the catalogue of an earlier build, adjusted for the sales
// made since) is used instead of reading the products again, and `top_sellers` (ids
// from an earlier build) instead of ranking every sale line again.
SellView load_sell_view(std::optional<std::int64_t> active_tab,
                        std::shared_ptr<SellCatalogue> keep = nullptr,
                        const std::optional<std::vector<std::int64_t>>& top_sellers = std::nullopt);

// A product row (the columns of sellable_products, or any of them) as the till uses it.
SellProduct sell_product(const Row& r);

// A product as "＋" and "Qty…" read it fresh (name, stock, kind, unit); nothing when it
// no longer exists.
std::optional<SellProduct> product_for_cart(std::int64_t product_id);

}  // namespace duvarin
