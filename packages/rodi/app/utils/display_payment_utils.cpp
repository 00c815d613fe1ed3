/*
 * Turns payment keys into names and icon paths, makes raw keys readable, and builds the price
 * breakdown with translated labels. Names and icons pass through two separate enums, PaymentTypes
 * and PaymentKeys, each with its own lookup and switch, so a new payment mode needs an entry on
 * both sides. Translated texts are fetched through LocaleContext::locale, which throws when the
 * context has no catalogue; icons and formatted keys need no context at all.
 */
#include "rodi/app/utils/display_payment_utils.h"

#include <stdexcept>

#include <QStringList>
#include <QVBoxLayout>

#include "zt_core/config/app_config.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_types.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/payment/price_detail_widget.h"

namespace rodi {

namespace {

// The same picture as for cash and tds, so the icon alone does not tell an unknown mode from
// those.
const QString kUnknownIcon = QStringLiteral("assets/svg/universal_currency.svg");

}  // namespace

// Turning a null catalogue into an exception here lets callers dereference the result without a
// check of their own.
std::shared_ptr<const zt_l10n::AppLocalizations> LocaleContext::locale(const QObject* context) {
    std::shared_ptr<const zt_l10n::AppLocalizations> texts = zt_l10n::AppLocalizations::of(context);
    if (!texts) throw std::logic_error("No localisation scope above this context");
    return texts;
}

// Works in two stages: the key is mapped to an enum value, then the value to a text. An
// unrecognised key is not an error and ends at the fallback.
QString DisplayPaymentUtils::displayName(const QObject* context, const QString& paymentKey,
                                         const std::optional<QString>& fallbackName) {
    using zt_core::PaymentTypes;
    const PaymentTypes type = zt_core::paymentTypesFromKey(paymentKey);
    // Only the translated names need the catalogue.
    auto texts = [context] { return LocaleContext::locale(context); };
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a mode added to the enum but not here. Such a value would still reach the fallback at
    // the end.
    switch (type) {
        case PaymentTypes::cash: return texts()->cash();
        case PaymentTypes::card: return texts()->card();
        case PaymentTypes::voucher: return texts()->voucher();
        case PaymentTypes::cheque: return texts()->cheque();
        case PaymentTypes::noCharge: return texts()->noCharge();
        case PaymentTypes::wallet: return texts()->wallet();
        // A credit sale and a credit note are different modes with different texts; do not merge
        // them.
        case PaymentTypes::credit: return texts()->creditSale();
        // Names given as literals are the same in every language and never call texts(), so they
        // work even where no localisation scope exists.
        case PaymentTypes::upi: return QStringLiteral("UPI");
        case PaymentTypes::loyalty: return texts()->loyalty();
        case PaymentTypes::creditNote: return texts()->creditNote();
        case PaymentTypes::pocket: return texts()->pocket();
        case PaymentTypes::bharatQr: return QStringLiteral("Bharat QR");
        case PaymentTypes::bankXFER: return texts()->bank_transfer();
        case PaymentTypes::ztWallet: return texts()->ztWallet();
        case PaymentTypes::tds: return QStringLiteral("TDS");
        case PaymentTypes::gPay: return QStringLiteral("GooglePay");
        case PaymentTypes::bankUSSD: return texts()->bank_ussd();
        case PaymentTypes::payWithDuro: return texts()->pay_with_duro();
        case PaymentTypes::sendToPOS: return texts()->send_to_pos();
        case PaymentTypes::scanToPay: return QStringLiteral("Scan to Pay");
        case PaymentTypes::npci: return QStringLiteral("NPCI");
        case PaymentTypes::aliPay: return QStringLiteral("Alipay");
        case PaymentTypes::aaniPay: return QStringLiteral("AaniPay");
        case PaymentTypes::wechatPay: return QStringLiteral("WeChat Pay");
        case PaymentTypes::zomato: return QStringLiteral("Zomato");
        case PaymentTypes::swiggy: return QStringLiteral("Swiggy");
        case PaymentTypes::nector: return QStringLiteral("Nector Wallet");
        // This enum spells the member nectorLoyality, whereas PaymentKeys in icon() has
        // nectorLoyalty; each switch must use its own enum's spelling.
        case PaymentTypes::nectorLoyality: return QStringLiteral("Nector Loyalty");
        case PaymentTypes::unknown: break;
    }
    // The key is used only when no fallback was given. A fallback that is present but empty is
    // returned as it is, leaving an empty name.
    return fallbackName.value_or(paymentKey);
}

QString DisplayPaymentUtils::displayNameWithType(const QObject* context, const QString& paymentKey,
                                                 const std::optional<QString>& type,
                                                 const std::optional<QString>& fallbackName) {
    const QString name = displayName(context, paymentKey, fallbackName);
    // A missing type and an empty one are treated alike, which avoids a trailing " ()". With the
    // name "UPI" and the type "Collect" the result is "UPI (Collect)".
    if (!type || type->isEmpty()) return name;
    return name + QStringLiteral(" (") + *type + u')';
}

QString DisplayPaymentUtils::icon(const QString& paymentKey) {
    using zt_core::PaymentKeys;
    // Uses PaymentKeys, not the PaymentTypes of displayName, so a key can have a name and still
    // get the default icon if just one of the lookups knows it.
    switch (zt_core::paymentKeysFromKey(paymentKey)) {
        case PaymentKeys::cash: return QStringLiteral("assets/svg/universal_currency.svg");
        case PaymentKeys::card: return QStringLiteral("assets/svg/card_icon.svg");
        case PaymentKeys::voucher: return QStringLiteral("assets/svg/voucher_icon.svg");
        case PaymentKeys::cheque: return QStringLiteral("assets/svg/cheque_icon.svg");
        // Pictures are shared between modes: noCharge and credit use this one, and loyalty,
        // creditNote and nectorLoyalty use the credit note. An icon path therefore cannot be
        // mapped back to a mode.
        case PaymentKeys::noCharge: return QStringLiteral("assets/svg/credit_sale_icon.svg");
        case PaymentKeys::wallet: return QStringLiteral("assets/svg/wallet_icon.svg");
        case PaymentKeys::credit: return QStringLiteral("assets/svg/credit_sale_icon.svg");
        case PaymentKeys::upi: return QStringLiteral("assets/svg/upi_icon.svg");
        case PaymentKeys::loyalty: return QStringLiteral("assets/svg/credit_note_icon.svg");
        case PaymentKeys::creditNote: return QStringLiteral("assets/svg/credit_note_icon.svg");
        case PaymentKeys::bharatQr: return QStringLiteral("assets/svg/bharatqr_icon.svg");
        // Bank transfer, send to POS and scan to pay come from assets/tavoro, while the other
        // icons lie under assets/svg.
        case PaymentKeys::bankXFER: return QStringLiteral("assets/tavoro/bank_transfer.svg");
        case PaymentKeys::ztWallet: return QStringLiteral("assets/svg/wallet_icon.svg");
        case PaymentKeys::tds: return QStringLiteral("assets/svg/universal_currency.svg");
        case PaymentKeys::bankUSSD: return QStringLiteral("assets/svg/bank_ussd.svg");
        case PaymentKeys::payWithDuro: return QStringLiteral("assets/svg/pay_with_duro.svg");
        case PaymentKeys::sendToPOS: return QStringLiteral("assets/tavoro/send_to_pos.svg");
        case PaymentKeys::scanToPay: return QStringLiteral("assets/tavoro/scan_to_pay.svg");
        case PaymentKeys::npci: return QStringLiteral("assets/svg/npci.svg");
        case PaymentKeys::aliPay: return QStringLiteral("assets/svg/alipay.svg");
        case PaymentKeys::aaniPay: return QStringLiteral("assets/svg/aani.svg");
        case PaymentKeys::wechatPay: return QStringLiteral("assets/svg/wechatpay.svg");
        case PaymentKeys::zomato: return QStringLiteral("assets/svg/zomato.svg");
        case PaymentKeys::swiggy: return QStringLiteral("assets/svg/swiggy.svg");
        case PaymentKeys::nector: return QStringLiteral("assets/svg/wallet_icon.svg");
        case PaymentKeys::nectorLoyalty: return QStringLiteral("assets/svg/credit_note_icon.svg");
        case PaymentKeys::unknown: break;
    }
    return kUnknownIcon;
}

QString StringUtils::formatDisplayText(const QString& key) {
    // Lowercasing comes first, so only the initial of each piece ends up as a capital and
    // abbreviations lose theirs: "UPI_QR" becomes "upi", "qr" and then "Upi Qr".
    QStringList pieces = key.toLower().split(u'_');
    for (QString& piece : pieces) {
        // An empty piece has no first character to index. Leading underscores and an empty key
        // produce such pieces: "_A" gives " A", and an empty key gives an empty text.
        if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
    }
    return pieces.join(u' ');
}

// The qualifier is essential: without zt_core:: the function would call itself without end.
bool isRodiApp() { return zt_core::isRodiApp(); }

PriceDetailWidgetWrapper::PriceDetailWidgetWrapper(const zt_core::AmountDetail& amountDetail,
                                                   std::optional<QMargins> padding, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("priceDetailWrapper"));
    // Looked up from the parent, before any child is created. If this throws, the QWidget base is
    // destroyed on the way out, so the parent is not left with a half-built child.
    const std::shared_ptr<const zt_l10n::AppLocalizations> texts = LocaleContext::locale(parent);
    // The labels are read once, during construction; nothing in this class refreshes them
    // afterwards.
    zt_widgets::PriceDetailLabels labels;
    labels.subtotal = texts->subtotal();
    labels.discount = texts->discount();
    labels.charges = texts->charges();
    labels.totalTax = texts->totalTax();
    labels.rounding = texts->rounding();
    labels.payable = texts->payable_amount();
    auto* column = new QVBoxLayout(this);
    // The wrapper adds no margins of its own, so the spacing around the breakdown is left to the
    // padding handed to the inner widget.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new zt_widgets::PriceDetailWidget(amountDetail, padding, labels, this));
}

}  // namespace rodi
