/*
 * Turns each step of the merchant sign-in into a stream of states for its page. Most steps launch
 * a coroutine that awaits one use case and emits either a failure or a success from the answer.
 * Login, client registration and the access token write their data into the shared SessionManager
 * before they emit success, so a listener can already read it there. The order matters:
 * registration needs a stored user id, and the token request needs the client credentials that
 * registration stores. Store search and selection run locally, without a use case.
 */
#include "zt_auth/sign_in/sign_in_cubits.h"

#include "zt_auth/session/session_manager.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_auth {

// ---- merchant login ----

LoginCubit::LoginCubit(std::shared_ptr<LoginUseCase> useCase, QObject* parent)
    : Cubit(LoginInitial{}, parent), useCase_(std::move(useCase)) {}

// The coroutine works on copies of the use case pointer and both texts and never touches the cubit
// itself, so the request does not depend on the page still being open. A failed login leaves the
// session as it was.
void LoginCubit::login(const QString& password, const QString& userName) {
    emitState(LoginLoading{});
    launch([useCase = useCase_, password, userName](zt_core::StateEmitter<LoginState> out) -> QCoro::Task<void> {
        auto asking = useCase->call(password, userName);
        const zt_core::Resource<zt_core::AuthenticatedData> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::AuthenticatedData>>(&answer)) {
            out(LoginError{failed->code, failed->message});
            co_return;
        }
        // std::get throws when the variant holds another alternative, so the error branch must
        // return before this.
        const zt_core::AuthenticatedData& data = std::get<zt_core::Result<zt_core::AuthenticatedData>>(answer).data;
        SessionManager& session = SessionManager::instance();
        session.setChainID(data.chainID);
        // The session keeps the user id as text, so 42 is stored as "42".
        session.setUserId(QString::number(data.userID));
        session.setIndustry(data.industry);
        session.setRole(data.isAdmin, data.roleID);
        // This is the name passed in by the caller, not one taken from the reply.
        session.setUserName(userName);
        out(OpenStoreListState{data});
    });
}

// Sends no request; it only tells the listeners to move on to the token step, whose work is done
// by GenerateAccessTokenCubit.
void LoginCubit::getNewToken() { emitState(NewAccessTokenState{}); }

// ---- access token ----

GenerateAccessTokenCubit::GenerateAccessTokenCubit(std::shared_ptr<GenerateAccessTokenUseCase> useCase,
                                                   QObject* parent)
    : Cubit(GenerateAccessTokenInitial{}, parent), useCase_(std::move(useCase)) {}

// This operation has no loading state: listeners hear nothing until the token or an error arrives.
void GenerateAccessTokenCubit::generate() {
    const auto& client = SessionManager::instance().clientInfo();
    // A missing client, an empty id or an empty secret each end here, before any request is sent.
    // The null test comes first because the other two dereference the optional.
    if (!client || client->client_id.isEmpty() || client->client_secret.isEmpty()) {
        emitState(GenerateAccessTokenError{QStringLiteral("Client ID or Secret not found")});
        return;
    }
    // Id and secret are copied because client refers to the session's own field, which a sign-out
    // or a new registration may change while the request is pending.
    launch([useCase = useCase_, id = client->client_id,
            secret = client->client_secret](zt_core::StateEmitter<GenerateAccessTokenState> out) -> QCoro::Task<void> {
        auto asking = useCase->call(id, secret);
        const zt_core::Resource<QString> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<QString>>(&answer)) {
            out(GenerateAccessTokenError{failed->message});
            co_return;
        }
        const QString token = std::get<zt_core::Result<QString>>(answer).data;
        // Reached only on success, so a failed renewal keeps the token the session already had.
        SessionManager::instance().setToken(token);
        out(GenerateAccessTokenResult{token});
    });
}

// ---- store list ----

StoreListCubit::StoreListCubit(std::vector<zt_core::StoreItem> stores, QObject* parent)
    : Cubit(StoreListInitial{}, parent), stores_(std::move(stores)) {}

// Emits the full list again, which also undoes an earlier search.
void StoreListCubit::getStores() { emitResult(stores_); }

std::vector<zt_core::StoreItem> StoreListCubit::matching(const std::vector<zt_core::StoreItem>& stores,
                                                         const QString& query) {
    // A blank typed before or after the name would otherwise hide every store.
    const QString wanted = query.trimmed();
    if (wanted.isEmpty()) return stores;
    std::vector<zt_core::StoreItem> out;
    for (const zt_core::StoreItem& store : stores) {
        // With the query " mart ", the trimmed "mart" matches "Super Mart" and "Martin's" but not
        // "Market".
        if (store.storeName.contains(wanted, Qt::CaseInsensitive)) out.push_back(store);
    }
    return out;
}

// Filters the complete list each time, not the last result, so shortening the query brings stores
// back.
void StoreListCubit::search(const QString& query) { emitResult(matching(stores_, query)); }

// An empty list gives the same state whether there were no stores at all or none matched the
// search.
void StoreListCubit::emitResult(std::vector<zt_core::StoreItem> stores) {
    if (stores.empty()) {
        emitState(StoreListEmpty{});
    } else {
        emitState(StoreListResult{std::move(stores)});
    }
}

StoreSelectionCubit::StoreSelectionCubit(QObject* parent) : Cubit(StoreSelectionState{}, parent) {}

// The store id is not written here; generateClient stores the one from the registration reply.
void StoreSelectionCubit::onSelect(const zt_core::StoreItem& store) {
    SessionManager& session = SessionManager::instance();
    session.setStoreName(store.storeName);
    session.setRegionId(store.regionID);
    emitState(StoreSelectionState{store});
}

// ---- client registration ----

GenerateClientCubit::GenerateClientCubit(std::shared_ptr<GenerateClientUseCase> useCase, DeviceInfoSource deviceInfo,
                                         QObject* parent)
    : Cubit(GenerateClientInitial{}, parent), useCase_(std::move(useCase)), deviceInfoSource_(std::move(deviceInfo)) {}

// The user id is read from the preferences before the coroutine starts, so a later change of user
// does not affect this registration.
void GenerateClientCubit::generateClient(qint64 storeId) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    const std::optional<QString> userId = prefs->getString(QStringLiteral("user_id"));
    // QPointer turns null when the cubit is destroyed. The device lookup may finish after that,
    // and storing its result is the one step that touches the cubit.
    QPointer<GenerateClientCubit> self(this);
    launch([self, useCase = useCase_, source = deviceInfoSource_, userId,
            storeId](zt_core::StateEmitter<GenerateClientState> out) -> QCoro::Task<void> {
        auto finding = source();
        const zt_core::DeviceInfo device = co_await std::move(finding);
        // Stored before the user check, so deviceInfo() is filled even when the operation then
        // ends with "User not found".
        if (self) self->deviceInfo_ = device;
        if (!userId) {
            out(GenerateClientError{QStringLiteral("User not found")});
            co_return;
        }
        // Loading starts only here, after the device lookup and the user check, so isLoading() is
        // still false while the device is being read.
        out(GenerateClientLoading{});
        auto asking = useCase->call(device.serialNumber, QString::number(storeId), *userId);
        const zt_core::Resource<zt_core::ClientData> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::ClientData>>(&answer)) {
            out(GenerateClientError{failed->message});
            co_return;
        }
        const zt_core::ClientData& data = std::get<zt_core::Result<zt_core::ClientData>>(answer).data;
        SessionManager& session = SessionManager::instance();
        // These are the credentials that GenerateAccessTokenCubit::generate reads, so registration
        // must succeed before a first token can be requested.
        session.setClientInfo(data.clientInfo);
        session.setStoreID(data.storeId);
        out(GenerateClientResult{data});
    });
}

// ---- forgotten password, reset, demo request ----

SendOtpForForgotPasswordCubit::SendOtpForForgotPasswordCubit(std::shared_ptr<ForgotPasswordUseCase> useCase,
                                                             QObject* parent)
    : Cubit(SendOtpForForgotPasswordInitial{}, parent), useCase_(std::move(useCase)) {}

// Writes nothing to the session: the reply reaches the page only inside the success state. The
// failure state carries the message alone, without the error code that LoginError has.
void SendOtpForForgotPasswordCubit::forgotPassword(zt_core::SendOtpForForgotPasswordRequest request) {
    using Reply = zt_core::SendOtpForForgotPasswordResponse;
    emitState(SendOtpForForgotPasswordLoading{});
    launch([useCase = useCase_, request](zt_core::StateEmitter<SendOtpForForgotPasswordState> out) -> QCoro::Task<void> {
        auto asking = useCase->forgotPassword(request);
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(SendOtpForForgotPasswordFailure{failed->message});
        } else {
            out(SendOtpForForgotPasswordSuccess{std::get<zt_core::Result<Reply>>(answer).data});
        }
    });
}

VerifyOtpCubit::VerifyOtpCubit(std::shared_ptr<ForgotPasswordUseCase> useCase, QObject* parent)
    : Cubit(VerifyOtpInitial{}, parent), useCase_(std::move(useCase)) {}

// Uses the same use case type as the sending step but keeps nothing from its reply, so the caller
// has to put all that verification needs into the request.
void VerifyOtpCubit::verifyOtp(zt_core::VerifyOtpForForgotPasswordRequest request) {
    using Reply = zt_core::VerifyOtpForForgotPasswordResponse;
    emitState(VerifyOtpLoading{});
    launch([useCase = useCase_, request](zt_core::StateEmitter<VerifyOtpState> out) -> QCoro::Task<void> {
        auto asking = useCase->verifyOtp(request);
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(VerifyOtpFailure{failed->message});
        } else {
            out(VerifyOtpSuccess{std::get<zt_core::Result<Reply>>(answer).data});
        }
    });
}

ResetPasswordCubit::ResetPasswordCubit(std::shared_ptr<ResetLoginPasswordUseCase> useCase, QObject* parent)
    : Cubit(ResetPasswordInitial{}, parent), useCase_(std::move(useCase)) {}

// The success state is empty: the reply's content is dropped and listeners learn only that the
// reset went through.
void ResetPasswordCubit::resetLoginPassword(zt_core::UpdateLoginPasswordRequest request) {
    using Reply = zt_core::UpdateLoginPasswordResponse;
    emitState(ResetPasswordLoading{});
    launch([useCase = useCase_, request](zt_core::StateEmitter<ResetPasswordState> out) -> QCoro::Task<void> {
        auto asking = useCase->resetLoginPassword(request);
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(ResetPasswordFailure{failed->message});
        } else {
            out(ResetPasswordSuccess{});
        }
    });
}

DemoRequestCubit::DemoRequestCubit(std::shared_ptr<DemoRequestUseCase> useCase, QObject* parent)
    : Cubit(DemoRequestInitial{}, parent), useCase_(std::move(useCase)) {}

// The request is taken by value and copied into the coroutine, so the form may be edited or closed
// while it is being sent.
void DemoRequestCubit::submit(zt_core::DemoRequest request) {
    using Reply = zt_core::DemoRequestResponse;
    emitState(DemoRequestLoading{});
    launch([useCase = useCase_, request](zt_core::StateEmitter<DemoRequestState> out) -> QCoro::Task<void> {
        auto asking = useCase->submit(request);
        const zt_core::Resource<Reply> answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<Reply>>(&answer)) {
            out(DemoRequestFailure{failed->message});
        } else {
            out(DemoRequestSuccess{std::get<zt_core::Result<Reply>>(answer).data});
        }
    });
}

}  // namespace zt_auth

#include "moc_sign_in_cubits.cpp"
