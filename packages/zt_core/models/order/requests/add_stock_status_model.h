#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// What the success screen shows after a stock operation.
struct AddStockStatusModel {
    qint64 transactionID = 0;
    qint64 totalProducts = 0;
    // A decimal: 1.5 kg and 2 pieces are 3.5, not 3.
    double totalQuantity = 0;
    QString sourceName;
    QString message;

    // A stock validation with remarks, reported without an answer record.
    static AddStockStatusModel afterValidation(qint64 transactionID, qint64 validatedProducts, double totalQuantity) {
        return {transactionID, validatedProducts, totalQuantity, QStringLiteral("STOCK"),
                QStringLiteral("Stock Validation Successfully")};
    }
};

}  // namespace zt_core
