/*
 * Turns the text a cashier types into a CustomItem, and that item into JSON or a catalogue-shaped
 * product. The form rules come first: isValid and build read the price through the same
 * readAmount, so the price that passed the check is the price stored. build checks nothing itself,
 * so isValid has to be asked before it. No state is shared; each function works on its arguments
 * alone.
 */
#include "rodi/domain/custom_item/custom_item.h"

#include "zt_core/utils/number_text.h"

namespace rodi {

// Absent tax ids are written as null, while a list that is present but empty is written as [].
zt_core::Json CustomItem::toJson() const {
    zt_core::Json taxes = nullptr;
    if (taxIds) {
        taxes = zt_core::Json::array();
        for (const qint64 id : *taxIds) taxes.push_back(id);
    }
    return zt_core::Json{{"name", name.toStdString()},
                         {"price", price},
                         {"quantity", quantity},
                         {"sku", sku ? zt_core::Json(sku->toStdString()) : zt_core::Json(nullptr)},
                         {"unit", unit.toStdString()},
                         {"soldIn", soldIn},
                         {"soldInValue", soldInValue.toStdString()},
                         {"taxIds", taxes},
                         {"priceIncludesTaxes", priceIncludesTaxes}};
}

// The caller picks the id. The cost price is set to the selling price, so the two differ by 0, and
// the item's quantity and SKU are not carried over.
zt_core::Product CustomItemProductMapper::toProduct(const CustomItem& item, qint64 id) {
    zt_core::Product product;
    product.id = id;
    product.name = item.name;
    product.price = item.price;
    product.costPrice = item.price;
    product.mrp = item.mrp;
    // Ids become decimal texts, so 5 and 12 give "5" and "12". Without a list, product.taxIds
    // keeps its default.
    if (item.taxIds) {
        QStringList ids;
        for (const qint64 tax : *item.taxIds) ids.append(QString::number(tax));
        product.taxIds = ids;
    }
    product.priceIncludesTaxes = item.priceIncludesTaxes;
    product.measurement.soldInValue = item.unit;
    product.measurement.soldIn = item.soldIn;
    product.productType = QStringLiteral("PRODUCT");
    product.inventory = 1;
    product.sellOnStore = 1;
    product.isProductGroupEnabled = false;
    product.enableLowStockAlert = false;
    product.hasModifier = false;
    product.isDynamicPricing = false;
    product.allowVariablePricing = false;
    return product;
}

// Text that cannot be read and a typed 0 give the same result, so a caller cannot tell them apart.
double CustomItemFormRules::readAmount(const QString& text) {
    return zt_core::parseFiniteRealText(text.trimmed().toStdString()).value_or(0);
}

// An unreadable price reads as 0 and so fails the same test as a zero or negative one.
bool CustomItemFormRules::isValid(const QString& name, const QString& priceText) {
    return !name.trimmed().isEmpty() && readAmount(priceText) > 0;
}

// The store's list replaces the built-in units as a whole; the two are never merged.
std::vector<zt_core::MeasurementUnit> CustomItemFormRules::offeredUnits(std::vector<zt_core::MeasurementUnit> loaded) {
    if (!loaded.empty()) return loaded;
    return {zt_core::MeasurementUnit{QStringLiteral("Piece"), 1, 1, 1},
            zt_core::MeasurementUnit{QStringLiteral("Kilogram"), 2, 1, 1},
            zt_core::MeasurementUnit{QStringLiteral("Litre"), 3, 1, 1},
            zt_core::MeasurementUnit{QStringLiteral("Metre"), 4, 1, 1}};
}

// The whole list is searched by name before the first entry is used: Kilogram, PIECE gives PIECE,
// while Kilogram, Litre gives Kilogram.
std::optional<zt_core::MeasurementUnit> CustomItemFormRules::defaultUnit(
    const std::vector<zt_core::MeasurementUnit>& units) {
    for (const auto& unit : units) {
        if (unit.displayText.compare(QLatin1String("piece"), Qt::CaseInsensitive) == 0) return unit;
    }
    // Must stand before front(), which is undefined on an empty vector.
    if (units.empty()) return std::nullopt;
    return units.front();
}

CustomItem CustomItemFormRules::build(const QString& name, const QString& priceText, const QString& mrpText,
                                      const std::optional<zt_core::MeasurementUnit>& unit, const QList<qint64>& taxIds,
                                      bool priceIncludesTaxes) {
    CustomItem item;
    item.name = name.trimmed();
    item.price = readAmount(priceText);
    item.mrp = readAmount(mrpText);
    // Without a unit the item keeps its defaults, "Piece" with soldIn 1.
    if (unit) {
        item.unit = unit->displayText;
        item.soldIn = unit->unitId;
        item.soldInValue = unit->displayText;
    }
    // An empty selection leaves taxIds unset, so toJson writes null for it.
    if (!taxIds.isEmpty()) item.taxIds = taxIds;
    item.priceIncludesTaxes = priceIncludesTaxes;
    return item;
}

}  // namespace rodi
