// What a sale costs must not grow with the day or the history: every statement the till runs
// for a sale, a void, a debt payment, a held tab, a settled tab and a return is traced as it
// runs and its query plan read. A scan of a table (which grows with the shop) or a temporary
// B-tree (a sort of whatever the statement found) fails, naming the statement.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/sales/checkout.h"
#include "core/sales/debtors.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/stock.h"
#include "core/sales/store_credit.h"
#include "core/sales/tabs.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The statements this thread's connection runs while it lives, as written (with "?").
class StatementLog {
public:
    StatementLog() : db_(detail::thread_connection().handle()) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::on_statement, this);
    }
    ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const std::set<std::string>& statements() const { return seen_; }

private:
    static int on_statement(unsigned, void* self, void* stmt, void* text) {
        // A trigger's statements come as "-- …" comments; the statement itself is enough.
        if (text && std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
            static_cast<StatementLog*>(self)->seen_.insert(sql);
        return 0;
    }
    sqlite3* db_;
    std::set<std::string> seen_;
};

bool plans_nothing(const std::string& sql) {
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA"})
        if (sql.rfind(word, 0) == 0) return true;
    return false;
}

// The plan's lines that read more than the rows the statement is about. Parameters stay
// unbound: the plan is the one a prepared statement keeps for any values.
std::vector<std::string> growing_work(const std::string& sql) {
    sqlite3* db = detail::thread_connection().handle();
    sqlite3_stmt* plan = nullptr;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.c_str(), -1, &plan, nullptr) != SQLITE_OK)
        return {"cannot be planned: " + std::string(sqlite3_errmsg(db))};
    std::vector<std::string> bad;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        const bool scan = detail.rfind("SCAN ", 0) == 0 && detail != "SCAN CONSTANT ROW";
        if (scan || detail.find("TEMP B-TREE") != std::string::npos) bad.push_back(detail);
    }
    sqlite3_finalize(plan);
    return bad;
}

class SalePathPlanTest : public StoreTest {
public:
    void SetUp() override {
        soap_ = add_product({.name = "Bar soap", .price = 2500, .stock = 0, .cost = 1800});
        add_batch(soap_, 20, "L1", "2027-03-01");
        add_batch(soap_, 20, "L2", "2027-06-01");
        sugar_ = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 50, .vat = true});
        haircut_ = add_product({.name = "Haircut", .price = 5000, .stock = 0, .kind = "Service",
                                .commission_pct = 10});
        // Earlier sales of the day, so every statement meets a day that is not empty.
        for (int i = 0; i < 3; ++i) sell("Cash", 10000);
    }

    SaleResult sell(const std::string& method, double paid, const std::string& customer = "Walk-in") {
        SaleDetails d;
        d.method = method;
        d.paid = paid;
        d.customer_name = customer;
        d.served_by = "cashier1";
        d.staff = "Aisha";
        return complete_sale({line_for(soap_, 2), line_for(sugar_, 1), line_for(haircut_, 1)}, d);
    }
    static std::int64_t id_of(const SaleResult& r) {
        return q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
    }

    clock::FixedClock at_{"2026-12-18T11:00:00"};
    std::int64_t soap_ = 0, sugar_ = 0, haircut_ = 0;
};

struct PathCase {
    const char* name;
    std::function<void(SalePathPlanTest&)> run;
};

TEST_F(SalePathPlanTest, EveryStatementIsALookUpOrABoundedWrite) {
    const Approval manager = manager_approval("Mary K");
    const std::vector<PathCase> cases = {
        {"a cash sale", [](SalePathPlanTest& t) { t.sell("Cash", 20000); }},
        {"a credit sale", [](SalePathPlanTest& t) { t.sell("Credit / Account", 0, "Okello"); }},
        {"a checkout with a manager's discount",
         [&](SalePathPlanTest& t) {
             CheckoutRequest c;
             c.cart = {line_for(t.soap_, 1)};
             c.details.paid = 2500;
             c.details.order_disc = 500.0;
             c.details.served_by = "cashier1";
             c.cashier_username = "cashier1";
             c.approval = manager;
             complete_checkout(c);
         }},
        {"a sale paid with store credit",
         [](SalePathPlanTest& t) {
             ex("INSERT INTO store_credit(customer_name, amount, entry_date) "
                "VALUES('Amina', 50000, '2026-12-01')");
             t.sell("Store credit", 0, "Amina");
         }},
        {"a void", [&](SalePathPlanTest& t) { void_sale(id_of(t.sell("Cash", 20000)), "wrong item", manager); }},
        {"a debt payment",
         [](SalePathPlanTest& t) {
             record_debt_payment(id_of(t.sell("Credit / Account", 0, "Okello")), 3000.0, "Cash",
                                 "cashier1");
         }},
        {"a tab held and settled",
         [](SalePathPlanTest& t) {
             const std::int64_t tab = open_tab("Table 4");
             hold_tab(tab, {line_for(t.soap_, 1)});
             hold_tab(tab, {line_for(t.soap_, 1), line_for(t.sugar_, 2)});
             SettleDetails d;
             d.paid = 20000.0;
             d.served_by = "cashier1";
             settle_tab(tab, d);
         }},
        {"a return",
         [](SalePathPlanTest& t) {
             const ReturnableSale s = *find_sale_for_return(t.sell("Cash", 20000).ref);
             ReturnRequest r;
             r.sale_id = s.sale_id;
             r.lines = {{s.lines[0].sale_item_id, 1, true}};
             r.reason = "Changed mind";
             r.refund_to = "Cash";
             r.served_by = "cashier1";
             return_sale(r);
         }},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> statements;
        {
            StatementLog log;
            c.run(*this);
            statements = log.statements();
        }
        EXPECT_FALSE(statements.empty());
        for (const std::string& sql : statements) {
            if (plans_nothing(sql)) continue;
            for (const std::string& line : growing_work(sql)) ADD_FAILURE() << line << "\n  in: " << sql;
        }
    }
}

// The running totals are kept by triggers, which run inside the statements above: each of
// their statements, with the row's values as parameters, must be as cheap.
TEST_F(SalePathPlanTest, EveryStatementOfTheRunningTotalsIsALookUpOrABoundedWrite) {
    const std::regex row_value(R"(\b(new|old)\.\w+)");
    int checked = 0;
    for (const Row& t : q("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'")) {
        SCOPED_TRACE(t.text("name"));
        const std::string sql = t.text("sql");
        const auto begin = sql.find("BEGIN\n");
        const auto end = sql.rfind("END");
        ASSERT_NE(begin, std::string::npos);
        std::string body = sql.substr(begin + 6, end - begin - 6);
        for (std::size_t at = 0; at < body.size();) {
            const auto stop = body.find(";\n", at);
            const std::string statement =
                std::regex_replace(body.substr(at, stop - at), row_value, "?");
            at = stop == std::string::npos ? body.size() : stop + 2;
            for (const std::string& line : growing_work(statement))
                ADD_FAILURE() << line << "\n  in: " << statement;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace duvarin
