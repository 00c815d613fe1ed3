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
#include "rodi/domain/sales_documents/sales_document_drafts.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/order/requests/create_purchase_order_status_model.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/session/session_meta.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

class PurchaseOrderUseCase;

struct CreatePurchaseOrderInitial {};
struct CreatePurchaseOrderLoading {};
struct CreatePurchaseOrderSuccess {
    zt_core::CreatePurchaseOrderStatusModel statusModel;
};
struct CreatePurchaseOrderError {
    QString message;
};
using CreatePurchaseOrderState = std::variant<CreatePurchaseOrderInitial, CreatePurchaseOrderLoading,
                                              CreatePurchaseOrderSuccess, CreatePurchaseOrderError>;

struct CreatePurchaseOrderServices {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;
    std::shared_ptr<PurchaseOrderUseCase> purchaseOrders;
    // Keeps the order that is out without an answer (its body and key).
    std::shared_ptr<zt_core::AppPreference> preferences;
    OrderLinesBuilder orderLines;
    std::function<QString()> currencyCode;  // the cached chain currency, "INR" without one
    std::function<QString()> posDate;       // the session's business date
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    static CreatePurchaseOrderServices fromLocator();
};

inline const QString kBundleInPurchaseOrder = QStringLiteral("Bundles can't be added to a purchase order.");

// Raises a purchase order, or updates one, from the priced cart and its header.
//
// The order's body carries no key of its own, so each order raised gets one
// "Idempotency-Key" and its body is built once (its creation and transaction
// times fixed then); both are kept, beside any other order still without an
// answer, under the preference "pendingPurchaseOrder" before the first post
// (the store writes its file through, synced, before the post goes out) and
// cleared only once an answer is in. A retry of the same order in the same
// run sends that body under that key. A post that got no answer may have been
// booked by a back office that does not honour the key: the retry first asks
// "oldPurchaseOrderDetail" for the order's day and takes an order of this
// device with this order's "orderCreationTimeLocal" as its success. A refusal
// of an order raised in this run booked nothing and holds nothing; one kept
// from an earlier run stays kept until it is given up. The next order gets a
// new key.
//
// An order kept by an earlier run is never sent by itself nor with another
// order: the purchase orders page looks it up (checkHeldOrder) and offers it
// to the buyer, who sends it again (resendHeldOrder) or gives it up
// (discardHeldOrder).
class CreatePurchaseOrderCubit : public zt_core::Cubit<CreatePurchaseOrderState> {
    Q_OBJECT
public:
    static constexpr const char* kPendingKey = "pendingPurchaseOrder";

    // The oldest order kept by an earlier run is taken up held and, as it may
    // have been booked, resent only after the day's list shows it is not.
    explicit CreatePurchaseOrderCubit(CreatePurchaseOrderServices services, QObject* parent = nullptr);

    // Without the session after two reads: "Session details not found", no
    // loading. A bundle line: refused, nothing sent. A line still being
    // priced: "Please wait...". Then Loading and Success or Error. The same
    // order again after its answer was lost goes under its key; any other
    // order goes under a key of its own, an earlier one staying kept; while
    // one is out, nothing happens.
    void createPurchaseOrder(zt_core::AmountDetail amountDetail, CreatePurchaseOrderMode mode,
                             zt_core::LineAmounts lineAmounts, std::vector<zt_core::CartItem> cartItems);
    QCoro::Task<void> createPurchaseOrderTask(zt_core::AmountDetail amountDetail, CreatePurchaseOrderMode mode,
                                              zt_core::LineAmounts lineAmounts,
                                              std::vector<zt_core::CartItem> cartItems);
    // Sends the held order again (after a restart or a lost answer).
    QCoro::Task<void> resendHeldOrder();

    // What the day's list says of the held order, nothing posted: `booked`
    // (cleared, the state Success with its number), `notBooked` (held, to be
    // offered), `unknown` (the list could not be read; held, the state the
    // error), `none` (nothing held, or an order out now). An update cannot be
    // told from its order in the list: `notBooked`, as resending it replaces
    // the order with the same body.
    enum class HeldCheck { none, booked, notBooked, unknown };
    QCoro::Task<HeldCheck> checkHeldOrder();
    // The buyer gave the held order up: gone from memory and from the store.
    void discardHeldOrder();

    bool held() const { return pending_.has_value(); }
    QString heldKey() const { return pending_ ? pending_->key : QString(); }
    // The held body as it was built (empty without one).
    zt_core::Json heldBody() const { return pending_ ? pending_->body : zt_core::Json(); }
    bool heldIsUpdate() const { return pending_ && pending_->update; }
    // How many orders were saved (or found saved) in this run: a list shown
    // before reads itself again when this has moved.
    static int savedInThisRun();
    // How many orders the store keeps without an answer.
    static int keptCount(const zt_core::AppPreference& preferences);

    // The body's fields as the order's rules fill them; `orderItems` are the
    // built order lines, `createdAt` the one reading of the local time.
    static zt_core::CreatePurchaseOrderRequest buildPurchaseOrderRequest(
        const zt_core::Json& orderItems, const zt_core::AmountDetail& amountDetail, const zt_core::SessionMeta& meta,
        const CreatePurchaseOrderMode& mode, const QString& currency, const QString& posDate,
        const QString& createdAt);

private:
    struct Pending {
        QString key;
        zt_core::Json body;
        bool update = false;
        bool unanswered = false;  // out once without an answer: it may be booked
        bool earlier = false;     // taken up from the store, not raised in this run
    };
    QCoro::Task<std::optional<zt_core::CreatePurchaseOrderRequest>> _buildPurchaseOrderRequest(
        std::vector<zt_core::CartItem> cartItems, zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
        zt_core::SessionMeta meta, CreatePurchaseOrderMode mode);
    QCoro::Task<bool> post(bool announce = true);
    // What the day's list says of the held body: the number it was booked
    // under, or nothing; `failure` set when the list could not be read, and
    // then whether it was booked is not known.
    struct Lookup {
        std::optional<QString> booked;
        std::optional<QString> failure;
    };
    // The order of this body already booked, by its device and creation time.
    QCoro::Task<Lookup> bookedEarlier();
    static bool sameOrder(const zt_core::Json& held, const zt_core::Json& fresh);
    void succeed(const QString& message, const QString& purchaseOrderId, bool announce);
    void keep();
    void forget();
    QString newKey(const zt_core::SessionMeta& meta);

    CreatePurchaseOrderServices services_;
    std::optional<Pending> pending_;
    QString lastKey_;
    bool busy_ = false;
};

}  // namespace rodi
