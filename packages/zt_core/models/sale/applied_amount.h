#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// A named amount (a discount, a charge, a tax breakup entry); `meta` carries
// the record it came from, kept as the JSON object it was.
struct AppliedAmount {
    QString name;
    double value = 0;
    std::optional<Json> meta;

    static AppliedAmount fromJson(const Json& map);
    Json toJson() const;

    // This entry's name; values added; this entry's meta, else the other's.
    AppliedAmount operator+(const AppliedAmount& other) const;
    // "name : 12.50"
    QString toString() const;

    bool operator==(const AppliedAmount&) const = default;
};

struct AppliedAmountList {
    static double sum(const std::vector<AppliedAmount>& list);
    // The records the amounts came from, as they go on an order: one entry
    // per amount, null where an amount has none.
    static Json metaList(const std::vector<AppliedAmount>& list);
};

}  // namespace zt_core
