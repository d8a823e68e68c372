#include "tax/tax_catalogue.h"

#include "accounts/audit.h"
#include "store/db.h"
#include "store/default_taxes.h"
#include "store/errors.h"
#include "store/settings.h"
#include "store/text.h"
#include "store/transaction.h"
#include "tax/country_presets.h"

namespace duvarin {

namespace {

void insert_seed(const TaxSeed& t) {
    ex("INSERT INTO taxes(name, calc, rate, amount, period, notes) VALUES(?, ?, ?, 0, ?, ?)",
       {t.name, t.calc, t.rate, t.period, t.notes});
}

std::string tax_name_or_refuse(const std::string& name) {
    std::string n = trimmed(name);
    if (n.empty()) throw UserError("Give the tax a name.");
    return n;
}

}  // namespace

std::string tax_authority() {
    return setting_or("tax_authority", "your tax authority");
}

std::pair<int, int> apply_default_taxes() {
    return in_transaction([] {
        int added = 0, updated = 0;
        for (const TaxSeed& t : DEFAULT_TAXES_UG) {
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

void apply_country_preset(const std::string& country, bool keep_custom) {
    const CountryPreset* p = find_country_preset(country);
    if (!p) throw UserError("Unknown country preset: " + country);
    std::string currency = p->currency, authority = p->authority;
    // One transaction: the tax list is never left half-replaced, nor the rates half-set.
    in_transaction([&] {
        set_setting("country", p->country);
        if (!currency.empty()) set_setting("currency", currency);
        set_setting("tax_authority", authority);
        set_setting("vat_rate", p->vat_rate);
        set_setting("nssf_employee_rate", p->nssf_employee_rate);
        set_setting("nssf_employer_rate", p->nssf_employer_rate);
        if (!keep_custom) ex("DELETE FROM taxes");
        for (const TaxSeed& t : p->taxes) insert_seed(t);
        log_audit("", "Country preset",
                  country + " (" + (currency.empty() ? "-" : currency) + ", " +
                      (authority.empty() ? "custom" : authority) + ")");
    });
}

std::int64_t add_tax(const std::string& name, const std::string& calc, double rate, double amount,
                     const std::string& period, const std::string& notes) {
    return *ex("INSERT INTO taxes(name, calc, rate, amount, period, notes) VALUES(?,?,?,?,?,?)",
               {tax_name_or_refuse(name), calc, rate, amount, period, notes});
}

void update_tax(std::int64_t tax_id, std::optional<double> rate, std::optional<double> amount,
                std::optional<std::string> period, std::optional<std::string> name) {
    in_transaction([&] {
        auto row = q1("SELECT name, rate, amount, period FROM taxes WHERE id = ?", {tax_id});
        if (!row) throw UserError("Tax not found.");
        // A blank name would leave a row nobody can recognise and no refresh can match.
        if (name) name = tax_name_or_refuse(*name);
        ex("UPDATE taxes SET name = ?, rate = ?, amount = ?, period = ? WHERE id = ?",
           {name ? Value(*name) : row->get("name"), rate ? Value(*rate) : row->get("rate"),
            amount ? Value(*amount) : row->get("amount"),
            period ? Value(*period) : row->get("period"), tax_id});
    });
}

void delete_tax(std::int64_t tax_id) {
    ex("DELETE FROM taxes WHERE id = ?", {tax_id});
}

}  // namespace duvarin
