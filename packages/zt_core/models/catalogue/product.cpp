/*
 * Reads and writes a product's JSON by expanding the one field table in the header with a
 * different row macro for each form. The catalogue form is only written here, while the cart
 * line's form is both written and read back.
 */
#include "zt_core/models/catalogue/product.h"

namespace zt_core {

// The two members fall back separately: {"soldInValue": "Kg"} gives "Kg" with soldIn 1.
ProductMeasurement ProductMeasurement::fromJson(const Json& map) {
    ProductMeasurement m;
    m.soldInValue = field::NullableText::read(map, "soldInValue").value_or(QStringLiteral("Piece"));
    m.soldIn = field::NumberAsIntOrNull::read(map, "soldIn").value_or(1);
    return m;
}

Json ProductMeasurement::toJson() const {
    Json j = Json::object();
    j["soldInValue"] = soldInValue;
    j["soldIn"] = soldIn;
    return j;
}

// An unset behaviour counts as not negative, and the comparison is case-sensitive.
bool Product::isNegativeProduct() const {
    return inventoryBehaviourOnSales && *inventoryBehaviourOnSales == QLatin1String("INCREASE");
}

// These row macros each use one kind column and ignore the other. They rely on the locals of the
// function that expands them: out for the writers, p and map for the reader.
#define ZT_PRODUCT_WRITE_CATALOGUE(name, key, Catalogue, Line) ::zt_core::field::Catalogue::write(out, key, name);

#define ZT_PRODUCT_WRITE_LINE(name, key, Catalogue, Line) ::zt_core::field::Line::write(out, key, name);

#define ZT_PRODUCT_READ_LINE(name, key, Catalogue, Line) \
    ::zt_core::field::readInto<::zt_core::field::Line>(p.name, map, key);

Json Product::toJson() const {
    Json out = Json::object();
    ZT_PRODUCT_FIELDS(ZT_PRODUCT_WRITE_CATALOGUE)
    return out;
}

// The table skips sellOnStore in this form, so it is set by hand after the rows are read;
// otherwise it would stay 0.
Product Product::fromLineJson(const Json& map) {
    Product p;
    ZT_PRODUCT_FIELDS(ZT_PRODUCT_READ_LINE)
    p.sellOnStore = 1;
    return p;
}

Json Product::toLineJson() const {
    Json out = Json::object();
    ZT_PRODUCT_FIELDS(ZT_PRODUCT_WRITE_LINE)
    return out;
}

}  // namespace zt_core
