#pragma once

#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/product_complete_detail.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_database/entities/product_rows.h"
#include "zt_database/entities/sql_types.h"

// Product rows as the core product models. Rows never leave the data layer as
// they are; the repositories convert each read with one of these.

namespace zt_database {

// A stored text that should hold a number and does not (a product id that is
// no integer): the conversion fails, and with it a list converted whole.
class RowFormatError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The selling record. Throws RowFormatError when productID is not an integer
// text; an unreadable price reads 0 and an unreadable selling unit -1.
zt_core::Product toProduct(const Products& row);
// The same with the price the caller chose (a modifier's mapped price).
zt_core::Product toProductWithPrice(const Products& row, double price);
// The detail view's record; fails like toProduct.
zt_core::ProductDetail toProductDetail(const Products& row);
// The catalogue facts order creation attaches to a line. Never fails: the
// product id stays the stored text.
zt_core::ProductCompleteDetail toCompleteProduct(const Products& row);

}  // namespace zt_database
