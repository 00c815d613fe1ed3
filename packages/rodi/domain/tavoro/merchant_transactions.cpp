/*
 * Turns the filter page's choices into a history request, and the transactions that come back into
 * the texts, tones and rows on screen. TransactionFilterChoice gathers dates and options,
 * historyRequest reduces them to a date range, a group and codes, and TransactionHistoryCubit
 * sends such a request and joins the pages into one growing list. The display functions keep no
 * state and fall back step by step when a record lacks an amount, a date or part payments. The
 * three cubits follow one pattern: emit a loading state, await the injected use case, then emit a
 * result or an error.
 */
#include "rodi/domain/tavoro/merchant_transactions.h"

#include <QDateTime>
#include <QUrl>

#include "rodi/domain/usecases/reports/merchant_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi::tavoro {

namespace {

// Leaves the rest of the word as it is, so "BANK" stays "BANK"; capitalizeWords therefore lowers
// the text before it calls this.
QString firstUpper(const QString& word) {
    if (word.isEmpty()) return word;
    return word.left(1).toUpper() + word.mid(1);
}

// Shown only when there is something to show: not blank, not "null".
bool presentText(const QString& text) {
    // Trimming comes first, so a text of spaces counts as blank and " NULL " counts as "null".
    const QString t = text.trimmed();
    return !t.isEmpty() && t.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

// The 'f' format keeps large amounts out of exponent notation, and QString::number ignores the
// locale: 1234.5 reads "1234.50" everywhere, without grouping.
QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

// The order here is the order filterOptions returns. An "all" entry has an empty code, which
// historyRequest skips, so it can sit among the chosen options without adding a code to the
// request.
const PaymentMode kFilterOptions[] = {
    {QStringLiteral("Charge Card"), QStringLiteral("CARD"), QStringLiteral("PAYMENT")},
    {QStringLiteral("Bank Transfer"), QStringLiteral("BANK_TRANSFER"), QStringLiteral("PAYMENT")},
    {QStringLiteral("Pay With Duro"), QStringLiteral("PAY_WITH_DURO"), QStringLiteral("PAYMENT")},
    {QStringLiteral("Scan To Pay"), QStringLiteral("QR"), QStringLiteral("PAYMENT")},
    {QStringLiteral("Bank USSD"), QStringLiteral("USSD"), QStringLiteral("PAYMENT")},
    {QStringLiteral("All Types"), QString(), QStringLiteral("PAYMENT")},
    {QStringLiteral("Money Sent"), QStringLiteral("SEND_MONEY"), QStringLiteral("MONEY_TRANSFER")},
    {QStringLiteral("Funds Auto Swept"), QStringLiteral("AUTO_SWEEP"), QStringLiteral("MONEY_TRANSFER")},
    {QStringLiteral("All Activities"), QString(), QStringLiteral("MONEY_TRANSFER")},
};

// Decided by the label, not by the empty code. A new ordinary option must not have "all" anywhere
// in its label: "Wallet" would match and check or clear its whole category.
bool isAllOption(const PaymentMode& option) { return option.label.contains(QLatin1String("all"), Qt::CaseInsensitive); }

}  // namespace

// Works in two passes. The first lowers the text and turns underscores into spaces within each
// part between ", " separators; the second raises the words that were already separated by spaces.
// "POS terminal_fee" becomes "Pos terminal Fee" and then "Pos Terminal Fee".
QString capitalizeWords(const QString& text) {
    QStringList parts;
    for (const QString& part : text.split(QStringLiteral(", "))) {
        QStringList pieces;
        for (const QString& piece : part.toLower().split(QLatin1Char('_'))) pieces << firstUpper(piece);
        parts << pieces.join(QLatin1Char(' '));
    }
    QStringList words;
    // A comma stays attached to the word before it, so splitting at spaces and joining again keeps
    // the list's punctuation.
    for (const QString& word : parts.join(QStringLiteral(", ")).split(QLatin1Char(' '))) words << firstUpper(word.toLower());
    return words.join(QLatin1Char(' '));
}

const QStringList& filterCategories() {
    static const QStringList categories{QStringLiteral("Billing"), QStringLiteral("Bank Account"), QStringLiteral("VAS")};
    return categories;
}

// The names compared here must match filterCategories exactly. A category without a group, such as
// "VAS" or an unknown name, leaves the group empty and gives an empty list.
std::vector<PaymentMode> filterOptions(const QString& category) {
    QString group;
    if (category == QLatin1String("Billing")) group = QStringLiteral("PAYMENT");
    if (category == QLatin1String("Bank Account")) group = QStringLiteral("MONEY_TRANSFER");
    std::vector<PaymentMode> out;
    for (const auto& option : kFilterOptions)
        if (!group.isEmpty() && option.groupType == group) out.push_back(option);
    return out;
}

// Without an earlier filter the defaults of TransactionFilterData stand: "Billing", no dates and
// no options.
TransactionFilterChoice::TransactionFilterChoice(std::optional<TransactionFilterData> current) {
    if (current) data_ = *current;
}

bool TransactionFilterChoice::isChecked(const PaymentMode& option) const {
    for (const auto& chosen : data_.selectedOptions)
        if (chosen.label == option.label) return true;
    return false;
}

std::optional<QString> TransactionFilterChoice::selectCategory(const QString& category) {
    // This test comes before the check for chosen options, so tapping the category already
    // selected gives no refusal even while options are checked.
    if (category == data_.selectedCategory) return std::nullopt;
    // historyRequest takes its group from the first option alone, so options of two categories
    // must not mix. The category is left unchanged on refusal.
    if (!data_.selectedOptions.empty())
        return QStringLiteral("Please clear selected payment modes before switching categories.");
    data_.selectedCategory = category;
    return std::nullopt;
}

void TransactionFilterChoice::setChecked(const PaymentMode& option, bool checked) {
    auto& chosen = data_.selectedOptions;
    if (isAllOption(option)) {
        // Checking replaces the list rather than adding to it, so options checked before do not
        // appear twice. The new list includes the "all" option itself, which makes isChecked true
        // for it too.
        chosen = checked ? currentCategoryItems() : std::vector<PaymentMode>{};
        return;
    }
    if (checked) {
        chosen.push_back(option);
        return;
    }
    // Compares labels, as isChecked does, and removes each entry with that label.
    std::erase_if(chosen, [&](const PaymentMode& m) { return m.label == option.label; });
}

void TransactionFilterChoice::clearAll() {
    data_.startDate.reset();
    data_.endDate.reset();
    data_.selectedOptions.clear();
}

zt_core::MerchantTransactionHistoryRequest historyRequest(const std::optional<TransactionFilterData>& filter,
                                                          const QString& searchText, qint64 pageNumber,
                                                          const QDate& today) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    zt_core::MerchantTransactionHistoryRequest request;
    // Each end of the range has its own default. With no dates and today 2024-06-30 the range is
    // 2024-04-01 to 2024-06-30; with a start date alone it runs from that date to today.
    const QDate from = filter && filter->startDate ? *filter->startDate : today.addDays(-90);
    const QDate to = filter && filter->endDate ? *filter->endDate : today;
    request.fromDate = from.toString(format);
    request.toDate = to.toString(format);
    request.terminalId = QString();
    request.transactionId = searchText.trimmed();
    QStringList methods, transfers;
    QString group;
    // With no option chosen the group stays empty, and so do both code lists.
    if (filter && !filter->selectedOptions.empty()) group = filter->selectedOptions.front().groupType;
    if (filter)
        for (const auto& option : filter->selectedOptions) {
            // This drops the "all" options. With the whole of "Billing" checked, the request
            // carries the five codes CARD, BANK_TRANSFER, PAY_WITH_DURO, QR and USSD.
            if (option.code.isEmpty()) continue;
            if (option.groupType == QLatin1String("PAYMENT")) methods << option.code;
            if (option.groupType == QLatin1String("MONEY_TRANSFER")) transfers << option.code;
        }
    request.transactionGroupType = group;
    request.paymentMethodTypes = methods;
    request.moneyTransferTypes = transfers;
    request.pageNumber = pageNumber;
    return request;
}

// A record that does not say whether it is a credit is not taken as a debit.
bool isDebit(const zt_core::TransactionHistories& t) { return t.credit.has_value() && !*t.credit; }

QString amountText(const zt_core::TransactionHistories& t) {
    const double amount = t.payedAmount.value_or(0);
    // The test for 0 keeps a debit of nothing, or one without an amount, from reading "-₦0.00".
    const QString minus = isDebit(t) && amount != 0 ? QStringLiteral("-") : QString();
    return minus + QStringLiteral("₦") + twoDecimals(amount);
}

AmountTone amountTone(const zt_core::TransactionHistories& t) {
    // Zero is tested before the status, so a failed transaction of 0 is grey, not red. A failed
    // credit of 250 takes the debit tone while amountText still shows it without a minus.
    if (t.payedAmount.value_or(0) == 0) return AmountTone::zero;
    if (t.status.toUpper() == QLatin1String("FAILED") || isDebit(t)) return AmountTone::debit;
    return AmountTone::credit;
}

QString rowTitle(const zt_core::TransactionHistories& t) {
    return t.status == QLatin1String("pending") ? QStringLiteral("Transfer Payment") : t.paymentMethod;
}

QString rowSubtitle(const zt_core::TransactionHistories& t) {
    bool ok = false;
    const qint64 millis = t.lastPaymentDate.toLongLong(&ok);
    // An empty date or one written as "1.7E12" is no whole number and gives an empty subtitle;
    // detailDate reads the second form because it parses a double.
    if (!ok) return {};
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString avatarLetter(const zt_core::TransactionHistories& t) {
    if (t.partPayments && !t.partPayments->empty() && !t.partPayments->front().customerName.isEmpty())
        return t.partPayments->front().customerName.left(1);
    return QStringLiteral("T");
}

// Looks for a word inside the status in any letter case, so "payment_failed" reads "Failed". The
// order matters when several words occur, as the first match wins. An unknown status is shown as
// it came.
StatusChip statusChip(const QString& status) {
    const QString s = status.toUpper();
    if (s.contains(QLatin1String("SUCCESS")) || s.contains(QLatin1String("CONSUMED")))
        return {QStringLiteral("Successful"), StatusKind::successful};
    if (s.contains(QLatin1String("FAILED"))) return {QStringLiteral("Failed"), StatusKind::failed};
    if (s.contains(QLatin1String("EXPIRED"))) return {QStringLiteral("Expired"), StatusKind::expired};
    if (s.contains(QLatin1String("PENDING"))) return {QStringLiteral("Pending"), StatusKind::pending};
    if (s.contains(QLatin1String("CANCELLED")) || s.contains(QLatin1String("CANCELED")))
        return {QStringLiteral("Cancelled"), StatusKind::cancelled};
    return {status, StatusKind::other};
}

QString detailReference(const zt_core::TransactionHistories& t) {
    if (!t.referenceNumber.isEmpty()) return t.referenceNumber;
    // Looks at the first part payment alone; its reference may be empty as well.
    if (t.partPayments && !t.partPayments->empty()) return t.partPayments->front().referenceNumber;
    return {};
}

QString detailDate(const zt_core::TransactionHistories& t) {
    const QString format = QStringLiteral("dd MMM yyyy");
    bool ok = false;
    const double millis = t.paymentRequestDate.toDouble(&ok);
    // The day is that of the local time zone, so a payment close to midnight can show another day
    // than in UTC. A time of 0 or less counts as missing and falls through to the first part
    // payment's date.
    if (ok && millis > 0)
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(millis)).toLocalTime().toString(format);
    if (t.partPayments && !t.partPayments->empty())
        if (const auto date = t.partPayments->front().resolvedTransactionDate()) return date->toString(format);
    return QStringLiteral("-");
}

QString detailFee(const zt_core::TransactionHistories& t) {
    bool ok = false;
    const double fee = t.paymentRequestFee.toDouble(&ok);
    // A missing or unreadable fee shows as "Fee : ₦ 0.00" instead of leaving the line out.
    return QStringLiteral("Fee : ₦ ") + twoDecimals(ok ? fee : 0);
}

QString detailPayer(const zt_core::TransactionHistories& t) {
    if (t.partPayments && !t.partPayments->empty())
        if (const auto name = t.partPayments->front().resolvedCustomerName()) return *name;
    return t.bankName;
}

QString money(double value) { return QStringLiteral("₦ ") + twoDecimals(value); }

// The three helpers decide which rows appear: text drops blank and "null" values, amount drops a
// missing number but keeps a 0, and words capitalizes first. A "null" that words turned into
// "Null" is still dropped, because presentText ignores case.
std::vector<std::pair<QString, QString>> partPaymentRows(const zt_core::PartPayment& part,
                                                         const zt_core::TransactionHistories& t) {
    std::vector<std::pair<QString, QString>> rows;
    auto text = [&rows](const char* label, const std::optional<QString>& value) {
        if (value && presentText(*value)) rows.emplace_back(QString::fromUtf8(label), value->trimmed());
    };
    auto amount = [&rows](const char* label, std::optional<double> value) {
        if (value) rows.emplace_back(QString::fromUtf8(label), money(*value));
    };
    auto words = [&text](const char* label, const QString& value) {
        text(label, value.isEmpty() ? std::optional<QString>() : std::optional<QString>(capitalizeWords(value)));
    };
    text("Customer Name", part.resolvedCustomerName());
    // A part without its own amount shows what was paid on the whole transaction.
    amount("Amount", part.amount ? part.amount : t.payedAmount);
    if (const auto date = part.resolvedTransactionDate())
        rows.emplace_back(QStringLiteral("Date"), date->toString(QStringLiteral("dd MMM yyyy")));
    text("Transaction ID", part.resolvedShortCode());
    text("Ref ID", part.resolvedReferenceNumber());
    text("Bank", part.resolvedBank());
    amount("Expected Amount", part.expectedAmount);
    amount("Fee", part.fee);
    words("Payment Method", part.paymentMethod);
    words("Channel", part.processChannel);
    text("Processed By", part.processedBy);
    amount("Tax", part.tax);
    text("Teller", part.teller);
    words("Description", part.description);
    return rows;
}

// Strict parsing refuses a malformed address instead of repairing it. The host test is needed
// besides the scheme: "https:report.csv" has the right scheme but no host.
bool isOpenableExportPath(const QString& path) {
    const QUrl url(path.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.isRelative() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QCoro::Task<void> TransactionHistoryCubit::loadTransactionHistory(zt_core::MerchantTransactionHistoryRequest request) {
    // A request without a page number counts as page 1. The number is read here because the
    // request is moved away below.
    const qint64 page = request.pageNumber.value_or(1);
    if (page == 1) ++search_;
    // Later pages keep the number of the search they belong to. After the wait it is compared with
    // search_, and isAlive is asked first because search_ may be read only while the cubit still
    // exists. Late errors are dropped the same way as late rows.
    const quint64 search = search_;
    auto out = emitter();
    // The rows loaded so far go along even for page 1; they are replaced only when its reply
    // arrives.
    out(TransactionHistoryLoading{loaded_, page == 1});
    auto useCase = zt_core::CoreDependencyInjection::inject<MerchantTransactionHistoryUseCase>();
    auto reading = useCase->getMerchantTransaction(std::move(request));
    auto answer = co_await std::move(reading);
    // A newer search started meanwhile: this reply belongs to the old one.
    if (!out.isAlive() || search != search_) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::MerchantTransactionResponse>>(&answer)) {
        std::vector<zt_core::TransactionHistories> rows;
        // A reply without data counts as a single page with no rows, so it ends the list.
        qint64 pages = 1;
        if (ok->data.data) {
            rows = ok->data.data->transactionHistories.value_or(std::vector<zt_core::TransactionHistories>{});
            pages = ok->data.data->totalNumberOfPages;
        }
        // Later pages are added in the order their replies arrive. An error leaves loaded_ as it
        // was.
        if (page == 1) loaded_ = rows;
        else loaded_.insert(loaded_.end(), rows.begin(), rows.end());
        out(TransactionHistoryInfo{loaded_, page >= pages});
    } else {
        out(TransactionHistoryError{});
    }
}

QCoro::Task<void> ExportTransactionHistoryCubit::exportTransactionHistory(
    zt_core::MerchantTransactionHistoryRequest request) {
    auto out = emitter();
    out(ExportTransactionHistoryLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<ExportTransactionHistoryUseCase>();
    auto exporting = useCase->exportTransactionHistory(std::move(request));
    auto answer = co_await std::move(exporting);
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::ExportTransactionHistoryResponse>>(&answer)) {
        // A successful reply without a path is no usable export, so it becomes an error with the
        // reply's own message.
        if (ok->data.path.isEmpty()) out(ExportTransactionHistoryError{ok->data.message});
        else out(ExportTransactionHistoryResult{ok->data.path});
    } else {
        out(ExportTransactionHistoryError{std::get<zt_core::Error<zt_core::ExportTransactionHistoryResponse>>(answer).message});
    }
}

QCoro::Task<void> AccountBalanceCubit::loadAccountBalance() {
    auto out = emitter();
    out(AccountBalanceLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GetAccountBalanceUseCase>();
    auto reading = useCase->getAccountBalance();
    auto answer = co_await std::move(reading);
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::GetAccountBalanceResponse>>(&answer)) {
        out(AccountBalanceInfo{ok->data.availableBalance, ok->data.onHoldBalance});
    } else {
        // The error state has no message, so the failure's reason stops here.
        out(AccountBalanceError{});
    }
}

}  // namespace rodi::tavoro

namespace rodi::tavoro {
std::vector<std::pair<int, int>> dashSpans(int height, int dash, int gap) {
    std::vector<std::pair<int, int>> spans;
    // A height of 15 with the default 6 and 6 gives [0, 6) and [12, 15); a height of 0 gives none.
    // The sum of dash and gap must be above 0, or y would not advance and the loop would not end.
    for (int y = 0; y < height; y += dash + gap) spans.emplace_back(y, std::min(y + dash, height));
    return spans;
}
}  // namespace rodi::tavoro

#include "moc_merchant_transactions.cpp"
