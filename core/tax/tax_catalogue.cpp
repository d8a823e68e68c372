/*
 * Maintains the taxes table: fills it from the built-in lists, adds, changes and deletes single
 * taxes, and sets a shop's country. Each public function that writes packs its arguments into a
 * struct and hands them to a named Operation; the struct's to_wire and from_wire carry them as a
 * JSON array, and the matching _here function leads to the database work. Changes run in a
 * transaction, and except for the default-list refresh each writes its audit entry in that same
 * transaction, so neither is stored without the other.
 */
#include "core/tax/tax_catalogue.h"

#include <array>

#include "core/accounts/approval.h"
#include "core/store/audit.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/default_taxes.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"
#include "core/tax/country_presets.h"

namespace duvarin {

namespace {

// The amount starts at 0 for every seeded tax, since custom bases and fixed sums are for the shop
// to enter.
void insert_seed(const TaxSeed& t) {
    ex("INSERT INTO taxes(name, calc, rate, amount, period, notes) VALUES(?, ?, ?, 0, ?, ?)",
       {t.name, t.calc, t.rate, t.period, t.notes});
}

// "PAYE (paye, rate 0, amount UGX 0)": a tax as its audit entries name it.
std::string tax_text(const std::string& name, const std::string& calc, double rate,
                     double amount) {
    return name + " (" + calc + ", rate " + qty_text(rate) + ", amount " + money(amount) + ")";
}

// Adding and changing a tax share this, so both refuse a name made only of spaces and both store
// the trimmed text.
std::string tax_name_or_refuse(const std::string& name) {
    std::string n = trimmed(name);
    if (n.empty()) throw UserError("Give the tax a name.");
    return n;
}

}  // namespace

std::string tax_authority() {
    return setting_or("tax_authority", "your tax authority");
}

namespace {
struct NoArgs {
    static constexpr std::array<const char*, 0> kNames{};
    static constexpr std::size_t kRequired = 0;
    WireJson to_wire() const { return WireJson::array(); }
    static NoArgs from_wire(const WireArgs&) { return {}; }
};

// Brings the default list up to date without touching what the shop has set: a tax already present
// gets only its note refreshed, and its calculation, rate, amount and period stay. The result
// counts rows added, then rows updated; with two names missing from a list of five it would be {2,
// 3}.
std::pair<int, int> apply_default_taxes_here(const NoArgs&) {
    return in_transaction([] {
        int added = 0, updated = 0;
        for (const TaxSeed& t : DEFAULT_TAXES_UG) {
            // Names match without regard to ASCII letter case, so "vat" counts as "VAT". If
            // several rows match, the one with the lowest id gets the note.
            auto row = q1("SELECT id FROM taxes WHERE name = ? COLLATE NOCASE ORDER BY id LIMIT 1",
                          {t.name});
            if (row) {
                ex("UPDATE taxes SET notes = ? WHERE id = ?", {t.notes, row->integer("id")});
                ++updated;
            } else {
                insert_seed(t);
                ++added;
            }
        }
        return std::pair{added, updated};
    });
}
const Operation<NoArgs, std::pair<int, int>> APPLY_DEFAULT_TAXES{"apply_default_taxes",
                                                                 apply_default_taxes_here};

// approver and approver_secret are two positions on the wire but one Approval here, which is why
// username sits at index 4.
struct PresetArgs {
    static constexpr std::array<const char*, 5> kNames{"country", "keep_custom", "approver",
                                                       "approver_secret", "username"};
    static constexpr std::size_t kRequired = 1;
    std::string country;
    bool keep_custom = false;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array(
            {country, keep_custom, approval.username, approval.secret, username});
    }
    static PresetArgs from_wire(const WireArgs& a) {
        // Null counts as false; a text or a number such as 1 is refused rather than converted,
        // since a wrong reading could delete the shop's own taxes.
        const WireJson& keep = a.raw(1);
        if (!keep.is_null() && !keep.is_boolean()) throw UserError(a.what(1) + " must be yes or no.");
        return {a.text(0), keep.is_boolean() && keep.get<bool>(), approval_from_wire(a, 2),
                a.text(4)};
    }
};

// The quick setup of a new shop chooses its country before anything is sold.
bool first_setup() { return get_setting("setup_done", "") != "1"; }

// The country is looked up and the approval checked before the transaction opens, so an exception
// from either leaves the settings and the tax list unchanged.
void apply_country_preset_here(const PresetArgs& args) {
    const std::string& country = args.country;
    const bool keep_custom = args.keep_custom;
    const CountryPreset* p = find_country_preset(country);
    if (!p) throw UserError("Unknown country preset: " + country);
    std::string currency = p->currency, authority = p->authority;
    // Replacing the list and the rates of a working shop needs a manager's approval.
    std::optional<SessionUser> approver;
    // Stays empty during first setup, which later selects the plain audit entry instead of the
    // approved one.
    if (!first_setup()) approver = check_approval(args.approval);
    // One transaction: the tax list is never left half-replaced, nor the rates half-set.
    in_transaction([&] {
        set_setting("country", p->country);
        // Other / Custom has an empty currency, and writing it would wipe the one the shop already
        // uses.
        if (!currency.empty()) set_setting("currency", currency);
        set_setting("tax_authority", authority);
        set_setting("vat_rate", p->vat_rate);
        set_setting("nssf_employee_rate", p->nssf_employee_rate);
        set_setting("nssf_employer_rate", p->nssf_employer_rate);
        // Has to come before the inserts, or it would remove the new rows as well. With
        // keep_custom the old rows stay beside the preset's.
        if (!keep_custom) ex("DELETE FROM taxes");
        for (const TaxSeed& t : p->taxes) insert_seed(t);
        // Kenya gives "Kenya (KES, KRA)"; Other / Custom with the old list kept gives "Other /
        // Custom (-, custom), own taxes kept".
        const std::string details = country + " (" + (currency.empty() ? "-" : currency) + ", " +
                                    (authority.empty() ? "custom" : authority) + ")" +
                                    (keep_custom ? ", own taxes kept" : "");
        if (approver)
            audit_approved(*approver, args.username, "Country preset", details);
        else
            log_audit(args.username, "Country preset", details);
    });
}
const Operation<PresetArgs, void> APPLY_COUNTRY_PRESET{"apply_country_preset",
                                                       apply_country_preset_here};

// Null means that the field is left as it is, which a plain 0 could not say because 0 is a valid
// rate and amount.
std::optional<double> optional_number(const WireArgs& a, std::size_t i) {
    if (a.raw(i).is_null()) return std::nullopt;
    return a.number(i);
}

// The sending side of the same rule: an unset field goes out as null.
WireJson or_null(const std::optional<double>& v) { return v ? WireJson(*v) : WireJson(); }
WireJson or_null(const std::optional<std::string>& v) { return v ? WireJson(*v) : WireJson(); }

struct UpdateTaxArgs {
    static constexpr std::array<const char*, 8> kNames{"tax_id", "rate",  "amount", "period",
                                                       "name",   "calc", "notes",  "acting"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t tax_id = 0;
    std::optional<double> rate, amount;
    std::optional<std::string> period, name, calc, notes;
    std::string acting;

    WireJson to_wire() const {
        return WireJson::array({tax_id, or_null(rate), or_null(amount), or_null(period),
                                or_null(name), or_null(calc), or_null(notes), acting});
    }
    static UpdateTaxArgs from_wire(const WireArgs& a) {
        return {a.whole(0),          optional_number(a, 1), optional_number(a, 2),
                a.optional_text(3), a.optional_text(4),    a.optional_text(5),
                a.optional_text(6), a.text(7)};
    }
};

// Declared ahead because update_tax_here calls it before its body, which comes in a later block of
// the same unnamed namespace. It takes its argument by value since it replaces the name with the
// trimmed one.
void update_tax_rows(UpdateTaxArgs a);

void update_tax_here(const UpdateTaxArgs& a) { update_tax_rows(a); }
const Operation<UpdateTaxArgs, void> UPDATE_TAX{"update_tax", update_tax_here};
}  // namespace

std::pair<int, int> apply_default_taxes() {
    return APPLY_DEFAULT_TAXES({});
}

void apply_country_preset(const std::string& country, bool keep_custom,
                          const Approval& approval, const std::string& username) {
    APPLY_COUNTRY_PRESET({country, keep_custom, approval, username});
}

namespace {
struct AddTaxArgs {
    static constexpr std::array<const char*, 7> kNames{"name",   "calc",  "rate",  "amount",
                                                       "period", "notes", "acting"};
    static constexpr std::size_t kRequired = 1;
    // These defaults match the fallbacks in from_wire; the two have to be changed together.
    std::string name, calc = "custom";
    double rate = 0, amount = 0;
    std::string period = "Monthly", notes, acting;

    WireJson to_wire() const {
        return WireJson::array({name, calc, rate, amount, period, notes, acting});
    }
    static AddTaxArgs from_wire(const WireArgs& a) {
        return {a.text(0), a.text(1, "custom"), a.number(2), a.number(3), a.text(4, "Monthly"),
                a.text(5), a.text(6)};
    }
};
std::int64_t add_tax_here(const AddTaxArgs& a) {
    const std::string name = tax_name_or_refuse(a.name);
    return in_transaction([&] {
        std::int64_t id =
            *ex("INSERT INTO taxes(name, calc, rate, amount, period, notes) VALUES(?,?,?,?,?,?)",
                {name, a.calc, a.rate, a.amount, a.period, a.notes});
        log_audit(a.acting, "Tax added", tax_text(name, a.calc, a.rate, a.amount));
        return id;
    });
}
// One statement, sent whole: the Main till takes no statement on taxes from another till.
const Operation<AddTaxArgs, std::int64_t> ADD_TAX{"add_tax", add_tax_here};

struct TaxIdArgs {
    static constexpr std::array<const char*, 2> kNames{"tax_id", "acting"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t tax_id = 0;
    std::string acting;

    WireJson to_wire() const { return WireJson::array({tax_id, acting}); }
    static TaxIdArgs from_wire(const WireArgs& a) { return {a.whole(0), a.text(1)}; }
};
// Deleting an id that is not there is no error: it returns without an audit entry, whereas
// changing such a tax throws.
void delete_tax_here(const TaxIdArgs& a) {
    in_transaction([&] {
        // The row is read before it goes, because the audit text needs its name, code, rate and
        // amount.
        auto row = q1("SELECT * FROM taxes WHERE id = ?", {a.tax_id});
        if (!row) return;
        ex("DELETE FROM taxes WHERE id = ?", {a.tax_id});
        log_audit(a.acting, "Tax deleted",
                  tax_text(row->text("name"), row->text("calc"), row->real("rate"),
                           row->real("amount")));
    });
}
const Operation<TaxIdArgs, void> DELETE_TAX{"delete_tax", delete_tax_here};
}  // namespace

std::int64_t add_tax(const std::string& name, const std::string& calc, double rate, double amount,
                     const std::string& period, const std::string& notes,
                     const std::string& acting) {
    return ADD_TAX({name, calc, rate, amount, period, notes, acting});
}

void update_tax(std::int64_t tax_id, std::optional<double> rate, std::optional<double> amount,
                std::optional<std::string> period, std::optional<std::string> name,
                std::optional<std::string> calc, std::optional<std::string> notes,
                const std::string& acting) {
    UPDATE_TAX({tax_id, rate, amount, std::move(period), std::move(name), std::move(calc),
                std::move(notes), acting});
}

namespace {
void update_tax_rows(UpdateTaxArgs a) {
    in_transaction([&] {
        // Reads the old values that fill the gaps, as the UPDATE below writes all six columns
        // every time.
        auto row =
            q1("SELECT name, calc, rate, amount, period, notes FROM taxes WHERE id = ?", {a.tax_id});
        if (!row) throw UserError("Tax not found.");
        // A blank name would leave a row nobody can recognise and no refresh can match.
        if (a.name) a.name = tax_name_or_refuse(*a.name);
        // Picks the new value if there is one, else the stored one. For a tax at rate 16 and
        // amount 0, passing only rate 18 writes 18 and puts the old amount 0 back.
        auto given = [&](const auto& v, const char* column) {
            return v ? Value(*v) : row->get(column);
        };
        ex("UPDATE taxes SET name = ?, calc = ?, rate = ?, amount = ?, period = ?, notes = ? "
           "WHERE id = ?",
           {given(a.name, "name"), given(a.calc, "calc"), given(a.rate, "rate"),
            given(a.amount, "amount"), given(a.period, "period"), given(a.notes, "notes"),
            a.tax_id});
        // Records the tax as it stands after the change, not what it was before.
        log_audit(a.acting, "Tax changed",
                  tax_text(given(a.name, "name").text(), given(a.calc, "calc").text(),
                           given(a.rate, "rate").real(0.0), given(a.amount, "amount").real(0.0)));
    });
}
}  // namespace

void delete_tax(std::int64_t tax_id, const std::string& acting) {
    DELETE_TAX({tax_id, acting});
}

}  // namespace duvarin
