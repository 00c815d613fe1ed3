#include "zt_database/entities/customer_entity_mapper.h"

#include "zt_core/utils/name_utils.h"

namespace zt_database {

CustomerAddressEntityCompanion customerAddressInsert(qint64 customerID, const QString& addressLine1, const QString& city,
                                                     const QString& phone, const QString& state,
                                                     const QString& country, const QString& pincode) {
    CustomerAddressEntityCompanion c;
    c.set(QStringLiteral("customer_i_d"), customerID);
    c.set(QStringLiteral("address_line1"), addressLine1);
    c.set(QStringLiteral("city"), city);
    c.set(QStringLiteral("phone"), phone);
    c.set(QStringLiteral("state"), state);
    c.set(QStringLiteral("country"), country);
    c.set(QStringLiteral("pincode"), pincode);
    return c;
}

Customers CustomerMapper::toEntity(const zt_core::CustomerDTO& d) {
    Customers row;
    row.customerID = d.custID;
    row.customerType = d.customerType;
    row.firstName = d.firstName;
    row.middleName = d.middleName;
    row.lastName = d.lastName;
    row.email = d.email;
    row.phone = d.phone;
    row.gender = d.gender;
    row.birthday = d.DOB;
    row.anniversary = d.anniversary;
    row.gstNumber = d.gstNumber;
    row.panNumber = d.panNumber;
    row.aadhaarNumber = d.aadharNumber;
    row.passportNumber = d.passportNumber;
    row.customerGroupID = QString::number(d.customerGroupID);
    row.customerGroupName = d.customerGroupName;
    row.notes = d.notes;
    row.customerAccountID = QString::number(d.customerAccountID);
    row.customerAccountName = d.customerAccountName;
    row.companyContactPersonName = d.companyContactPersonName;
    // The phone's dialling code, not the record's country code.
    row.countryCode = d.phoneCode;
    row.countryCodeForCompanyPerson = d.countryCodeForCompanyPerson;
    row.companyContactPersonPhone = d.companyContactPersonPhone;
    row.priceListID = d.priceListID;
    row.creationDateLocal = d.createdOnLocal;
    row.creationDateUTC = d.createdOnUTC;
    return row;
}

CustomerEntityCompanion CustomerMapper::toCompanion(const zt_core::CustomerDTO& dto) {
    Customers row = toEntity(dto);
    row.updatedAt = dto.createdOnUTC;
    const std::vector<SqlValue> values = row.values();
    const auto& columns = declarationOf<CustomerEntityTable>().columns();
    CustomerEntityCompanion c;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].sqlName() != QLatin1String("seat_number")) c.set(columns[i].sqlName(), values[i]);
    }
    return c;
}

zt_core::CustomerInfo CustomerEntityMapper::customerInfo(const Customers& row) {
    zt_core::CustomerInfo info;
    info.customerID = row.customerID;
    info.firstName = row.firstName;
    info.middleName = row.middleName;
    info.lastName = row.lastName;
    info.phone = row.phone.value_or(QString());
    info.phoneCode = row.countryCode;
    info.email = row.email.value_or(QString());
    info.customerType = zt_core::customerTypeFromKey(row.customerType);
    info.gender = row.gender;
    info.DOB = row.birthday;
    info.anniversary = row.anniversary;
    info.notes = row.notes;
    info.panNumber = row.panNumber;
    info.gstNumber = row.gstNumber;
    info.aadharNumber = row.aadhaarNumber;
    info.passportNumber = row.passportNumber;
    info.priceListID = row.priceListID;
    return info;
}

CustomerMeta CustomerEntityMapper::customerMeta(const Customers& row) {
    CustomerMeta meta;
    meta.customerInfo = customerInfo(row);
    meta.identity = zt_core::CustomerIdentity{row.panNumber.value_or(QString()), row.aadhaarNumber.value_or(QString()),
                                              row.passportNumber.value_or(QString())};
    if (meta.customerInfo.customerType == zt_core::CustomerType::company) {
        zt_core::CompanyInfo company;
        company.companyName = zt_core::buildFullName(row.firstName, row.middleName.value_or(QString()),
                                                     row.lastName.value_or(QString()));
        company.gstNumber = row.gstNumber.value_or(QString());
        company.customerAccountName = row.customerAccountName.value_or(QString());
        company.companyContactPersonName = row.companyContactPersonName;
        company.countryCodeForCompanyPerson = row.countryCodeForCompanyPerson.value_or(QString());
        company.companyContactPersonPhone = row.companyContactPersonPhone;
        meta.companyInfo = std::move(company);
    }
    return meta;
}

zt_core::CustomerAddress AddressEntityMapper::customerAddress(const CustomerAddresses& row) {
    zt_core::CustomerAddress a;
    a.addressLine1 = row.addressLine1;
    a.addressLine2 = row.addressLine2;
    a.city = row.city;
    a.state = row.state;
    a.country = row.country;
    a.pincode = row.pincode;
    a.phone = row.phone;
    a.addressType = row.addressType.value_or(zt_core::addressTypeFromKey(row.addressName));
    a.ID = row.addressID;
    a.customerID = row.customerID;
    a.countryCode = row.countryCode;
    a.isPrimaryAddress = row.isPrimaryAddress ? 1 : 0;
    a.landmark = row.landmark;
    return a;
}

CustomerAddressEntityCompanion AddressEntityMapper2::toAddressEntity(const zt_core::Address& address) {
    CustomerAddressEntityCompanion c = customerAddressInsert(address.customerID, address.addressLine1, address.city,
                                                             address.phone, address.state, address.country,
                                                             address.pincode);
    if (address.ID >= 1) c.set(QStringLiteral("address_i_d"), address.ID);
    c.set(QStringLiteral("address_line2"), address.addressLine2);
    c.set(QStringLiteral("address_name"), address.addressType);
    c.set(QStringLiteral("country_code"), address.countryCode);
    c.set(QStringLiteral("landmark"), address.landmark);
    c.set(QStringLiteral("location"), address.location);
    c.set(QStringLiteral("is_primary_address"), address.isPrimaryAddress > 0);
    c.set(QStringLiteral("address_type"), zt_core::enumValueName(zt_core::addressTypeFromKey(address.addressType)));
    return c;
}

}  // namespace zt_database
