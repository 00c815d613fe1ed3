/*
 * Keeps one bucket per tax id; a tax seen again under the same id gets the first one's names and
 * percentage.
 */
#include "zt_core/cart_calculation/tax_bucket.h"

namespace zt_core {

TaxBucket TaxBucket::fromTax(const TaxData& tax) {
    TaxBucket b;
    b.taxId = tax.id;
    b.accountId = tax.accountID;
    b.accountName = tax.accountName;
    b.nameOnBill = tax.nameOnBill;
    b.taxName = tax.name;
    b.percentage = tax.value;
    b.isIGST = tax.isIst;
    return b;
}

TaxBucket* TaxBucketMap::find(qint64 taxId) {
    for (TaxBucket& b : buckets_) {
        if (b.taxId == taxId) return &b;
    }
    return nullptr;
}

const TaxBucket* TaxBucketMap::find(qint64 taxId) const {
    for (const TaxBucket& b : buckets_) {
        if (b.taxId == taxId) return &b;
    }
    return nullptr;
}

// The reference points into a vector, so a later call that appends can invalidate it: finish with
// one bucket before asking for the next.
TaxBucket& TaxBucketMap::bucketFor(const TaxData& tax) {
    if (TaxBucket* existing = find(tax.id)) return *existing;
    buckets_.push_back(TaxBucket::fromTax(tax));
    return buckets_.back();
}

}  // namespace zt_core
