/*
 * Runs the payment page's lookups, each as a coroutine that turns one answer into one state. Every
 * get method emits loading before it launches, copies its shared dependency into the lambda,
 * awaits the answer and emits either the data or a failure through the emitter it is given. Two
 * helpers split an answer into its data or its error text, so the methods differ mainly in their
 * state types. The POS device list is the exception: it waits on a timer and has no failure
 * branch.
 */
#include "zt_payment/presentation/cubits/payment_lookup_cubits.h"

namespace zt_payment {

using zt_core::Resource;
using zt_core::StateEmitter;

namespace {

// Gives a pointer into the answer and copies nothing; null means the answer is not a result. The
// pointer lasts only as long as the answer, so callers keep the answer in a local while they read
// the list.
template <typename T>
const T* lookupResult(const Resource<T>& answer) {
    if (const auto* ok = std::get_if<zt_core::Result<T>>(&answer)) return &ok->data;
    return nullptr;
}

// An empty text means that the answer holds no error, so an error state with an empty message is
// possible.
template <typename T>
QString lookupError(const Resource<T>& answer) {
    const auto* failed = std::get_if<zt_core::Error<T>>(&answer);
    return failed ? failed->message : QString();
}

}  // namespace

GetPaymentsCubit::GetPaymentsCubit(std::shared_ptr<GetPaymentTypes> useCase, QObject* parent)
    : Cubit(GetPaymentsInitial{}, parent), useCase_(std::move(useCase)) {}

// The keys are copied into the lambda, so the caller's list need not outlive the call.
void GetPaymentsCubit::getPayments(QStringList keys) {
    emitState(GetPaymentsLoading{});
    auto useCase = useCase_;
    launch([useCase, keys](StateEmitter<GetPaymentsState> out) -> QCoro::Task<void> {
        auto read = useCase->getPaymentWithAccount(keys);
        const auto answer = co_await std::move(read);
        if (const auto* list = lookupResult(answer)) {
            std::vector<zt_core::Payment> payments;
            // Keeps the mode of each entry and drops its account, in the order read. An empty list
            // still ends in a result, with no payments in it.
            for (const auto& entry : *list) payments.push_back(entry.payment);
            out(GetPaymentsResult{std::move(payments)});
        } else {
            // Reached for every answer that is not a result, not just for errors.
            out(GetPaymentsError{lookupError(answer)});
        }
    });
}

PaymentConfigsFromLocalCubit::PaymentConfigsFromLocalCubit(std::shared_ptr<GetPaymentConfigsUseCase> useCase,
                                                           QObject* parent)
    : Cubit(PaymentConfigsFromLocalInitial{}, parent), useCase_(std::move(useCase)) {}

void PaymentConfigsFromLocalCubit::getPaymentConfigs() {
    emitState(PaymentConfigsFromLocalLoading{});
    auto useCase = useCase_;
    launch([useCase](StateEmitter<PaymentConfigsFromLocalState> out) -> QCoro::Task<void> {
        auto read = useCase->getPaymentConfigs();
        const auto answer = co_await std::move(read);
        if (const auto* list = lookupResult(answer)) {
            // Copies the list, because it belongs to the const answer and goes away with it.
            out(PaymentConfigsFromLocalLoaded{*list});
        } else {
            out(PaymentConfigsFromLocalError{lookupError(answer)});
        }
    });
}

GetWalletTypesCubit::GetWalletTypesCubit(std::shared_ptr<GetWalletTypeUseCase> useCase, QObject* parent)
    : Cubit(GetWalletTypesInitial{}, parent), useCase_(std::move(useCase)) {}

void GetWalletTypesCubit::getWalletTypes() {
    emitState(GetWalletTypesLoading{});
    // The lambda uses this copy instead of the cubit's member, so a load under way does not reach
    // back into the cubit.
    auto useCase = useCase_;
    launch([useCase](StateEmitter<GetWalletTypesState> out) -> QCoro::Task<void> {
        auto read = useCase->getWalletTypes();
        const auto answer = co_await std::move(read);
        if (const auto* list = lookupResult(answer)) {
            out(GetWalletTypesSuccess{*list});
        } else {
            // The failure state has no text field, so the error message of the answer is dropped
            // here.
            out(GetWalletTypesFailure{});
        }
    });
}

GetCardTypesCubit::GetCardTypesCubit(std::shared_ptr<GetCardTypesUseCase> useCase, QObject* parent)
    : Cubit(GetCardTypesInitial{}, parent), useCase_(std::move(useCase)) {}

void GetCardTypesCubit::getCardTypes() {
    emitState(GetCardTypeLoading{});
    auto useCase = useCase_;
    launch([useCase](StateEmitter<GetCardTypesState> out) -> QCoro::Task<void> {
        auto read = useCase->getCardTypes();
        const auto answer = co_await std::move(read);
        if (const auto* list = lookupResult(answer)) {
            out(GetCardTypeSuccess{*list});
        } else {
            // As with the wallet types, the reason for the failure is not passed on.
            out(GetCardTypeFailure{});
        }
    });
}

GetMappedPaymentTerminalCubit::GetMappedPaymentTerminalCubit(std::shared_ptr<GetMappedPaymentTerminalsUseCase> useCase,
                                                             QObject* parent)
    : Cubit(GetMappedPaymentTerminalInitial{}, parent), useCase_(std::move(useCase)) {}

void GetMappedPaymentTerminalCubit::getMappedPaymentTerminals() {
    emitState(GetMappedPaymentTerminalLoading{});
    auto useCase = useCase_;
    launch([useCase](StateEmitter<GetMappedPaymentTerminalState> out) -> QCoro::Task<void> {
        auto read = useCase->getMappedPaymentTerminals();
        const auto answer = co_await std::move(read);
        if (const auto* list = lookupResult(answer)) {
            // An empty list of terminals is also a result; only an answer without data goes to the
            // error branch.
            out(GetMappedPaymentTerminalResult{*list});
        } else {
            out(GetMappedPaymentTerminalError{lookupError(answer)});
        }
    });
}

GetPosDevicesCubit::GetPosDevicesCubit(std::shared_ptr<zt_core::DelayTimer> delay, QObject* parent)
    : Cubit(GetPosDevicesInitial{}, parent), delay_(std::move(delay)) {}

QStringList GetPosDevicesCubit::posDeviceNames() {
    return {QStringLiteral("Monie Point"),      QStringLiteral("Opay"),
            QStringLiteral("GTB"),              QStringLiteral("FirstBank"),
            QStringLiteral("Nomba"),            QStringLiteral("Zenith"),
            QStringLiteral("Glovo"),            QStringLiteral("Access Bank"),
            QStringLiteral("Citibank"),         QStringLiteral("Ecobank"),
            QStringLiteral("Fidelity Bank"),    QStringLiteral("Globus Bank"),
            QStringLiteral("Keystone Bank"),    QStringLiteral("Polaris Bank"),
            QStringLiteral("Stanbic Ibtc Bank"), QStringLiteral("Standard Chartered Bank"),
            QStringLiteral("Sterling Bank"),    QStringLiteral("Titan Trust Bank"),
            QStringLiteral("Union Bank"),       QStringLiteral("United Bank"),
            QStringLiteral("Unity Bank"),       QStringLiteral("Wema Bank")};
}

// Shows loading for one second before the fixed names appear. The wait runs on the injected timer,
// so its real length is up to the timer given to the constructor.
void GetPosDevicesCubit::getPosDevices() {
    emitState(GetPosDevicesLoading{});
    auto delay = delay_;
    launch([delay](StateEmitter<GetPosDevicesState> out) -> QCoro::Task<void> {
        // The list is built before the wait and moved into the state after it.
        QStringList devices = posDeviceNames();
        auto wait = delay->wait(std::chrono::seconds(1));
        co_await std::move(wait);
        out(GetPosDevicesSuccess{std::move(devices)});
    });
}

}  // namespace zt_payment
