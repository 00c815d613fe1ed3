/*
 * Serves a fixed list of bank names in the manner of a load: the loading state goes out at once
 * and the list follows after a one-second wait on the injected timer. No request is made and the
 * state has no failure alternative, so a call that runs to its end finishes in success.
 */
#include "zt_payment/presentation/cubits/get_banks_cubit.h"

namespace zt_payment {

GetBanksCubit::GetBanksCubit(std::shared_ptr<zt_core::DelayTimer> delay, QObject* parent)
    : Cubit(GetBanksInitial{}, parent), delay_(std::move(delay)) {}

QStringList GetBanksCubit::bankNames() {
    return {QStringLiteral("Duro"),
            QStringLiteral("Monie Point"),
            QStringLiteral("Opay"),
            QStringLiteral("Access Bank Plc"),
            QStringLiteral("Citibank Nigeria Limited"),
            QStringLiteral("Ecobank Nigeria Plc"),
            QStringLiteral("Fidelity Bank Plc"),
            QStringLiteral("First Bank Of Nigeria Limited"),
            QStringLiteral("First City Monument Bank Limited"),
            QStringLiteral("Globus Bank Limited"),
            QStringLiteral("Guaranty Trust Bank Plc"),
            QStringLiteral("Keystone Bank Limited"),
            QStringLiteral("Polaris Bank Limited"),
            QStringLiteral("Stanbic Ibtc Bank Plc"),
            QStringLiteral("Standard Chartered Bank Nigeria Limited"),
            QStringLiteral("Sterling Bank Plc"),
            QStringLiteral("Titan Trust Bank Limited"),
            QStringLiteral("Union Bank Of Nigeria Plc"),
            QStringLiteral("United Bank For Africa Plc"),
            QStringLiteral("Unity Bank Plc"),
            QStringLiteral("Wema Bank Plc"),
            QStringLiteral("Zenith Bank Plc")};
}

void GetBanksCubit::getPosDevices() {
    emitState(GetBanksLoading{});
    // The lambda holds its own share of the timer and does not capture the cubit, so nothing after
    // the wait reads the cubit's members.
    auto delay = delay_;
    launch([delay](zt_core::StateEmitter<GetBanksState> out) -> QCoro::Task<void> {
        // Callable without a captured cubit because the list is static.
        QStringList banks = bankNames();
        auto wait = delay->wait(std::chrono::seconds(1));
        co_await std::move(wait);
        out(GetBanksSuccess{std::move(banks)});
    });
}

}  // namespace zt_payment
