/*
 * Turns a chosen period into the request for the sales summary, and the loaded figures into cards
 * for the screen and rows for the printer. The cards carry finished text, the printed rows bare
 * numbers. Both read the same item and work out net sales and net collection separately, so a
 * changed formula, figure or order has to be changed in both places.
 */
#include "rodi/domain/report/sales_summary/sales_summary_rules.h"

#include <cmath>

#include <QLocale>

#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

// The text carries no time zone, only the clock time the moment holds: 09:30 on 5 January 2026
// gives "2026-01-05 09:30:00.000". An invalid moment gives an empty text.
QString summaryDateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

ReportDateRange summaryLoadRange(const ReportDateRange& range) {
    ReportDateRange load = range;
    // An end at exactly 00:00 stands for the whole of that day, which is how the "Today" pill
    // delivers it: 05-01 00:00 at both ends loads 00:00:00 to 23:59:59. A midnight picked on
    // purpose cannot be told apart and is widened as well; an end at 00:01 stays as it is.
    if (load.end.isValid() && load.end.time() == QTime(0, 0)) load.end = QDateTime(load.end.date(), QTime(23, 59, 59));
    return load;
}

zt_core::SalesSummaryRequest summaryRequest(const ReportDateRange& range, SummaryLoadPath path,
                                            std::optional<zt_core::ViewDataFor> scope, const SummarySession& session) {
    const ReportDateRange load = summaryLoadRange(range);
    zt_core::SalesSummaryRequest request;
    request.fromDate = summaryDateTimeText(load.start);
    request.toDate = summaryDateTimeText(load.end);
    request.storeID = session.storeID;
    request.userID = session.userName;
    // The device is filled in only for a load by the filter path that also has a scope; otherwise
    // deviceID keeps the value a new request starts with.
    if (path == SummaryLoadPath::filter && scope) {
        request.deviceID = *scope == zt_core::ViewDataFor::allDevices ? QStringLiteral("All") : session.deviceId;
    }
    return request;
}

bool isTodayRange(const ReportDateRange& range, const QDateTime& now) {
    const QDate today = now.date();
    // Both ends must fall on today; a range from yesterday to now does not count, and the times
    // play no part.
    return range.start.date() == today && range.end.date() == today;
}

namespace {

// Counts arrive as doubles and are cut towards zero, not rounded: 12.9 shows as "12".
QString countText(double count) { return QString::number(static_cast<qint64>(std::trunc(count))); }

struct CellMaker {
    // Only a reference, so a CellMaker must not outlive the currency text it was made with;
    // summaryCards uses its own within the one call.
    const QString& currency;
    SummaryCell money(const QString& label, double amount, const char* prefix = nullptr) const {
        const QString price = zt_core::NumberFormatter::price(amount, currency);
        // The prefix only tells how the amount enters the sum, as in "(-)" before a discount; the
        // amount keeps its own sign.
        return {label, prefix ? QString::fromLatin1(prefix) + QLatin1Char(' ') + price : price};
    }
    static SummaryCell plain(const QString& label, const QString& value) { return {label, value}; }
};

}  // namespace

QString summaryQuantityText(double quantity) {
    // Whole quantities get one decimal, 3 becoming "3.0"; others get the fewest digits that read
    // back as the same number, 2.75 staying "2.75". Values of 1e15 and more, infinities and NaN
    // also take the second form, which may use an exponent.
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::fabs(quantity) < 1e15) {
        return QString::number(quantity, 'f', 1);
    }
    return QString::number(quantity, 'g', QLocale::FloatingPointShortest);
}

std::vector<SummaryCard> summaryCards(const zt_core::SalesSummaryItem& i, const zt_l10n::AppLocalizations& t,
                                      const QString& currency) {
    const CellMaker c{currency};
    // Sales of 1000 with charges of 50 and a discount of 100 give 950. Tax and rounding are not
    // part of it, and the gross figure is taken from the item, not summed here.
    const double netSales = i.sales + i.totalCharge - i.totalDiscount;
    const double netCollection = i.grossSales - i.totalVoidAmount;
    // Each inner pair is one row, left cell then right cell. The (-), (+) and (=) marks follow the
    // sum from sales to gross sales, so moving a row breaks the reading order.
    SummaryCard sales{t.salesData(),
                      {
                          {c.money(t.sales(), i.sales), c.money(t.total_discount(), i.totalDiscount, "(-)")},
                          {c.money(t.totalCharge(), i.totalCharge, "(+)"), c.money(t.netSales(), netSales)},
                          {c.money(t.totalTax(), i.totalTax, "(+)"), c.money(t.roundingOff(), i.roundingAmount)},
                          {c.money(t.grossSales(), i.grossSales, "(=)"), c.money(t.voidAmount(), i.totalVoidAmount)},
                          {c.money(t.netCollection(), netCollection),
                           CellMaker::plain(t.regularOrders(), countText(i.regularOrderCount))},
                          {CellMaker::plain(t.voidOrders(), countText(i.voidOrderCount)),
                           CellMaker::plain(t.netQuantity(), summaryQuantityText(i.totalItemQuantity))},
                          {CellMaker::plain(t.totalOnlineOrders(), countText(i.totalOnlineOrders)),
                           c.money(t.totalOnlineGrossAmount(), i.totalOnlineGrossAmt)},
                      }};
    // Seventeen payment kinds fill nine rows of two, which leaves the last right-hand cell without
    // a value. A new kind would go there, and into summaryPaymentRows too.
    SummaryCard payments{t.paymentSummary(),
                         {
                             {c.money(t.cash(), i.cash), c.money(t.card(), i.card)},
                             {c.money(t.voucher(), i.voucher), c.money(t.cheque(), i.cheque)},
                             {c.money(t.noCharge(), i.noCharge), c.money(t.wallet(), i.wallet)},
                             {c.money(t.creditSales(), i.creditSales), c.money(QStringLiteral("UPI"), i.upi)},
                             {c.money(t.loyalty(), i.loyalty), c.money(t.creditNote(), i.creditNote)},
                             {c.money(t.estore(), i.eStore), c.money(QStringLiteral("Bharat QR"), i.bharatQr)},
                             {c.money(QStringLiteral("GooglePay"), i.googlePay), c.money(t.dynamicQr(), i.dynamicQr)},
                             {c.money(t.bank_transfer(), i.bankTransfer), c.money(t.bank_ussd(), i.bankUssd)},
                             {c.money(t.pay_with_duro(), i.payWithDuro), std::nullopt},
                         }};
    SummaryCard credit{t.creditSummary(),
                       {{c.money(t.totalCreditNoteGenerated(), i.totalCreditNoteGenerated),
                         c.money(t.totalCreditNoteRedeemed(), i.totalCreditNoteRedeem)}}};
    return {std::move(sales), std::move(payments), std::move(credit)};
}

std::vector<zt_core::SalesSummaryData> summarySalesRows(const zt_core::SalesSummaryItem& i,
                                                        const zt_l10n::AppLocalizations& t) {
    // The same fourteen figures as the first card, in the same order. Order counts and the
    // quantity go out as plain doubles beside the money amounts, so nothing in a row but its label
    // tells them apart, and the counts are not truncated here.
    return {{t.sales(), i.sales},
            {t.total_discount(), i.totalDiscount},
            {t.totalCharge(), i.totalCharge},
            {t.netSales(), i.sales + i.totalCharge - i.totalDiscount},
            {t.totalTax(), i.totalTax},
            {t.roundingOff(), i.roundingAmount},
            {t.grossSales(), i.grossSales},
            {t.voidAmount(), i.totalVoidAmount},
            {t.netCollection(), i.grossSales - i.totalVoidAmount},
            {t.regularOrders(), i.regularOrderCount},
            {t.voidOrders(), i.voidOrderCount},
            {t.netQuantity(), i.totalItemQuantity},
            {t.totalOnlineOrders(), i.totalOnlineOrders},
            {t.totalOnlineGrossAmount(), i.totalOnlineGrossAmt}};
}

std::vector<zt_core::PaymentSummaryData> summaryPaymentRows(const zt_core::SalesSummaryItem& i,
                                                            const zt_l10n::AppLocalizations& t) {
    // Follows the order of the payment card. The credit summary card has no printed counterpart.
    return {{t.cash(), i.cash},
            {t.card(), i.card},
            {t.voucher(), i.voucher},
            {t.cheque(), i.cheque},
            {t.noCharge(), i.noCharge},
            {t.wallet(), i.wallet},
            {t.creditSales(), i.creditSales},
            {QStringLiteral("UPI"), i.upi},
            {t.loyalty(), i.loyalty},
            {t.creditNote(), i.creditNote},
            {t.estore(), i.eStore},
            {QStringLiteral("Bharat QR"), i.bharatQr},
            {QStringLiteral("GooglePay"), i.googlePay},
            {t.dynamicQr(), i.dynamicQr},
            {t.bank_transfer(), i.bankTransfer},
            {t.bank_ussd(), i.bankUssd},
            {t.pay_with_duro(), i.payWithDuro}};
}

zt_core::SalesPaymentSummaryPrintData summaryPrintData(std::vector<zt_core::SalesSummaryData> sales,
                                                       std::vector<zt_core::PaymentSummaryData> payments,
                                                       const ReportDateRange& range, zt_core::StorePrintData store) {
    zt_core::SalesPaymentSummaryPrintData data;
    data.store = std::move(store);
    // Both dates are written even when they are equal, "05-01-2026 to 05-01-2026", unlike in
    // reportRangeLabel. The titles here are fixed English, while the row labels arrive already
    // translated.
    data.salesHeader = {zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.start) + QStringLiteral(" to ") +
                            zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.end),
                        QStringLiteral("Sales Summary"), QString()};
    data.salesSummary = std::move(sales);
    data.paymentHeader = {QStringLiteral("Payment Summary"), QString(), QString()};
    data.paymentSummary = std::move(payments);
    return data;
}

}  // namespace rodi
