#pragma once

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"

namespace backoffice_sim::testing {

// The end of every test that talks to the simulator: nothing the client sent
// broke what the back office expects. A test that sends a bad request on
// purpose asserts its finding and clears it first.
inline void expectNoFindings(BackOffice& office) {
    EXPECT_TRUE(office.findings().empty()) << "the simulator's findings:\n"
                                           << office.findingsText().toStdString();
    office.clearFindings();
}

// After a request that breaks one rule on purpose: exactly the finding that
// names it (none when `rule` is null). The findings are cleared either way.
inline void expectOnlyFinding(BackOffice& office, const char* rule, const char* detail) {
    if (!rule) {
        EXPECT_TRUE(office.findings().empty()) << office.findingsText().toStdString();
    } else if (office.findings().size() != 1u) {
        ADD_FAILURE() << "expected the one finding \"" << rule << ": " << detail << "\", got:\n"
                      << office.findingsText().toStdString();
    } else {
        EXPECT_EQ(office.findings()[0].rule.toStdString(), rule);
        EXPECT_EQ(office.findings()[0].detail.toStdString(), detail);
    }
    office.clearFindings();
}

}  // namespace backoffice_sim::testing
