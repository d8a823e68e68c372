#pragma once
// The table snapshot, printable by Qt Test when a QCOMPARE of two fails.
#include <QtGlobal>

#include "tests/support/table_snapshot.h"

namespace duvarin::testing {

// Found by QCOMPARE through the argument's namespace; Qt Test frees the copy.
inline char* toString(const TableSnapshot& s) {
    return qstrdup(("\n" + s.text()).c_str());
}

}  // namespace duvarin::testing

namespace duvarin::ui::testing {
using duvarin::testing::snapshot_tables;
using duvarin::testing::TableSnapshot;
}  // namespace duvarin::ui::testing
