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

}  // namespace backoffice_sim::testing
