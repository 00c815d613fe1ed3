#pragma once

// The customer display's screen rules that need no widgets: the money text,
// the customer line, the size classes and sizes of the payment and success
// screens, and the texts of the customer form and loyalty screens.

#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/customer_display/customer_display_state.h"

namespace rodi {

// "₹ 1,234.50": the trimmed symbol, one blank and the amount with two
// decimals and grouped thousands (English, United States, whatever the
// till's language); the bare number without a symbol.
QString formatMoney(const QString& currencySymbol, double amount);

// "3", "1.50": a whole quantity as digits, any other with two decimals.
QString cfdTrimZero(double qty);

// "Asha  ·  9876543210", or whichever of the two is given; empty for none.
QString cfdCustomerLabel(const std::optional<CustomerDisplayCustomer>& customer);

// By the shortest side of the screen: compact below 540, medium below 820.
enum class CfdSizeClass { compact, medium, large };
CfdSizeClass cfdSizeClassOf(int shortestSide);

struct CfdPaymentSizes {
    int columns;
    int tileHeight;
    int iconSize;
    int nameSize;
    int titleSize;
};
CfdPaymentSizes cfdPaymentSizesOf(CfdSizeClass size);

struct CfdPaymentSelectedSizes {
    int labelSize;      // "PAYING WITH"
    int dueLabelSize;   // "Amount due"
    int cardSide;       // 45 % of the shortest side, 160 to 520
    int iconSize;       // 28 % of the card
    int nameSize;       // 13 % of the card
    int nameGap;        // 6 % of the card
    int amountSize;     // 10 % of the shortest side, 28 to 96
};
CfdPaymentSelectedSizes cfdPaymentSelectedSizesOf(int shortestSide);

struct CfdPaymentConfirmSizes {
    int titleSize;
    int rowTextSize;
    int rowIconSize;
    int totalLabelSize;
    int totalAmountSize;
    int awaitingSize;
    int amountColumn;  // the least width of a row's amount
};
CfdPaymentConfirmSizes cfdPaymentConfirmSizesOf(CfdSizeClass size);
// More than four tenders keep the list's scrollbar shown.
inline bool cfdCollectedScrollbarAlwaysShown(std::size_t tenders) { return tenders > 4; }
// The tenders' own sum, from 0 in message order.
double cfdCollectedTotal(const std::vector<CustomerCollectedPayment>& collected);

struct CfdSuccessSizes {
    int circle;      // 32 % of the shortest side, 140 to 360
    int ring;        // 4 % of the circle
    int check;       // 68 % of the circle
    int titleGap;    // 5 % of the side
    int titleSize;   // 10 %, 36 to 96
    int paidGap;     // 2.5 %
    int paidSize;    // 7.5 %, 28 to 72
    int lineGap;     // 5 %
    int lineWidth;   // 12 %
    int thanksGap;   // 3.5 %
    int thanksSize;  // 4 %, 18 to 40
};
CfdSuccessSizes cfdSuccessSizesOf(int shortestSide);
// "Paid ₹ 499.99"; none when nothing, 0 or less was paid.
std::optional<QString> cfdPaidLine(const QString& currencySymbol, std::optional<double> paidAmount);
// A sale left (in part) on the customer's credit: "Amount due ₹ 299.99";
// none when nothing is due.
std::optional<QString> cfdCreditDueLine(const QString& currencySymbol, std::optional<double> creditDue);
// "Credit Sale" when something is left due on credit, else "Payment Successful".
QString cfdSuccessTitle(std::optional<double> creditDue);

// What the payment screens' amount is for: "Refund", "Top-up", "Settlement";
// empty for a sale, whose screens say the amount is due.
QString cfdPaymentPurposeTitle(CfdPaymentPurpose purpose);
// The header's label over the amount: "AMOUNT DUE" for a sale, else the title.
QString cfdPaymentHeaderLabel(CfdPaymentPurpose purpose);
// The label over the paying-with screen's amount: "Amount due" for a sale.
QString cfdPaymentAmountLabel(CfdPaymentPurpose purpose);

// A mode's name on the payment screens: its own, else its key's ("noCharge").
QString cfdPaymentName(const CustomerPaymentMethod& method);

// The type and box sizes of the customer form and loyalty screens, by size
// class: a 7-inch display (compact) still shows every text whole under the
// header, which keeps its size on every screen.
struct CfdCustomerSizes {
    int cardPadH, cardPadV, cardGap;              // the card's insets and the gaps between its blocks
    int headingIcon, headingTitle, headingLine;   // the card's heading
    int caption, value, fieldIcon, fieldPadV;     // a mirrored field
    int consentTitle, consentText, consentPadV;   // the consent row
    int pointsLabel, points, pointsPadV;          // "AVAILABLE POINTS" and the figure
    int scheme, rate;                             // the scheme's name and rate
    int redeemLabel, redeem, redeemIcon, redeemPadV;  // "REDEEMING" and its line
    int loadingBlock, spinner, loadingText;       // the loading block
};
CfdCustomerSizes cfdCustomerSizesOf(CfdSizeClass size);

// "+91  9876543210", the phone alone without a code, empty without a phone.
QString cfdFormatPhone(const QString& phone, const QString& phoneCode);
QString cfdConsentText(bool checked, const QString& storeName);

// "1250", "12.50": a whole number as digits without grouping, else two decimals.
QString cfdFormatPoints(double points);
// "₹20.00", "د.إ 20.00", "JPY 20.00": two decimals, no grouping.
QString cfdFormatCurrency(double value, const QString& currencyCode);
// "200 pts  =  ₹20.00"
QString cfdRedeemingText(double points, double value, const QString& currencyCode);
// The snapshot the loyalty screen reads: an absent one is still loading.
CustomerLoyaltySnapshot cfdLoyaltyOf(const std::optional<CustomerLoyaltySnapshot>& snapshot);

}  // namespace rodi
