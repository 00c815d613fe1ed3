#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// What the success screen shows after a stock operation.
struct AddStockStatusModel {
    qint64 transactionID = 0;
    qint64 totalProducts = 0;
    qint64 totalQuantity = 0;
    QString sourceName;
    QString message;

    // A stock validation with remarks, reported without an answer record.
    static AddStockStatusModel afterValidation(qint64 transactionID, qint64 validatedProducts, qint64 totalQuantity) {
        return {transactionID, validatedProducts, totalQuantity, QStringLiteral("STOCK"),
                QStringLiteral("Stock Validation Successfully")};
    }
};

}  // namespace zt_core
