#pragma once

// The merchant's account on the sibling product's rails, as the history page,
// its filter and export, and the drawer's balance card see it: the request a
// page of history sends, the filter's options and choices, how a transaction
// row reads, and the three state holders.

#include <optional>
#include <variant>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/merchant_transaction_records.h"

namespace rodi::tavoro {

// BANK_TRANSFER reads "Bank Transfer", "ussd, qr_code" reads "Ussd, Qr Code".
QString capitalizeWords(const QString& text);

// ---- filter ----
// One option of the filter page (not the tender enumeration).
struct PaymentMode {
    QString label;
    QString code;       // empty for the "all" options
    QString groupType;  // "PAYMENT" or "MONEY_TRANSFER"
    bool operator==(const PaymentMode&) const = default;
};
// "Billing", "Bank Account", "VAS".
const QStringList& filterCategories();
// The options of a category in their fixed order; none for "VAS".
std::vector<PaymentMode> filterOptions(const QString& category);

struct TransactionFilterData {
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    QString selectedCategory = QStringLiteral("Billing");
    std::vector<PaymentMode> selectedOptions;  // in the order chosen
};

// What the filter page does with a tap; it keeps the options of one
// category only.
class TransactionFilterChoice {
public:
    explicit TransactionFilterChoice(std::optional<TransactionFilterData> current = std::nullopt);
    const TransactionFilterData& data() const { return data_; }
    std::vector<PaymentMode> currentCategoryItems() const { return filterOptions(data_.selectedCategory); }
    bool isChecked(const PaymentMode& option) const;
    // The refusal shown when options are still checked; none when switched
    // (or when the category was already selected).
    std::optional<QString> selectCategory(const QString& category);
    // An "all" option checks or clears the whole category; another one adds
    // or removes itself only.
    void setChecked(const PaymentMode& option, bool checked);
    void setStartDate(std::optional<QDate> date) { data_.startDate = date; }
    void setEndDate(std::optional<QDate> date) { data_.endDate = date; }
    // Both dates and the options; the category stays.
    void clearAll();

private:
    TransactionFilterData data_;
};

// The request of one page of history: the filter's dates (else the last 90
// days up to `today`), the trimmed search text, the group of the first
// option and the codes of the chosen options by group.
zt_core::MerchantTransactionHistoryRequest historyRequest(const std::optional<TransactionFilterData>& filter,
                                                          const QString& searchText, qint64 pageNumber,
                                                          const QDate& today);

// ---- how a transaction reads ----
enum class AmountTone { credit, debit, zero };
bool isDebit(const zt_core::TransactionHistories& t);
// "-₦120.00" for a debit, "₦250.00" for a credit, "₦0.00" without a minus.
QString amountText(const zt_core::TransactionHistories& t);
// Red for a debit or a failed status, green for a credit, grey for 0.
AmountTone amountTone(const zt_core::TransactionHistories& t);
// "Transfer Payment" for the status "pending" exactly, else the method.
QString rowTitle(const zt_core::TransactionHistories& t);
// The last payment date as "yyyy-MM-dd HH:mm:ss" in local time; empty when
// it is no whole number.
QString rowSubtitle(const zt_core::TransactionHistories& t);
// The avatar's letter: the first part payment's customer, else "T".
QString avatarLetter(const zt_core::TransactionHistories& t);

enum class StatusKind { successful, failed, expired, pending, cancelled, other };
struct StatusChip {
    QString label;
    StatusKind kind = StatusKind::other;
};
StatusChip statusChip(const QString& status);

// The detail pane's heading values.
QString detailReference(const zt_core::TransactionHistories& t);
// "dd MMM yyyy", "-" when there is no date.
QString detailDate(const zt_core::TransactionHistories& t);
// "Fee : ₦ " + the request fee with two decimals.
QString detailFee(const zt_core::TransactionHistories& t);
QString detailPayer(const zt_core::TransactionHistories& t);
// The rows of a part payment's card, in order, only those with a value.
std::vector<std::pair<QString, QString>> partPaymentRows(const zt_core::PartPayment& part,
                                                         const zt_core::TransactionHistories& t);
// "₦ 12.50".
QString money(double value);

// The export's address opens only as an absolute https address.
bool isOpenableExportPath(const QString& path);

// ---- state holders ----
struct TransactionHistoryInitial {};
struct TransactionHistoryLoading {
    std::vector<zt_core::TransactionHistories> loaded;
    bool firstPage = false;
};
struct TransactionHistoryInfo {
    std::vector<zt_core::TransactionHistories> loaded;
    bool lastPage = false;
};
struct TransactionHistoryError {};
using TransactionHistoryState = std::variant<TransactionHistoryInitial, TransactionHistoryLoading,
                                             TransactionHistoryInfo, TransactionHistoryError>;

// Over the registered MerchantTransactionHistoryUseCase. A page-1 load
// starts a new search: the replies of earlier searches still on their way
// are dropped.
class TransactionHistoryCubit : public zt_core::Cubit<TransactionHistoryState> {
    Q_OBJECT
public:
    explicit TransactionHistoryCubit(QObject* parent = nullptr) : Cubit(TransactionHistoryInitial{}, parent) {}
    QCoro::Task<void> loadTransactionHistory(zt_core::MerchantTransactionHistoryRequest request);
    const std::vector<zt_core::TransactionHistories>& loaded() const { return loaded_; }

private:
    std::vector<zt_core::TransactionHistories> loaded_;
    quint64 search_ = 0;
};

struct ExportTransactionHistoryInitial {};
struct ExportTransactionHistoryLoading {};
struct ExportTransactionHistoryResult {
    QString path;
};
struct ExportTransactionHistoryError {
    QString message;
};
using ExportTransactionHistoryState =
    std::variant<ExportTransactionHistoryInitial, ExportTransactionHistoryLoading, ExportTransactionHistoryResult,
                 ExportTransactionHistoryError>;

class ExportTransactionHistoryCubit : public zt_core::Cubit<ExportTransactionHistoryState> {
    Q_OBJECT
public:
    explicit ExportTransactionHistoryCubit(QObject* parent = nullptr) : Cubit(ExportTransactionHistoryInitial{}, parent) {}
    QCoro::Task<void> exportTransactionHistory(zt_core::MerchantTransactionHistoryRequest request);
};

struct AccountBalanceInitial {};
struct AccountBalanceLoading {};
struct AccountBalanceInfo {
    double availableBalance = 0;
    double onHoldBalance = 0;
};
struct AccountBalanceError {};
using AccountBalanceState =
    std::variant<AccountBalanceInitial, AccountBalanceLoading, AccountBalanceInfo, AccountBalanceError>;

class AccountBalanceCubit : public zt_core::Cubit<AccountBalanceState> {
    Q_OBJECT
public:
    explicit AccountBalanceCubit(QObject* parent = nullptr) : Cubit(AccountBalanceInitial{}, parent) {}
    QCoro::Task<void> loadAccountBalance();
};

}  // namespace rodi::tavoro

namespace rodi::tavoro {
// The dashes of a vertical divider of the height: [start, end) pairs, the
// last cut at the bottom edge.
std::vector<std::pair<int, int>> dashSpans(int height, int dash = 6, int gap = 6);
}  // namespace rodi::tavoro

#include <QMetaType>
Q_DECLARE_METATYPE(rodi::tavoro::TransactionFilterData)
