/*
 * Turns the figures of an agency report into ready strings for the banner, the two lists, the
 * export and the message shown after copying. Rows are plain lists of cells that the tab picks by
 * position, so changing the order here means changing its columns and AGENCY_EXPORT_HEADER as
 * well.
 */
#include "ui/reports/agency_report_rules.h"

#include "core/store/money.h"

namespace duvarin::ui {

namespace {

constexpr std::size_t kPreviewChars = 220;

// The first `n` UTF-8 characters of `text`: a cut inside one would leave broken bytes.
std::string first_chars(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < n; ++count) {
        // Each pass steps over one leading byte and then its continuation bytes, those of the form
        // 10xxxxxx. For "é", bytes C3 A9, the first step passes C3; A9 & C0 is 80, so A9 is passed
        // too and the pair counts as one character. Text with fewer than n characters comes back
        // whole.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

}  // namespace

std::string agency_banner(const std::string& currency, const FloatReport& r) {
    auto m = [&](double x) { return money_in(currency, x); };
    return "   " + std::to_string(r.count) + " transactions   ·   Deposits " + m(r.deposits) +
           " (" + std::to_string(r.deposits_n) + ")   ·   Withdrawals " + m(r.withdrawals) + " (" +
           std::to_string(r.withdrawals_n) + ")   ·   Commission " + m(r.commission) +
           "   ·   Fees paid " + m(r.fees);
}

std::vector<std::string> account_cells(const std::string& currency, const AccountActivity& a) {
    return {a.account_name, money_in(currency, a.dep), money_in(currency, a.wd),
            money_in(currency, a.comm), std::to_string(a.n)};
}

std::vector<std::string> agency_txn_cells(const std::string& currency, const Row& t) {
    const std::string ts = t.text("ts");
    const double commission = t.real("commission");
    // The time is cut by position: in a ts laid out as "YYYY-MM-DD HH:MM:SS", index 11 is the
    // first digit of the hour and five characters give HH:MM. The size check leaves the cell empty
    // when there is no time part, and keeps substr from throwing on a ts shorter than 11.
    return {t.text("txn_date"),
            ts.size() > 11 ? ts.substr(11, 5) : std::string(),
            t.text("account_name"),
            t.text("txn_type"),
            money_in(currency, t.real("amount")),
            commission == 0 ? std::string() : money_in(currency, commission),
            t.text("ref"),
            t.text("username")};
}

std::string copied_for_boss_message(const std::string& text) {
    return "Report copied to clipboard.\n\nOpen WhatsApp (or SMS/email) and paste it to the "
           "owner.\n\n" +
           first_chars(text, kPreviewChars) + "…";
}

}  // namespace duvarin::ui
