#pragma once

namespace zt_core {

// What the status screen shows after a balance top-up.
struct CustomerBalanceStatusModel {
    double amount = 0;  // the amount added
};

}  // namespace zt_core
