/*
 * Keeps the commission tariff in the float_comm_bands table and works out commissions from it. The
 * public functions at the end either read the table directly or pass their arguments to an
 * Operation object, whose handler writes inside a transaction. A blank commission box goes from
 * parse_commission to suggest_commission, which has an empty table seeded and then takes one
 * matching band. Forced resets, additions and deletions pass check_approval before their
 * transaction starts, and the change and its audit entry are written together in it.
 */
#include "core/agency/commission_bands.h"

#include <array>
#include <cmath>
#include <variant>

#include "core/accounts/approval.h"
#include "core/agency/float_input.h"
#include "core/agency/float_types.h"
#include "core/store/audit.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// A commission is a fixed amount or, when pct is not 0, a percentage of the amount.
struct Rate {
    // Ignored whenever pct is not 0; insert_band then stores 0 in its place.
    double fixed;
    double pct;
};
struct TariffBand {
    double from, to;
    Rate deposit, withdrawal;
};
struct Tariff {
    const char* provider;
    std::vector<TariffBand> bands;
};

Rate at(double fixed) {
    return {fixed, 0};
}

// A band lists its first amount, last amount, deposit rate and withdrawal rate. A bare pair such
// as {0, 5} is a Rate with no fixed part and 5 percent. Editing these numbers does not change a
// table that already has rows until it is reset with force. The 13 MTN and 14 Airtel bands,
// written once per kind, make the 54 rows.
const std::vector<Tariff>& built_in_tariffs() {
    static const std::vector<Tariff> tariffs = {
        {"MTN",
         {{500, 2500, {0, 5}, at(100)},
          {2501, 5000, at(125), at(125)},
          {5001, 15000, at(175), at(200)},
          {15001, 30000, at(225), at(300)},
          {30001, 45000, at(275), at(400)},
          {45001, 60000, at(325), at(500)},
          {60001, 125000, at(400), at(650)},
          {125001, 250000, at(500), at(1100)},
          {250001, 500000, at(950), at(2200)},
          {500001, 1000000, at(1600), at(4400)},
          {1000001, 2000000, at(3000), at(6000)},
          {2000001, 4000000, at(5500), at(8000)},
          {4000001, 7000000, at(9000), at(8000)}}},
        {"Airtel",
         {{500, 2500, at(150), at(100)},
          {2501, 5000, at(150), at(125)},
          {5001, 15000, at(285), at(450)},
          {15001, 30000, at(285), at(500)},
          {30001, 45000, at(285), at(525)},
          {45001, 60000, at(285), at(575)},
          {60001, 125000, at(440), at(700)},
          {125001, 250000, at(520), at(1300)},
          {250001, 500000, at(850), at(2600)},
          {500001, 1000000, at(2500), at(5000)},
          {1000001, 2000000, at(4500), at(7500)},
          {2000001, 3000000, at(8000), at(12500)},
          {3000001, 4000000, at(8000), at(12500)},
          {4000001, 5000000, at(9000), at(15000)}}},
    };
    return tariffs;
}

// Stores at most one of the two rates: a percentage forces the commission column to 0, so 5
// percent is kept as commission 0 and pct 5.
std::int64_t insert_band(std::string_view provider, std::string_view kind, double from, double to,
                         Rate rate) {
    return *ex(
        "INSERT INTO float_comm_bands(provider, kind, min_amt, max_amt, commission, pct) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        {provider, kind, from, to, rate.pct != 0 ? 0.0 : rate.fixed, rate.pct});
}

double percent_of(double pct, double amount) {
    return round_half_even(amount * pct / 100);
}

// One remaining band of whatever provider is enough to stop automatic seeding; once the last is
// deleted, the next suggestion that gets as far as seeding writes the built-in tables again.
bool has_bands() {
    return q1("SELECT 1 FROM float_comm_bands LIMIT 1").has_value();
}

const char* const NOT_A_COMMISSION =
    "Enter numbers for amount / commission (commission also accepts e.g. 2%).";
const char* const NEGATIVE_COMMISSION = "The commission cannot be below 0.";

}  // namespace

namespace {
// Positions are shared by kNames, to_wire and from_wire and must change together. The approval
// fills two of them, so it is read from 1 and username from 3.
struct SeedBandsArgs {
    static constexpr std::array<const char*, 4> kNames{"force", "approver", "approver_secret",
                                                       "username"};
    static constexpr std::size_t kRequired = 0;
    bool force = false;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({force, approval.username, approval.secret, username});
    }
    static SeedBandsArgs from_wire(const WireArgs& a) {
        // A null counts as no; text or a number is refused instead of being converted.
        const WireJson& f = a.raw(0);
        if (!f.is_null() && !f.is_boolean()) throw UserError(a.what(0) + " must be yes or no.");
        return {f.is_boolean() && f.get<bool>(), approval_from_wire(a, 1), a.text(3)};
    }
};

int seed_commission_bands_here(const SeedBandsArgs& args) {
    const bool force = args.force;
    // A reset replaces the shop's own rates: a manager approves it.
    std::optional<SessionUser> approver;
    if (force) approver = check_approval(args.approval);
    // One transaction: a reset never leaves a half-written table, and two tills asking for
    // a suggestion at once never seed twice.
    return in_transaction([&] {
        if (force) {
            // Clears added bands as well as built-in ones. The approver has a value here because
            // force is true.
            ex("DELETE FROM float_comm_bands");
            audit_approved(*approver, args.username, "Commission rates reset",
                           "built-in MTN and Airtel tables");
        } else if (has_bands()) {
            // Another till may have filled the table after seed_commission_bands looked without
            // the lock, so the test is repeated here.
            return 0;
        }
        int written = 0;
        for (const auto& tariff : built_in_tariffs())
            for (const auto& b : tariff.bands) {
                insert_band(tariff.provider, "deposit", b.from, b.to, b.deposit);
                insert_band(tariff.provider, "withdrawal", b.from, b.to, b.withdrawal);
                written += 2;
            }
        return written;
    });
}
const Operation<SeedBandsArgs, int> SEED_COMMISSION_BANDS{"seed_commission_bands",
                                                          seed_commission_bands_here};
struct AddBandArgs {
    static constexpr std::array<const char*, 8> kNames{
        "provider",   "kind",     "min_amt",         "max_amt",
        "commission", "approver", "approver_secret", "username"};
    static constexpr std::size_t kRequired = 5;
    std::string provider, kind;
    // Kept as typed, so that read_band does the judging here just as it does for
    // commission_band_refusal.
    Value min_amt, max_amt;
    std::string commission;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({provider, kind, value_to_wire(min_amt), value_to_wire(max_amt),
                                commission, approval.username, approval.secret, username});
    }
    static AddBandArgs from_wire(const WireArgs& a) {
        return {a.text(0),  a.text(1), a.value(2), a.value(3), a.text(4),
                approval_from_wire(a, 5), a.text(7)};
    }
};

std::string band_text(std::string_view provider, std::string_view kind, double from, double to,
                      Rate rate) {
    // Follows the rule suggest_commission uses: a percentage that is not 0 wins over the fixed
    // amount.
    return std::string(provider) + " " + std::string(kind) + " " + group_thousands(from) + "–" +
           group_thousands(to) + ": " +
           (rate.pct != 0 ? real_to_text(rate.pct) + "%" : money(rate.fixed));
}

struct BandInput {
    double from = 0, to = 0;
    Rate rate{0, 0};
};

// The band as typed, or the sentence that refuses it.
std::variant<BandInput, std::string> read_band(std::string_view kind, const Value& min_amt,
                                               const Value& max_amt, std::string_view commission) {
    // The comparison is exact, so "Deposit" is refused; a row stored under that spelling would not
    // match the kind suggest_commission looks for.
    if (kind != "deposit" && kind != "withdrawal") return std::string("Pick deposit or withdrawal.");
    auto from = min_amt.as_number();
    auto to = max_amt.as_number();
    std::string c = trimmed(commission);
    Rate rate{0, 0};
    // Starting at 0 instead of empty makes a blank commission a valid rate of 0.
    std::optional<double> n = 0.0;
    if (!c.empty() && c.back() == '%') {
        // For "5%" this reads "5" and gives pct 5 with fixed 0. Unreadable text leaves n empty,
        // and value_or(0) only fills the rate until the check below refuses it.
        n = read_number(std::string_view(c).substr(0, c.size() - 1));
        rate.pct = n.value_or(0);
    } else if (!c.empty()) {
        n = read_number(c);
        rate.fixed = n.value_or(0);
    }
    // A negative band or rate would suggest a negative commission, which cannot be recorded.
    auto bad = [](const std::optional<double>& x) { return !x || !std::isfinite(*x) || *x < 0; };
    // This must come before the return, which dereferences from and to.
    if (bad(from) || bad(to) || bad(n)) return std::string("Check the numbers.");
    return BandInput{*from, *to, rate};
}

std::int64_t add_commission_band_here(const AddBandArgs& a) {
    // Read before check_approval, so a typing mistake is reported without the approval being
    // examined.
    auto read = read_band(a.kind, a.min_amt, a.max_amt, a.commission);
    if (auto* why = std::get_if<std::string>(&read)) throw UserError(*why);
    const BandInput band = std::get<BandInput>(read);
    const SessionUser approver = check_approval(a.approval);
    return in_transaction([&] {
        std::int64_t id = insert_band(a.provider, a.kind, band.from, band.to, band.rate);
        audit_approved(approver, a.username, "Commission band added",
                       band_text(a.provider, a.kind, band.from, band.to, band.rate));
        return id;
    });
}
const Operation<AddBandArgs, std::int64_t> ADD_COMMISSION_BAND{"add_commission_band",
                                                               add_commission_band_here};

struct DeleteBandArgs {
    static constexpr std::array<const char*, 4> kNames{"band_id", "approver", "approver_secret",
                                                       "username"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t band_id = 0;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({band_id, approval.username, approval.secret, username});
    }
    static DeleteBandArgs from_wire(const WireArgs& a) {
        return {a.whole(0), approval_from_wire(a, 1), a.text(3)};
    }
};

bool delete_commission_band_here(const DeleteBandArgs& a) {
    const SessionUser approver = check_approval(a.approval);
    return in_transaction([&] {
        // The row is read before it is deleted because the audit text needs its limits and rates.
        // An unknown id returns false and leaves no audit entry.
        auto band = q1("SELECT * FROM float_comm_bands WHERE id=?", {a.band_id});
        if (!band) return false;
        ex("DELETE FROM float_comm_bands WHERE id=?", {a.band_id});
        audit_approved(approver, a.username, "Commission band deleted",
                       band_text(band->text("provider"), band->text("kind"), band->real("min_amt"),
                                 band->real("max_amt"),
                                 {band->real("commission"), band->real("pct")}));
        return true;
    });
}
const Operation<DeleteBandArgs, bool> DELETE_COMMISSION_BAND{"delete_commission_band",
                                                             delete_commission_band_here};
}  // namespace

int seed_commission_bands(bool force, const Approval& approval, std::string_view username) {
    // Suggestions ask on every key press: a filled table is seen without the write lock.
    if (!force && has_bands()) return 0;
    return SEED_COMMISSION_BANDS({force, approval, std::string(username)});
}

// Goes from transaction type to kind to band. With the built-in tables, an MTN deposit of 2000
// falls in 500 to 2500 and gives 5 percent, which is 100; an Airtel deposit of 2000 gives the
// fixed 150.
std::optional<double> suggest_commission(std::string_view provider, std::string_view txn_type,
                                         double amount) {
    // This exit and the default case below come before seeding, so incomplete input never fills
    // the table.
    if (provider.empty() || amount == 0) return std::nullopt;
    const char* kind = nullptr;
    switch (float_move(txn_type)) {
        case FloatMove::Deposit:
            kind = "deposit";
            break;
        case FloatMove::Withdrawal:
            kind = "withdrawal";
            break;
        default:
            return std::nullopt;
    }
    seed_commission_bands();
    // Both limits are inclusive. Where bands overlap, the lowest id wins, so a band with a higher
    // id has no effect on those amounts until the earlier one is deleted.
    auto band =
        q1("SELECT commission, pct FROM float_comm_bands WHERE provider=? AND kind=? "
           "AND min_amt <= ? AND ? <= max_amt ORDER BY id LIMIT 1",
           {provider, kind, amount, amount});
    if (!band) return std::nullopt;
    double pct = band->real("pct");
    return pct != 0 ? percent_of(pct, amount) : band->real("commission");
}

// On an amount of 5000, "2%" gives 100, while "150" gives 150 whatever the amount. A blank box
// with no provider gives 0, since suggest_commission then returns nothing.
double parse_commission(std::string_view text, double amount, std::string_view provider,
                        std::string_view txn_type) {
    std::string t = trimmed(text);
    if (t.empty()) return suggest_commission(provider, txn_type, amount).value_or(0);
    const bool percent = t.back() == '%';
    // Read like every amount a person types ("1,000" is 1000), the percentage too.
    const TypedAmount typed =
        read_typed_amount(percent ? std::string_view(t).substr(0, t.size() - 1) : t);
    // Tested first so that a negative gets its own sentence; the next line refuses whatever else
    // is not an amount.
    if (typed.kind == TypedAmount::Negative) throw UserError(NEGATIVE_COMMISSION);
    if (typed.kind != TypedAmount::Amount) throw UserError(NOT_A_COMMISSION);
    return percent ? percent_of(typed.value, amount) : typed.value;
}

std::vector<CommissionBand> list_commission_bands(std::string_view provider,
                                                  std::string_view kind) {
    std::vector<CommissionBand> out;
    // Sorted for display. With overlapping bands the first one listed need not be the one
    // suggest_commission picks, which goes by id alone.
    for (const Row& r : q("SELECT * FROM float_comm_bands WHERE provider=? AND kind=? "
                          "ORDER BY min_amt, id",
                          {provider, kind}))
        out.push_back({r.integer("id"), r.text("provider"), r.text("kind"), r.real("min_amt"),
                       r.real("max_amt"), r.real("commission"), r.real("pct")});
    return out;
}

std::optional<std::string> commission_band_refusal(std::string_view kind, const Value& min_amt,
                                                   const Value& max_amt,
                                                   std::string_view commission) {
    // The add handler uses the same reader, so both give the same verdict on the band.
    auto read = read_band(kind, min_amt, max_amt, commission);
    if (auto* why = std::get_if<std::string>(&read)) return *why;
    return std::nullopt;
}

std::int64_t add_commission_band(std::string_view provider, std::string_view kind,
                                 const Value& min_amt, const Value& max_amt,
                                 std::string_view commission, const Approval& approval,
                                 std::string_view username) {
    return ADD_COMMISSION_BAND({std::string(provider), std::string(kind), min_amt, max_amt,
                                std::string(commission), approval, std::string(username)});
}

bool delete_commission_band(std::int64_t band_id, const Approval& approval,
                            std::string_view username) {
    return DELETE_COMMISSION_BAND({band_id, approval, std::string(username)});
}

}  // namespace duvarin
