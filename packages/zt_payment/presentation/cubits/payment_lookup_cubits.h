/*
 * Declares the states and cubits through which the payment page reads its lists: payment modes,
 * payment configurations, wallet types, card types, mapped terminals and POS device names. Each
 * cubit's state is a variant of plain structs that starts at its initial alternative, and each
 * cubit holds one shared dependency, a use case or, for the device names, a timer. A view calls
 * the cubit's get method and then acts on the alternative it finds. The order of the alternatives
 * matters where a state is compared by index, as the test of the payment modes does.
 */
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <QStringList>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/peripherals/mapped_payment_terminal.h"
#include "zt_core/models/sale/global_types_pojo.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/socket_engine/delay_timer.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"

namespace zt_payment {

// The small call-driven holders of the payment page and its tender sheet.
// Each operation emits its loading state, awaits its use case and emits the
// outcome; calling again reloads.

struct GetPaymentsInitial {};
struct GetPaymentsLoading {};
// Index 2 of the variant, after initial at 0 and loading at 1.
struct GetPaymentsResult {
    // Empty when the read succeeds but none of the keys has a mode to show; that is not an error.
    std::vector<zt_core::Payment> payments;
};
struct GetPaymentsError {
    QString message;
};
using GetPaymentsState = std::variant<GetPaymentsInitial, GetPaymentsLoading, GetPaymentsResult, GetPaymentsError>;

class GetPaymentsCubit : public zt_core::Cubit<GetPaymentsState> {
public:
    // The use case is called without a null check on each load, so it must not be null.
    explicit GetPaymentsCubit(std::shared_ptr<GetPaymentTypes> useCase, QObject* parent = nullptr);
    // The active modes of the keys that have an account, in the order read.
    void getPayments(QStringList keys);

private:
    // Shared with each load that is started, which takes its own copy of the pointer.
    std::shared_ptr<GetPaymentTypes> useCase_;
};

struct PaymentConfigsFromLocalInitial {};
struct PaymentConfigsFromLocalLoading {};
struct PaymentConfigsFromLocalLoaded {
    std::vector<zt_core::PaymentConfigurations> configs;
};
struct PaymentConfigsFromLocalError {
    // The text of the failed answer, or empty when the answer held neither data nor an error.
    QString message;
};
using PaymentConfigsFromLocalState = std::variant<PaymentConfigsFromLocalInitial, PaymentConfigsFromLocalLoading,
                                                  PaymentConfigsFromLocalLoaded, PaymentConfigsFromLocalError>;

class PaymentConfigsFromLocalCubit : public zt_core::Cubit<PaymentConfigsFromLocalState> {
public:
    explicit PaymentConfigsFromLocalCubit(std::shared_ptr<GetPaymentConfigsUseCase> useCase, QObject* parent = nullptr);
    void getPaymentConfigs();

private:
    std::shared_ptr<GetPaymentConfigsUseCase> useCase_;
};

struct GetWalletTypesInitial {};
struct GetWalletTypesLoading {};
struct GetWalletTypesSuccess {
    std::vector<zt_core::WalletTypes> walletTypes;
};
// Carries no message, so a view can tell only that the load failed and not why.
struct GetWalletTypesFailure {};
using GetWalletTypesState =
    std::variant<GetWalletTypesInitial, GetWalletTypesLoading, GetWalletTypesSuccess, GetWalletTypesFailure>;

class GetWalletTypesCubit : public zt_core::Cubit<GetWalletTypesState> {
public:
    explicit GetWalletTypesCubit(std::shared_ptr<GetWalletTypeUseCase> useCase, QObject* parent = nullptr);
    void getWalletTypes();

private:
    std::shared_ptr<GetWalletTypeUseCase> useCase_;
};

struct GetCardTypesInitial {};
struct GetCardTypeLoading {};
struct GetCardTypeSuccess {
    std::vector<zt_core::CardTypes> cardTypes;
};
// Holds no text either; the cause stays behind in the use case's answer.
struct GetCardTypeFailure {};
using GetCardTypesState = std::variant<GetCardTypesInitial, GetCardTypeLoading, GetCardTypeSuccess, GetCardTypeFailure>;

class GetCardTypesCubit : public zt_core::Cubit<GetCardTypesState> {
public:
    explicit GetCardTypesCubit(std::shared_ptr<GetCardTypesUseCase> useCase, QObject* parent = nullptr);
    void getCardTypes();

private:
    std::shared_ptr<GetCardTypesUseCase> useCase_;
};

struct GetMappedPaymentTerminalInitial {};
struct GetMappedPaymentTerminalLoading {};
struct GetMappedPaymentTerminalResult {
    std::vector<zt_core::MappedPaymentTerminalData> terminals;
};
struct GetMappedPaymentTerminalError {
    // Filled like the message of the payment modes' error, and so possibly empty.
    QString message;
};
using GetMappedPaymentTerminalState = std::variant<GetMappedPaymentTerminalInitial, GetMappedPaymentTerminalLoading,
                                                   GetMappedPaymentTerminalResult, GetMappedPaymentTerminalError>;

class GetMappedPaymentTerminalCubit : public zt_core::Cubit<GetMappedPaymentTerminalState> {
public:
    explicit GetMappedPaymentTerminalCubit(std::shared_ptr<GetMappedPaymentTerminalsUseCase> useCase,
                                           QObject* parent = nullptr);
    void getMappedPaymentTerminals();

private:
    std::shared_ptr<GetMappedPaymentTerminalsUseCase> useCase_;
};

struct GetPosDevicesInitial {};
struct GetPosDevicesLoading {};
// Has no error alternative beside it, since the names are built in and the wait reports no
// failure.
struct GetPosDevicesSuccess {
    QStringList devices;
};
using GetPosDevicesState = std::variant<GetPosDevicesInitial, GetPosDevicesLoading, GetPosDevicesSuccess>;

// The fixed list of POS-terminal providers of the manual card entry form,
// offered a second after it is asked for.
class GetPosDevicesCubit : public zt_core::Cubit<GetPosDevicesState> {
public:
    // The default argument makes a new timer for each cubit built without one; passing another
    // lets the caller decide how the wait passes.
    explicit GetPosDevicesCubit(std::shared_ptr<zt_core::DelayTimer> delay = std::make_shared<zt_core::QtDelayTimer>(),
                                QObject* parent = nullptr);
    void getPosDevices();

    // Needs no cubit, so the names can be read without going through the states.
    static QStringList posDeviceNames();

private:
    std::shared_ptr<zt_core::DelayTimer> delay_;
};

}  // namespace zt_payment
