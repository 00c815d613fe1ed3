#pragma once

// The expense bodies: the list of a date range, one order to read, and the
// one body that creates or updates an expense order.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_EXPENSE_LIST_REQUEST_FIELDS(F) \
    F(Text, fromDate, "fromDate")         \
    F(Text, toDate, "toDate")             \
    F(Text, source, "source")             \
    F(Int, vendorID, "vendorID")          \
    F(Text, categoryID, "categoryID")

// The body of "productExpenseOrderInfoApp": the store as "STORE_<id>", no
// vendor filter, a category as its decimal text or "-1" for all.
struct ExpenseListRequest {
    ZT_EXPENSE_LIST_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseListRequest forStore(qint64 storeId, const QString& fromDate, const QString& toDate,
                                       const std::optional<qint64>& categoryId) {
        return {fromDate, toDate, QStringLiteral("STORE_") + QString::number(storeId), -1,
                QString::number(categoryId.value_or(-1))};
    }
    Json toJson() const;
};

#define ZT_EXPENSE_ORDER_DETAIL_REQUEST_FIELDS(F) F(Int, expenseOrderID, "expenseOrderID")

// The body of "expenseOrderDetailApp".
struct ExpenseOrderDetailRequest {
    ZT_EXPENSE_ORDER_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// One line of a saved expense order; the line time is the time of day alone
// ("HH:mm:ss").
struct ExpenseLineRequest {
    qint64 expenseOrderSubID = 0;
    QString expenseName;
    QString accountID;    // the category's "accountID"
    QString accountName;  // the category's name
    double expenseAmount = 0;
    QString expenseTimeLocal;

    Json toJson() const;
};

// The one cash payment that settles an expense order.
struct ExpenseCashPaymentRequest {
    double amount = 0;
    QString expenseTimeLocal;
    QString expenseTimeUTC;  // the editor fills it with the local text
    QString timezone;

    Json toJson() const;
};

// The body of "expenseOrderApp" and "updateExpenseOrder". The order's amount
// and its payment's are the lines' sum rounded to paise, as every amount of a
// request is: summed unrounded, 0.1 + 0.2 would be sent as 0.30000000000000004.
struct ExpenseSaveRequest {
    qint64 sourceID = -1;
    qint64 expenseOrderID = -1;
    QString posDate;
    QString userID;  // sent as a number when it is all digits
    QString userName;
    QString timezone;
    QString expenseTimeLocal;  // "yyyy-MM-dd HH:mm:ss", sent also as the creation time
    QString deviceID;
    double amount = 0;
    QString orderRemarks;
    std::optional<QString> batchId;  // the open shift, null without one
    std::vector<ExpenseLineRequest> expensesList;
    ExpenseCashPaymentRequest cashPayment;

    // Takes the lines and sets the order's and the payment's amount to their
    // rounded sum.
    void setLines(std::vector<ExpenseLineRequest> lines);

    // 23 keys.
    Json toJson() const;
};

}  // namespace zt_core
