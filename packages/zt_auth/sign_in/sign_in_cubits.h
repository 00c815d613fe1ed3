#pragma once

// The state holders of the merchant sign-in pages: login, store list and
// selection, client registration, access token, forgotten password, password
// reset and demo request. States carry no equality: every emission reaches
// the listeners. Each operation runs in the guarded zone; what it emits after
// its page is gone is dropped.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/client_data.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/user/user_info.h"
#include "zt_core/services/device_info.h"

namespace zt_auth {

class LoginUseCase;
class GenerateClientUseCase;
class GenerateAccessTokenUseCase;
class ForgotPasswordUseCase;
class ResetLoginPasswordUseCase;
class DemoRequestUseCase;

// ---- merchant login ----
struct LoginInitial {};
struct LoginLoading {};
struct OpenStoreListState {
    zt_core::AuthenticatedData data;
};
struct NewAccessTokenState {};
struct LoginError {
    int code = -1;
    QString message;
};
struct EmployeeLoggedIn {
    zt_core::UserInfo user;
};
using LoginState =
    std::variant<LoginInitial, LoginLoading, OpenStoreListState, NewAccessTokenState, LoginError, EmployeeLoggedIn>;

class LoginCubit : public zt_core::Cubit<LoginState> {
    Q_OBJECT
public:
    explicit LoginCubit(std::shared_ptr<LoginUseCase> useCase, QObject* parent = nullptr);
    // Loading, then the store list or the error. A success writes chain, user
    // id, industry, role and user name into the session; the password is
    // used for the request only.
    void login(const QString& password, const QString& userName);
    void getNewToken();
    bool isLoading() const { return std::holds_alternative<LoginLoading>(state()); }

private:
    std::shared_ptr<LoginUseCase> useCase_;
};

// ---- access token ----
struct GenerateAccessTokenInitial {};
struct GenerateAccessTokenResult {
    QString token;
};
struct GenerateAccessTokenError {
    QString message;
};
using GenerateAccessTokenState =
    std::variant<GenerateAccessTokenInitial, GenerateAccessTokenResult, GenerateAccessTokenError>;

class GenerateAccessTokenCubit : public zt_core::Cubit<GenerateAccessTokenState> {
    Q_OBJECT
public:
    explicit GenerateAccessTokenCubit(std::shared_ptr<GenerateAccessTokenUseCase> useCase, QObject* parent = nullptr);
    // From the session's client credentials; the token goes to the session
    // (its secret file) before the result is emitted.
    void generate();

private:
    std::shared_ptr<GenerateAccessTokenUseCase> useCase_;
};

// ---- store list ----
struct StoreListInitial {};
struct StoreListResult {
    std::vector<zt_core::StoreItem> stores;
};
struct StoreListEmpty {};
using StoreListState = std::variant<StoreListInitial, StoreListResult, StoreListEmpty>;

class StoreListCubit : public zt_core::Cubit<StoreListState> {
    Q_OBJECT
public:
    explicit StoreListCubit(std::vector<zt_core::StoreItem> stores, QObject* parent = nullptr);
    void getStores();
    // Local and case-insensitive, anywhere in the name, in list order; blanks
    // around the query are ignored and an empty query gives every store.
    void search(const QString& query);
    void emitResult(std::vector<zt_core::StoreItem> stores);
    // The filter itself.
    static std::vector<zt_core::StoreItem> matching(const std::vector<zt_core::StoreItem>& stores,
                                                    const QString& query);

private:
    std::vector<zt_core::StoreItem> stores_;
};

struct StoreSelectionState {
    std::optional<zt_core::StoreItem> selected;
};

class StoreSelectionCubit : public zt_core::Cubit<StoreSelectionState> {
    Q_OBJECT
public:
    explicit StoreSelectionCubit(QObject* parent = nullptr);
    // Writes store name and region id into the session at once, then emits.
    void onSelect(const zt_core::StoreItem& store);
};

// ---- client registration ----
struct GenerateClientInitial {};
struct GenerateClientLoading {};
struct GenerateClientResult {
    zt_core::ClientData data;
};
struct GenerateClientError {
    QString message;
};
using GenerateClientState =
    std::variant<GenerateClientInitial, GenerateClientLoading, GenerateClientResult, GenerateClientError>;

class GenerateClientCubit : public zt_core::Cubit<GenerateClientState> {
    Q_OBJECT
public:
    using DeviceInfoSource = std::function<QCoro::Task<zt_core::DeviceInfo>()>;
    GenerateClientCubit(std::shared_ptr<GenerateClientUseCase> useCase, DeviceInfoSource deviceInfo,
                        QObject* parent = nullptr);
    // "User not found" without the preference "user_id"; otherwise loading,
    // then the client (credentials and store id written into the session) or
    // the back office's message.
    void generateClient(qint64 storeId);
    bool isLoading() const { return std::holds_alternative<GenerateClientLoading>(state()); }
    const std::optional<zt_core::DeviceInfo>& deviceInfo() const { return deviceInfo_; }

private:
    std::shared_ptr<GenerateClientUseCase> useCase_;
    DeviceInfoSource deviceInfoSource_;
    std::optional<zt_core::DeviceInfo> deviceInfo_;
};

// ---- forgotten password ----
struct SendOtpForForgotPasswordInitial {};
struct SendOtpForForgotPasswordLoading {};
struct SendOtpForForgotPasswordSuccess {
    zt_core::SendOtpForForgotPasswordResponse reply;
};
struct SendOtpForForgotPasswordFailure {
    QString message;
};
using SendOtpForForgotPasswordState =
    std::variant<SendOtpForForgotPasswordInitial, SendOtpForForgotPasswordLoading, SendOtpForForgotPasswordSuccess,
                 SendOtpForForgotPasswordFailure>;

class SendOtpForForgotPasswordCubit : public zt_core::Cubit<SendOtpForForgotPasswordState> {
    Q_OBJECT
public:
    explicit SendOtpForForgotPasswordCubit(std::shared_ptr<ForgotPasswordUseCase> useCase, QObject* parent = nullptr);
    void forgotPassword(zt_core::SendOtpForForgotPasswordRequest request);

private:
    std::shared_ptr<ForgotPasswordUseCase> useCase_;
};

struct VerifyOtpInitial {};
struct VerifyOtpLoading {};
struct VerifyOtpSuccess {
    zt_core::VerifyOtpForForgotPasswordResponse reply;
};
struct VerifyOtpFailure {
    QString message;
};
using VerifyOtpState = std::variant<VerifyOtpInitial, VerifyOtpLoading, VerifyOtpSuccess, VerifyOtpFailure>;

class VerifyOtpCubit : public zt_core::Cubit<VerifyOtpState> {
    Q_OBJECT
public:
    explicit VerifyOtpCubit(std::shared_ptr<ForgotPasswordUseCase> useCase, QObject* parent = nullptr);
    void verifyOtp(zt_core::VerifyOtpForForgotPasswordRequest request);

private:
    std::shared_ptr<ForgotPasswordUseCase> useCase_;
};

struct ResetPasswordInitial {};
struct ResetPasswordLoading {};
struct ResetPasswordSuccess {};
struct ResetPasswordFailure {
    QString message;
};
using ResetPasswordState =
    std::variant<ResetPasswordInitial, ResetPasswordLoading, ResetPasswordSuccess, ResetPasswordFailure>;

class ResetPasswordCubit : public zt_core::Cubit<ResetPasswordState> {
    Q_OBJECT
public:
    explicit ResetPasswordCubit(std::shared_ptr<ResetLoginPasswordUseCase> useCase, QObject* parent = nullptr);
    void resetLoginPassword(zt_core::UpdateLoginPasswordRequest request);

private:
    std::shared_ptr<ResetLoginPasswordUseCase> useCase_;
};

// ---- demo request ----
struct DemoRequestInitial {};
struct DemoRequestLoading {};
struct DemoRequestSuccess {
    zt_core::DemoRequestResponse reply;
};
struct DemoRequestFailure {
    QString message;
};
using DemoRequestState = std::variant<DemoRequestInitial, DemoRequestLoading, DemoRequestSuccess, DemoRequestFailure>;

class DemoRequestCubit : public zt_core::Cubit<DemoRequestState> {
    Q_OBJECT
public:
    explicit DemoRequestCubit(std::shared_ptr<DemoRequestUseCase> useCase, QObject* parent = nullptr);
    void submit(zt_core::DemoRequest request);

private:
    std::shared_ptr<DemoRequestUseCase> useCase_;
};

}  // namespace zt_auth
