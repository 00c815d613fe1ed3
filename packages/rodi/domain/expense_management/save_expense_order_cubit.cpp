#include "rodi/domain/expense_management/save_expense_order_cubit.h"

#include <QPointer>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"

namespace rodi {

namespace {

const QString kSaveExpenseTag = QStringLiteral("SaveExpenseOrderCubit");

}  // namespace

SaveExpenseOrderServices SaveExpenseOrderServices::fromLocator() {
    SaveExpenseOrderServices s;
    s.save = [](bool isUpdate, zt_core::ExpenseSaveRequest request)
        -> QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> {
        auto useCase = zt_core::CoreDependencyInjection::inject<SaveExpenseOrderUseCase>();
        auto call = useCase->call(isUpdate, std::move(request));
        co_return co_await std::move(call);
    };
    s.detail = [](qint64 id) -> QCoro::Task<zt_core::Resource<zt_core::ExpenseOrderDetailResponse>> {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetExpenseOrderDetailUseCase>();
        auto call = useCase->call(id);
        co_return co_await std::move(call);
    };
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    s.session = [](const zt_core::SessionMeta& meta) {
        auto& manager = zt_auth::SessionManager::instance();
        ExpenseSaveSession session;
        session.posDate = manager.posDate();
        session.storeId = manager.storeID();
        session.timezone = meta.store.timezone;
        session.userId = manager.userId().value_or(QString());
        session.userName = manager.userName().value_or(QString());
        session.deviceId = manager.deviceId().value_or(QString());
        if (!manager.batchId().isEmpty()) session.batchId = manager.batchId();
        return session;
    };
    s.preferences = zt_core::injectOrNull<zt_core::AppPreference>();
    return s;
}

SaveExpenseOrderCubit::SaveExpenseOrderCubit(SaveExpenseOrderServices services, QObject* parent)
    : Cubit(SaveExpenseOrderInitial{}, parent), services_(std::move(services)) {}

namespace {

using Preferences = std::shared_ptr<zt_core::AppPreference>;

std::vector<HeldExpenseOrder> readHeldIn(const Preferences& preferences) {
    std::vector<HeldExpenseOrder> held;
    if (!preferences) return held;
    const std::optional<QString> kept = preferences->getString(QString::fromLatin1(SaveExpenseOrderCubit::kPendingKey));
    if (!kept || kept->isEmpty()) return held;
    const zt_core::Json stored =
        zt_core::parseJsonTextOrLog(kept->toStdString(), QStringLiteral("the kept expense orders"), kSaveExpenseTag);
    if (!stored.is_array()) return held;
    for (const zt_core::Json& entry : stored) {
        if (!entry.is_object()) continue;
        const auto body = entry.value("body", zt_core::Json());
        if (!body.is_object()) continue;
        held.push_back({entry.value("isUpdate", false), expenseSaveRequestFromBody(body)});
    }
    return held;
}

void writeHeldIn(const Preferences& preferences, const std::vector<HeldExpenseOrder>& held) {
    if (!preferences) return;
    const QString key = QString::fromLatin1(SaveExpenseOrderCubit::kPendingKey);
    if (held.empty()) {
        preferences->removeKey(key);
        return;
    }
    zt_core::Json stored = zt_core::Json::array();
    for (const auto& entry : held) stored.push_back({{"isUpdate", entry.isUpdate}, {"body", entry.request.toJson()}});
    preferences->putString(key, QString::fromStdString(stored.dump()));
}

void forgetHeldIn(const Preferences& preferences, qint64 expenseOrderId) {
    std::vector<HeldExpenseOrder> held = readHeldIn(preferences);
    const auto before = held.size();
    std::erase_if(held, [&](const auto& entry) { return entry.request.expenseOrderID == expenseOrderId; });
    if (held.size() != before) writeHeldIn(preferences, held);
}

}  // namespace

std::vector<HeldExpenseOrder> SaveExpenseOrderCubit::readHeld() const { return readHeldIn(services_.preferences); }

void SaveExpenseOrderCubit::keep(bool isUpdate, const zt_core::ExpenseSaveRequest& request) {
    std::vector<HeldExpenseOrder> held = readHeld();
    std::erase_if(held, [&](const auto& entry) { return entry.request.expenseOrderID == request.expenseOrderID; });
    held.push_back({isUpdate, request});
    writeHeldIn(services_.preferences, held);
}

void SaveExpenseOrderCubit::forgetHeld(qint64 expenseOrderId) { forgetHeldIn(services_.preferences, expenseOrderId); }

std::optional<HeldExpenseOrder> SaveExpenseOrderCubit::heldNewExpense() const {
    for (auto& entry : readHeld()) {
        if (!entry.isUpdate) return entry;
    }
    return std::nullopt;
}

std::optional<HeldExpenseOrder> SaveExpenseOrderCubit::heldUpdate(qint64 expenseOrderId) const {
    for (auto& entry : readHeld()) {
        if (entry.isUpdate && entry.request.expenseOrderID == expenseOrderId) return entry;
    }
    return std::nullopt;
}

QCoro::Task<void> SaveExpenseOrderCubit::save(bool isUpdate, zt_core::ExpenseSaveRequest request) {
    if (isSaving()) co_return;
    emitState(SaveExpenseOrderLoading{});
    auto sending = send(isUpdate, std::move(request));
    co_await std::move(sending);
}

QCoro::Task<void> SaveExpenseOrderCubit::submit(bool isUpdate, ExpenseDraft draft, QString remark,
                                                qint64 expenseOrderId, QDateTime now) {
    if (isSaving()) co_return;
    emitState(SaveExpenseOrderLoading{});
    QPointer<SaveExpenseOrderCubit> self(this);
    const auto readMeta = services_.sessionMeta;
    const auto readSession = services_.session;
    std::optional<zt_core::SessionMeta> meta;
    for (int read = 0; read < 2 && !meta && readMeta; ++read) {
        auto reading = readMeta();
        meta = co_await std::move(reading);
        if (!self) co_return;
    }
    if (!meta || !readSession) {
        emitState(SaveExpenseOrderFailure{QString::fromLatin1(kExpenseSessionMissing)});
        co_return;
    }
    auto sending = send(isUpdate, buildExpenseSaveRequest(draft, remark, readSession(*meta), now, expenseOrderId));
    co_await std::move(sending);
}

QCoro::Task<void> SaveExpenseOrderCubit::send(bool isUpdate, zt_core::ExpenseSaveRequest request) {
    QPointer<SaveExpenseOrderCubit> self(this);
    const SaveExpenseOrderServices services = services_;
    const qint64 id = request.expenseOrderID;
    for (const HeldExpenseOrder& held : readHeld()) {
        if (held.request.expenseOrderID != id) continue;
        // A kept update of a new expense's id: its create was found booked
        // earlier, so whatever this editor sends now changes that expense.
        if (held.isUpdate && !isUpdate) isUpdate = true;
        if (held.isUpdate != isUpdate) continue;
        // Pressed again on what went out: the kept body goes, not one that
        // only differs in the time it was built at.
        const bool unchanged = sameExpense(held.request, request);
        if (unchanged) request = held.request;
        if (isUpdate) break;  // an update replaces: sent again, it changes nothing more
        auto asking = services.detail(id);
        const auto found = co_await std::move(asking);
        if (!self) co_return;
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::ExpenseOrderDetailResponse>>(&found)) {
            emitState(SaveExpenseOrderFailure{failed->message});
            co_return;
        }
        if (!std::get<zt_core::Result<zt_core::ExpenseOrderDetailResponse>>(found).data.lines.empty()) {
            if (unchanged) {
                forgetHeld(id);
                emitState(SaveExpenseOrderSuccess{QString(), request.expensesList.empty()});
                co_return;
            }
            // Booked as first sent, and changed since: the change is an
            // update of that expense, never dropped behind a success.
            isUpdate = true;
        }
        break;
    }
    keep(isUpdate, request);
    const bool voided = request.expensesList.empty();
    auto saving = services.save(isUpdate, std::move(request));
    const auto answer = co_await std::move(saving);
    // Answered or not, what happened is kept for the next editor even when
    // this one is gone.
    if (const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
        forgetHeldIn(services.preferences, id);
        if (!self) co_return;
        if (done->data.status) {
            emitState(SaveExpenseOrderSuccess{done->data.message, voided});
        } else {
            emitState(SaveExpenseOrderFailure{done->data.message});
        }
        co_return;
    }
    const auto& failed = std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer);
    // Refused, nothing was booked; lost or failed on the office's side, it
    // may have been, so it stays kept.
    if (refusedByBackOffice(failed.code)) forgetHeldIn(services.preferences, id);
    if (!self) co_return;
    emitState(SaveExpenseOrderFailure{failed.message});
}

}  // namespace rodi
