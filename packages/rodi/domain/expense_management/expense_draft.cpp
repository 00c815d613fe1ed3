/*
 * Turns the expense in the editor into a save request and a stored request body back into a draft.
 * The editor's lines are added, changed and removed on the draft, `checkExpenseSave` then decides
 * whether it may go out, and `buildExpenseSaveRequest` makes the request. The builder does not run
 * those checks itself, so a caller has to run them first. In the other direction
 * `expenseSaveRequestFromBody` reads the JSON and `expenseDraftFromRequest` rebuilds lines and
 * category from it. The functions share no state: what they need comes in as arguments.
 */
#include "rodi/domain/expense_management/expense_draft.h"

#include <algorithm>

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

using zt_core::Json;
using zt_core::MapParse;

double ExpenseDraft::subTotal() const {
    double sum = 0;
    for (const ExpenseDraftItem& item : items) sum += item.amount;
    return sum;
}

// For 333.33, 333.33 and 333.34 this adds 33333 + 33333 + 33334 = 100000, exactly the paise of a
// limit of 1000, so `checkExpenseSave` lets it pass.
long long ExpenseDraft::subTotalMinor() const {
    long long sum = 0;
    for (const ExpenseDraftItem& item : items) sum += zt_core::toMinorUnits(item.amount);
    return sum;
}

// The number comes from the size before the push, so it is unique as long as the lines run 1 to n,
// the state `removeItem` restores.
void ExpenseDraft::addItem(const QString& name, double amount) {
    items.push_back({static_cast<int>(items.size()) + 1, name, amount});
}

void ExpenseDraft::updateItem(int number, const QString& name, double amount) {
    const auto it = std::find_if(items.begin(), items.end(), [number](const auto& item) { return item.number == number; });
    if (it == items.end()) return;
    it->name = name;
    it->amount = amount;
}

void ExpenseDraft::removeItem(int number) {
    std::erase_if(items, [number](const auto& item) { return item.number == number; });
    // Removing 2 from 1, 2, 3 leaves 1, 3, which become 1, 2, and the next `addItem` gives 3.
    // Without renumbering it would give 3 a second time. Numbers a caller noted before the removal
    // may now mean another line.
    int next = 1;
    for (ExpenseDraftItem& item : items) item.number = next++;
}

zt_core::ExpenseCategoryDto matchExpenseCategory(const std::vector<zt_core::ExpenseCategoryDto>& categories,
                                                 const QString& accountId, const QString& accountName) {
    for (const auto& category : categories) {
        // One pass tests both, so an earlier category that matches by name wins over a later one
        // that matches by account id.
        if (category.accountID == accountId || category.categoryName == accountName) return category;
    }
    zt_core::ExpenseCategoryDto placeholder = zt_core::ExpenseCategoryDto::fromJson(Json::object());
    bool whole = false;
    // The flag is needed because toLongLong returns 0 on failure, which would look like a real id:
    // "42" gives 42, "A7" gives -1.
    const qint64 id = accountId.toLongLong(&whole);
    placeholder.categoryID = whole ? id : -1;
    placeholder.accountID = accountId;
    placeholder.categoryName = accountName;
    placeholder.sortOrder = 0;
    placeholder.isActive = 1;
    // `checkExpenseSave` applies only limits above 0, so this one never refuses a save.
    placeholder.maxAmountAllowed = 0;
    return placeholder;
}

std::optional<double> readExpenseItemAmount(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.count(QLatin1Char('.')) > 1) return std::nullopt;
    for (QChar c : trimmed) {
        // Signs, exponents, separators and inner blanks all end here: "-5", "1e3" and "1,000" give
        // nothing.
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.')) return std::nullopt;
    }
    const auto value = zt_core::parseFiniteRealText(trimmed.toStdString());
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

std::optional<ExpenseSaveRefusal> checkExpenseSave(const ExpenseDraft& draft, const QString& remark) {
    // Has to come first, as the limit below is read through the category.
    if (!draft.category) return ExpenseSaveRefusal::noCategory;
    if (remark.trimmed().isEmpty()) return ExpenseSaveRefusal::noRemark;
    const long long limit = zt_core::toMinorUnits(draft.category->maxAmountAllowed);
    // A total equal to the limit passes: with a maximum of 1000, 100000 paise are accepted and
    // 100001 refused. A limit of 0 or less means none.
    if (limit > 0 && draft.subTotalMinor() > limit) return ExpenseSaveRefusal::overLimit;
    return std::nullopt;
}

zt_core::ExpenseSaveRequest buildExpenseSaveRequest(const ExpenseDraft& draft, const QString& remark,
                                                    const ExpenseSaveSession& session, const QDateTime& now,
                                                    qint64 expenseOrderId) {
    // Trimmed before the split, since with a leading blank the first section would be empty. A
    // value of blanks only counts as no held date.
    const QString held = session.posDate.trimmed();
    const QString businessDate =
        held.isEmpty() ? now.toString(QStringLiteral("yyyy-MM-dd")) : held.section(QLatin1Char(' '), 0, 0);
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    // Joins the business date to the clock time of `now`. At 00:30 with yesterday still held as
    // the business date, the result is yesterday's date with 00:30:00.
    const QString expenseTime = businessDate + QLatin1Char(' ') + time;

    zt_core::ExpenseSaveRequest request;
    request.sourceID = session.storeId.value_or(0);
    request.expenseOrderID = expenseOrderId;
    request.posDate = businessDate;
    request.userID = session.userId;
    request.userName = session.userName;
    request.timezone = session.timezone;
    request.expenseTimeLocal = expenseTime;
    request.deviceID = session.deviceId;
    request.orderRemarks = remark.trimmed();
    request.batchId = session.batchId;
    request.cashPayment.expenseTimeLocal = expenseTime;
    request.cashPayment.expenseTimeUTC = expenseTime;
    request.cashPayment.timezone = session.timezone;
    std::vector<zt_core::ExpenseLineRequest> lines;
    for (const ExpenseDraftItem& item : draft.items) {
        zt_core::ExpenseLineRequest line;
        line.expenseOrderSubID = item.number;
        line.expenseName = item.name;
        // A draft has one category, so its lines all carry the same account; without a category
        // both account fields are empty.
        line.accountID = draft.category ? draft.category->accountID : QString();
        line.accountName = draft.category ? draft.category->categoryName : QString();
        line.expenseAmount = item.amount;
        line.expenseTimeLocal = time;
        lines.push_back(std::move(line));
    }
    request.setLines(std::move(lines));
    return request;
}

zt_core::ExpenseSaveRequest expenseSaveRequestFromBody(const Json& body) {
    zt_core::ExpenseSaveRequest request;
    request.sourceID = MapParse::parseInt(body, "sourceID");
    request.expenseOrderID = MapParse::parseInt(body, "expenseOrderID");
    request.posDate = MapParse::parseString(body, "posDate");
    request.userID = MapParse::parseString(body, "userID");
    request.userName = MapParse::parseString(body, "userName");
    request.timezone = MapParse::parseString(body, "timezone");
    request.expenseTimeLocal = MapParse::parseString(body, "expenseTimeLocal");
    request.deviceID = MapParse::parseString(body, "deviceID");
    request.orderRemarks = MapParse::parseString(body, "orderRemarks");
    // Set only when the key is found, so a body without a batch stays apart from one whose batch
    // is an empty text.
    if (MapParse::lookup(body, "batchId")) request.batchId = MapParse::parseString(body, "batchId");
    std::vector<zt_core::ExpenseLineRequest> lines;
    if (const Json* list = MapParse::lookup(body, "expensesList"); list && list->is_array()) {
        for (const Json& entry : *list) {
            // An entry that is not an object is skipped and the rest are still read; a missing
            // list, or one that is not an array, gives no lines.
            if (!entry.is_object()) continue;
            zt_core::ExpenseLineRequest line;
            line.expenseOrderSubID = MapParse::parseInt(entry, "expenseOrderSubID");
            line.expenseName = MapParse::parseString(entry, "expenseName");
            line.accountID = MapParse::parseString(entry, "accountID");
            line.accountName = MapParse::parseString(entry, "accountName");
            line.expenseAmount = MapParse::parseDouble(entry, "expenseAmount");
            line.expenseTimeLocal = MapParse::parseString(entry, "expenseTimeLocal");
            lines.push_back(std::move(line));
        }
    }
    // The request holds a single cash payment, so only the first entry is read. The emptiness test
    // must precede the index, because indexing past the end of a const JSON array is undefined.
    if (const Json* payments = MapParse::lookup(body, "expensePaymentsList");
        payments && payments->is_array() && !payments->empty() && (*payments)[0].is_object()) {
        const Json& payment = (*payments)[0];
        request.cashPayment.expenseTimeLocal = MapParse::parseString(payment, "expenseTimeLocal");
        request.cashPayment.expenseTimeUTC = MapParse::parseString(payment, "expenseTimeUTC");
        request.cashPayment.timezone = MapParse::parseString(payment, "timezone");
    }
    request.setLines(std::move(lines));
    return request;
}

ExpenseDraft expenseDraftFromRequest(const zt_core::ExpenseSaveRequest& request,
                                     const std::vector<zt_core::ExpenseCategoryDto>& categories) {
    ExpenseDraft draft;
    // Guards `front()` below, which is undefined on an empty vector; the draft returned has
    // neither category nor lines.
    if (request.expensesList.empty()) return draft;
    const auto& first = request.expensesList.front();
    // The first line's account stands for the whole draft, matching how `buildExpenseSaveRequest`
    // writes one category to every line.
    draft.category = matchExpenseCategory(categories, first.accountID, first.accountName);
    for (const auto& line : request.expensesList) {
        draft.items.push_back({static_cast<int>(line.expenseOrderSubID), line.expenseName, line.expenseAmount});
    }
    return draft;
}

namespace {

// The body without what only says when it was built.
Json withoutItsMoment(const zt_core::ExpenseSaveRequest& request) {
    Json body = request.toJson();
    // Erasing a key that is absent does nothing, so bodies without one of these still compare.
    for (const char* key : {"posDate", "expenseTimeLocal", "expenseCreationTimeLocal"}) body.erase(key);
    for (Json& line : body["expensesList"]) line.erase("expenseTimeLocal");
    for (Json& payment : body["expensePaymentsList"]) {
        payment.erase("expenseTimeLocal");
        payment.erase("expenseTimeUTC");
    }
    return body;
}

}  // namespace

// What remains must match in full, the order id included. JSON arrays compare in order, so the
// same lines in another sequence count as a different expense.
bool sameExpense(const zt_core::ExpenseSaveRequest& a, const zt_core::ExpenseSaveRequest& b) {
    return withoutItsMoment(a) == withoutItsMoment(b);
}

}  // namespace rodi
