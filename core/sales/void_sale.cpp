/*
 * Voids a sale: checks the approval, puts the sold goods back in stock, marks the sale and writes
 * the audit entry. The public function packs its arguments for the declared operation, and
 * void_sale_here does the work. The approval is checked before the transaction opens; everything
 * after it is committed together, so a throw at any step leaves the sale unmarked and the stock as
 * it was.
 */
#include "core/sales/void_sale.h"

#include <array>

#include "core/store/audit.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
struct VoidSaleArgs {
    static constexpr std::array<const char*, 5> kNames{"sale_id", "reason", "approver",
                                                       "approver_secret", "username"};
    static constexpr std::size_t kRequired = 4;
    std::int64_t sale_id = 0;
    std::string reason;
    Approval approval;
    std::string asked_by;

    WireJson to_wire() const {
        return WireJson::array({sale_id, reason, approval.username, approval.secret, asked_by});
    }
    // Positions follow kNames; the approval fills two of them, 2 and 3, so asked_by is read from
    // 4.
    static VoidSaleArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.text(1), approval_from_wire(a, 2), a.text(4)};
    }
};

bool void_sale_here(const VoidSaleArgs& args) {
    const std::int64_t sale_id = args.sale_id;
    const std::string& reason = args.reason;
    // Checked here, where the data is: a till cannot void on a name alone.
    const SessionUser approver = check_approval(args.approval);
    const std::string voided_by = display_name(approver);
    // The "already voided" check and the mark happen in one transaction, so stock can
    // never be returned twice.
    Transaction tx;
    auto sale = q1("SELECT sale_ref, total, voided FROM sales WHERE id=?", {sale_id});
    if (!sale) throw UserError("Sale not found.");
    if (sale->integer("voided") == 1) throw UserError("This sale is already voided.");
    // Voiding would put back the returned goods a second time.
    if (q1("SELECT 1 FROM returns WHERE sale_id=? LIMIT 1", {sale_id}))
        throw UserError("Goods of this sale were already returned: return its other lines "
                        "instead of voiding it.");
    std::string ref = sale->text("sale_ref");
    // The join leaves out lines whose product row no longer exists, and the kind test leaves out
    // services, which have no stock to return. COALESCE is needed because a NULL kind compared
    // with 'Service' is not true, which would drop the line.
    Rows lines = q("SELECT si.product_id, si.qty FROM sale_items si "
                   "JOIN products p ON p.id = si.product_id "
                   "WHERE si.sale_id=? AND COALESCE(p.kind, '') <> 'Service' ORDER BY si.id",
                   {sale_id});
    // add_stock raises the on-hand figure only, so the lots the sale drew from keep their lowered
    // quantities.
    for (const Row& l : lines)
        add_stock(l.integer("product_id"), l.real("qty"), "Void return", "Void of " + ref);
    ex("UPDATE sales SET voided=1, void_reason=?, voided_by=?, voided_at=? WHERE id=?",
       {reason, voided_by, clock::now(), sale_id});
    // Names both the approver and the user who asked, and is written before the commit so that it
    // stands or falls with the void.
    audit_approved(approver, args.asked_by, "Void sale",
                   ref + " " + money(sale->real("total")) + " (" + reason + ")");
    tx.commit();
    return true;
}
const Operation<VoidSaleArgs, bool> VOID_SALE{"void_sale", void_sale_here};
}  // namespace

bool void_sale(std::int64_t sale_id, const std::string& reason, const Approval& approval,
               const std::string& asked_by) {
    return VOID_SALE({sale_id, reason, approval, asked_by});
}

}  // namespace duvarin
