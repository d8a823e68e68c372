/*
 * Holds a wait per thread that nests: a scope saves the wait it replaces and restores it on
 * leaving.
 */
#include "core/store/long_wait.h"

namespace duvarin {

namespace {
thread_local std::optional<std::chrono::seconds> t_patience;
}  // namespace

LongWait::LongWait(std::chrono::seconds patience) : previous_(t_patience) {
    t_patience = patience;
}

LongWait::~LongWait() { t_patience = previous_; }

std::optional<std::chrono::seconds> LongWait::current() { return t_patience; }

}  // namespace duvarin
