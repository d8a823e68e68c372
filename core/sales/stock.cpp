/*
 * Changes stock in the database and records each change as a signed quantity in stock_adjustments.
 * Stock is held twice: as a total on the product and as what remains in each received lot.
 * Receiving a batch and deducting work on both, while add_stock and the stock take touch just the
 * total, so the lots need not add up to it. The public functions at the end hand their arguments
 * to an Operation, which names the function doing the work; the argument structs and result
 * functions put the same call and answer into JSON. Each change runs in one transaction with its
 * movement.
 */
#include "core/sales/stock.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// Movements store the name beside the id, so a later rename leaves the old entries as they were.
// An unknown id gives an empty name.
std::string product_name(std::int64_t product_id) {
    auto row = q1("SELECT name FROM products WHERE id=?", {product_id});
    return row ? row->text("name") : std::string();
}

// Lots and deductions belong to a product that exists: a batch of nothing, or a sale
// movement of nothing, would be counted by every stock and cost figure.
void require_product(std::int64_t product_id) {
    if (!q1("SELECT 1 FROM products WHERE id=?", {product_id}))
        throw UserError("Product not found.");
}

// NaN makes every comparison false, so a test such as qty <= 0 alone would let it through. Zero
// and negative numbers pass here.
void require_finite(double qty) {
    if (!std::isfinite(qty)) throw UserError("The quantity must be a number.");
}

// qty is the change to the total, not the new level: 8 sold is written as -8. Call it inside the
// transaction that changes the stock, so that neither is kept without the other.
void write_movement(std::int64_t product_id, const std::string& name, const std::string& type,
                    double qty, const std::string& notes) {
    ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes, "
       "created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
       {product_id, name, clock::today(), type, qty, notes, clock::now()});
}

// A missing id travels as JSON null, which keeps it distinct from an id of 0.
WireJson id_or_null(std::optional<std::int64_t> id) {
    return id ? WireJson(*id) : WireJson();
}

// Arguments travel by position, so kNames, to_wire and the indexes in from_wire must keep one
// order: cost_price is fifth in the names, fifth in the array and read at index 4. A new argument
// has to be added in all three places.
struct AddBatchArgs {
    static constexpr std::array<const char*, 7> kNames{
        "product_id", "qty", "batch_no", "expiry_date", "cost_price", "supplier_id", "notes"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t product_id = 0;
    double qty = 0;
    std::string batch_no;
    std::optional<std::string> expiry_date;
    double cost_price = 0;
    std::optional<std::int64_t> supplier_id;
    std::string notes;

    WireJson to_wire() const {
        return WireJson::array({product_id, qty, batch_no,
                                expiry_date ? WireJson(*expiry_date) : WireJson(), cost_price,
                                id_or_null(supplier_id), notes});
    }
    static AddBatchArgs from_wire(const WireArgs& a) {
        return {.product_id = a.whole(0),
                .qty = a.number(1),
                .batch_no = a.text(2),
                .expiry_date = a.optional_text(3),
                .cost_price = a.number(4),
                .supplier_id = a.optional_whole(5),
                .notes = a.text(6, "Stock received")};
    }
};

// The checks come before the transaction, so refused input leaves no lot, total or movement
// behind.
void add_batch_here(const AddBatchArgs& a) {
    // Plain references, not a structured binding: clang 14 cannot capture one in a lambda.
    const auto& product_id = a.product_id;
    const auto& qty = a.qty;
    const auto& batch_no = a.batch_no;
    const auto& expiry_date = a.expiry_date;
    const auto& cost_price = a.cost_price;
    const auto& supplier_id = a.supplier_id;
    const auto& notes = a.notes;
    require_finite(qty);
    require_finite(cost_price);
    require_product(product_id);
    // A blank expiry is stored as nothing, never as empty text.
    std::optional<std::string> expiry =
        expiry_date && !expiry_date->empty() ? expiry_date : std::nullopt;
    in_transaction([&] {
        // Received and remaining start equal. Deductions lower just qty_remaining, so qty_received
        // still tells how large the delivery was.
        ex("INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, "
           "qty_remaining, cost_price, supplier_id, received_date) VALUES(?,?,?,?,?,?,?,?)",
           {product_id, batch_no, expiry, qty, qty, cost_price, supplier_id, clock::today()});
        // The total rises by what the lot holds: 10 on hand and a lot of 24 make 34. A null total
        // counts as 0, because NULL + 24 would stay NULL in SQL.
        ex("UPDATE products SET stock_qty = COALESCE(stock_qty, 0) + ? WHERE id=?",
           {qty, product_id});
        // Blank parts show as a dash: lot B7 without an expiry reads "Stock received (batch B7,
        // exp -)".
        std::string detail = notes + " (batch " + (batch_no.empty() ? "-" : batch_no) + ", exp " +
                             (expiry ? *expiry : "-") + ")";
        write_movement(product_id, product_name(product_id), "Batch received", qty, detail);
    });
}
const Operation<AddBatchArgs, void> ADD_BATCH{"add_batch", add_batch_here};

struct DeductStockArgs {
    static constexpr std::array<const char*, 3> kNames{"product_id", "qty", "notes"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t product_id = 0;
    double qty = 0;
    std::string notes;

    WireJson to_wire() const { return WireJson::array({product_id, qty, notes}); }
    static DeductStockArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.number(1), a.text(2, "Sale")};
    }
};

// Takes qty from the lots in order and returns what each one gave. With lots of 5 and 10,
// deducting 8 takes 5 from the first and 3 from the second, and the total falls by 8. When the
// lots hold less than qty, the returned quantities add up to less than qty, since the rest comes
// off the total alone.
std::vector<ConsumedLot> deduct_stock_here(const DeductStockArgs& a) {
    const auto& product_id = a.product_id;
    const auto& qty = a.qty;
    const auto& notes = a.notes;
    // A negative deduction would raise stock without touching any lot.
    if (!std::isfinite(qty) || qty <= 0) throw UserError("The quantity must be above zero.");
    require_product(product_id);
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
            // Taking no more than the lot holds keeps it from going below zero. When a lot covers
            // the rest, take equals remaining, so the subtraction below gives exactly 0 even with
            // fractional quantities and the loop stops.
            double take = std::min(remaining, lot.real("qty_remaining"));
            ex("UPDATE product_batches SET qty_remaining = MAX(0, qty_remaining - ?) WHERE id=?",
               {take, lot.integer("id")});
            std::optional<std::string> expiry;
            if (!lot.is_null("expiry_date")) expiry = lot.text("expiry_date");
            // The lot's id is kept with the quantity because batch numbers may be blank or shared,
            // and goods coming back need the exact lot.
            used.push_back({lot.text("batch_no"), expiry, take, lot.integer("id")});
            remaining -= take;
        }
        // Lowered by the full qty, not by the sum taken from lots, as stock added through
        // add_stock belongs to no lot. MAX stops the total at 0: 3 on hand less 5 gives 0.
        ex("UPDATE products SET stock_qty = MAX(0, COALESCE(stock_qty, 0) - ?) WHERE id=?",
           {qty, product_id});
        write_movement(product_id, product_name(product_id), "Sale", -qty, notes);
        return used;
    });
}
const Operation<DeductStockArgs, std::vector<ConsumedLot>> DEDUCT_STOCK{"deduct_stock",
                                                                         deduct_stock_here};

// Only the product and quantity are required; a type left out is read as "Purchase".
struct AddStockArgs {
    static constexpr std::array<const char*, 4> kNames{"product_id", "qty", "adj_type", "notes"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t product_id = 0;
    double qty = 0;
    std::string adj_type;
    std::string notes;

    WireJson to_wire() const { return WireJson::array({product_id, qty, adj_type, notes}); }
    static AddStockArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.number(1), a.text(2, "Purchase"), a.text(3)};
    }
};

// Raises the total without creating a lot, so these units have no expiry or cost of their own and
// never appear among the lots a deduction returns. Use add_batch_here where those matter.
void add_stock_here(const AddStockArgs& a) {
    const auto& product_id = a.product_id;
    const auto& qty = a.qty;
    const auto& adj_type = a.adj_type;
    const auto& notes = a.notes;
    require_finite(qty);
    in_transaction([&] {
        ex("UPDATE products SET stock_qty = COALESCE(stock_qty, 0) + ? WHERE id=?",
           {qty, product_id});
        write_movement(product_id, product_name(product_id), adj_type, qty, notes);
    });
}
const Operation<AddStockArgs, void> ADD_STOCK{"add_stock", add_stock_here};

struct StockTakeArgs {
    static constexpr std::array<const char*, 2> kNames{"counts", "user"};
    static constexpr std::size_t kRequired = 1;
    std::vector<std::pair<std::int64_t, double>> counts;
    std::string user;

    WireJson to_wire() const {
        WireJson pairs = WireJson::array();
        for (const auto& [id, counted] : counts) pairs.push_back(WireJson::array({id, counted}));
        return WireJson::array({pairs, user});
    }
    // The whole list is checked before any count is applied, so one bad pair refuses the stock
    // take entirely. [[7, 12.5]] is accepted, while [[7]] and [[7, "12"]] are refused with the
    // same sentence.
    static StockTakeArgs from_wire(const WireArgs& a) {
        const WireJson& j = a.raw(0);
        std::string wanted = a.what(0) + " must be a list of [product id, count] pairs.";
        if (!j.is_array()) throw UserError(wanted);
        StockTakeArgs r;
        for (const WireJson& pair : j) {
            if (!pair.is_array() || pair.size() != 2 || !whole_of(pair[0]) || !pair[1].is_number())
                throw UserError(wanted);
            r.counts.emplace_back(*whole_of(pair[0]), pair[1].get<double>());
        }
        r.user = a.text(1);
        return r;
    }
};

// Sets each total to its count and returns how many changes were made. With 20 on record and 17
// counted, the total becomes 17 and the movement is -3. Unknown products are skipped, and matching
// counts write no movement. Lots keep their remaining quantities.
int apply_stock_take_here(const StockTakeArgs& a) {
    const auto& counts = a.counts;
    const auto& user = a.user;
    return in_transaction([&] {
        int changed = 0;
        for (const auto& [product_id, counted] : counts) {
            // Read afresh for each pair, so a product listed twice is measured against its first
            // count: from 10, counts of 12 and then 15 write +2 and +3, end at 15 and add 2 to the
            // result.
            auto p = q1("SELECT stock_qty, name FROM products WHERE id=?", {product_id});
            if (!p) continue;
            double diff = counted - p->real("stock_qty", 0.0);
            if (diff == 0) continue;
            ex("UPDATE products SET stock_qty=? WHERE id=?", {counted, product_id});
            write_movement(product_id, p->text("name"), "Stock Take", diff,
                           "Physical count by " + (user.empty() ? std::string("-") : user));
            ++changed;
        }
        // Written even when nothing differed, so a count that found no differences still leaves a
        // trace. It stands inside the transaction, along with the adjustments it sums up.
        log_audit(user, "Stock take", std::to_string(changed) + " product(s) adjusted");
        return changed;
    });
}
const Operation<StockTakeArgs, int> APPLY_STOCK_TAKE{"apply_stock_take", apply_stock_take_here};
}  // namespace

// The keys must match those read by result_from_wire below. A lot without an expiry sends null,
// not an empty text.
WireJson result_to_wire(const std::vector<ConsumedLot>& lots) {
    WireJson out = WireJson::array();
    for (const auto& l : lots)
        out.push_back({{"batch_no", l.batch_no},
                       {"expiry_date", l.expiry_date ? WireJson(*l.expiry_date) : WireJson()},
                       {"qty", l.qty},
                       {"batch_id", l.batch_id}});
    return out;
}

// The unnamed second parameter tells the overloads apart, since C++ cannot choose a function by
// its return type alone. One unreadable lot spoils the whole answer, because a shortened list
// would pass for a smaller deduction.
std::vector<ConsumedLot> result_from_wire(const WireJson& j,
                                          std::type_identity<std::vector<ConsumedLot>>) {
    if (!j.is_array()) unreadable_answer();
    std::vector<ConsumedLot> lots;
    for (const WireJson& l : j) {
        const WireJson& batch = answer_member(l, "batch_no");
        const WireJson& expiry = answer_member(l, "expiry_date");
        if (!batch.is_string() || !(expiry.is_null() || expiry.is_string())) unreadable_answer();
        lots.push_back({batch.get<std::string>(),
                        expiry.is_null() ? std::nullopt
                                         : std::optional<std::string>(expiry.get<std::string>()),
                        result_from_wire(answer_member(l, "qty"), std::type_identity<double>{}),
                        // An older Main till names no lot.
                        l.contains("batch_id") && l["batch_id"].is_number_integer()
                            ? l["batch_id"].get<std::int64_t>()
                            : 0});
    }
    return lots;
}

// The braces fill AddBatchArgs in the order its members are declared, so reordering them there
// would change what is passed here.
void add_batch(std::int64_t product_id, double qty, const std::string& batch_no,
               const std::optional<std::string>& expiry_date, double cost_price,
               std::optional<std::int64_t> supplier_id, const std::string& notes) {
    ADD_BATCH({product_id, qty, batch_no, expiry_date, cost_price, supplier_id, notes});
}

std::vector<ConsumedLot> deduct_stock(std::int64_t product_id, double qty,
                                      const std::string& notes) {
    return DEDUCT_STOCK({product_id, qty, notes});
}

void add_stock(std::int64_t product_id, double qty, const std::string& adj_type,
               const std::string& notes) {
    ADD_STOCK({product_id, qty, adj_type, notes});
}

int apply_stock_take(const std::vector<std::pair<std::int64_t, double>>& counts,
                     const std::string& user) {
    return APPLY_STOCK_TAKE({counts, user});
}

}  // namespace duvarin
