/*
 * Turns store, billing, item, amount, payment, loyalty and tax data into lists of print sections,
 * one block of a receipt per method. The small formatters near the top produce the texts, and
 * getKeyValueRow and the cell helpers place them on the 12-unit grid. Nothing is kept between
 * calls, so a caller decides which blocks to join and in what order. The item heading and the item
 * rows must be given the same settings, because both work out their columns from them. The footer
 * is the one asynchronous block, as it waits for the device information.
 */
#include "tillprint/layouts/common_print_text_helper.h"

#include <cmath>

#include <QRegularExpression>

#include "zt_core/config/app_config.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/market_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace tillprint {

namespace {

using zt_core::ReceiptSetting;

PrintText textLine(const QString& text, const PrintStyles& styles) { return PrintText{text, styles}; }

PrintColumn cell(const QString& text, const PrintStyles& styles, int width) { return PrintColumn{text, styles, width}; }

// `dividerAfter` asks for a line tied to the row itself, in contrast to a separate PrintDivider
// section.
PrintRow rowOf(std::vector<PrintColumn> columns, bool dividerAfter = false) {
    return PrintRow{std::move(columns), dividerAfter};
}

// Absent, empty and whitespace-only texts all count as blank.
bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// An empty result means the text is not a usable number; the callers then fall back to the raw
// text or to 0.
std::optional<double> numberOf(const QString& text) {
    return zt_core::parseFiniteRealText(text.trimmed().toStdString());
}

// The limit of 1e15 keeps the later cast to qint64 in range and stays below 2^53, where a double
// still holds every whole number exactly. Infinity and NaN fail the first test.
bool isWhole(double value) { return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15; }

QString wholeText(double value) { return QString::number(static_cast<qint64>(value)); }

QString decimalText(double value) { return zt_core::doubleToQString(value); }

// The column widths of a line of n columns: the first n of the weights
// 4, 3, 2, 3 scaled to 12, halves away from zero, the first column taking
// what is left so that they add up to 12.
std::vector<int> planWidths(int n) {
    static const int weights[] = {4, 3, 2, 3};
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += weights[i];
    std::vector<int> widths(n);
    int others = 0;
    for (int i = 1; i < n; ++i) {
        widths[i] = static_cast<int>(std::round(weights[i] * 12.0 / sum));
        others += widths[i];
    }
    widths[0] = 12 - others;
    return widths;
}

// An empty result means there is no price column at all. That happens only when the product
// heading and the price heading are both empty and quantities are hidden; otherwise an empty price
// heading is replaced by "Price". The heading, the item rows and the modifier rows all ask here,
// so they agree on whether prices are shown.
QString priceHeading(const ReceiptSetting& setting) {
    if (setting.productNameHeading.isEmpty() && !setting.showQtyInReceipt && setting.priceHeading.isEmpty()) {
        return {};
    }
    return setting.priceHeading.isEmpty() ? QStringLiteral("Price") : setting.priceHeading;
}

QString taxNumberLabel(const QString& country) {
    return zt_core::MarketUtils::customerTaxNumberLabelForCountry(country);
}

// The list is taken by value so that its sections can be moved out rather than copied; callers
// pass the temporary result of another block.
void appendAll(PrintSections& out, PrintSections more) {
    for (auto& section : more) out.push_back(std::move(section));
}

// Modifier rows do not follow planWidths; they have their own splits of 7+3+2, 8+4 or 12, which
// leave more room for the name. A modifier whose price is zero or less shows no price, even when
// the receipt has a price column. The caller puts the indentation and the plus sign into `name`.
void appendModifierRow(PrintSections& out, const QString& name, const zt_core::ModifierItem& modifier,
                       const ReceiptSetting& setting) {
    const bool showPrice = !priceHeading(setting).isEmpty() && modifier.price > 0;
    const bool showQty = setting.showQtyInReceipt;
    std::vector<PrintColumn> columns;
    if (showPrice && showQty) {
        columns = {cell(name, PrintStyles::regularLeft(), 7),
                   cell(decimalText(modifier.price), PrintStyles::regularRight(), 3),
                   cell(zt_core::NumberFormatter::qty(modifier.quantity), PrintStyles::regularRight(), 2)};
    } else if (showPrice) {
        columns = {cell(name, PrintStyles::regularLeft(), 8),
                   cell(decimalText(modifier.price), PrintStyles::regularRight(), 4)};
    } else if (showQty) {
        columns = {cell(name, PrintStyles::regularLeft(), 8),
                   cell(zt_core::NumberFormatter::qty(modifier.quantity), PrintStyles::regularRight(), 4)};
    } else {
        columns = {cell(name, PrintStyles::regularLeft(), 12)};
    }
    out.push_back(rowOf(std::move(columns)));
}

}  // namespace

// Two decimals are kept even for whole amounts: 5 gives "5.00".
QString CommonPrintTextHelper::money(double value) {
    return QString::fromStdString(zt_core::toStringAsFixed(value, 2));
}

// The sign is a printed prefix, so pass the amount as a positive number: 5 gives "(-)5.00".
QString CommonPrintTextHelper::negativeMoney(double value) { return QStringLiteral("(-)") + money(value); }

// Rounding happens before the whole-number test, so a sum that misses a whole number by
// floating-point noise still prints without decimals.
QString CommonPrintTextHelper::trimNumber(double value) {
    const double rounded = zt_core::NumberFormatter::roundDouble(value);
    return isWhole(rounded) ? wholeText(rounded) : decimalText(rounded);
}

// Drops needless decimals, "2.000" becoming "2". Text that is not a number is returned exactly as
// given, including its blanks.
QString CommonPrintTextHelper::formatPrintQty(const QString& text) {
    const auto value = numberOf(text);
    if (!value) return text;
    return isWhole(*value) ? wholeText(*value) : decimalText(*value);
}

// Differs from formatPrintQty in leaving the number format to NumberFormatter::qty; text that is
// not a number again passes through unchanged.
QString CommonPrintTextHelper::formatQty(const QString& text) {
    const auto value = numberOf(text);
    return value ? zt_core::NumberFormatter::qty(*value) : text;
}

// The code may come with or without its plus sign: "+44" and "44" with phone "12345" both give
// "+44 12345". If the phone is empty the result is empty, so a country code is never printed
// alone.
QString CommonPrintTextHelper::formatPhoneWithCode(const QString& phone, const std::optional<QString>& code) {
    const QString trimmedPhone = phone.trimmed();
    QString trimmedCode = code.value_or(QString());
    const auto plus = trimmedCode.indexOf(QLatin1Char('+'));
    // Only the first plus is removed; the trim afterwards clears blanks that stood on either side
    // of it.
    if (plus >= 0) trimmedCode.remove(plus, 1);
    trimmedCode = trimmedCode.trimmed();
    if (!trimmedPhone.isEmpty() && !trimmedCode.isEmpty()) {
        return QStringLiteral("+") + trimmedCode + QLatin1Char(' ') + trimmedPhone;
    }
    return trimmedPhone;
}

// Fills lines greedily with whole words up to 32 characters, collapsing runs of whitespace to
// single blanks. The result is never empty: text without any word comes back as its own single
// line.
QStringList CommonPrintTextHelper::wrapOnWords(const QString& text) {
    constexpr int limit = 32;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (candidate.size() <= limit) {
            current = candidate;
            continue;
        }
        // The word no longer fits, so the line built so far is closed before the word is placed.
        if (!current.isEmpty()) lines.append(current);
        if (word.size() > limit) {
            QString rest = word;
            // A word of 70 characters yields two full lines of 32, and the remaining 6 start the
            // next line, where following words may join them. The strict comparison leaves at
            // least one character over, so no empty line arises.
            while (rest.size() > limit) {
                lines.append(rest.left(limit));
                rest = rest.mid(limit);
            }
            current = rest;
        } else {
            current = word;
        }
    }
    if (!current.isEmpty()) lines.append(current);
    if (lines.isEmpty()) lines.append(text);
    return lines;
}

// The four known units are matched without regard to case. Other units are capitalised, so "BOX"
// gives "Box", and an empty unit stays empty.
QString CommonPrintTextHelper::getUnitShortNameForPrint(const QString& unit) {
    const QString lower = unit.toLower();
    if (lower == QLatin1String("kilogram")) return QStringLiteral("kg");
    if (lower == QLatin1String("litre")) return QStringLiteral("L");
    if (lower == QLatin1String("metre")) return QStringLiteral("M");
    if (lower == QLatin1String("piece")) return QStringLiteral("P");
    if (unit.isEmpty()) return unit;
    return unit.left(1).toUpper() + unit.mid(1).toLower();
}

// Adds a coupon code from the discount's metadata: name "Offer" with code "SAVE10" gives "Offer
// (SAVE10)". Metadata that is absent, is not an object or has no usable code leaves the plain
// name.
QString CommonPrintTextHelper::discountLabel(const zt_core::AppliedAmount& discount) {
    const auto meta = discount.meta.json();
    if (meta && meta->is_object()) {
        const auto it = meta->find("couponCode");
        // The type is checked first because get<std::string> throws on a value that is not a
        // string.
        if (it != meta->end() && it->is_string()) {
            const QString code = QString::fromStdString(it->get<std::string>()).trimmed();
            if (!code.isEmpty()) return discount.name + QStringLiteral(" (") + code + QLatin1Char(')');
        }
    }
    return discount.name;
}

// Accepts "9%" as well as "9". Text that is not a number counts as 0, so one odd entry does not
// spoil the sum in getProductItem.
double CommonPrintTextHelper::parseTaxPercentage(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char('%'));
    return numberOf(cleaned).value_or(0);
}

PrintSections CommonPrintTextHelper::getHeaderSection(const QString& heading, const QString& subheading,
                                                      const std::optional<QString>& subheading2) {
    PrintSections out;
    if (!heading.isEmpty()) out.push_back(textLine(heading, PrintStyles::boldCenter()));
    if (!subheading.isEmpty()) out.push_back(textLine(subheading, PrintStyles::boldCenter()));
    if (subheading2 && !subheading2->isEmpty()) out.push_back(textLine(*subheading2, PrintStyles::boldCenter()));
    // The divider depends on the first two texts only; with all three empty the list stays empty.
    if (!heading.isEmpty() || !subheading.isEmpty()) out.push_back(PrintDivider{});
    return out;
}

PrintSections CommonPrintTextHelper::getStoreDetails(const ReceiptSetting& setting,
                                                     const zt_core::StorePrintData& store) {
    PrintSections out;
    // Empty texts are dropped here, so a switched-on field without a value leaves no blank line.
    // Fields with a label need their own test before the call, since the label alone would make
    // the text non-empty.
    auto line = [&](const QString& text) {
        if (!text.isEmpty()) out.push_back(textLine(text, PrintStyles::regularCenter()));
    };
    if (setting.showCompanyName) line(store.companyName);
    if (setting.showCompanyAddress) line(store.companyAddress);
    if (setting.showStoreName) line(store.storeName);
    if (setting.showStoreAddress) {
        QStringList parts;
        for (const QString& part : {store.address, store.city, store.state, store.country}) {
            // Parts are trimmed and blank ones skipped, so a missing city does not leave a doubled
            // comma.
            if (!part.trimmed().isEmpty()) parts.append(part.trimmed());
        }
        QString address = parts.join(QStringLiteral(", "));
        const QString pincode = store.pincode.trimmed();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        // Only a pincode made up entirely of digits joins the address, as in "Main Road, Town -
        // 12345". Without other address parts it stands alone.
        if (!pincode.isEmpty() && digits.match(pincode).hasMatch()) {
            address = address.isEmpty() ? pincode : address + QStringLiteral(" - ") + pincode;
        }
        if (!address.isEmpty()) {
            // Wrapping beforehand makes each piece a centred line of its own and breaks the
            // address between words.
            for (const QString& wrapped : wrapOnWords(address)) line(wrapped);
        }
    } else {
        line(store.pincode);
    }
    if (setting.showContactInfo) {
        if (!store.phone.isEmpty()) line(QStringLiteral("Contact No. :") + store.phone);
        if (!store.email.isEmpty()) line(QStringLiteral("Email. :") + store.email);
    }
    if (setting.showTinNumber && !store.tin.isEmpty()) line(QStringLiteral("TIN :") + store.tin);
    if (setting.showCinNumber && !store.cin.isEmpty()) line(QStringLiteral("CIN :") + store.cin);
    if (setting.showGSTNumber && !store.gstNumber.isEmpty()) {
        // The label follows the store's country, whereas getCustomerDetails uses the country
        // passed to it.
        line(taxNumberLabel(store.country) + QStringLiteral(": ") + store.gstNumber);
    }
    if (!store.fssaiNumber.isEmpty()) line(QStringLiteral("FSSAI No.: ") + store.fssaiNumber);
    // A store with nothing to show gets no divider either.
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

// Adds no divider of its own, and the customer lines follow directly after the billing lines.
// `country` serves only those customer lines, where it selects the labels.
PrintSections CommonPrintTextHelper::getBillingInfoDetails(const zt_core::BillingInfoPrintData& billing,
                                                           const QString& country, const ReceiptSetting& setting,
                                                           const std::optional<zt_core::CustomerPrintData>& customer) {
    PrintSections out;
    // Unlike the helper in getStoreDetails this one does not filter empty text, so each call is
    // guarded by its own condition.
    auto line = [&](const QString& text) { out.push_back(textLine(text, PrintStyles::regularLeft())); };
    auto readable = [](const QString& time) {
        const QString formatted = zt_core::DateTimeUtils::formatReadableDate(time);
        // If formatting the time gives an empty text, the time is printed as it was received.
        return formatted.isEmpty() ? time : formatted;
    };
    if (!billing.billNumber.isEmpty()) line(billing.billNumberLabel + QLatin1Char(':') + billing.billNumber);
    if (!billing.billTime.isEmpty()) line(billing.billTimeLabel + QStringLiteral(": ") + readable(billing.billTime));
    if (setting.showPrintTime && !billing.printTime.isEmpty()) {
        line(QStringLiteral("Print Time: ") + readable(billing.printTime));
    }
    if (setting.showBillingUser && !billing.userName.isEmpty()) line(QStringLiteral("User(ID):") + billing.userName);
    if (!billing.counterName.isEmpty()) line(QStringLiteral("Counter:") + billing.counterName);
    if (setting.showOrderType && !billing.orderType.isEmpty()) {
        line(QStringLiteral("Order Type:") + formatOrderType(billing.orderType));
    }
    if (!billing.remark.isEmpty()) line(QStringLiteral("Remark:") + billing.remark);
    appendAll(out, getCustomerDetails(country, customer));
    return out;
}

// No customer gives an empty list. For a given customer the name and phone lines are printed even
// when their values are empty; the other lines appear only with a value.
PrintSections CommonPrintTextHelper::getCustomerDetails(const QString& country,
                                                        const std::optional<zt_core::CustomerPrintData>& customer) {
    PrintSections out;
    if (!customer) return out;
    auto line = [&](const QString& text) { out.push_back(textLine(text, PrintStyles::regularLeft())); };
    line(QStringLiteral("Customer Name:") + customer->name);
    line(QStringLiteral("Customer Phone:") + formatPhoneWithCode(customer->phone, customer->phoneCode));
    if (!customer->email.isEmpty()) line(QStringLiteral("Customer Email:") + customer->email);
    const bool vat = zt_core::MarketUtils::isVatMarket(country);
    if (customer->pan && !customer->pan->isEmpty()) {
        // The same field `pan` is printed under either label, depending on whether the country is
        // a VAT market.
        line((vat ? QStringLiteral("Emirates ID") : QStringLiteral("PAN No")) + QLatin1Char(':') + *customer->pan);
    }
    if (customer->taxNumber && !customer->taxNumber->isEmpty()) {
        line(taxNumberLabel(country) + QLatin1Char(':') + *customer->taxNumber);
    }
    if (customer->billingAddress && !customer->billingAddress->isEmpty()) {
        line(QStringLiteral("Billing Address:") + *customer->billingAddress);
    }
    if (customer->shippingAddress && !customer->shippingAddress->isEmpty()) {
        line(QStringLiteral("Shipping Address:") + *customer->shippingAddress);
    }
    return out;
}

// The key and value widths from the options should add up to 12, the full width of a row; nothing
// here adjusts them.
PrintSections CommonPrintTextHelper::getKeyValueRow(const QString& key, const QString& value,
                                                    const KeyValueOptions& options) {
    PrintSections out;
    out.push_back(rowOf({cell(key, options.keyStyle, options.keyWidth), cell(value, options.valueStyle, options.valueWidth)}));
    if (options.addDivider) out.push_back(PrintDivider{});
    return out;
}

// Has the same columns as an item row in getProductItem, because both take the price and quantity
// conditions from `setting` and the widths from planWidths. A column added in one place has to be
// added in the other, or headings and values shift apart.
PrintRow CommonPrintTextHelper::getItemHeading(const ReceiptSetting& setting) {
    const QString price = priceHeading(setting);
    std::vector<QString> texts{QStringLiteral("#") + setting.productNameHeading};
    if (!price.isEmpty()) texts.push_back(price);
    if (setting.showQtyInReceipt) texts.push_back(setting.qtyHeading);
    texts.push_back(QStringLiteral("Total"));
    const auto widths = planWidths(static_cast<int>(texts.size()));
    std::vector<PrintColumn> columns;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        columns.push_back(cell(texts[i], i == 0 ? PrintStyles::regularLeft() : PrintStyles::regularRight(),
                               widths[i]));
    }
    return rowOf(std::move(columns), true);
}

// Each item prints its main row, then its bundle parts, rates, attributes, remark, modifiers,
// discounts and tax, in that order. Numbering starts at 1 and counts main items only, not bundle
// parts.
PrintSections CommonPrintTextHelper::getProductItem(const std::vector<zt_core::PrintItem>& items,
                                                    const ReceiptSetting& setting) {
    PrintSections out;
    const bool hasPrice = !priceHeading(setting).isEmpty();
    const bool hasQty = setting.showQtyInReceipt;
    // Name and total are present in each layout and price and quantity are optional, so the count
    // stays between 2 and 4, as planWidths requires.
    const auto widths = planWidths(2 + (hasPrice ? 1 : 0) + (hasQty ? 1 : 0));
    int number = 0;
    for (const auto& item : items) {
        ++number;
        std::vector<PrintColumn> columns{
            cell(QString::number(number) + QStringLiteral(". ") + item.name, PrintStyles::regularLeft(), widths[0])};
        // `next` is the next unused width. It moves on only when an optional column is added, so
        // the total takes the last width in each combination.
        std::size_t next = 1;
        if (hasPrice) columns.push_back(cell(money(item.price), PrintStyles::regularRight(), widths[next++]));
        if (hasQty) {
            columns.push_back(cell(formatPrintQty(item.quantity) + QLatin1Char(' ') +
                                       getUnitShortNameForPrint(item.soldInValue),
                                   PrintStyles::regularRight(), widths[next++]));
        }
        columns.push_back(cell(money(item.total()), PrintStyles::regularRight(), widths[next]));
        out.push_back(rowOf(std::move(columns)));

        // Bundle parts show no price, so they use a fixed 8+4 split, or the full line when
        // quantities are hidden.
        for (const auto& bundle : item.bundleItems) {
            const QString name = QStringLiteral("   - ") + bundle.name;
            if (hasQty) {
                // The trim removes the blank that would be left at the end when the part has no
                // unit.
                const QString qty =
                    (formatPrintQty(bundle.quantity) + QLatin1Char(' ') + getUnitShortNameForPrint(bundle.soldInValue))
                        .trimmed();
                out.push_back(rowOf({cell(name, PrintStyles::regularLeft(), 8), cell(qty, PrintStyles::regularRight(), 4)}));
            } else {
                out.push_back(rowOf({cell(name, PrintStyles::regularLeft(), 12)}));
            }
            for (const auto& modifier : bundle.modifiers) {
                appendModifierRow(out, QStringLiteral("     +") + modifier.name, modifier, setting);
            }
        }
        // One setting governs both rows, and each is skipped when its amount is zero or less.
        if (setting.showMRP) {
            if (item.productBasePrice > 0) {
                appendAll(out, getKeyValueRow(QStringLiteral("Rate"), money(item.productBasePrice)));
            }
            if (item.mrp > 0) {
                appendAll(out, getKeyValueRow(zt_core::doDoreroRir() ? QStringLiteral("RRP") : QStringLiteral("MRP"),
                                              money(item.mrp)));
            }
        }
        // The blank test trims, but the attribute is printed with its own spacing after the
        // two-blank indent.
        for (const QString& attribute : item.attributes) {
            if (!attribute.trimmed().isEmpty()) {
                out.push_back(rowOf({cell(QStringLiteral("  ") + attribute, PrintStyles::regularLeft(), 12)}));
            }
        }
        if (!item.remarks.trimmed().isEmpty()) {
            out.push_back(rowOf({cell(QStringLiteral("  Note : ") + item.remarks.trimmed(), PrintStyles::regularLeft(), 12)}));
        }
        for (const auto& modifier : item.modifiers) {
            appendModifierRow(out, QStringLiteral(" +") + modifier.name, modifier, setting);
        }
        if (setting.showDiscountOnProduct) {
            for (const auto& discount : item.discountItem) {
                // The test uses the printed text, so a discount of 0.004, which would show as
                // "0.00", is skipped as well as an exact zero.
                if (money(discount.value) == QLatin1String("0.00")) continue;
                appendAll(out, getKeyValueRow(QStringLiteral("  ") + discount.name, money(discount.value)));
            }
        }
        // The taxes of an item are merged into one row: two entries of "9%" with amounts 4.50 and
        // 4.50 print as "Tax@18%" and "9.00". Both tax settings must be on, and a total amount
        // that is not above zero prints nothing.
        if (setting.showProductWiseTaxes && setting.printTaxInfoOnBill && !item.taxItems.empty()) {
            double percentage = 0;
            double amount = 0;
            for (const auto& tax : item.taxItems) {
                percentage += parseTaxPercentage(tax.percentage);
                amount += tax.amount;
            }
            if (amount > 0) {
                // trimNumber keeps the rounding noise of the added percentages out of the label.
                appendAll(out, getKeyValueRow(QStringLiteral("Tax@") + trimNumber(percentage) + QLatin1Char('%'),
                                              money(amount)));
            }
        }
    }
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

// Only the charges are read from `amounts`; subtotal, rounding and total come from
// `order.amounts`, so both arguments should describe the same bill. The rounding row is printed
// even when it is zero.
PrintSections CommonPrintTextHelper::getBottomTotalAmount(const zt_core::AmountDetail& amounts,
                                                          const zt_core::OrderPrintData& order) {
    PrintSections out;
    appendAll(out, getKeyValueRow(QString::number(order.resolvedItemCount()) + QStringLiteral(" Items (") +
                                      decimalText(order.resolvedItemQuantity()) + QStringLiteral(" Qty)"),
                                  money(order.amounts.subtotal())));
    for (const auto& charge : amounts.charges()) appendAll(out, getKeyValueRow(charge.name, money(charge.value)));
    appendAll(out, getKeyValueRow(QStringLiteral("Rounding"), money(order.amounts.rounding())));
    // Only the styles change here, so the total keeps the default column widths of the other rows.
    KeyValueOptions bold;
    bold.keyStyle = PrintStyles::boldLeft();
    bold.valueStyle = PrintStyles::boldRight();
    appendAll(out, getKeyValueRow(QStringLiteral("Total Amount"), money(order.amounts.total()), bold));
    return out;
}

// Itemised discounts take precedence; the single "Discount" row is used only when there are none
// and the total is above zero. That way the same discount is not printed both item by item and as
// a sum.
PrintSections CommonPrintTextHelper::getDiscountDetails(const zt_core::AmountDetail& amounts) {
    PrintSections out;
    KeyValueOptions widths;
    // Both widths change together so that the row still adds up to 12.
    widths.keyWidth = 7;
    widths.valueWidth = 5;
    if (!amounts.discounts().empty()) {
        for (const auto& discount : amounts.discounts()) {
            appendAll(out, getKeyValueRow(discountLabel(discount), QStringLiteral("(-)") + money(discount.value), widths));
        }
    } else if (amounts.totalDiscount() > 0) {
        appendAll(out, getKeyValueRow(QStringLiteral("Discount"), negativeMoney(amounts.totalDiscount()), widths));
    }
    return out;
}

zt_core::PaymentMode CommonPrintTextHelper::getPaymentModeType(const QString& paymentTypeKey) {
    return zt_core::paymentModeFromName(paymentTypeKey);
}

// Prints one group of rows per payment, in the given order, and a single divider after the last
// group. An empty list prints nothing.
PrintSections CommonPrintTextHelper::getPaymentMode(const std::vector<zt_core::PaymentModePrintData>& payments) {
    PrintSections out;
    auto row = [&](const QString& key, const QString& value) { appendAll(out, getKeyValueRow(key, value)); };
    for (const auto& payment : payments) {
        const zt_core::PaymentMode mode = getPaymentModeType(payment.paymentType);
        // Loyalty payments have their own rows and skip everything below, so they show no card,
        // transaction or bank lines. A blank programme name falls back to "Loyalty", giving
        // "Loyalty Payment".
        if (mode == zt_core::PaymentMode::PAYMENT_LOYALTY) {
            QString name = payment.loyaltyName.value_or(QString()).trimmed();
            if (name.isEmpty()) name = QStringLiteral("Loyalty");
            row(name + QStringLiteral(" Payment"), money(payment.amount));
            const QString points = payment.loyaltyPointsUsed.value_or(QString()).trimmed();
            if (!points.isEmpty()) row(name + QStringLiteral(" Points Used"), points);
            continue;
        }
        const QString display = zt_core::paymentModeReceiptLabel(payment.paymentType);
        row(QStringLiteral("Payment Mode:"), display);
        row(QStringLiteral("Paid Amount:"), money(payment.amount));
        if (!isBlank(payment.cardType)) row(QStringLiteral("Card Type:"), *payment.cardType);
        if (!isBlank(payment.lastFourDigits)) row(QStringLiteral("Card No:"), *payment.lastFourDigits);
        // Both fields share one label, and `referenceId` wins; `transactionId` is shown only when
        // the first is blank.
        if (!isBlank(payment.referenceId)) {
            row(QStringLiteral("Transaction ID:"), *payment.referenceId);
        } else if (!isBlank(payment.transactionId)) {
            row(QStringLiteral("Transaction ID:"), *payment.transactionId);
        }
        // A bank reference of "0" is treated like a missing one.
        if (!isBlank(payment.bankReferenceNumber) && payment.bankReferenceNumber->trimmed() != QLatin1String("0")) {
            row(QStringLiteral("Reference ID:"), *payment.bankReferenceNumber);
        }
        // The test is on the printed label, not on the mode, so changing that label's text would
        // also drop these rows. The cheque number is taken from `transactionId` and the bank name
        // from `cardType`; both rows appear even without a value, and the date is a plain dash.
        if (display == QLatin1String("CHEQUE")) {
            row(QStringLiteral("Cheque No.:"), payment.transactionId.value_or(QString()));
            row(QStringLiteral("Bank Name:"), payment.cardType.value_or(QString()));
            row(QStringLiteral("Cheque Date:"), QStringLiteral("-"));
        }
    }
    if (!out.empty()) out.push_back(PrintDivider{});
    return out;
}

PrintSections CommonPrintTextHelper::getLoyaltySummary(const zt_core::ReceiptLoyaltyInfo& loyalty) {
    PrintSections out;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // points.
    if (!loyalty.loyaltyDiscountApplied || !(loyalty.pointsUsed > 0)) return out;
    out.push_back(textLine(QStringLiteral("Loyalty Points"), PrintStyles::boldLeft()));
    out.push_back(rowOf({cell(QStringLiteral("Available"), PrintStyles::regularLeft(), 4),
                         cell(QStringLiteral("Redeemed"), PrintStyles::regularCenter(), 4),
                         cell(QStringLiteral("Balance"), PrintStyles::regularRight(), 4)}));
    // The available points are worked out backwards: 50 used and a balance of 150 give 200
    // available. The balance is therefore the figure after redemption.
    out.push_back(rowOf({cell(trimNumber(loyalty.pointsUsed + loyalty.pointsBalance), PrintStyles::regularLeft(), 4),
                         cell(trimNumber(loyalty.pointsUsed), PrintStyles::regularCenter(), 4),
                         cell(trimNumber(loyalty.pointsBalance), PrintStyles::regularRight(), 4)}));
    out.push_back(PrintDivider{});
    return out;
}

// The three tax methods all use 4+4+4 with left, centre and right alignment, so that their columns
// line up; change them together.
PrintSections CommonPrintTextHelper::getTaxHeading(const zt_core::AmountDetail&) {
    return {rowOf({cell(QStringLiteral("Tax"), PrintStyles::regularLeft(), 4),
                   cell(QStringLiteral("Taxable Amt"), PrintStyles::regularCenter(), 4),
                   cell(QStringLiteral("Tax Val"), PrintStyles::regularRight(), 4)})};
}

// A tax without its own taxable amount shows the subtotal of the bill, and one without a name
// leaves the first cell empty.
PrintSections CommonPrintTextHelper::getTaxDetails(const zt_core::AmountDetail& amounts) {
    PrintSections out;
    for (const auto& tax : amounts.taxes()) {
        out.push_back(rowOf({cell(tax.nameOnBill.value_or(QString()), PrintStyles::regularLeft(), 4),
                             cell(money(tax.taxableAmount.value_or(amounts.subtotal())), PrintStyles::regularCenter(), 4),
                             cell(money(tax.taxValue), PrintStyles::regularRight(), 4)}));
    }
    return out;
}

// The empty middle cell keeps the total under the tax values and the row at 12 units.
PrintSections CommonPrintTextHelper::getTaxTotal(const zt_core::AmountDetail& amounts) {
    return {rowOf({cell(QStringLiteral("Total"), PrintStyles::regularLeft(), 4),
                   cell(QString(), PrintStyles::regularCenter(), 4),
                   cell(money(amounts.totalTax()), PrintStyles::regularRight(), 4)})};
}

// Nothing is printed without taxes or with the summary switched off, so the heading never stands
// without rows beneath it. Dividers separate the heading, the taxes and the total, and one closes
// the block.
PrintSections CommonPrintTextHelper::getCompleteTaxSection(const zt_core::AmountDetail& amounts,
                                                           const ReceiptSetting& setting) {
    PrintSections out;
    if (amounts.taxes().empty() || !setting.showTaxSummary) return out;
    appendAll(out, getTaxHeading(amounts));
    out.push_back(PrintDivider{});
    appendAll(out, getTaxDetails(amounts));
    out.push_back(PrintDivider{});
    appendAll(out, getTaxTotal(amounts));
    out.push_back(PrintDivider{});
    return out;
}

// The parameters are taken by value because the coroutine may suspend at the await, and references
// to the caller's objects could be gone when it resumes.
QCoro::Task<PrintSections> CommonPrintTextHelper::getFooter(ReceiptSetting setting, zt_core::DevicePlatform platform) {
    PrintSections out;
    const QString footer = setting.footer.value_or(QString());
    // An absent footer and an empty one both give the default thanks; a footer of blanks counts as
    // text and is printed.
    out.push_back(textLine(footer.isEmpty() ? QStringLiteral("Thank you for visiting!") : footer,
                           PrintStyles::regularCenter()));
    auto finding = zt_core::DeviceHelper::findDeviceInfo(std::move(platform));
    // The version line needs the device information, so the footer is complete only after this
    // wait.
    const zt_core::DeviceInfo info = co_await std::move(finding);
    out.push_back(textLine(QStringLiteral("App Version : ") + info.appVersion, PrintStyles::regularCenter()));
    co_return out;
}

// Known order types are matched after trimming and without regard to case. Others are split at
// underscores and blanks and capitalised word by word: "ROOM_SERVICE" gives "Room Service".
QString CommonPrintTextHelper::formatOrderType(const QString& text) {
    const QString key = text.trimmed().toUpper();
    if (key == QLatin1String("TAKE_AWAY") || key == QLatin1String("TAKEAWAY")) return QStringLiteral("Takeaway");
    if (key == QLatin1String("HOME_DELIVERY") || key == QLatin1String("DELIVERY")) return QStringLiteral("Home Delivery");
    if (key == QLatin1String("DINE_IN") || key == QLatin1String("DINE IN")) return QStringLiteral("Dine In");
    // Needs its own case, since the general rule below would turn it into "Qsr".
    if (key == QLatin1String("QSR")) return QStringLiteral("QSR");
    if (text.isEmpty()) return text;
    static const QRegularExpression separators(QStringLiteral("[_ ]"));
    QStringList pieces = text.split(separators);
    for (QString& piece : pieces) {
        // Two separators in a row produce an empty piece, which is left as it is, so the join
        // keeps both blanks.
        if (!piece.isEmpty()) piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return pieces.join(QLatin1Char(' '));
}

}  // namespace tillprint
