#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The store this terminal sells for, with its outlet address and registration
// numbers. Address and registration texts are empty when the store row has none.
struct StoreDetail {
    qint64 storeId = 0;
    QString storeName;
    QString timezone;
    QString addressLine1;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString phone;
    QString email;
    QString tinNumber;
    QString cinNumber;
    QString gstNumber;
    QString fssaiNumber;
    // Attached by the session when it holds one of its texts; nothing reads it back.
    std::optional<QString> sessionText;
    QString upiId;

    // A copy with the session text set and every other field kept.
    StoreDetail copyWith(const QString& newSessionText) const;

    // The failure of reading a store that the local database does not hold.
    static QString notFoundMessage(qint64 storeId);

    bool operator==(const StoreDetail&) const = default;
};

}  // namespace zt_core
