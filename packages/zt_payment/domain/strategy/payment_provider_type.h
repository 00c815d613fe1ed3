#pragma once

#include <optional>
#include <set>
#include <variant>

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "zt_core/utils/enum_names.h"

namespace zt_payment {

// The counter-terminal services, their ways of paying and what a terminal
// can be asked to do.
enum class ExternalTerminalProviderKey { pineLabs, networkDevice, worldline, paytm, razorpay };
enum class ExternalTerminalPaymentMode { card, upi, alipay, aaniPay, wechatPay, npci };
enum class ExternalTerminalOperation { initiate, status, cancel, voidPayment };

}  // namespace zt_payment

namespace zt_core {
ZT_ENUM_NAMES(zt_payment::ExternalTerminalProviderKey, "pineLabs", "networkDevice", "worldline", "paytm", "razorpay")
ZT_ENUM_NAMES(zt_payment::ExternalTerminalPaymentMode, "card", "upi", "alipay", "aaniPay", "wechatPay", "npci")
ZT_ENUM_NAMES(zt_payment::ExternalTerminalOperation, "initiate", "status", "cancel", "voidPayment")
}  // namespace zt_core

namespace zt_payment {

// "ExternalTerminalProviderKey.pineLabs" and the like.
QString toString(ExternalTerminalProviderKey value);
QString toString(ExternalTerminalPaymentMode value);
QString toString(ExternalTerminalOperation value);

// Provider descriptors: what the caller of the factory chose for one payment
// attempt, from which the factory makes the provider.

// A bank transfer typed in by the cashier.
struct BankTransferDefaultProvider {
    std::optional<QString> transactionNumber;
    std::optional<QString> lastFourDigits;
};

// The send-to-POS cloud terminal.
struct CloudPaymentProviderType {
    QString requestId;
    QString deviceSerialNumber;
    QString chainId;
};

// The sibling product's rails.
struct TavoroProviderType {
    QString terminalId;
    QString storeId;
};

// No provider at all: asking the factory for one fails.
struct ZTDefaultProvider {};

// UPI confirmed by the cashier.
struct UpiDefaultProvider {};

// Card details typed in by the cashier.
struct CardDefaultProvider {
    QString transactionNumber;
    QString cardType;
    QString lastFourDigits;
};

// What an attempt on a counter terminal names besides its service, mode and
// operations; every member may be absent.
struct ExternalTerminalProviderOptions {
    std::optional<qint64> storeId;
    std::optional<qint64> deviceId;
    std::optional<qint64> chainId;
    std::optional<QString> orderID;
    std::optional<QString> transactionType;
    std::optional<QString> securityToken;
    std::optional<QString> imei;
    std::optional<QString> merchantStorePosCode;
    std::optional<QString> merchantID;
    QMap<QString, QString> metadata;
};

// One attempt on a counter terminal. The Pine Labs credentials
// (securityToken, imei, merchantStorePosCode, merchantID) go into the
// terminal's requests only: toString masks them.
struct ExternalTerminalProviderType : ExternalTerminalProviderOptions {
    using Options = ExternalTerminalProviderOptions;

    ExternalTerminalProviderType(ExternalTerminalPaymentMode mode, ExternalTerminalProviderKey key,
                                 std::set<ExternalTerminalOperation> operations, Options options = {});

    ExternalTerminalProviderKey providerKey;
    ExternalTerminalPaymentMode paymentMode;
    std::set<ExternalTerminalOperation> supportedOperations;

    bool supportsOperation(ExternalTerminalOperation operation) const {
        return supportedOperations.count(operation) > 0;
    }
    // The text form for diagnostics: the four credentials show as "***"
    // when set, and the metadata by its keys only.
    QString toString() const;
};

using PaymentProviderType =
    std::variant<BankTransferDefaultProvider, CloudPaymentProviderType, TavoroProviderType, ZTDefaultProvider,
                 UpiDefaultProvider, CardDefaultProvider, ExternalTerminalProviderType>;

// The class name of the descriptor ("ExternalTerminalProviderType"), as the
// pending-payment row keeps it.
QString providerTypeName(const PaymentProviderType& descriptor);

}  // namespace zt_payment
