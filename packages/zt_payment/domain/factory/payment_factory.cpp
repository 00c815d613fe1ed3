#include "zt_payment/domain/factory/payment_factory.h"

#include <stdexcept>

#include "zt_payment/domain/factory/rail_providers.h"
#include "zt_payment/domain/strategy/implements/default_providers.h"
#include "zt_payment/domain/strategy/implements/external_strategies.h"
#include "zt_payment/domain/strategy/implements/internal_strategies.h"
#include "zt_payment/domain/strategy/terminals/external_terminal_payment_provider.h"

namespace zt_payment {

namespace {

[[noreturn]] void typeNotSupported() { throw std::invalid_argument("Payment type not supported"); }

}  // namespace

std::shared_ptr<PaymentProvider> PaymentFactory::createProvider(const std::optional<PaymentProviderType>& descriptor,
                                                                PaymentType type) {
    if (!descriptor) throw std::invalid_argument("A payment provider descriptor is required for " +
                                                 toString(type).toStdString());
    return std::visit(
        [type](const auto& d) -> std::shared_ptr<PaymentProvider> {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, BankTransferDefaultProvider>) {
                return std::make_shared<DefaultBankTransferPayment>(d);
            } else if constexpr (std::is_same_v<D, CloudPaymentProviderType>) {
                if (type != PaymentType::sendToPOS) typeNotSupported();
                return makeCloudPaymentProvider(d);
            } else if constexpr (std::is_same_v<D, TavoroProviderType>) {
                if (auto provider = makeTavoroProvider(d, type)) return provider;
                typeNotSupported();
            } else if constexpr (std::is_same_v<D, ZTDefaultProvider>) {
                throw UnimplementedOperationError(QStringLiteral("ZTDefaultProvider has no payment provider"));
            } else if constexpr (std::is_same_v<D, UpiDefaultProvider>) {
                return std::make_shared<DefaultUpiPayment>(d);
            } else if constexpr (std::is_same_v<D, CardDefaultProvider>) {
                return std::make_shared<DefaultCardPayment>(d);
            } else {
                return std::make_shared<ExternalTerminalPaymentProvider>(d);
            }
        },
        *descriptor);
}

std::shared_ptr<PaymentStrategy> PaymentFactory::create(PaymentType type,
                                                        const std::optional<PaymentProviderType>& descriptor) {
    switch (type) {
        case PaymentType::card: return std::make_shared<CardPayment>(createProvider(descriptor, type));
        case PaymentType::upi: return std::make_shared<UpiPayments>(createProvider(descriptor, type));
        case PaymentType::creditNote: return std::make_shared<CreditNotePayment>();
        case PaymentType::voucher: return std::make_shared<VoucherPayment>();
        case PaymentType::creditSales: return std::make_shared<CreditSalesPayment>();
        case PaymentType::wallet: return std::make_shared<WalletPayment>();
        case PaymentType::loyalty: return std::make_shared<LoyaltyPayment>();
        case PaymentType::noCharge: return std::make_shared<NoChargePayment>();
        case PaymentType::bankXfer: return std::make_shared<BankTransferPayment>(createProvider(descriptor, type));
        case PaymentType::bankUSSD: return std::make_shared<UssdBankPayment>(createProvider(descriptor, type));
        case PaymentType::payWithDuro: return std::make_shared<PayWithDuroPayment>(createProvider(descriptor, type));
        case PaymentType::sendToPOS: return std::make_shared<CloudPayment>(createProvider(descriptor, type));
        case PaymentType::alipay: return std::make_shared<AlipayPayment>(createProvider(descriptor, type));
        case PaymentType::aaniPay: return std::make_shared<AaniPayPayment>(createProvider(descriptor, type));
        case PaymentType::wechatPay: return std::make_shared<WechatPayPayment>(createProvider(descriptor, type));
        case PaymentType::npci: return std::make_shared<NpciPayment>(createProvider(descriptor, type));
        case PaymentType::zomato: return std::make_shared<ZomatoPayment>();
        case PaymentType::swiggy: return std::make_shared<SwiggyPayment>();
        case PaymentType::nector: return std::make_shared<NectorPayment>();
        case PaymentType::cash:
        case PaymentType::fallback: return std::make_shared<CashPayment>();
    }
    return std::make_shared<CashPayment>();
}

}  // namespace zt_payment
