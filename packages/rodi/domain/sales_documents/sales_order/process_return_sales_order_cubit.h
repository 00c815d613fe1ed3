#pragma once

// Processing an approved return of a sales order: which follow-ups the back
// office performs, the refund paid back through the payment page, and the
// post. The refund is what the customer was charged for the returned units
// (|"payableAmount"|), paid back within what the order's tenders took less
// the refunds of its returns already processed.
//
// Once money has been paid back the post must not be lost: the request and
// the payment are kept in the outbox under the return's refund order id
// before the first post (ProcessReturnPosting), so a failed or unanswered
// post is sent again by the outbox and never paid a second time.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/process_return_posting.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sales_order/process_return_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_summary.h"
#include "zt_core/models/session/session_meta.h"

namespace rodi {

inline constexpr const char* kProcessReturnNoDetailsMessage = "Return details not found";
inline constexpr const char* kProcessReturnNoPaymentMessage = "Payment details not found";
inline constexpr const char* kProcessReturnNoBalanceMessage = "No refundable payment balance available";
inline constexpr const char* kProcessReturnAlreadyProcessedMessage = "This return has already been processed";
inline constexpr const char* kProcessReturnNotApprovedMessage = "Return is not approved yet";

// "Return Sales Order", "Return Fulfillment", "Return Invoice", "Update Inventory".
QString processReturnActionLabel(zt_core::ProcessReturnSalesOrderAction action);

enum class ProcessReturnSubmitStatus { editing, submitting, success, failure };

struct ProcessReturnSalesOrderState {
    zt_core::SalesOrderReturn salesReturn;
    std::vector<zt_core::ProcessReturnSalesOrderAction> actions;
    std::vector<zt_core::ProcessReturnSalesOrderAction> requiredActions;
    // In the order they were ticked; the required ones first.
    std::vector<zt_core::ProcessReturnSalesOrderAction> selectedActions;
    ProcessReturnSubmitStatus status = ProcessReturnSubmitStatus::editing;
    std::optional<QString> message;
    // The refund was paid and its post is kept in the outbox: the sheet is
    // done with it whatever the answer, and takes no second payment.
    bool paymentKept = false;

    // The actions by the return's type (trimmed, upper-cased) and whether it
    // names a fulfilment; the required ones ticked.
    static ProcessReturnSalesOrderState initial(const zt_core::SalesOrderReturn& salesReturn);

    // |"payableAmount"|: what the customer was charged for the returned units.
    double refundAmount() const { return salesReturn.refundAmount(); }
    bool isRequired(zt_core::ProcessReturnSalesOrderAction action) const;
    bool isSelected(zt_core::ProcessReturnSalesOrderAction action) const;
    bool requiresPayment() const;
    bool canSkipPayment() const { return !requiresPayment(); }
    // "Next" when a payment is taken, else "Done".
    QString submitButtonText() const;
    bool canSubmit() const;

    // selectedActions and status replace theirs when given; the message is
    // always replaced.
    ProcessReturnSalesOrderState copyWith(std::optional<std::vector<zt_core::ProcessReturnSalesOrderAction>> selected,
                                          std::optional<ProcessReturnSubmitStatus> nextStatus,
                                          std::optional<QString> nextMessage) const;
};

// The refund splits of the order's payments: amounts of 0 or less, an
// empty tender type and "PAYMENT_CREDIT" (left on credit, never paid) give
// none; the rest summed per type in the order types first occur. One type
// alone is capped at `amount` (never more than it took).
std::vector<zt_core::PaymentSplit> processReturnRefundSplits(const std::vector<zt_core::SalesOrderPayment>& payments,
                                                             double amount);

// What the payment page may pay back for `salesReturn`: its refund, at most
// the splits' sum less the refunds of the order's other returns already
// processed (approved, order status no longer "PENDING"). 0 or less: nothing.
double refundablePaymentAmount(const zt_core::SalesOrderReturn& salesReturn,
                               const std::vector<zt_core::SalesOrderPayment>& payments,
                               const std::vector<zt_core::SalesOrderReturn>& orderReturns);

// What the sheet opens the payment page with.
struct ProcessReturnPaymentPlan {
    zt_core::PaymentRequest request;
    double amount = 0;
};

class ProcessReturnSalesOrderCubit : public zt_core::Cubit<ProcessReturnSalesOrderState> {
    Q_OBJECT
public:
    using SessionRead = std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()>;
    struct Services {
        std::shared_ptr<ProcessReturnSalesOrderUseCase> processReturn;
        // The order read again from the back office just before the refund
        // is paid: another till may have processed the return meanwhile.
        std::shared_ptr<GetSalesOrderDetailUseCase> orderDetail;
        // Keeps a paid refund in the outbox and posts it.
        ProcessReturnPostingServices posting;
        // Defaults to the signed-in session's meta (read once more when missing).
        SessionRead session;

        static Services fromLocator();
    };

    ProcessReturnSalesOrderCubit(Services services, zt_core::SalesOrderReturn salesReturn, QObject* parent = nullptr);

    // A required action is left as it is; any other is removed when ticked,
    // appended when not. Keeps the status, clears the message.
    void toggleAction(zt_core::ProcessReturnSalesOrderAction action);

    // Before any money moves: the refund order id, the session, a refund of
    // the same id already waiting in the outbox, the order read again from
    // the back office (the return still waiting to be processed there, the
    // balance from its tenders and its returns as they are now, not as the
    // caller read them), and a refundable balance.
    // None (the reason emitted as a failure) when the payment page must not
    // open; the request the page is opened with otherwise.
    QCoro::Task<std::optional<ProcessReturnPaymentPlan>> preparePayment(zt_core::SalesOrderSummary summary,
                                                                        std::vector<zt_core::SalesOrderPayment> payments,
                                                                        std::vector<zt_core::SalesOrderReturn> orderReturns);

    // Nothing while canSubmit is false. A payment required and none given
    // fails with "Payment details not found". Emits submitting, then success
    // (the server's message) or failure. Payments taken are kept in the
    // outbox before the post: a post not acknowledged ends in success with
    // the waiting message (paymentKept), a refusal in failure (paymentKept,
    // the task stopped with its reason).
    QCoro::Task<void> submit(std::vector<zt_core::OrderPayment> payments);

private:
    Services services_;
};

}  // namespace rodi
