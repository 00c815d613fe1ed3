#include "zt_testing/cart/cart_lines.h"

namespace zt_testing {

zt_core::TaxData taxRecord(qint64 id, const char* name, double rate, bool igst) {
    zt_core::TaxData t;
    t.id = id;
    t.name = QString::fromLatin1(name);
    t.value = rate;
    t.isIst = igst;
    t.accountID = 100 + id;
    t.accountName = t.name + QStringLiteral(" payable");
    t.nameOnBill = t.name;
    return t;
}

zt_core::HsnCodeTaxSlabMappingDTO hsnSlab(qint64 code, qint64 from, qint64 to, qint64 rate) {
    zt_core::HsnCodeTaxSlabMappingDTO s;
    s.hsnCode = code;
    s.fromAmount = from;
    s.toAmount = to;
    s.taxRate = rate;
    return s;
}

zt_core::BasicCart cartLine(qint64 key, double price, double qty, QStringList taxIds, bool inclusive) {
    zt_core::BasicCart l;
    l.lineKey = key;
    l.productId = QStringLiteral("P") + QString::number(key);
    l.name = QStringLiteral("Item ") + QString::number(key);
    l.quantity = qty;
    l.consumableQuantity = qty;
    l.unitPrice = price;
    l.mrp = price;
    l.priceIncludesTaxes = inclusive;
    l.taxIds = std::move(taxIds);
    return l;
}

zt_core::AmountDetail storedBundleChild(double subtotal) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    for (qint64 id : {1, 2}) {
        zt_core::CalculatedTax t;
        t.taxID = id;
        t.accountID = 100 + id;
        t.taxPercentage = 9;
        t.taxValue = subtotal * 0.09;
        f.taxes.push_back(t);
    }
    f.totalTax = subtotal * 0.18;
    f.total = subtotal * 1.18;
    return zt_core::AmountDetail(std::move(f));
}

zt_core::CartItem catalogueLine(const zt_core::Product& p, double qty) {
    zt_core::CartItem c;
    c.productId = p.id;
    c.name = p.name;
    c.qty = qty;
    c.price = p.price;
    c.mrp = p.mrp;
    c.taxIds = p.taxIds.value_or(QStringList{});
    c.chargeIds = p.chargeIds.value_or(QStringList{});
    c.priceIncludesTaxes = p.priceIncludesTaxes.value_or(false);
    c.hsnCode = p.hsnCode;
    c.categoryId = p.categoryId;
    c.brandId = p.brandId;
    return c;
}

}  // namespace zt_testing
