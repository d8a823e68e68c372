#include "sales/stock.h"

#include <algorithm>

#include "accounts/audit.h"
#include "network/forwarded_calls.h"
#include "store/clock.h"
#include "store/db.h"
#include "store/transaction.h"

namespace duvarin {

namespace {
std::string product_name(std::int64_t product_id) {
    auto row = q1("SELECT name FROM products WHERE id=?", {product_id});
    return row ? row->text("name") : std::string();
}

void write_movement(std::int64_t product_id, const std::string& name, const std::string& type,
                    double qty, const std::string& notes) {
    ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes, "
       "created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
       {product_id, name, clock::today(), type, qty, notes, clock::now()});
}
}  // namespace

void add_batch(std::int64_t product_id, double qty, const std::string& batch_no,
               const std::optional<std::string>& expiry_date, double cost_price,
               std::optional<std::int64_t> supplier_id, const std::string& notes) {
    if (is_client())
        return forward_add_batch(product_id, qty, batch_no, expiry_date, cost_price, supplier_id,
                                 notes);
    // A blank expiry is stored as nothing, never as empty text.
    std::optional<std::string> expiry =
        expiry_date && !expiry_date->empty() ? expiry_date : std::nullopt;
    in_transaction([&] {
        ex("INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, "
           "qty_remaining, cost_price, supplier_id, received_date) VALUES(?,?,?,?,?,?,?,?)",
           {product_id, batch_no, expiry, qty, qty, cost_price, supplier_id, clock::today()});
        ex("UPDATE products SET stock_qty = COALESCE(stock_qty, 0) + ? WHERE id=?",
           {qty, product_id});
        std::string detail = notes + " (batch " + (batch_no.empty() ? "-" : batch_no) + ", exp " +
                             (expiry ? *expiry : "-") + ")";
        write_movement(product_id, product_name(product_id), "Batch received", qty, detail);
    });
}

std::vector<ConsumedLot> deduct_stock(std::int64_t product_id, double qty,
                                      const std::string& notes) {
    return in_transaction([&] {
        std::vector<ConsumedLot> used;
        double remaining = qty;
        // Dated lots first, earliest expiry first; equal dates and undated lots by receipt.
        Rows lots = q("SELECT id, batch_no, expiry_date, qty_remaining FROM product_batches "
                      "WHERE product_id=? AND qty_remaining > 0 "
                      "ORDER BY (expiry_date IS NULL OR expiry_date = ''), expiry_date, id",
                      {product_id});
        for (const Row& lot : lots) {
            if (remaining <= 0) break;
            double take = std::min(remaining, lot.real("qty_remaining"));
            ex("UPDATE product_batches SET qty_remaining = MAX(0, qty_remaining - ?) WHERE id=?",
               {take, lot.integer("id")});
            std::optional<std::string> expiry;
            if (!lot.is_null("expiry_date")) expiry = lot.text("expiry_date");
            used.push_back({lot.text("batch_no"), expiry, take});
            remaining -= take;
        }
        ex("UPDATE products SET stock_qty = MAX(0, COALESCE(stock_qty, 0) - ?) WHERE id=?",
           {qty, product_id});
        write_movement(product_id, product_name(product_id), "Sale", -qty, notes);
        return used;
    });
}

void add_stock(std::int64_t product_id, double qty, const std::string& adj_type,
               const std::string& notes) {
    if (is_client()) return forward_add_stock(product_id, qty, adj_type, notes);
    in_transaction([&] {
        ex("UPDATE products SET stock_qty = COALESCE(stock_qty, 0) + ? WHERE id=?",
           {qty, product_id});
        write_movement(product_id, product_name(product_id), adj_type, qty, notes);
    });
}

int apply_stock_take(const std::vector<std::pair<std::int64_t, double>>& counts,
                     const std::string& user) {
    if (is_client()) return forward_apply_stock_take(counts, user);
    return in_transaction([&] {
        int changed = 0;
        for (const auto& [product_id, counted] : counts) {
            auto p = q1("SELECT stock_qty, name FROM products WHERE id=?", {product_id});
            if (!p) continue;
            double diff = counted - p->real("stock_qty", 0.0);
            if (diff == 0) continue;
            ex("UPDATE products SET stock_qty=? WHERE id=?", {counted, product_id});
            write_movement(product_id, p->text("name"), "Stock Take", diff,
                           "Physical count by " + (user.empty() ? std::string("-") : user));
            ++changed;
        }
        log_audit(user, "Stock take", std::to_string(changed) + " product(s) adjusted");
        return changed;
    });
}

}  // namespace duvarin
