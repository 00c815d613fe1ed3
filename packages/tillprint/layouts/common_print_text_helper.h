#pragma once

#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/document/print_data.h"
#include "zt_core/models/peripherals/receipt_setting.h"
#include "zt_core/print/core/print_builders.h"
#include "zt_core/print/core/print_records.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/utils/payment_mode.h"

namespace tillprint {

using PrintSections = std::vector<PrintSection>;

struct KeyValueOptions {
    PrintStyles keyStyle = PrintStyles::regularLeft();
    int keyWidth = 6;
    PrintStyles valueStyle = PrintStyles::regularRight();
    int valueWidth = 6;
    bool addDivider = false;
};

// The blocks every slip is assembled from. Each builds one block from the
// slip's print data and the printer's receipt setting: which lines appear,
// their texts, styles and widths on the 12-unit grid. How they look on paper
// is the renderer's business. Slips are English whatever the screen language,
// and money has two decimals.
struct CommonPrintTextHelper {
    // Bold centred heading and subheading, a divider when either printed.
    static PrintSections getHeaderSection(const QString& heading, const QString& subheading,
                                          const std::optional<QString>& subheading2 = std::nullopt);
    static PrintSections getStoreDetails(const zt_core::ReceiptSetting& setting, const zt_core::StorePrintData& store);
    // Ends without a divider; the customer lines follow the bill lines.
    static PrintSections getBillingInfoDetails(const zt_core::BillingInfoPrintData& billing, const QString& country,
                                               const zt_core::ReceiptSetting& setting,
                                               const std::optional<zt_core::CustomerPrintData>& customerPrintData = std::nullopt);
    static PrintSections getCustomerDetails(const QString& country,
                                            const std::optional<zt_core::CustomerPrintData>& customer);
    static PrintSections getKeyValueRow(const QString& key, const QString& value, const KeyValueOptions& options = {});
    static PrintRow getItemHeading(const zt_core::ReceiptSetting& setting);
    // Throws std::invalid_argument for an item whose quantity is not a number.
    static PrintSections getProductItem(const std::vector<zt_core::PrintItem>& items,
                                        const zt_core::ReceiptSetting& setting);
    static PrintSections getBottomTotalAmount(const zt_core::AmountDetail& amounts, const zt_core::OrderPrintData& order);
    static PrintSections getDiscountDetails(const zt_core::AmountDetail& amounts);
    static PrintSections getPaymentMode(const std::vector<zt_core::PaymentModePrintData>& payments);
    static zt_core::PaymentMode getPaymentModeType(const QString& paymentTypeKey);
    static PrintSections getLoyaltySummary(const zt_core::ReceiptLoyaltyInfo& loyalty);
    static PrintSections getCompleteTaxSection(const zt_core::AmountDetail& amounts,
                                               const zt_core::ReceiptSetting& setting);
    static PrintSections getTaxHeading(const zt_core::AmountDetail& amounts);
    static PrintSections getTaxDetails(const zt_core::AmountDetail& amounts);
    static PrintSections getTaxTotal(const zt_core::AmountDetail& amounts);
    // The footer text (or "Thank you for visiting!") and the app version.
    static QCoro::Task<PrintSections> getFooter(zt_core::ReceiptSetting setting,
                                                zt_core::DevicePlatform platform = zt_core::DevicePlatform::current());
    // The kitchen ticket's bill lines: print time before bill time, a
    // divider when any line printed.
    static PrintSections getKotBillingInfo(const zt_core::KotPrintData& kot);
    // The refund slip's bill lines, customer lines and a divider when any printed.
    static PrintSections getRefundBillingInfoDetails(const zt_core::VoidBillingInfoPrintData& billing,
                                                     const QString& country,
                                                     const std::optional<zt_core::CustomerPrintData>& customer,
                                                     const zt_core::ReceiptSetting& setting);
    // One "<mode> Refunded" row a refund line, 9 and 3 wide.
    static PrintSections getRefundPaymentMode(const std::vector<zt_core::PaymentModePrintData>& payments);
    // Throws std::invalid_argument for an item whose quantity is not a number.
    static PrintSections getRefundItems(const std::vector<zt_core::PrintItem>& items,
                                        const zt_core::ReceiptSetting& setting);

    static QString formatOrderType(const QString& text);
    static QString formatQty(const QString& text);

    // The formats the blocks share.
    static QString money(double value);          // "12.50"
    static QString negativeMoney(double value);  // "(-)12.50"
    // Two decimals at most, a whole number without any: 2.499 "2.5", 3 "3", 0.125 "0.13".
    static QString trimNumber(double value);
    // A whole number without decimals, else its shortest decimal text; other text unchanged.
    static QString formatPrintQty(const QString& text);
    static QString formatPhoneWithCode(const QString& phone, const std::optional<QString>& code);
    // Lines of at most 32 characters; a word longer than that is cut.
    static QStringList wrapOnWords(const QString& text);
    // "kilogram" kg, "litre" L, "metre" M, "piece" P, else first letter upper case.
    static QString getUnitShortNameForPrint(const QString& unit);
    static QString discountLabel(const zt_core::AppliedAmount& discount);
    static double parseTaxPercentage(const QString& text);
};

}  // namespace tillprint
