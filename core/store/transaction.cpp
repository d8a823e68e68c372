#include "core/store/transaction.h"

#include <stdexcept>
#include <string>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/lock.h"

namespace duvarin {

std::recursive_mutex& DB_LOCK() {
    static std::recursive_mutex m;
    return m;
}

namespace {
thread_local int t_depth = 0;
thread_local Connection* t_owner = nullptr;

std::string savepoint(int depth) { return "duvarin_sp" + std::to_string(depth); }
}  // namespace

Transaction::Transaction() : lock_(DB_LOCK(), std::defer_lock), conn_(nullptr) {
    // On a client till statements commit on the Main till one by one, so a transaction
    // here would guard nothing: a write of several statements must be a declared whole
    // operation, which runs there in one piece.
    if (store_is_remote())
        throw std::logic_error(
            "A transaction was opened on a client till; declare this write as a whole operation.");
    lock_.lock();
    conn_ = &detail::thread_connection();
    if (t_depth > 0 && t_owner != conn_)
        throw DbError("the database changed during a transaction", 21);
    depth_ = t_depth + 1;
    if (depth_ == 1) {
        conn_->exec_script("BEGIN IMMEDIATE");
        t_owner = conn_;
    } else {
        conn_->exec_script("SAVEPOINT " + savepoint(depth_));
    }
    t_depth = depth_;
}

void Transaction::commit() {
    if (done_) return;
    if (!conn_) {
        done_ = true;
        return;
    }
    if (depth_ == 1)
        conn_->exec_script("COMMIT");
    else
        conn_->exec_script("RELEASE " + savepoint(depth_));
    done_ = true;
    t_depth = depth_ - 1;
    if (depth_ == 1) t_owner = nullptr;
}

Transaction::~Transaction() {
    if (!done_ && conn_) {
        try {
            if (depth_ == 1) {
                if (conn_->in_transaction()) conn_->exec_script("ROLLBACK");
            } else {
                conn_->exec_script("ROLLBACK TO " + savepoint(depth_) + "; RELEASE " +
                                   savepoint(depth_));
            }
        } catch (...) {
            // Nothing more can be done here; SQLite undoes an unfinished transaction
            // when the connection closes.
        }
        t_depth = depth_ - 1;
        if (depth_ == 1) t_owner = nullptr;
    }
}

ReadSnapshot::ReadSnapshot() {
    if (t_depth > 0 || store_is_remote()) return;
    Connection& conn = detail::thread_connection();
    if (conn.in_transaction()) return;
    conn.exec_script("BEGIN");
    conn_ = &conn;
}

ReadSnapshot::~ReadSnapshot() {
    if (!conn_) return;
    try {
        if (conn_->in_transaction()) conn_->exec_script("COMMIT");
    } catch (...) {
        try {
            conn_->exec_script("ROLLBACK");
        } catch (...) {
        }
    }
}

}  // namespace duvarin
