/*
 * Builds the request bodies for listing, reading and saving expenses. A save body is filled first,
 * with setLines storing the lines and deriving both amounts from them, and is then written by
 * toJson, which nests the lines and the single cash payment.
 */
#include "zt_core/models/inventory/expense_requests.h"

#include <algorithm>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ExpenseListRequest, ZT_EXPENSE_LIST_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseOrderDetailRequest, ZT_EXPENSE_ORDER_DETAIL_REQUEST_FIELDS)

Json ExpenseLineRequest::toJson() const {
    Json j = Json::object();
    j["expenseOrderSubID"] = expenseOrderSubID;
    j["expenseName"] = expenseName;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    // Text here, whereas the payment's key of the same name holds the number 1; the two are not
    // shared.
    j["accountingGroupID"] = "1";
    j["accountingGroupName"] = "";
    j["accountingGroupSubID"] = -1;
    j["accountingGroupSubName"] = "";
    j["expenseTimeLocal"] = expenseTimeLocal;
    j["accountType"] = "ACC_CASH_RECD";
    j["expenseAmount"] = expenseAmount;
    j["isVoid"] = 0;
    j["taxes"] = Json::array();
    return j;
}

Json ExpenseCashPaymentRequest::toJson() const {
    Json j = Json::object();
    j["paymentSubID"] = 1;
    j["paymentType"] = "Cash";
    j["transactionID"] = 1;
    j["cardType"] = "";
    j["lastFourDigits"] = "";
    j["partyID"] = 0;
    j["partyType"] = "";
    j["accountID"] = 2;
    j["accountName"] = "CashReceived";
    j["accountType"] = "ACC_CASH_RECD";
    j["accountingGroupID"] = 1;
    j["accountingGroupName"] = "";
    j["accountingGroupSubID"] = 1;
    j["accountingGroupSubName"] = "";
    j["expenseTimeLocal"] = expenseTimeLocal;
    j["expenseTimeUTC"] = expenseTimeUTC;
    j["timezone"] = timezone;
    j["amount"] = NumberFormatter::roundDouble(amount);
    return j;
}

// Replaces earlier lines, and an empty list sets both amounts to 0. Only the payment's amount is
// set: its times and timezone remain the caller's to fill.
void ExpenseSaveRequest::setLines(std::vector<ExpenseLineRequest> lines) {
    double sum = 0;
    // Has to run before the move below, which takes the contents of `lines`. Lines of 10.25 and
    // 5.10 give an amount of 15.35.
    for (const ExpenseLineRequest& line : lines) sum += line.expenseAmount;
    expensesList = std::move(lines);
    amount = NumberFormatter::roundDouble(sum);
    cashPayment.amount = amount;
}

namespace {

// A user id of digits only goes as a number; anything else as the text.
Json expenseUserIdValue(const QString& userID) {
    // Only ASCII digits count: "42" goes as 42, while "u42", "-5" and an empty id stay text.
    const bool digits = !userID.isEmpty() && std::all_of(userID.begin(), userID.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (digits) {
        // If the parse gives no number, control falls through and the id is still sent, as text.
        if (const auto number = parseIntegerText(userID.toStdString())) return *number;
    }
    return userID;
}

}  // namespace

// Does not sum the lines again: after a direct change to expensesList, call setLines so that the
// amounts match.
Json ExpenseSaveRequest::toJson() const {
    Json j = Json::object();
    j["sourceID"] = sourceID;
    j["sourceType"] = "STORE";
    j["source"] = "ORDER";
    j["expenseOrderID"] = expenseOrderID;
    j["transactionType"] = "TRN_EXPENSE";
    j["posDate"] = posDate;
    j["userID"] = expenseUserIdValue(userID);
    j["timezone"] = timezone;
    j["vendorID"] = -1;
    j["customerID"] = -1;
    j["invoiceNumber"] = 1;
    j["Status"] = 1;
    j["expenseTimeLocal"] = expenseTimeLocal;
    j["expenseCreationTimeLocal"] = expenseTimeLocal;
    j["currency"] = "INR";
    j["userName"] = userName;
    j["deviceID"] = deviceID;
    // Rounded here too, since `amount` is a public member that can be set without setLines.
    j["amount"] = NumberFormatter::roundDouble(amount);
    j["numReceiptPrints"] = 1;
    j["orderRemarks"] = orderRemarks;
    j["batchId"] = batchId;
    j["expensesList"] = field::listToJson(expensesList);
    // A list of exactly one payment, whatever the number of lines.
    j["expensePaymentsList"] = Json::array({cashPayment.toJson()});
    return j;
}

}  // namespace zt_core
