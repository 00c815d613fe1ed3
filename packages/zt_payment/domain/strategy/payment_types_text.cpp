#include "zt_payment/domain/strategy/payment_meta.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_payment {

QString toString(PaymentType value) { return zt_core::enumText(value); }
QString paymentTypeName(PaymentType value) { return zt_core::enumValueName(value); }
QString toString(ExternalTerminalProviderKey value) { return zt_core::enumText(value); }
QString toString(ExternalTerminalPaymentMode value) { return zt_core::enumText(value); }
QString toString(ExternalTerminalOperation value) { return zt_core::enumText(value); }

ExternalTerminalProviderType::ExternalTerminalProviderType(ExternalTerminalPaymentMode mode,
                                                           ExternalTerminalProviderKey key,
                                                           std::set<ExternalTerminalOperation> operations,
                                                           Options options)
    : ExternalTerminalProviderOptions(std::move(options)),
      providerKey(key),
      paymentMode(mode),
      supportedOperations(std::move(operations)) {}

namespace {

QString descriptorNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}
QString descriptorText(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }
QString descriptorSecret(const std::optional<QString>& value) {
    return value ? QStringLiteral("***") : QStringLiteral("null");
}

}  // namespace

QString ExternalTerminalProviderType::toString() const {
    QStringList operations;
    for (ExternalTerminalOperation op : supportedOperations) operations << zt_payment::toString(op);
    return QStringLiteral("ExternalTerminalProviderType(providerKey: %1, paymentMode: %2, supportedOperations: {%3}, "
                          "storeId: %4, deviceId: %5, chainId: %6, orderID: %7, transactionType: %8, "
                          "securityToken: %9, imei: %10, merchantStorePosCode: %11, merchantID: %12, metadata: [%13])")
        .arg(zt_payment::toString(providerKey), zt_payment::toString(paymentMode), operations.join(QStringLiteral(", ")),
             descriptorNumber(storeId), descriptorNumber(deviceId), descriptorNumber(chainId), descriptorText(orderID),
             descriptorText(transactionType), descriptorSecret(securityToken))
        .arg(descriptorSecret(imei), descriptorSecret(merchantStorePosCode), descriptorSecret(merchantID),
             QStringList(metadata.keys()).join(QStringLiteral(", ")));
}

QString providerTypeName(const PaymentProviderType& descriptor) {
    static const char* const names[] = {"BankTransferDefaultProvider", "CloudPaymentProviderType", "TavoroProviderType",
                                        "ZTDefaultProvider",           "UpiDefaultProvider",       "CardDefaultProvider",
                                        "ExternalTerminalProviderType"};
    static_assert(std::size(names) == std::variant_size_v<PaymentProviderType>);
    return QString::fromLatin1(names[descriptor.index()]);
}

std::shared_ptr<zt_core::OrderDiscount> LoyaltyPaymentMeta::buildDiscount() const {
    auto discount = std::make_shared<zt_core::OrderDiscount>();
    discount->accountId = QString();
    discount->accountName = QString();
    discount->allowMerge = true;
    discount->applyMode = zt_core::DiscountApplyMode::manual;
    discount->id = QString::number(-loyaltyId);
    discount->name = name;
    discount->priority = 1;
    discount->removeOtherDiscount = false;
    discount->scope.baseEntity = zt_core::EntityType::product;
    discount->scope.baseIds = QStringList{QStringLiteral("ALL")};
    discount->value.type = discountType == QLatin1String("PERCENTAGE") ? zt_core::DiscountValueType::percentage
                                                                      : zt_core::DiscountValueType::amount;
    discount->value.value = amount;
    discount->value.applyOnMRP = false;
    discount->loyaltyPointsUsed = pointsUsed;
    discount->loyaltyPointsBalance = pointsBalance;
    return discount;
}

}  // namespace zt_payment
