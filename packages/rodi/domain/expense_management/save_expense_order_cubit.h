#pragma once

// Saves one expense order, once. The body is kept under the preference
// "pendingExpenseOrders" (by its "expenseOrderID") before it goes out and is
// dropped once the back office answers, accepting or refusing; a post that
// got no answer stays kept, so a Save pressed again, or an editor opened
// after a restart, sends the same expense under the same id. Before a kept
// new expense goes again, the back office is asked for that id: found, it was
// booked and the save is done (changed since, the change goes as an update of
// that id); not found, the kept body is sent again.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/expense_management/expense_draft.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/network/resource.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

struct SaveExpenseOrderInitial {};
struct SaveExpenseOrderLoading {};
struct SaveExpenseOrderSuccess {
    QString message;      // the server's
    bool voided = false;  // the saved body had no lines
};
struct SaveExpenseOrderFailure {
    QString message;
};
using SaveExpenseOrderState =
    std::variant<SaveExpenseOrderInitial, SaveExpenseOrderLoading, SaveExpenseOrderSuccess, SaveExpenseOrderFailure>;

inline constexpr const char* kExpenseSessionMissing = "Session details not found";

struct SaveExpenseOrderServices {
    std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(bool isUpdate,
                                                                              zt_core::ExpenseSaveRequest request)>
        save;
    std::function<QCoro::Task<zt_core::Resource<zt_core::ExpenseOrderDetailResponse>>(qint64 expenseOrderId)> detail;
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;
    // The session's business date, store, user, device and shift beside the
    // store's time zone from the meta.
    std::function<ExpenseSaveSession(const zt_core::SessionMeta&)> session;
    std::shared_ptr<zt_core::AppPreference> preferences;

    // The registered use cases and preferences, and the signed-in session.
    static SaveExpenseOrderServices fromLocator();
};

// A body sent without an answer, kept until one comes.
struct HeldExpenseOrder {
    bool isUpdate = false;
    zt_core::ExpenseSaveRequest request;
};

class SaveExpenseOrderCubit : public zt_core::Cubit<SaveExpenseOrderState> {
    Q_OBJECT
public:
    static constexpr const char* kPendingKey = "pendingExpenseOrders";

    explicit SaveExpenseOrderCubit(SaveExpenseOrderServices services = SaveExpenseOrderServices::fromLocator(),
                                   QObject* parent = nullptr);

    // Loading, then Success (the server's message, voided for a body without
    // lines) or Failure (its message; a false "status" is one). While Loading
    // a second call does nothing.
    QCoro::Task<void> save(bool isUpdate, zt_core::ExpenseSaveRequest request);
    // Reads the session (twice when the first read finds none: without it
    // "Session details not found" and nothing is sent), builds the body of
    // the draft at `now` and saves it. Ignored while Loading.
    QCoro::Task<void> submit(bool isUpdate, ExpenseDraft draft, QString remark, qint64 expenseOrderId,
                             QDateTime now = QDateTime::currentDateTime());

    bool isSaving() const { return std::holds_alternative<SaveExpenseOrderLoading>(state()); }
    // The kept new expense an editor of a new one offers first, if any.
    std::optional<HeldExpenseOrder> heldNewExpense() const;
    // The kept update of that order, if any.
    std::optional<HeldExpenseOrder> heldUpdate(qint64 expenseOrderId) const;
    // The user gave the kept one up (discarded the editor that offered it).
    void forgetHeld(qint64 expenseOrderId);

private:
    QCoro::Task<void> send(bool isUpdate, zt_core::ExpenseSaveRequest request);
    std::vector<HeldExpenseOrder> readHeld() const;
    void keep(bool isUpdate, const zt_core::ExpenseSaveRequest& request);

    SaveExpenseOrderServices services_;
};

}  // namespace rodi
