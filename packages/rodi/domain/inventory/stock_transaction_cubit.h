#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/inventory/stock_product_dto.h"
#include "zt_core/models/order/requests/add_stock_status_model.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/session/session_meta.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

class InventoryUpdateUseCase;
class StockInUseCase;

struct StockTransactionInitial {};
struct StockTransactionLoading {};
struct AddStockTransactionResult {
    zt_core::AddStockStatusModel status;
};
struct StockTransactionError {
    QString message;
};
// The back office booked the document but found lines off its stock: each
// needs a remark before the document completes.
struct StockValidationRequired {
    std::vector<zt_core::StockProductDTO> products;
    qint64 transactionId = -1;
    InventoryOperationMode mode;
};
using StockTransactionState = std::variant<StockTransactionInitial, StockTransactionLoading, AddStockTransactionResult,
                                           StockTransactionError, StockValidationRequired>;

struct StockTransactionServices {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;
    std::shared_ptr<StockInUseCase> stockIn;
    std::shared_ptr<InventoryUpdateUseCase> inventory;
    // Keeps the document that is out without an answer, so a stop before
    // the answer sends the same one again at the next start.
    std::shared_ptr<zt_core::AppPreference> preferences;
    std::function<QString()> posDate;  // the session's business date
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    static StockTransactionServices fromLocator();
};

// Posts the four stock documents that move stock at once (stock in,
// transfer, stock out, count) and completes a count's discrepancies.
//
// One idempotency key per document: made at its first posting and sent on
// every retry; a new one only once the back office booked it. A post without
// an answer (time-out, dropped connection, a reply that could not be read)
// may have been booked, so its body is held as it was sent, written to the
// preference "pendingStockDocument" before it goes out, and every retry
// sends that body (the cart is then read-only, `cartHeld`). A refusal booked
// nothing: the next posting takes the corrected cart under the same key.
// The local stock moves only on the back office's confirmation, once.
class StockTransactionCubit : public zt_core::Cubit<StockTransactionState> {
    Q_OBJECT
public:
    static constexpr const char* kPendingKey = "pendingStockDocument";

    // A document left unanswered by an earlier run is taken up held.
    explicit StockTransactionCubit(StockTransactionServices services, QObject* parent = nullptr);

    // Emits Loading, then Result, ValidationRequired or Error. Without the
    // session after two reads: "Session details not found" and nothing is
    // sent; with a line whose amounts are still being computed: "Please
    // wait..."; while a count's review is open (closed without Save) the
    // same review comes again and nothing is sent; while a post is out,
    // nothing happens.
    void stockTransaction(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                          std::vector<zt_core::CartItem> lines, InventoryOperationMode mode);
    QCoro::Task<void> stockTransactionTask(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                                           std::vector<zt_core::CartItem> lines, InventoryOperationMode mode);
    // Sends the held document again (after a restart, or a lost answer).
    QCoro::Task<void> resendHeldDocument();

    // Sends the remarks of a count's discrepancies. Emits Loading, then the
    // result; on a failure the error and then the same review again (the
    // document is booked: posting it again would book a second one).
    void validateRemarks(qint64 transactionId, std::vector<zt_core::StockProductDTO> products,
                         InventoryOperationMode mode);
    QCoro::Task<void> validateRemarksTask(qint64 transactionId, std::vector<zt_core::StockProductDTO> products,
                                          InventoryOperationMode mode);
    // Stores a remark into the review's line: the same review is emitted with it.
    void setRemark(std::size_t line, QString remark);

    // Applies the items with the mode's update; kinds without one change
    // nothing. Done when the local tables are written.
    QCoro::Task<void> updateInventory(std::vector<zt_core::InventoryUpdate> items, InventoryOperationMode mode);

    // A document went out and no answer came: the cart may not change.
    bool cartHeld() const { return document_ && document_->heldBody.has_value(); }
    // The key of the document being posted; empty between documents.
    QString documentKey() const { return document_ ? document_->key : QString(); }

    // The body a posting sends, as the document's rules build it.
    static zt_core::StockTransaction buildStockTransactionRequest(
        const std::vector<zt_core::CartItem>& lines, const zt_core::AmountDetail& amountDetail,
        const zt_core::LineAmounts& lineAmounts, const zt_core::SessionMeta& meta, const InventoryOperationMode& mode,
        const QString& idempotencyKey, const QString& posDate);

private:
    struct Document {
        QString key;
        std::optional<zt_core::Json> heldBody;
        std::size_t kind = 0;  // the mode's index
        std::vector<zt_core::InventoryUpdate> items;
        QString sourceName;
    };

    QCoro::Task<void> post(zt_core::Json body, InventoryOperationMode mode);
    void keepHeld();
    void forgetHeld();
    void restoreHeld();
    QString newKey(const zt_core::SessionMeta& meta);

    StockTransactionServices services_;
    std::optional<Document> document_;
    std::optional<InventoryOperationMode> mode_;
    // The lines that agreed with the back office's stock while a review is
    // open: moved with the remarks.
    std::vector<zt_core::InventoryUpdate> agreeing_;
    QString lastKey_;
    bool busy_ = false;
};

}  // namespace rodi
