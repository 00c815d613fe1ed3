#include "zt_database/entities/custom_attribute_mapper.h"

namespace zt_database {

CustomAttributeEntityCompanion CustomAttributeEntityMapper::toEntity(const zt_core::CustomAttributeDto& d) {
    CustomAttributes row;
    row.attributeID = d.attributeID;
    row.name = d.name;
    row.category = d.category;
    row.type = d.type;
    row.options = d.options;
    row.unit = d.unit;
    row.description = d.description;
    row.linkedTo = d.linkedTo;
    row.isMandatory = d.isMandatory;
    row.isUnique = d.isUnique;
    row.isActive = d.isActive;
    row.isSystem = d.isSystem;
    row.timezone = d.timezone;
    row.creationTimeLocal = d.creationTimeLocal;
    row.creationTimeUTC = d.creationTimeUTC;
    row.printOnBill = d.printOnBill;
    row.maxLength = d.maxLength;
    row.minLength = d.minLength;
    row.showBarcodeScanOption = d.showBarcodeScanOption;
    row.maxStringLength = d.maxStringLength;
    row.allowedAlphabets = d.allowedAlphabets;
    row.allowedNumbers = d.allowedNumbers;
    row.allowedSymbols = d.allowedSymbols;
    row.allowPreviousSelection = d.allowPreviousSelection;
    const std::vector<SqlValue> values = row.values();
    const auto& columns = declarationOf<CustomAttributeEntityTable>().columns();
    CustomAttributeEntityCompanion c;
    for (std::size_t i = 1; i < columns.size(); ++i) c.set(columns[i].sqlName(), values[i]);  // all but the id
    return c;
}

zt_core::CustomAttributeDto CustomAttributeEntityMapper::toDto(const CustomAttributes& r) {
    zt_core::CustomAttributeDto d;
    d.id = r.id;
    d.attributeID = r.attributeID;
    d.name = r.name.value_or(QString());
    d.category = r.category.value_or(QString());
    d.type = r.type.value_or(QString());
    d.options = r.options.value_or(QString());
    d.unit = r.unit;
    d.description = r.description.value_or(QString());
    d.linkedTo = r.linkedTo;
    d.isMandatory = r.isMandatory.value_or(false);
    d.isUnique = r.isUnique.value_or(false);
    d.isActive = r.isActive.value_or(false);
    d.isSystem = r.isSystem.value_or(false);
    d.timezone = r.timezone.value_or(QString());
    d.creationTimeLocal = r.creationTimeLocal;
    d.creationTimeUTC = r.creationTimeUTC.value_or(QString());
    d.printOnBill = r.printOnBill;
    d.maxLength = r.maxLength;
    d.minLength = r.minLength;
    d.showBarcodeScanOption = r.showBarcodeScanOption;
    d.maxStringLength = r.maxStringLength;
    d.allowedAlphabets = r.allowedAlphabets;
    d.allowedNumbers = r.allowedNumbers;
    d.allowedSymbols = r.allowedSymbols;
    d.allowPreviousSelection = r.allowPreviousSelection;
    return d;
}

}  // namespace zt_database
