#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/product_complete_detail.h"

namespace zt_core {

// The catalogue facts order creation looks up for a cart: the local product
// tables in the app, a fixed set in tests.
class OrderCatalogueSource {
public:
    virtual ~OrderCatalogueSource() = default;
    // The records of those ids that are known, by product id as text; none
    // when the lookup itself fails.
    virtual QCoro::Task<std::optional<std::map<QString, ProductCompleteDetail>>> productDetails(
        std::vector<qint64> productIds) = 0;
    // The custom attributes with these ids (the product's stock attribute ids).
    virtual QCoro::Task<std::vector<CustomAttributeDto>> customAttributes(QStringList attributeIds) = 0;
};

class InMemoryOrderCatalogue : public OrderCatalogueSource {
public:
    std::map<qint64, ProductCompleteDetail> products;
    std::vector<CustomAttributeDto> attributes;
    bool failLookups = false;

    QCoro::Task<std::optional<std::map<QString, ProductCompleteDetail>>> productDetails(
        std::vector<qint64> productIds) override;
    QCoro::Task<std::vector<CustomAttributeDto>> customAttributes(QStringList attributeIds) override;
};

}  // namespace zt_core
