/*
 * Decides whether a stored row applies to a situation by comparing source, location and
 * classification one by one, and gives a scope a text form. That text also serves equality and
 * hashing, so its format decides which scopes count as the same.
 */
#include "zt_core/sales_order_config/sales_order_config_scope.h"

#include <utility>

#include <QStringList>

namespace zt_core {

namespace {

const QLatin1String kAllScope("ALL");

// Either mark is enough, and the type is compared case-sensitively: "ALL" with id 7 is a wildcard,
// "all" with id 7 is not.
bool isWildcardDimension(const QString& type, qint64 id) { return type == kAllScope || id == -1; }

// A wildcard row ignores the caller's type too: a row with type "X" and id -1 matches a caller
// with "Y" and 5.
bool dimensionMatches(const QString& rowType, qint64 rowId, const QString& type, qint64 id) {
    return isWildcardDimension(rowType, rowId) || (rowType == type && rowId == id);
}

}  // namespace

SalesOrderConfigScope::SalesOrderConfigScope(QString sourceType, qint64 sourceId, QString locationType,
                                             qint64 locationId, QString classificationType, qint64 classificationId)
    : sourceType_(std::move(sourceType)),
      sourceId_(sourceId),
      locationType_(std::move(locationType)),
      locationId_(locationId),
      classificationType_(std::move(classificationType)),
      classificationId_(classificationId) {}

SalesOrderConfigScope SalesOrderConfigScope::ofRow(const SalesOrderConfigDTO& row) {
    // The order must follow the constructor's: the three pairs have the same types, so swapped
    // ones would still compile.
    return {row.sourceType, row.sourceID, row.locationType, row.locationID, row.classificationType,
            row.classificationID};
}

bool SalesOrderConfigScope::isChain() const {
    return isWildcardDimension(sourceType_, sourceId_) && isWildcardDimension(locationType_, locationId_) &&
           isWildcardDimension(classificationType_, classificationId_);
}

QString SalesOrderConfigScope::signature() const {
    return QStringList{sourceType_,          QString::number(sourceId_),         locationType_,
                       QString::number(locationId_), classificationType_, QString::number(classificationId_)}
        .join(QLatin1Char('|'));
}

bool SalesOrderConfigScope::matches(const SalesOrderConfigDTO& row) const {
    return dimensionMatches(row.sourceType, row.sourceID, sourceType_, sourceId_) &&
           dimensionMatches(row.locationType, row.locationID, locationType_, locationId_) &&
           dimensionMatches(row.classificationType, row.classificationID, classificationType_, classificationId_);
}

}  // namespace zt_core
