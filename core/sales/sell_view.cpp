/*
 * Turns product rows into what the till displays and keeps them in memory between builds.
 * load_sell_view either makes a new SellCatalogue from the database or takes over the one it is
 * handed, then adds settings, staff names and the tab being served. A kept catalogue is not read
 * again, so take_sold and put_back must be told of sales and returns for its stock to stay right.
 * Quick tap, search and id lookup share one kind of index: a position in the catalogue's product
 * list.
 */
#include "core/sales/sell_view.h"

#include <algorithm>

#include "core/sales/debtors.h"
#include "core/sales/tabs.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/profile.h"
#include "core/store/settings.h"

namespace duvarin {

SellProduct sell_product(const Row& r) {
    SellProduct p;
    p.id = r.integer("id");
    p.name = r.text("name");
    p.price = r.real("selling_price", 0.0);
    p.stock = r.real("stock_qty", 0.0);
    p.unit = r.text("unit");
    p.vat_applicable = r.integer("vat_applicable", 0) != 0;
    p.generic_name = r.text("generic_name");
    p.drug_class = r.text("drug_class");
    p.kind = r.text("kind");
    return p;
}

namespace {
constexpr std::size_t kMenuButtons = 21;
constexpr int kTopSellers = 9;
}  // namespace

// The rows are moved into search_ first and read back from there. products_ is filled in the same
// order, so a position found by search_ is also valid in products_; sorting or removing entries
// later would break that and the quick-tap indexes.
SellCatalogue::SellCatalogue(Rows rows) : search_(std::move(rows)) {
    const Rows& all = search_.rows();
    products_.reserve(all.size());
    by_id_.reserve(all.size());
    for (const Row& r : all) {
        by_id_.emplace(r.integer("id"), products_.size());
        products_.push_back(sell_product(r));
    }
}

std::vector<std::size_t> SellCatalogue::find(std::string_view text) const {
    std::vector<std::size_t> found = search_.find(text);
    // Judged on current stock, so a product sold to zero drops out and one raised by put_back
    // shows again. Services stay whatever their stock figure.
    std::erase_if(found, [this](std::size_t i) {
        const SellProduct& p = products_[i];
        return !p.service() && p.stock <= 0;
    });
    return found;
}

std::optional<std::size_t> SellCatalogue::index_of(std::int64_t product_id) const {
    auto it = by_id_.find(product_id);
    if (it == by_id_.end()) return std::nullopt;
    return it->second;
}

bool SellCatalogue::take_sold(const Cart& sold) {
    bool sold_out = false;
    for (const CartLine& line : sold) {
        // Lines without a product have no stock to lower. With 5 on hand, a line of 2 leaves 3; a
        // second line of 3 for the same product leaves 0 and makes the result true.
        if (!line.product_id) continue;
        if (auto i = index_of(*line.product_id); i && !products_[*i].service()) {
            products_[*i].stock -= line.qty;
            sold_out = sold_out || products_[*i].stock <= 0;
        }
    }
    return sold_out;
}

void SellCatalogue::put_back(std::int64_t product_id, double qty) {
    if (auto i = index_of(product_id); i && !products_[*i].service()) products_[*i].stock += qty;
}

PosShape load_pos_shape() {
    return {features(), debtors_total().count};
}

SellView load_sell_view(std::optional<std::int64_t> active_tab, std::shared_ptr<SellCatalogue> keep,
                        const std::optional<std::vector<std::int64_t>>& top_sellers_known) {
    SellView v;
    const Profile profile(business_type());
    v.pharmacy = profile.is_pharmacy();
    v.service_business = profile.is_service_business();
    v.barcode = profile.features().barcode;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.vat_rate = vat_rate().value;
    if (v.service_business)
        for (const Row& r : q("SELECT name FROM employees WHERE active=1 ORDER BY name"))
            v.staff_names.push_back(r.text("name"));

    if (keep) {
        // A kept catalogue brings its own quick-tap choice, so top_seller_ids stays empty on this
        // path.
        v.catalogue = std::move(keep);
    } else {
        v.catalogue = std::make_shared<SellCatalogue>(sellable_products());
        SellCatalogue& c = *v.catalogue;
        c.quick_tap_is_menu = v.service_business;
        if (c.quick_tap_is_menu) {
            std::size_t n = std::min(kMenuButtons, c.products().size());
            for (std::size_t i = 0; i < n; ++i) c.quick_tap.push_back(i);
        } else {
            std::vector<std::int64_t> ids;
            if (top_sellers_known) {
                ids = *top_sellers_known;
            } else {
                for (const Row& r : top_sellers(kTopSellers)) ids.push_back(r.integer("id"));
            }
            for (std::int64_t id : ids)
                if (auto i = c.index_of(id); i && (c.products()[*i].service() || c.products()[*i].stock > 0))
                    c.quick_tap.push_back(*i);
            // The whole list is handed on, including ids skipped above for lack of stock, so a
            // later build can offer them once they are back.
            v.top_seller_ids = std::move(ids);
        }
    }

    if (active_tab) {
        ServedTab s;
        if (auto tab = get_tab(*active_tab)) {
            s.label = tab->label;
            s.exists = true;
            s.customer = tab->customer;
            s.staff = tab->staff;
        } else {
            s.label = "order";
        }
        v.served = s;
    }
    return v;
}

// The query reads five columns, so the price and VAT flag in this result are not the product's
// own.
std::optional<SellProduct> product_for_cart(std::int64_t product_id) {
    auto r = q1("SELECT id, name, stock_qty, kind, unit FROM products WHERE id=?", {product_id});
    if (!r) return std::nullopt;
    return sell_product(*r);
}

}  // namespace duvarin
