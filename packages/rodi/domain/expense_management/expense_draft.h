#pragma once

// The expense being edited, the checks that run before it is saved, and the
// one save body built from it. Money is compared in whole paise: summed as
// doubles, 333.33 + 333.33 + 333.34 lies above 1000 and a limit of 1000 would
// refuse it. The lines' amounts are still sent as they were entered.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"

namespace rodi {

// One line: its number goes as "expenseOrderSubID".
struct ExpenseDraftItem {
    int number = 0;
    QString name;
    double amount = 0;

    bool operator==(const ExpenseDraftItem&) const = default;
};

class ExpenseDraft {
public:
    // None until the first line is added or an existing expense is loaded;
    // the item dialog never changes it afterwards.
    std::optional<zt_core::ExpenseCategoryDto> category;
    std::vector<ExpenseDraftItem> items;

    bool isEmpty() const { return items.empty(); }
    double subTotal() const;
    // The sum in whole paise, each line rounded on its own.
    long long subTotalMinor() const;
    // Numbered one past the count before it.
    void addItem(const QString& name, double amount);
    // The first line of that number; nothing when none has it.
    void updateItem(int number, const QString& name, double amount);
    // Every line of that number goes; the rest are numbered 1, 2, 3 again.
    void removeItem(int number);
};

// The category of a loaded expense: the first of `categories` whose
// "accountID" equals the line's or, failing that, whose name equals the
// line's "accountName" (both tried on each before the next); else a
// placeholder without limit named after the line's account.
zt_core::ExpenseCategoryDto matchExpenseCategory(const std::vector<zt_core::ExpenseCategoryDto>& categories,
                                                 const QString& accountId, const QString& accountName);

// A line's amount as typed, trimmed: digits with at most one point, above 0
// ("0.5" reads, "0", "." and "1.2.3" do not).
std::optional<double> readExpenseItemAmount(const QString& text);

// Why Save sends nothing, in the order the checks run.
enum class ExpenseSaveRefusal { noCategory, noRemark, overLimit };
std::optional<ExpenseSaveRefusal> checkExpenseSave(const ExpenseDraft& draft, const QString& remark);

// What the save body takes from the session, read when Save is pressed.
struct ExpenseSaveSession {
    QString posDate;  // the business date as held, may be empty or carry a time
    std::optional<qint64> storeId;
    QString timezone;  // the store's, from the session meta
    QString userId;
    QString userName;
    QString deviceId;
    std::optional<QString> batchId;  // the open shift
};

// The body of a save at `now`: the business date's part before its first
// blank (today without one), the time of day for the lines, the remark
// trimmed, the cash payment equal to the order's amount. `expenseOrderId` is
// the listed id of an update, or the id kept for a new expense.
zt_core::ExpenseSaveRequest buildExpenseSaveRequest(const ExpenseDraft& draft, const QString& remark,
                                                    const ExpenseSaveSession& session, const QDateTime& now,
                                                    qint64 expenseOrderId);

// A body as `ExpenseSaveRequest::toJson` wrote it, read back, so a kept body
// goes out again unchanged after a restart.
zt_core::ExpenseSaveRequest expenseSaveRequestFromBody(const zt_core::Json& body);

// The draft a kept body stands for: its lines, their category matched as a
// loaded expense's is, and its remark.
ExpenseDraft expenseDraftFromRequest(const zt_core::ExpenseSaveRequest& request,
                                     const std::vector<zt_core::ExpenseCategoryDto>& categories);

// The same expense apart from the moment it was built at (the business date
// and the times): a Save pressed again on an unchanged editor.
bool sameExpense(const zt_core::ExpenseSaveRequest& a, const zt_core::ExpenseSaveRequest& b);

}  // namespace rodi
