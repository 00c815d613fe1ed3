#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// What a company customer adds to the customer of a sale.
struct CompanyInfo {
    QString companyName;
    QString gstNumber;
    QString customerAccountName;
    std::optional<QString> companyContactPersonName;
    QString countryCodeForCompanyPerson;
    std::optional<QString> companyContactPersonPhone;

    bool operator==(const CompanyInfo&) const = default;
};

}  // namespace zt_core
