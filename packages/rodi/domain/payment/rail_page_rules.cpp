/*
 * Computes the texts, amounts and lists shown around a rail payment, and loads the USSD banks. The
 * plain functions keep nothing and get the current time from the caller. The bank cubit is the one
 * part that waits: it reports loading, then either the banks or an error message.
 */
#include "rodi/domain/payment/rail_page_rules.h"

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi::payment {

namespace {
QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
}  // namespace

// 93784 s is one day and 7384 s over, which gives "1 days 02:03:04".
QString formatExpiryTime(qint64 seconds) {
    const qint64 days = seconds / 86400;
    const QString clock = twoDigits((seconds / 3600) % 24) + QLatin1Char(':') + twoDigits((seconds / 60) % 60) +
                          QLatin1Char(':') + twoDigits(seconds % 60);
    if (days < 1) return clock;
    return QString::number(days) + QStringLiteral(" days ") + clock;
}

// Goes negative once the expiry has passed by a second or more.
qint64 secondsUntilExpiry(const QString& expiryMillis, qint64 nowMillis) {
    bool ok = false;
    const qint64 expiry = expiryMillis.trimmed().toLongLong(&ok);
    if (!ok) return 0;
    return (expiry - nowMillis) / 1000;
}

double youReceive(double amount, std::optional<double> fee, std::optional<double> tax) {
    return amount - fee.value_or(0) - tax.value_or(0);
}

std::optional<QString> duroProceedRefusal(double amount, const QString& accountId) {
    if (amount < 23) return QStringLiteral("Minimum Amount should be 23");
    if (accountId.isEmpty()) return QStringLiteral("A customer account ID is needed to continue. Enter the account ID.");
    return std::nullopt;
}

std::vector<zt_core::Bank> filterBanks(const std::vector<zt_core::Bank>& banks, const QString& text) {
    if (text.isEmpty()) return banks;
    const QString wanted = text.toLower();
    std::vector<zt_core::Bank> shown;
    for (const auto& bank : banks)
        if (bank.bankName.toLower().contains(wanted)) shown.push_back(bank);
    return shown;
}

// Loading is emitted before the co_await, so listeners hear of it while the request runs. useCase
// is a local, which keeps its handle in the coroutine frame until the answer is in.
QCoro::Task<void> GetUssdPaymentsBanksCubit::getUssdPaymentBanksList() {
    auto out = emitter();
    out(UssdBanksListLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GetUssdBanksUseCase>();
    auto reading = useCase->getUssdPaymentBanksList();
    auto answer = co_await std::move(reading);
    if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::Bank>>>(&answer)) {
        out(UssdBanksListSuccess{ok->data});
    } else {
        out(UssdBanksListError{std::get<zt_core::Error<std::vector<zt_core::Bank>>>(answer).message});
    }
}

}  // namespace rodi::payment

#include "moc_rail_page_rules.cpp"
