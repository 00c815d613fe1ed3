/*
 * Turns customer display values into texts and pixel sizes with plain functions that keep no
 * changing state. Screen sizes start from the shortest side: cfdSizeClassOf sorts it into a class
 * that selects a fixed table, while the selected card and the success screen scale with the side
 * itself within limits. Money on the payment screens goes through formatMoney, the loyalty texts
 * through cfdFormatCurrency, and the two write amounts differently. An empty optional from the
 * paid and due lines tells the caller to leave that line out.
 */
#include "rodi/app/secondary/customer_display/cfd_screen_rules.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

namespace rodi {

namespace {

// Rounds first, then limits: 45 % of 300 is 135 and becomes 160, of 800 it is 360, of 1200 it is
// 540 and becomes 520.
int cfdClamped(double value, int low, int high) { return std::clamp(static_cast<int>(std::lround(value)), low, high); }
// Has no lower limit, so a part of a tiny side can round to 0.
int cfdPart(double side, double share) { return static_cast<int>(std::lround(side * share)); }

}  // namespace

QString formatMoney(const QString& currencySymbol, double amount) {
    static const QLocale display(QLocale::English, QLocale::UnitedStates);
    const QString number = display.toString(amount, 'f', 2);
    // A symbol of blanks counts as none. The minus of a negative amount stands after the symbol,
    // as in "$ -5.00".
    const QString symbol = currencySymbol.trimmed();
    return symbol.isEmpty() ? number : symbol + QLatin1Char(' ') + number;
}

QString cfdTrimZero(double qty) {
    // Infinity equals its own floor, hence the finite test, and the bound of 1e15 keeps the cast
    // within qint64. So 3.0 gives "3", while 2.999 gives "3.00".
    if (std::isfinite(qty) && qty == std::floor(qty) && std::fabs(qty) < 1e15)
        return QString::number(static_cast<qint64>(qty));
    return QString::number(qty, 'f', 2);
}

QString cfdCustomerLabel(const std::optional<CustomerDisplayCustomer>& customer) {
    if (!customer) return {};
    if (!customer->name.isEmpty() && !customer->phone.isEmpty())
        return customer->name + QStringLiteral("  \u00B7  ") + customer->phone;
    // With both fields empty this returns the empty phone, the same text as for no customer.
    return customer->name.isEmpty() ? customer->phone : customer->name;
}

CfdSizeClass cfdSizeClassOf(int shortestSide) {
    // The limits belong to the larger class: 539 is compact, 540 medium, 819 medium and 820 large.
    if (shortestSide < 540) return CfdSizeClass::compact;
    if (shortestSide < 820) return CfdSizeClass::medium;
    return CfdSizeClass::large;
}

CfdPaymentSizes cfdPaymentSizesOf(CfdSizeClass size) {
    // The values fill the struct in field order, so medium means 3 columns, tiles 110 high, icons
    // 32, names 16 and a title of 26. All are int, so reordering the fields would shift the values
    // without a compile error.
    switch (size) {
    case CfdSizeClass::compact: return {2, 92, 26, 13, 20};
    case CfdSizeClass::medium: return {3, 110, 32, 16, 26};
    case CfdSizeClass::large: break;
    }
    return {3, 130, 38, 18, 32};
}

CfdPaymentSelectedSizes cfdPaymentSelectedSizesOf(int shortestSide) {
    const CfdSizeClass size = cfdSizeClassOf(shortestSide);
    // Icon, name and gap follow the limited card, not the screen. A side of 800 gives a card of
    // 360, an icon of 101, a name of 47 and a gap of 22.
    const int card = cfdClamped(shortestSide * 0.45, 160, 520);
    const int label = size == CfdSizeClass::compact ? 14 : size == CfdSizeClass::medium ? 20 : 24;
    const int due = size == CfdSizeClass::compact ? 14 : size == CfdSizeClass::medium ? 18 : 22;
    return {label, due, card, cfdPart(card, 0.28), cfdPart(card, 0.13), cfdPart(card, 0.06),
            cfdClamped(shortestSide * 0.10, 28, 96)};
}

CfdPaymentConfirmSizes cfdPaymentConfirmSizesOf(CfdSizeClass size) {
    switch (size) {
    case CfdSizeClass::compact: return {18, 14, 26, 14, 20, 14, 80};
    case CfdSizeClass::medium: return {22, 18, 32, 18, 24, 18, 120};
    case CfdSizeClass::large: break;
    }
    return {26, 22, 40, 22, 28, 22, 120};
}

CfdCustomerSizes cfdCustomerSizesOf(CfdSizeClass size) {
    // Each row holds 25 values in field order; the 15th, the points figure, goes 36, 52, 64. A row
    // cut short would compile and leave the last fields at 0.
    switch (size) {
    case CfdSizeClass::compact:
        return {18, 14, 10, 28, 18, 13, 11, 16, 20, 8, 15, 13, 10, 11, 36, 8, 13, 15, 11, 17, 24, 8, 180, 40, 15};
    case CfdSizeClass::medium:
        return {24, 18, 14, 34, 21, 15, 12, 18, 22, 10, 16, 14, 12, 12, 52, 10, 14, 16, 12, 20, 28, 12, 230, 48, 16};
    case CfdSizeClass::large: break;
    }
    return {28, 24, 18, 40, 24, 16, 13, 20, 24, 12, 18, 15, 14, 14, 64, 18, 15, 18, 13, 22, 32, 14, 280, 56, 18};
}

double cfdCollectedTotal(const std::vector<CustomerCollectedPayment>& collected) {
    // Adds unrounded doubles and leaves rounding to formatMoney: 0.1 and 0.2 show as 0.30. No
    // tenders give 0.
    double total = 0;
    for (const CustomerCollectedPayment& tender : collected) total += tender.amount;
    return total;
}

CfdSuccessSizes cfdSuccessSizesOf(int shortestSide) {
    const double s = shortestSide;
    // Ring and check are parts of the limited circle, the gaps parts of the raw side. At 1200 the
    // circle stops at 360 instead of 384, while the title gap still grows to 60.
    const int circle = cfdClamped(s * 0.32, 140, 360);
    return {circle,
            std::max(1, cfdPart(circle, 0.04)),
            cfdPart(circle, 0.68),
            cfdPart(s, 0.05),
            cfdClamped(s * 0.10, 36, 96),
            cfdPart(s, 0.025),
            cfdClamped(s * 0.075, 28, 72),
            cfdPart(s, 0.05),
            cfdPart(s, 0.12),
            cfdPart(s, 0.035),
            cfdClamped(s * 0.04, 18, 40)};
}

std::optional<QString> cfdPaidLine(const QString& currencySymbol, std::optional<double> paidAmount) {
    // Written as "not above 0" so that NaN, which fails every comparison, gives no line either.
    if (!paidAmount || !(*paidAmount > 0)) return std::nullopt;
    return QStringLiteral("Paid ") + formatMoney(currencySymbol, *paidAmount);
}

std::optional<QString> cfdCreditDueLine(const QString& currencySymbol, std::optional<double> creditDue) {
    if (!creditDue || !(*creditDue > 0)) return std::nullopt;
    return QStringLiteral("Amount due ") + formatMoney(currencySymbol, *creditDue);
}

QString cfdSuccessTitle(std::optional<double> creditDue) {
    // Asks the due line itself, so the title says "Credit Sale" exactly when that line is shown;
    // the symbol has no say in it.
    return cfdCreditDueLine(QString(), creditDue) ? QStringLiteral("Credit Sale") : QStringLiteral("Payment Successful");
}

QString cfdPaymentPurposeTitle(CfdPaymentPurpose purpose) {
    switch (purpose) {
        case CfdPaymentPurpose::refund: return QStringLiteral("Refund");
        case CfdPaymentPurpose::topUp: return QStringLiteral("Top-up");
        case CfdPaymentPurpose::settlement: return QStringLiteral("Settlement");
        case CfdPaymentPurpose::sale: break;
    }
    return {};
}

QString cfdPaymentHeaderLabel(CfdPaymentPurpose purpose) {
    // An empty title stands for a sale, here and in cfdPaymentAmountLabel; a new purpose without a
    // title would be labelled as an amount due.
    const QString title = cfdPaymentPurposeTitle(purpose);
    return title.isEmpty() ? QStringLiteral("AMOUNT DUE") : title;
}

QString cfdPaymentAmountLabel(CfdPaymentPurpose purpose) {
    const QString title = cfdPaymentPurposeTitle(purpose);
    return title.isEmpty() ? QStringLiteral("Amount due") : title;
}

QString cfdPaymentName(const CustomerPaymentMethod& method) {
    return method.displayName.isEmpty() ? paymentMethodKeyName(method.key) : method.displayName;
}

QString cfdFormatPhone(const QString& phone, const QString& phoneCode) {
    const QString digits = phone.trimmed();
    const QString code = phoneCode.trimmed();
    if (digits.isEmpty()) return {};
    // The plus is added here, so the code must come without one: "91" gives "+91".
    return code.isEmpty() ? digits : QStringLiteral("+") + code + QStringLiteral("  ") + digits;
}

QString cfdConsentText(bool checked, const QString& storeName) {
    if (!checked) return QStringLiteral("Operator will tick this box if you agree to receive offers and updates.");
    QString text = QStringLiteral("You have agreed to receive offers and updates");
    if (!storeName.isEmpty()) text += QStringLiteral(" from ") + storeName;
    return text + QLatin1Char('.');
}

QString cfdFormatPoints(double points) {
    if (std::isfinite(points) && points == std::floor(points) && std::fabs(points) < 1e15)
        return QString::number(static_cast<qint64>(points));
    return QString::number(points, 'f', 2);
}

QString cfdFormatCurrency(double value, const QString& currencyCode) {
    const QString amount = QString::number(value, 'f', 2);
    const QString code = currencyCode.toUpper();
    // Compared in capitals, so "inr" finds its sign too; a code not listed is printed as it was
    // passed, "jpy 20.00".
    if (code == QLatin1String("INR")) return QStringLiteral("₹") + amount;
    if (code == QLatin1String("USD")) return QStringLiteral("$") + amount;
    if (code == QLatin1String("EUR")) return QStringLiteral("€") + amount;
    if (code == QLatin1String("GBP")) return QStringLiteral("£") + amount;
    if (code == QLatin1String("AED")) return QStringLiteral("د.إ ") + amount;
    return currencyCode + QLatin1Char(' ') + amount;
}

QString cfdRedeemingText(double points, double value, const QString& currencyCode) {
    // The value is taken as given; nothing here works out what the points are worth.
    return cfdFormatPoints(points) + QStringLiteral(" pts  =  ") + cfdFormatCurrency(value, currencyCode);
}

CustomerLoyaltySnapshot cfdLoyaltyOf(const std::optional<CustomerLoyaltySnapshot>& snapshot) {
    if (snapshot) return *snapshot;
    // Apart from the loading flag this is a default snapshot, so the caller gets an object to read
    // in either case.
    CustomerLoyaltySnapshot loading;
    loading.loading = true;
    return loading;
}

}  // namespace rodi
