#pragma once
// A scoped write transaction on this thread's connection, held under DB_LOCK.
//
// The outermost one begins IMMEDIATE (taking the file's write lock at once, so two tills
// never both read a stock level and then both write it); an inner one joins it as a
// savepoint, so a failed inner step can be undone alone. Without commit() everything is
// rolled back when the scope ends, also when an exception leaves it. Opening one while
// this thread's statements go to another till throws std::logic_error: such a write must
// be a declared whole operation (whole_operation.h).
#include <memory>
#include <mutex>
#include <type_traits>

namespace duvarin {

class Connection;

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool outermost() const { return depth_ == 1; }

private:
    std::unique_lock<std::recursive_mutex> lock_;
    Connection* conn_;
    int depth_;
    bool done_ = false;
};

// A consistent read: every query on this thread sees the database as of the first one,
// even while other connections commit. Does nothing inside a transaction already open.
// No write may start inside it.
class ReadSnapshot {
public:
    ReadSnapshot();
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Connection* conn_ = nullptr;  // set when this snapshot began the read
};

// Runs `fn` inside one Transaction and commits when it returns normally.
template <class Fn>
auto in_transaction(Fn&& fn) -> decltype(fn()) {
    Transaction tx;
    if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        tx.commit();
    } else {
        auto result = fn();
        tx.commit();
        return result;
    }
}

}  // namespace duvarin
