#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The merchant's business account as the session, the business profile and
// the invoice e-mail see it, made from the chain row. Texts are empty when
// the row has none.
struct ChainDetail {
    qint64 chainId = -1;
    QString companyName;
    QString currencyCode;
    // The company name once more: the business profile shows it as the
    // account's name.
    QString name;
    QString brandName;
    QString brandPhone;
    QString brandEmail;
    QString regAddLine1;
    QString tinNumber;
    QString cinNumber;
    QString gstNumber;
    QString serviceTaxNumber;
    QString brandFssaiNumber;

    bool operator==(const ChainDetail&) const = default;
};

}  // namespace zt_core
