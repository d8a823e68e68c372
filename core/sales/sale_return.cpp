/*
 * Takes goods back from a recorded sale, whole or in parts, and settles their value. read_sale and
 * read_lines build the facts that both the lookup and the return use; return_sale_here checks the
 * request, reads the sale afresh inside a transaction, works out each line's share, then writes
 * the return, the stock, the debt and any store credit together. The value first lowers what the
 * sale still owes, and only the rest is handed back. share_back does the cent arithmetic, so that
 * parts add up to the whole. The refund limit has its own small operation at the end.
 */
#include "core/sales/sale_return.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "core/accounts/approval_limit.h"
#include "core/sales/day_ref.h"
#include "core/sales/store_credit.h"
#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

constexpr ApprovalLimit kReturnLimit{RETURN_LIMIT_KEY, "refund"};
// Compared below only with a std::string or a string_view, so the characters are compared and not
// the pointers.
const char* const kStoreCredit = label_of(PaymentMethod::StoreCredit);

double round2(double x) { return round_half_even(x, 2); }

// A sale's own figures, and the lines with what each may still give back.
struct SaleFacts {
    // The only part find_sale_for_return hands out; the other members serve the calculation.
    ReturnableSale view;
    double subtotal = 0;
    double vat = 0;
    double pay_factor = 0;  // the part of each line's price the customer paid: total / subtotal
    std::string status;
    double paid = 0;
};

// A line as the caller sees it, together with what only the return itself needs to work out VAT
// and restock.
struct LineFacts {
    ReturnableLine line;
    std::optional<std::int64_t> product_id;
    double vat_full = 0;  // the VAT the sale counted on the whole line
    // The sum of refunds already recorded against this line; read_lines adds it to the sale's
    // total as well.
    double refunded = 0;
    std::string batch_no;
};

// Accepts the empty result of a lookup and passes it on, so callers test for a missing sale once,
// afterwards.
std::optional<SaleFacts> read_sale(const std::optional<Row>& row) {
    if (!row) return std::nullopt;
    SaleFacts s;
    ReturnableSale& v = s.view;
    v.sale_id = row->integer("id");
    v.sale_ref = row->text("sale_ref");
    v.sale_date = row->text("sale_date");
    v.customer_name = row->text("customer_name");
    v.payment_method = row->text("payment_method");
    v.served_by = row->text("served_by");
    v.total = row->real("total", 0.0);
    v.discount = row->real("discount", 0.0);
    v.voided = row->integer("voided", 0) == 1;
    s.subtotal = row->real("subtotal", 0.0);
    s.vat = row->real("vat", 0.0);
    s.status = row->text("status");
    s.paid = row->real("paid_amount", 0.0);
    // A subtotal of 200 sold for 180 gives 0.9, so each line gives back nine tenths of its price.
    // The clamp keeps a refund from exceeding the line's price, and a zero subtotal gives 0
    // instead of a division by zero.
    s.pay_factor = s.subtotal > 0 ? std::clamp(v.total / s.subtotal, 0.0, 1.0) : 0.0;
    // A credit sale of 100 with 30 paid owes 70. Overpayment counts as 0, and so does a sale that
    // is voided or has any other status.
    v.owed = s.status == "Credit" && !v.voided ? std::max(0.0, v.total - s.paid) : 0.0;
    return s;
}

// Ends in a space because callers append their own WHERE. read_sale reads each of these columns by
// name, so a column it needs must be listed here.
constexpr const char* kSaleColumns =
    "SELECT id, sale_ref, sale_date, customer_name, payment_method, served_by, subtotal, "
    "discount, vat, total, paid_amount, status, voided FROM sales ";

// Also adds to s.view.refunded, so it must run once per SaleFacts or the refunds are counted
// twice. The LEFT JOIN keeps lines whose product is gone; they come out as not stocked and without
// the VAT flag.
std::vector<LineFacts> read_lines(SaleFacts& s) {
    Rows rows = q("SELECT si.id, si.product_id, si.product_name, si.unit, si.qty, si.unit_price, "
                  "si.line_total, si.batch_no, COALESCE(p.vat_applicable, 0) AS vat_flag, "
                  "(p.id IS NOT NULL AND COALESCE(p.kind, '') <> 'Service') AS stocked, "
                  "(SELECT TOTAL(ri.qty) FROM return_items ri WHERE ri.sale_item_id = si.id) "
                  "AS returned, "
                  "(SELECT TOTAL(ri.refund) FROM return_items ri WHERE ri.sale_item_id = si.id) "
                  "AS refunded "
                  "FROM sale_items si LEFT JOIN products p ON p.id = si.product_id "
                  "WHERE si.sale_id = ? ORDER BY si.id",
                  {s.view.sale_id});
    // Adds up the lines whose product carries the flag now. With lines of 100 and 50, a VAT of 15
    // and only the first flagged, the first gets all 15; with neither flagged and a subtotal of
    // 150 they get 10 and 5.
    double vatable = 0;
    for (const Row& r : rows)
        if (r.integer("vat_flag", 0) == 1) vatable += r.real("line_total", 0.0);
    std::vector<LineFacts> out;
    for (const Row& r : rows) {
        LineFacts f;
        ReturnableLine& l = f.line;
        l.sale_item_id = r.integer("id");
        l.product_name = r.text("product_name");
        l.unit = r.text("unit");
        l.sold = r.real("qty", 0.0);
        l.returned = r.real("returned", 0.0);
        l.unit_price = r.real("unit_price", 0.0);
        l.line_total = r.real("line_total", 0.0);
        // What the customer really paid for the line after the sale's discount: 50 at a factor of
        // 0.9 is 45.
        l.value = l.line_total * s.pay_factor;
        // Not rounded, so multiplying it by a quantity can differ by a cent from the refund, which
        // share_back works out.
        l.refund_each = l.sold > 0 ? l.value / l.sold : 0.0;
        l.stocked = r.integer("stocked", 0) == 1;
        if (!r.is_null("product_id")) l.product_id = f.product_id = r.integer("product_id");
        // The VAT as the sale counted it: the VAT-carrying lines' share of the sale's VAT;
        // when no line carries the flag any more, spread over every line.
        if (vatable > 0)
            f.vat_full = r.integer("vat_flag", 0) == 1 ? l.line_total * s.vat / vatable : 0.0;
        else if (s.subtotal > 0)
            f.vat_full = l.line_total * s.vat / s.subtotal;
        f.refunded = r.real("refunded", 0.0);
        f.batch_no = r.text("batch_no");
        s.view.refunded += f.refunded;
        out.push_back(std::move(f));
    }
    return out;
}

// Makes a typed reference comparable with the stored one: no blanks around it, letters in
// capitals. The cast to unsigned char is needed because toupper is undefined for negative values.
std::string normal_ref(std::string_view typed) {
    std::string ref = trimmed(typed);
    for (char& c : ref) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ref;
}

}  // namespace

// Should a reference occur twice, the newest sale is taken. A voided sale is returned too, with
// its mark set; the refusal comes in return_sale_here.
std::optional<ReturnableSale> find_sale_for_return(std::string_view sale_ref) {
    ReadSnapshot snapshot;
    auto s = read_sale(q1(std::string(kSaleColumns) + "WHERE sale_ref = ? ORDER BY id DESC LIMIT 1",
                          {normal_ref(sale_ref)}));
    if (!s) return std::nullopt;
    for (LineFacts& f : read_lines(*s)) s->view.lines.push_back(std::move(f.line));
    for (const Row& r : q("SELECT return_ref FROM returns WHERE sale_id = ? ORDER BY id",
                          {s->view.sale_id}))
        s->view.earlier_returns.push_back(r.text("return_ref"));
    return std::move(s->view);
}

namespace {

std::string refund_method_for(const std::string& choice, const SaleFacts& s) {
    std::string method = refund_method_of(choice, s.view.payment_method);
    if (method.empty())
        throw UserError("Choose how the money goes back: Cash, Original method or Store credit.");
    return method;
}

// What one line gives back. Shares are taken of the whole line up to the quantity returned
// so far, so returning a line in parts gives back exactly what returning it at once would.
struct LineBack {
    // Points into the vector built by read_lines, which must stay alive and unchanged while these
    // are in use.
    const LineFacts* facts;
    double qty;
    bool restock;
    double gross = 0;
    double refund = 0;
    double vat = 0;
};

LineBack line_back(const LineFacts& f, double qty, bool restock) {
    const ReturnableLine& l = f.line;
    // Goods return to stock only when asked for and when the product still exists and is no
    // service. That also guarantees the product_id that restock dereferences.
    LineBack b{&f, qty, restock && l.stocked};
    // All three shares use the same quantities: gross is at the line's price, refund at what was
    // paid. For a line of 50 sold at a factor of 0.9, a full return has 50 gross and 45 refund.
    b.gross = share_back(l.line_total, l.sold, l.returned, qty);
    b.refund = share_back(l.value, l.sold, l.returned, qty);
    b.vat = share_back(f.vat_full, l.sold, l.returned, qty);
    return b;
}

// The goods back on the shelf: into the lots this line was taken from, latest taken first.
std::string restock(const LineFacts& f, double qty, const std::string& note) {
    std::string batches;
    // Raises one lot and collects its number for the credit. If the batch row no longer exists,
    // the update changes nothing and no number is added.
    auto give_back = [&](std::int64_t batch_id, double take) {
        ex("UPDATE product_batches SET qty_remaining = COALESCE(qty_remaining, 0) + ? WHERE id = ?",
           {take, batch_id});
        auto b = q1("SELECT batch_no FROM product_batches WHERE id = ?", {batch_id});
        if (b && !b->text("batch_no").empty())
            batches += (batches.empty() ? "" : "; ") + b->text("batch_no");
    };
    double left = qty;
    // Descending rowid gives the lots in reverse order of their recording at the sale.
    Rows lots = q("SELECT rowid AS rid, batch_id, qty, qty_returned FROM sale_item_lots "
                  "WHERE sale_item_id = ? ORDER BY rowid DESC",
                  {f.line.sale_item_id});
    for (const Row& lot : lots) {
        if (left <= 1e-9) break;
        // A lot takes back at most what this line drew from it, less earlier returns. If the line
        // took 4 from one lot and then 6 from another, a return of 8 puts 6 into the second and 2
        // into the first.
        const double take = std::min(left, lot.real("qty") - lot.real("qty_returned"));
        if (take <= 0) continue;
        give_back(lot.integer("batch_id"), take);
        // Without this a second partial return would fill the same lot again beyond what was drawn
        // from it.
        ex("UPDATE sale_item_lots SET qty_returned = qty_returned + ? WHERE rowid = ?",
           {take, lot.integer("rid")});
        left -= take;
    }
    // Tests for no recorded lots rather than for a remaining quantity, so a line with lot rows
    // never falls back to guessing by number.
    if (lots.empty() && !f.batch_no.empty()) {
        // A sale made before lots were recorded per line: its lots by their numbers, each
        // taking back no more than it has given out.
        std::vector<std::string> names;
        std::size_t start = 0;
        while (start <= f.batch_no.size()) {
            std::size_t end = f.batch_no.find("; ", start);
            // On the last name `end` is npos, and substr then simply runs to the end of the text:
            // "A1; A2" gives "A1" and "A2".
            names.push_back(f.batch_no.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        // Backwards through the names, so that the lot taken last is filled first, as above.
        for (auto it = names.rbegin(); it != names.rend() && left > 1e-9; ++it) {
            // `out` is what the lot has given away so far, the most it can take back. The product
            // is part of the condition because two products may share a batch number; the newest
            // match is used.
            auto lot = q1("SELECT id, qty_received - qty_remaining AS out FROM product_batches "
                          "WHERE product_id = ? AND batch_no = ? ORDER BY id DESC LIMIT 1",
                          {*f.product_id, *it});
            if (!lot) continue;
            const double take = std::min(left, lot->real("out", 0.0));
            if (take <= 0) continue;
            give_back(lot->integer("id"), take);
            left -= take;
        }
    }
    // The product's total rises by the full quantity, even if the lots above could take back only
    // a part of it or none.
    ex("UPDATE products SET stock_qty = COALESCE(stock_qty, 0) + ? WHERE id = ?",
       {qty, *f.product_id});
    // Selecting from products copies the name as it stands now, and writes no row if the product
    // is missing.
    ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes, "
       "created_at) SELECT id, name, ?, 'Return', ?, ?, ? FROM products WHERE id = ?",
       {clock::today(), qty, note, clock::now(), *f.product_id});
    return batches;
}

struct ReturnArgs {
    static constexpr std::array<const char*, 8> kNames{
        "sale_id",   "lines",    "reason",         "note",
        "refund_to", "served_by", "approver", "approver_secret"};
    static constexpr std::size_t kRequired = 5;
    ReturnRequest r;

    // Positions follow kNames, and each line travels as a triple of id, quantity and restock flag,
    // which from_wire checks in that same order.
    WireJson to_wire() const {
        WireJson lines = WireJson::array();
        for (const ReturnLine& l : r.lines)
            lines.push_back(WireJson::array({l.sale_item_id, l.qty, l.restock}));
        return WireJson::array({r.sale_id, lines, r.reason, r.note, r.refund_to, r.served_by,
                                r.approval.username, r.approval.secret});
    }
    static ReturnArgs from_wire(const WireArgs& a) {
        ReturnArgs out;
        out.r.sale_id = a.whole(0);
        const WireJson& lines = a.raw(1);
        const std::string wanted = a.what(1) + " must be a list of [sale line id, quantity, back to stock].";
        if (!lines.is_array()) throw UserError(wanted);
        for (const WireJson& l : lines) {
            // The order of the tests matters: the size is known to be 3 before any element is
            // indexed, and whole_of must succeed here before its result is dereferenced below.
            if (!l.is_array() || l.size() != 3 || !whole_of(l[0]) || !l[1].is_number() ||
                !l[2].is_boolean())
                throw UserError(wanted);
            out.r.lines.push_back({*whole_of(l[0]), l[1].get<double>(), l[2].get<bool>()});
        }
        out.r.reason = a.text(2);
        out.r.note = a.text(3);
        out.r.refund_to = a.text(4);
        out.r.served_by = a.text(5);
        // Reads the approval from position 6 onwards, where to_wire puts the user name and then
        // the secret.
        out.r.approval = approval_from_wire(a, 6);
        return out;
    }
};

ReturnResult return_sale_here(const ReturnArgs& args) {
    const ReturnRequest& req = args.r;
    if (std::find(RETURN_REASONS.begin(), RETURN_REASONS.end(), req.reason) == RETURN_REASONS.end())
        throw UserError("Choose a reason for the return.");
    if (req.reason == std::string("Other") && is_blank(req.note))
        throw UserError("Say in the note why the goods came back.");

    // Checked before the transaction so that a wrong password is still counted.
    std::optional<SessionUser> approver;
    // A named approver is checked even if the amount turns out to need no approval, and is then
    // stored with the return and in the audit.
    if (!req.approval.username.empty()) approver = check_approval(req.approval);

    Transaction tx;
    // Read again inside the transaction, because another till may have returned goods or taken a
    // payment since the sale was looked up.
    auto sale = read_sale(q1(std::string(kSaleColumns) + "WHERE id = ?", {req.sale_id}));
    if (!sale) throw UserError("Sale not found.");
    const std::string& sale_ref = sale->view.sale_ref;
    if (sale->view.voided)
        throw UserError("Sale " + sale_ref + " was voided: nothing on it can be returned.");
    const std::string method = refund_method_for(req.refund_to, *sale);
    // Kept const and alive to the end of the function, since `backs` holds pointers into it.
    const std::vector<LineFacts> facts = read_lines(*sale);

    // The same line twice counts as one quantity.
    std::map<std::int64_t, std::pair<double, bool>> asked;
    // The map sorts by id; this list keeps the lines in the order they were first asked for, which
    // becomes the order of the return's items.
    std::vector<std::int64_t> order;
    for (const ReturnLine& l : req.lines) {
        // Lines left at zero are dropped before any check; if no others remain, the return is
        // refused below.
        if (l.qty == 0) continue;
        auto it = std::find_if(facts.begin(), facts.end(),
                               [&](const LineFacts& f) { return f.line.sale_item_id == l.sale_item_id; });
        if (it == facts.end()) throw UserError("That line is not on sale " + sale_ref + ".");
        if (!std::isfinite(l.qty) || l.qty < 0)
            throw UserError("The quantity of " + it->line.product_name +
                            " to return must be above zero.");
        // Later mentions of a line only add to its quantity; the first one decides whether the
        // goods go back to stock.
        auto [slot, fresh] = asked.try_emplace(l.sale_item_id, 0.0, l.restock);
        if (fresh) order.push_back(l.sale_item_id);
        slot->second.first += l.qty;
    }
    if (asked.empty()) throw UserError("Choose the quantity of at least one line to return.");

    std::vector<LineBack> backs;
    double total = 0, gross = 0, vat = 0;
    for (std::int64_t id : order) {
        const LineFacts& f = *std::find_if(facts.begin(), facts.end(), [&](const LineFacts& x) {
            return x.line.sale_item_id == id;
        });
        const auto [qty, restock_it] = asked[id];
        const double left = f.line.returnable();
        // Checked on the summed quantity, so splitting a request over two entries cannot exceed
        // what is left. The tolerance lets through noise such as 0.1 + 0.2 against 0.3.
        if (qty > left + 1e-9)
            throw UserError(left <= 1e-9
                                ? "All of " + f.line.product_name + " on " + sale_ref +
                                      " was already returned."
                                : "Only " + qty_text(left) + " of " + f.line.product_name +
                                      " can still be returned on " + sale_ref + ".");
        backs.push_back(line_back(f, qty, restock_it));
        total += backs.back().refund;
        gross += backs.back().gross;
        vat += backs.back().vat;
    }
    // The line refunds are already in cents; rounding the sum removes the binary noise of adding
    // them, before it is compared with the limit.
    total = round2(total);

    if (method == kStoreCredit && !can_hold_store_credit(sale->view.customer_name))
        throw UserError("Store credit is kept on a customer's name, and sale " + sale_ref +
                        " names none: give the money back instead.");
    // The limit is measured against the whole value of the goods, including the part that only
    // lowers a debt and is never handed out.
    if (needs_approval(kReturnLimit, total) && !approver)
        throw UserError("A refund of " + money(total) + " needs a manager's approval.");

    // Capped by the debt: goods worth 80 on a sale owing 50 take 50 off it and leave 30 to refund,
    // while goods worth 40 leave nothing to hand back.
    const double debt_reduced = round2(std::min(total, sale->view.owed));
    const double refund = round2(total - debt_reduced);
    // Taken after the last refusal above, so a rejected request never gets this far. Stock note,
    // credit and audit all carry it.
    const std::string ref = take_day_ref(DayRefKind::Return);
    const std::string note = "Return " + ref + " of " + sale_ref;
    // The discount column is the gap between the goods' price and the refund, so subtotal less
    // discount leads to the total. Without an approver the column holds NULL.
    const std::int64_t return_id = *ex(
        "INSERT INTO returns(return_ref, return_date, sale_id, sale_ref, customer_name, reason, "
        "note, subtotal, discount, vat, total, debt_reduced, refund, refund_method, served_by, "
        "approved_by, created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {ref, clock::today(), sale->view.sale_id, sale_ref, sale->view.customer_name, req.reason,
         trimmed(req.note), round2(gross), round2(gross - total), round2(vat), total,
         debt_reduced, refund, method, req.served_by,
         approver ? Value(approver->username) : Value(), clock::now()});

    for (const LineBack& b : backs) {
        const LineFacts& f = *b.facts;
        std::string batches;
        // The lot numbers that really took goods back are kept on the item; the text stays empty
        // when nothing was restocked.
        if (b.restock) batches = restock(f, b.qty, note);
        ex("INSERT INTO return_items(return_id, sale_item_id, product_id, product_name, unit, "
           "qty, unit_price, line_total, discount, vat, refund, restocked, batch_no) "
           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
           {return_id, f.line.sale_item_id, f.product_id ? Value(*f.product_id) : Value(),
            f.line.product_name, f.line.unit, b.qty, f.line.unit_price, b.gross,
            round2(b.gross - b.refund), b.vat, b.refund, b.restock ? 1 : 0, batches});
    }

    // Both uses of paid_amount in the update see the value from before it, as SQL evaluates the
    // right-hand sides on the old row. The half cent covers unrounded totals: with 100.004 due, 60
    // paid and 40 returned, 100 is at least 99.999 and the sale is completed.
    if (debt_reduced > 0) {
        // Lowers what the credit sale still owes, and says why in the payments' history.
        ex("UPDATE sales SET paid_amount = COALESCE(paid_amount, 0) + ?, status = CASE WHEN "
           "COALESCE(paid_amount, 0) + ? >= total - 0.005 THEN 'Completed' ELSE status END "
           "WHERE id = ?",
           {debt_reduced, debt_reduced, sale->view.sale_id});
        ex("INSERT INTO debt_payments(sale_id, sale_ref, customer_name, amount, pay_date, method, "
           "username, created_at) VALUES(?,?,?,?,?,'Return',?,?)",
           {sale->view.sale_id, sale_ref, sale->view.customer_name, debt_reduced, clock::today(),
            req.served_by, clock::now()});
    }
    // Only the part left after the debt becomes credit. For the other methods the refund is
    // recorded on the return row, with no further booking here.
    if (method == kStoreCredit && refund > 0)
        give_store_credit(sale->view.customer_name, refund, ref, req.served_by);

    std::string details = ref + " of " + sale_ref + ": " + money(total) + " (" + req.reason + ")";
    if (debt_reduced > 0) details += ", " + money(debt_reduced) + " off the debt";
    if (refund > 0) details += ", " + money(refund) + " back by " + method;
    // With an approver the entry names both people; otherwise only the one who served.
    if (approver)
        audit_approved(*approver, req.served_by, "Return", details);
    else
        log_audit(req.served_by, "Return", details);
    // Return, stock, debt and credit become final together; an exception before this point keeps
    // none of them.
    tx.commit();
    return {ref, total, round2(vat), debt_reduced, refund, method};
}
const Operation<ReturnArgs, ReturnResult> RETURN_SALE{"return_sale", return_sale_here};

// Binds the shared saving of approval limits to the refund limit, so the operation needs only the
// typed value and who is asking.
void save_return_limit_here(const SaveLimitArgs& a) { save_approval_limit_here(kReturnLimit, a); }
const Operation<SaveLimitArgs, void> SAVE_RETURN_LIMIT{"save_return_limit",
                                                       save_return_limit_here};

}  // namespace

// An object with named members, unlike the sale's plain list, so the reader finds the figures by
// name and not by position.
WireJson result_to_wire(const ReturnResult& r) {
    return {{"ref", r.ref},         {"total", r.total},   {"vat", r.vat},
            {"debt_reduced", r.debt_reduced}, {"refund", r.refund},
            {"refund_method", r.refund_method}};
}

ReturnResult result_from_wire(const WireJson& j, std::type_identity<ReturnResult>) {
    constexpr std::type_identity<double> number;
    const WireJson& ref = answer_member(j, "ref");
    const WireJson& method = answer_member(j, "refund_method");
    // Both texts are checked before get is called on them; the figures are checked by the overload
    // for double.
    if (!ref.is_string() || !method.is_string()) unreadable_answer();
    return {ref.get<std::string>(),
            result_from_wire(answer_member(j, "total"), number),
            result_from_wire(answer_member(j, "vat"), number),
            result_from_wire(answer_member(j, "debt_reduced"), number),
            result_from_wire(answer_member(j, "refund"), number),
            method.get<std::string>()};
}

double share_back(double whole, double sold, double before, double qty) {
    if (sold <= 0) return 0.0;
    // Rounds the running share up to a quantity, never the single step. For 10.00 over 3 units the
    // running shares are 3.33 and 6.67, so units returned one by one give 3.33, 3.34 and 3.33,
    // exactly 10.00.
    auto part = [&](double upto) { return round2(whole * upto / sold); };
    const double after = before + qty;
    // Once everything is back, the rest of the whole is given, so no cent stays behind. Asking for
    // more than was sold also ends here and yields only what is left.
    const double back = after >= sold - 1e-9 ? round2(whole) - part(before) : part(after) - part(before);
    // If more than the whole was already returned, the difference would change sign; it is held at
    // zero instead.
    return whole >= 0 ? std::max(0.0, back) : std::min(0.0, back);
}

// Shared by the preview and the return. An unknown choice gives an empty text and leaves it to the
// caller whether that is an error.
std::string refund_method_of(std::string_view refund_to, std::string_view sale_method) {
    if (refund_to == "Cash") return label_of(PaymentMethod::Cash);
    if (refund_to == kStoreCredit) return kStoreCredit;
    if (refund_to != "Original method") return "";
    // Cash is the fallback: a sale on credit, or one whose stored method cannot be parsed, has no
    // original channel to send money back through.
    auto m = parse_payment_method(sale_method);
    if (m == PaymentMethod::MobileMoney || m == PaymentMethod::Card ||
        m == PaymentMethod::BankTransfer || m == PaymentMethod::StoreCredit)
        return label_of(*m);
    return label_of(PaymentMethod::Cash);
}

ReturnResult return_sale(const ReturnRequest& request) { return RETURN_SALE({request}); }

// Lets a caller ask beforehand with the same limit that return_sale_here applies; the value to
// pass is that of the goods back, not the amount handed out.
bool return_needs_approval(double value) { return needs_approval(kReturnLimit, value); }

std::optional<double> return_limit() { return approval_limit(kReturnLimit); }

// The views are copied into strings because the operation's arguments own their text.
void save_return_limit(std::string_view typed, const Approval& approval, std::string_view acting) {
    SAVE_RETURN_LIMIT({std::string(typed), approval, std::string(acting)});
}

}  // namespace duvarin
