#pragma once
// The payment methods of the checkout with their stored labels (sales.payment_method),
// and how a stored label is sorted into the takings figures of the day close and the
// reports. Every classification of a stored method goes through the table below.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

enum class PaymentMethod { Cash, MobileMoney, Card, BankTransfer, Split, Credit, StoreCredit };

// Which takings figure a sale's total counts in.
enum class Takings { Cash, MobileMoney, Card, Other };

struct PaymentMethodEntry {
    PaymentMethod method;
    const char* label;  // as offered and stored
    Takings takings;
    // The reports match stored text by this prefix, ASCII case ignored (SQL LIKE), so
    // older or hand-written labels ("cash", "Bank cheque") still count; empty: no match.
    const char* report_prefix;
};

// In the order the checkout offers them.
inline constexpr std::array<PaymentMethodEntry, 7> PAYMENT_METHOD_TABLE = {{
    {PaymentMethod::Cash, "Cash", Takings::Cash, "Cash"},
    {PaymentMethod::MobileMoney, "Mobile Money", Takings::MobileMoney, "Mobile"},
    {PaymentMethod::Card, "Card", Takings::Card, "Card"},
    {PaymentMethod::BankTransfer, "Bank Transfer", Takings::Card, "Bank"},
    {PaymentMethod::Split, "Split", Takings::Other, ""},
    {PaymentMethod::Credit, "Credit / Account", Takings::Other, ""},
    // Credit a customer left with the shop on a return (store_credit.h), spent now.
    {PaymentMethod::StoreCredit, "Store credit", Takings::Other, ""},
}};

constexpr const char* label_of(PaymentMethod m) {
    for (const auto& e : PAYMENT_METHOD_TABLE)
        if (e.method == m) return e.label;
    return "";
}

// The method whose label is exactly this stored text; nothing for any other text.
std::optional<PaymentMethod> parse_payment_method(std::string_view stored);

// The day close's figure: the exact label's; empty text counts as cash, unknown text as
// other.
Takings till_takings(std::string_view stored);

// The reports' figure for stored text: the first entry whose report prefix begins it,
// ASCII case ignored; other when none does (empty text included).
Takings report_takings(std::string_view stored);

// The same rule for sums done by the database: `each` with "{}" replaced by one SQL
// condition on payment_method per prefix of the figure, joined by " + " in table order;
// `none` when the figure has no prefix. With "TOTAL(CASE WHEN {} THEN total END)" the
// card figure reads "TOTAL(CASE WHEN payment_method LIKE 'Card%' THEN total END) +
// TOTAL(CASE WHEN payment_method LIKE 'Bank%' THEN total END)".
std::string report_takings_sum_sql(Takings t, std::string_view each, std::string_view none = "0");

}  // namespace duvarin
