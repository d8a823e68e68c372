// return, credit-note: goods brought back from the back office or a till's command line.
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/admin/registry.h"
#include "core/sales/receipt.h"
#include "core/sales/sale_return.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/schema.h"

namespace duvarin::admin {
namespace {

// The defaults make a cash refund that puts the goods back to stock, under the reason "Changed
// mind". They are also what the help shows where capture_default_str is used.
struct ReturnOptions {
    std::string sale_ref;
    std::vector<std::string> lines;  // "ITEM=QTY": the line's number as listed, or its name
    bool all = false;
    std::string reason = "Changed mind";
    std::string note;
    std::string refund = "Cash";
    bool write_off = false;
    std::string by = "duvarin-admin";
    // When this is empty no approval is sent, and standard input is left unread.
    std::string approver;
};

// Shows what can be returned without changing anything. The numbers start at 1 and are the ones
// line_from accepts, so both must count the same way.
void list_lines(const ReturnableSale& s) {
    std::cout << "Sale " << s.sale_ref << " of " << s.sale_date << " (" << s.customer_name << ", "
              << s.payment_method << ", " << money(s.total) << ")";
    if (s.voided) std::cout << " VOIDED";
    std::cout << "\n";
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const ReturnableLine& l = s.lines[i];
        std::cout << "  " << i + 1 << ". " << l.product_name << ": sold " << qty_text(l.sold)
                  << ", returned " << qty_text(l.returned) << ", can return "
                  << qty_text(l.returnable()) << ", " << money(l.refund_each) << " each\n";
    }
    for (const std::string& r : s.earlier_returns) std::cout << "  Earlier return: " << r << "\n";
}

// "2=1" or "Soap=1": the line by its number in the list, else by its name (case ignored).
ReturnLine line_from(const std::string& given, const ReturnableSale& s, bool restock) {
    // The last equals sign is the divider, so a product name may contain one: "A=B=2" gives the
    // item "A=B" and the quantity 2.
    const auto eq = given.rfind('=');
    // A sign in first place would leave an empty item, as in "=2", so it is refused together with
    // a text that has no sign.
    if (eq == std::string::npos || eq == 0)
        throw UserError("Give each line as ITEM=QTY, for example --line 2=1 or --line Soap=1.");
    const std::string item = given.substr(0, eq);
    const auto qty = parse_number(given.substr(eq + 1));
    if (!qty) throw UserError("The quantity in " + given + " is not a number.");
    // Compares without regard to case, byte by byte. The casts are needed because tolower is
    // undefined for negative char values, which bytes of accented letters can be.
    auto same = [](std::string a, std::string b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    // The lines are tried in order and the first match by number or name wins. When a sale has the
    // same product on two lines, its name reaches the first one only, and the second has to be
    // given by number.
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        if (item == std::to_string(i + 1) || same(item, s.lines[i].product_name))
            return {s.lines[i].sale_item_id, *qty, restock && s.lines[i].stocked};
    throw UserError("Sale " + s.sale_ref + " has no line " + item + ".");
}

// Finds the sale, then either lists it or builds a full request and hands it to return_sale in one
// call. A mistake in any --line throws while the request is still being built, so no part of the
// return has been made by then.
void do_return(const ReturnOptions& o) {
    init_db();
    auto s = find_sale_for_return(o.sale_ref);
    if (!s) throw UserError("No sale has the reference " + o.sale_ref + ".");
    // With neither --line nor --all the command only informs, so a user can look up the line
    // numbers first.
    if (o.lines.empty() && !o.all) {
        list_lines(*s);
        return;
    }
    ReturnRequest r;
    r.sale_id = s->sale_id;
    r.reason = o.reason;
    r.note = o.note;
    r.refund_to = o.refund;
    r.served_by = o.by;
    // With both options given, --all decides and the single lines are not read.
    if (o.all) {
        for (const ReturnableLine& l : s->lines)
            if (l.returnable() > 1e-9)
                r.lines.push_back({l.sale_item_id, l.returnable(), !o.write_off && l.stocked});
    } else {
        for (const std::string& given : o.lines) r.lines.push_back(line_from(given, *s, !o.write_off));
    }
    if (!o.approver.empty()) {
        r.approval.username = o.approver;
        // The password comes from standard input and not from an option, which keeps it out of the
        // command line. A failed read gives an empty secret.
        if (!std::getline(std::cin, r.approval.secret)) r.approval.secret.clear();
        // A carriage return left by Windows line ends is dropped, as it would make a correct
        // password differ.
        if (!r.approval.secret.empty() && r.approval.secret.back() == '\r')
            r.approval.secret.pop_back();
    }
    ReturnResult res = return_sale(r);
    std::cout << "Return " << res.ref << " of " << s->sale_ref << ": " << money(res.total) << "\n";
    // Printed only when part of the value went against what the customer owed, so that the refund
    // below can be understood when it is less than the total.
    if (res.debt_reduced > 0) std::cout << "Off the balance owed: " << money(res.debt_reduced) << "\n";
    std::cout << "Refund (" << res.refund_method << "): " << money(res.refund) << "\n";
}

const bool registered = register_commands([](CLI::App& app) {
    // Static because the options and the callback use it after this setup has returned.
    static ReturnOptions o;
    auto* ret = app.add_subcommand(
        "return", "Take goods of a past sale back; without --line or --all, list its lines");
    ret->add_option("SALE_REF", o.sale_ref, "The receipt's reference, as S20260630-004")->required();
    ret->add_option("--line", o.lines, "ITEM=QTY, the line by its number or name (repeatable)");
    ret->add_flag("--all", o.all, "Every line, all that can still be returned");
    ret->add_option("--reason", o.reason, "Damaged, Wrong item, Expired, Changed mind or Other")
        ->capture_default_str();
    ret->add_option("--note", o.note, "Why, in words (needed with Other)");
    ret->add_option("--refund", o.refund, "Cash, Original method or Store credit")
        ->capture_default_str();
    ret->add_flag("--write-off", o.write_off, "The goods do not go back to stock");
    ret->add_option("--by", o.by, "Who takes the goods back")->capture_default_str();
    ret->add_option("--approver", o.approver,
                    "Manager or Admin who approves a refund above the limit (password on "
                    "standard input)");
    ret->callback([] { do_return(o); });

    static std::string return_ref;
    auto* note = app.add_subcommand("credit-note", "Print a stored return's credit note");
    note->add_option("RETURN_REF", return_ref, "The return's reference, as R20260630-001")->required();
    note->callback([] {
        auto text = credit_note_text(return_ref, true);
        // An empty result means the reference is unknown. Throwing gives exit code 1, so a script
        // does not take an empty page for a credit note.
        if (!text) throw UserError("No return has the reference " + return_ref + ".");
        std::cout << *text << "\n";
    });
});

}  // namespace
}  // namespace duvarin::admin
