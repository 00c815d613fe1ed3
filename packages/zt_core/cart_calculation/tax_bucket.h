#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/sale/tax_data.h"

namespace zt_core {

// The taxable base that one tax collects during one calculation.
struct TaxBucket {
    qint64 taxId = -1;
    qint64 accountId = -1;
    QString accountName;
    QString nameOnBill;
    QString taxName;
    double percentage = 0;
    bool isIGST = false;
    double taxableAmount = 0;

    static TaxBucket fromTax(const TaxData& tax);
    bool operator==(const TaxBucket&) const = default;
};

// Buckets by tax id, in the order their taxes were first seen. A line carries
// a handful of taxes, so a linear search beats hashing here.
class TaxBucketMap {
public:
    TaxBucket* find(qint64 taxId);
    const TaxBucket* find(qint64 taxId) const;
    // The bucket of the tax, created empty when it is not there yet.
    TaxBucket& bucketFor(const TaxData& tax);

    bool empty() const { return buckets_.empty(); }
    std::size_t size() const { return buckets_.size(); }
    auto begin() const { return buckets_.begin(); }
    auto end() const { return buckets_.end(); }

    bool operator==(const TaxBucketMap&) const = default;

private:
    std::vector<TaxBucket> buckets_;
};

}  // namespace zt_core
