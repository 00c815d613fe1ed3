#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include "zt_core/models/sales_order/sales_order_config_dto.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The events of a sales document's life; the key is the code rows and the
// schema use.
enum class SalesOrderConfigEventCode {
    generation,
    fulfillment,
    invoicing,
    dispatchDelivery,
    payments,
    returnsExchange,
    revenue,
    integration,
    approval,
    conversion,
    validity,
};
ZT_ENUM_NAMES_AND_KEYS(SalesOrderConfigEventCode,
                       ("generation", "fulfillment", "invoicing", "dispatchDelivery", "payments", "returnsExchange",
                        "revenue", "integration", "approval", "conversion", "validity"),
                       ("GENERATION", "FULFILLMENT", "INVOICING", "DISPATCH_DELIVERY", "PAYMENTS", "RETURNS_EXCHANGE",
                        "REVENUE", "INTEGRATION", "APPROVAL", "CONVERSION", "VALIDITY"))

// The situation a configuration question is asked for: a source (a sales
// channel), a location (a store) and a classification, each a type and an id.
// A dimension is a wildcard when its type is "ALL" or its id -1.
class SalesOrderConfigScope {
public:
    // The chain-wide scope, every dimension "ALL"/-1.
    SalesOrderConfigScope() = default;
    SalesOrderConfigScope(QString sourceType, qint64 sourceId, QString locationType, qint64 locationId,
                          QString classificationType, qint64 classificationId);
    // The scope a stored row is written for.
    static SalesOrderConfigScope ofRow(const SalesOrderConfigDTO& row);

    const QString& sourceType() const { return sourceType_; }
    qint64 sourceId() const { return sourceId_; }
    const QString& locationType() const { return locationType_; }
    qint64 locationId() const { return locationId_; }
    const QString& classificationType() const { return classificationType_; }
    qint64 classificationId() const { return classificationId_; }

    // Every dimension a wildcard.
    bool isChain() const;
    // The six values in order joined by "|": "ALL|-1|ALL|-1|ALL|-1".
    QString signature() const;
    // Whether the row applies here. Only the row's side can be a wildcard: a
    // row for store 12 applies to store 12, not to store 13 nor chain-wide.
    bool matches(const SalesOrderConfigDTO& row) const;

    bool operator==(const SalesOrderConfigScope& other) const { return signature() == other.signature(); }

private:
    QString sourceType_ = QStringLiteral("ALL");
    qint64 sourceId_ = -1;
    QString locationType_ = QStringLiteral("ALL");
    qint64 locationId_ = -1;
    QString classificationType_ = QStringLiteral("ALL");
    qint64 classificationId_ = -1;
};

inline size_t qHash(const SalesOrderConfigScope& scope, size_t seed = 0) { return qHash(scope.signature(), seed); }

}  // namespace zt_core
