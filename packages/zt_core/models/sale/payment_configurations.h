#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The store's configuration of a payment terminal or gateway. The aggregator
// ids hold terminal credentials (merchant ids, security tokens): they go into
// requests only and never into a log text.
struct PaymentConfigurations {
    qint64 id = -1;
    qint64 storeID = -1;
    QString paymentMode;
    QString paymentAggregator;
    std::optional<QString> aggregatorID;
    std::optional<QString> aggregatorID2;
    std::optional<QString> aggregatorID3;
    std::optional<QString> aggregatorID4;
    std::optional<QString> aggregatorID5;
    QString aggregatorProvider;
    bool isActive = false;

    // The text form for logs; it leaves out the five aggregator ids.
    QString toString() const;

    bool operator==(const PaymentConfigurations&) const = default;
};

}  // namespace zt_core
