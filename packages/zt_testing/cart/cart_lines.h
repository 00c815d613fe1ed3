#pragma once

#include <QStringList>
#include <QtGlobal>

#include "zt_core/cart_calculation/basic_cart.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/tax_data.h"

// Builders of cart lines and their records for the cart tests and the cart
// benchmark. They hold no GoogleTest, so the benchmarks link them too.
namespace zt_testing {

// A tax master record: account 100 + id named "<name> payable", the name on the bill.
zt_core::TaxData taxRecord(qint64 id, const char* name, double rate, bool igst = false);

// An HSN slab: `code`'s rate for prices from `from` to `to`, both included.
zt_core::HsnCodeTaxSlabMappingDTO hsnSlab(qint64 code, qint64 from, qint64 to, qint64 rate);

// A line of product "P<key>" named "Item <key>", its MRP equal to its price.
zt_core::BasicCart cartLine(qint64 key, double price, double qty, QStringList taxIds, bool inclusive = false);

// A catalogue product as the add flow puts it in the cart: its price, MRP,
// taxes, charges, HSN code, category and brand, `qty` of it.
zt_core::CartItem catalogueLine(const zt_core::Product& p, double qty);

// A bundle child's stored amount for one bundle: the subtotal and 9 + 9 % tax
// (tax ids 1 and 2).
zt_core::AmountDetail storedBundleChild(double subtotal);

}  // namespace zt_testing
