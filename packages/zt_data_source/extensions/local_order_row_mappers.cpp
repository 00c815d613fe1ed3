/*
 * Carries running orders, tables and kitchen tickets from database rows to transfer records, and
 * order lines one step further to cart lines. An order line takes two calls: OrderItemsMapper
 * copies the row with its JSON columns still as text, then OrderItemDtoMapper::toCartItem decodes
 * those texts. Absent, empty and malformed texts are told apart only in that second step, through
 * the helpers at the top. The functions keep no state between calls.
 */
#include "zt_data_source/extensions/local_order_row_mappers.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_database/entities/order_item_mapper.h"

namespace zt_data_source {

namespace {

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The column's JSON; broken JSON is the caller's fault to hear about.
zt_core::Json storedJson(const QString& text, const char* column) {
    // A syntax error comes back as a discarded value, not as an exception, so it has to be tested
    // before any caller asks which kind of JSON it holds.
    zt_core::Json value = zt_core::parseJsonText(text.toStdString());
    if (value.is_discarded()) throw zt_core::JsonReadError(std::string("The stored ") + column + " is not JSON");
    return value;
}

// A JSON list of texts as the tax and charge id columns hold them.
QStringList storedIdList(const QString& text, const char* column) {
    // Empty text means no ids and must return before the parser, because an empty string is not
    // valid JSON and would throw. An absent column arrives here as empty text too, since
    // OrderItemsMapper::toDto replaces it.
    if (text.isEmpty()) return {};
    const zt_core::Json value = storedJson(text, column);
    if (!value.is_array()) throw zt_core::JsonReadError(std::string("The stored ") + column + " is not a list");
    QStringList out;
    for (const zt_core::Json& id : value) {
        // One wrong element rejects the whole column: ["4","7"] gives two ids, [4,7] throws at the
        // first number, and [] gives an empty list.
        if (!id.is_string()) throw zt_core::JsonReadError(std::string("The stored ") + column + " holds a non-text id");
        out.push_back(id.get<QString>());
    }
    return out;
}

// Shared by the batch variant and the bundle. Three outcomes must stay distinct: absent or empty
// text gives none, malformed text throws from storedJson, and an object goes to Record::fromJson,
// whose exceptions are not caught here.
template <typename Record>
std::optional<Record> storedRecord(const std::optional<QString>& text, const char* column) {
    if (!hasText(text)) return std::nullopt;
    const zt_core::Json value = storedJson(*text, column);
    // Valid JSON of another kind, such as null or a list, counts as no record and does not throw.
    if (!value.is_object()) return std::nullopt;
    return Record::fromJson(value);
}

}  // namespace

zt_core::OrderDTO OrderEntityMapper::toDto(const zt_database::Orders& row) {
    zt_core::OrderDTO dto;
    dto.orderID = row.orderID;
    dto.parentOrderID = row.parentOrderID;
    dto.orderRefID = row.orderRefID;
    dto.tableID = row.tableID;
    dto.tableName = row.diningTableName;
    dto.orderType = row.orderType;
    dto.orderStatus = row.orderStatus;
    dto.customerDetails = row.customerDetails;
    dto.billingUserId = row.billingUserID;
    dto.billingUserName = row.billingUserName;
    dto.discountDetails = row.discountDetails;
    dto.chargesDetails = row.chargesDetails;
    dto.subTotal = row.subTotal;
    dto.taxAmount = row.taxAmount;
    dto.discountAmount = row.discountAmount;
    dto.totalAmount = row.totalAmount;
    dto.paymentStatus = row.paymentStatus;
    dto.createdBy = row.createdBy;
    // Only the creation time needs a fallback to empty text; the neighbouring columns are handed
    // over just as the row holds them.
    dto.creationTimeLocal = row.creationDateLocal.value_or(QString());
    dto.updatedAt = row.updatedAt;
    dto.paxSize = row.paxSize;
    dto.numReceiptPrints = 1;
    return dto;
}

zt_core::TableDTO TableItemDtoMapper::toDto(const zt_database::Tables& row) {
    // Reading an empty object lets TableDTO fill in its own defaults. This has to come before the
    // assignments below, which it would otherwise overwrite.
    zt_core::TableDTO dto = zt_core::TableDTO::fromJson(zt_core::Json::object());
    dto.tableID = row.tableID;
    dto.tableName = row.name;
    dto.currentTableStatus = row.currentTableStatus;
    return dto;
}

zt_core::OrderItemDTO OrderItemsMapper::toDto(const zt_database::OrderItems& row) {
    zt_core::OrderItemDTO dto;
    dto.orderID = row.orderID;
    dto.kotNumber = row.kotID;
    dto.kotSubId = row.kotSubId;
    // The stored value is wrapped in a Json as it is, not parsed. An absent column leaves the
    // field at its default.
    if (row.bundleKotSubIds) dto.bundleKotSubIds = zt_core::Json(*row.bundleKotSubIds);
    dto.productID = row.productId;
    dto.productName = row.productName;
    dto.qty = row.qty;
    dto.voidQty = 0;
    dto.price = row.price;
    dto.actualPrice = row.actualPrice;
    dto.mrp = row.mrp;
    dto.soldIn = row.soldIn;
    dto.soldInValue = row.soldInValue;
    // Absent tax ids, charge ids and unit become empty text, which the decoders in toCartItem read
    // as no ids and no unit. The base unit stays optional, and its decoder treats absent and empty
    // alike.
    dto.taxIDs = row.taxIds.value_or(QString());
    dto.chargeIDs = row.chargeIds.value_or(QString());
    dto.batchVariantID = row.batchVariantId;
    dto.unit = row.unit.value_or(QString());
    dto.baseUnit = row.baseUnit;
    dto.priceIncludesTaxes = row.priceIncludesTaxes;
    dto.allowVariablePricing = row.allowVariablePricing;
    dto.categoryID = row.categoryId;
    dto.bundleItems = row.bundleItems;
    dto.batchVariant = row.batchVariant;
    dto.modifiers = row.modifiers;
    dto.subCategoryID = row.subCategoryId;
    dto.incomeHead = row.incomeHead;
    dto.manufacturerID = row.manufacturerID;
    dto.brandID = row.brandId;
    dto.itemStatus = row.itemStatus;
    dto.remarks = row.remarks;
    dto.createdBy = row.createdBy;
    dto.creationDateLocal = row.creationDateLocal;
    dto.creationDateUTC = row.creationDateUTC;
    dto.updatedAt = row.updatedAt;
    return dto;
}

zt_core::KotDTO KotEntityMapper::toDto(const zt_database::Kots& row) {
    zt_core::KotDTO dto;
    dto.kotNumber = row.kotNumber;
    dto.orderID = row.orderID;
    dto.tableNumber = row.tableNumber;
    dto.kotStatus = row.kotStatus;
    dto.printerID = row.printerID;
    dto.printerName = row.printerName;
    dto.printStatus = zt_core::KotDTO::printStatusOrPending(row.printStatus);
    dto.createdBy = row.createdBy;
    dto.creationDateLocal = row.creationDateLocal;
    dto.creationDateUTC = row.creationDateUTC;
    dto.updatedAt = row.updatedAt;
    dto.printKotReceipt = row.printKotReceipt;
    return dto;
}

// Several of the decoders can throw partway through. The line is a local value until the return,
// so a caller gets either a complete line or the exception, never a half-filled one.
zt_core::CartItem OrderItemDtoMapper::toCartItem(const zt_core::OrderItemDTO& dto) {
    zt_core::CartItem line;
    line.productId = dto.productID;
    line.name = dto.productName;
    line.qty = dto.qty;
    line.price = dto.price;
    line.actualPrice = dto.actualPrice;
    line.soldIn = dto.soldIn;
    // Without a stored value the cart line keeps the default that CartItem gives this field.
    if (dto.soldInValue) line.soldInValue = *dto.soldInValue;
    line.taxIds = storedIdList(dto.taxIDs, "tax ids");
    line.chargeIds = storedIdList(dto.chargeIDs, "charge ids");
    line.batchVariantId = dto.batchVariantID;
    line.priceIncludesTaxes = dto.priceIncludesTaxes;
    line.allowVariablePricing = dto.allowVariablePricing;
    line.mrp = dto.mrp;
    line.categoryId = dto.categoryID;
    line.bundle = decodeSelectedBundle(dto.bundleItems);
    line.batchVariant = decodeBatchVariant(dto.batchVariant);
    line.modifiers = decodeSelectedModifiers(dto.modifiers);
    line.unit = decodeMeasurementUnit(dto.unit);
    line.baseUnit = decodeMeasurementUnit(dto.baseUnit);
    line.brandId = dto.brandID;
    line.kotId = dto.kotNumber;
    line.kotSubId = dto.kotSubId;
    line.bundleKotSubIds = zt_database::OrderItemMapper::bundleKotSubIdsText(dto.bundleKotSubIds);
    line.itemStatus = dto.itemStatus;
    line.remarks = dto.remarks;
    return line;
}

std::optional<zt_core::MeasurementUnit> OrderItemDtoMapper::decodeMeasurementUnit(const std::optional<QString>& text) {
    if (!hasText(text)) return std::nullopt;
    // Builds the fallback unit from the raw text. The check above guarantees that the text is
    // present, so dereferencing it is valid; the lambda holds a reference and is used only inside
    // this call. A stored Kg gives displayText "Kg", both ids -1 and factor 1.0, so a conversion
    // by that factor changes nothing.
    const auto named = [&text] {
        zt_core::MeasurementUnit unit;
        unit.displayText = *text;
        unit.unitId = -1;
        unit.baseUnitId = -1;
        unit.conversionFactor = 1.0;
        return unit;
    };
    // Parsed directly and not through storedJson, because text that is not JSON is an expected
    // case here and must lead to the fallback, not to an exception.
    const zt_core::Json value = zt_core::parseJsonText(text->toStdString());
    if (value.is_discarded()) return named();
    // An empty object ("{}") is how a line without a unit is stored: no
    // unit, not a unit of factor 0 that would price the line at nothing.
    if (!value.is_object() || value.empty()) return std::nullopt;
    try {
        return zt_core::MeasurementUnit::fromJson(value);
    } catch (const std::exception&) {
        // The fallback takes the whole stored text as its name, so an object that fromJson rejects
        // is displayed with its braces and keys.
        return named();
    }
}

std::optional<std::vector<zt_core::SelectedModifier>> OrderItemDtoMapper::decodeSelectedModifiers(
    const std::optional<QString>& text) {
    if (!hasText(text)) return std::nullopt;
    const zt_core::Json value = storedJson(*text, "modifiers");
    // None and an empty list are different results: JSON that is not a list gives none, while []
    // gives a present but empty vector.
    if (!value.is_array()) return std::nullopt;
    std::vector<zt_core::SelectedModifier> out;
    for (const zt_core::Json& element : value) {
        // Elements that are not objects are skipped without an error, so a list of one object and
        // the number 3 gives one modifier. An object that fromJson rejects by throwing ends the
        // whole decode.
        if (element.is_object()) out.push_back(zt_core::SelectedModifier::fromJson(element));
    }
    return out;
}

std::optional<zt_core::BatchVariant> OrderItemDtoMapper::decodeBatchVariant(const std::optional<QString>& text) {
    return storedRecord<zt_core::BatchVariant>(text, "batch variant");
}

std::optional<zt_core::SelectedBundle> OrderItemDtoMapper::decodeSelectedBundle(const std::optional<QString>& text) {
    return storedRecord<zt_core::SelectedBundle>(text, "bundle");
}

}  // namespace zt_data_source
