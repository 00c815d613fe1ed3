/*
 * Builds the widgets with sample data, lays them out on four pages and saves six screenshots, two
 * of them with a dialog open over the first page. Apart from one check that the side pane is
 * showing, the assertions cover just the saving of the pictures, so the test proves that the
 * widgets can be created, laid out and painted together, not that they look right. Pages are
 * pushed on the shared navigator one after another without popping the one before, and the
 * navigator is resized to suit the content. The palette, the style sheet, the currency hook and
 * the alerts are application-wide state, which the fixture puts back or clears after the test.
 */
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/widgets/excel_table_view.h"
#include "zt_widgets/payment/payment_inputs.h"
#include "zt_widgets/payment/payment_widget.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/order_success_page.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/dialogs/otp_dialog.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"
#include "zt_widgets/numpad/numpad.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_type_tile.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/multi_email_field.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"
#include "zt_widgets/widgets/vexal_alert.h"

using namespace zt_widgets;

namespace {
// Keeps the theme from leaking into other tests: the application look is saved before the theme
// goes on and restored after the test body ends.
class Gallery : public zt_widgets::testing::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // Both values have to be read before the theme is applied. Read afterwards, they would
        // hold the themed look, and TearDown would restore that instead.
        previousPalette = QApplication::palette();
        previousSheet = qApp->styleSheet();
        zt_core::defaultThemeProvider().getDefaultTheme().apply();
    }
    void TearDown() override {
        // Alerts and the hook are global, so neither ends with the test body. They are cleared
        // before the base fixture tears down what it set up.
        VexalAlertManager::removeAll();
        sessionCurrencyHook() = nullptr;
        QApplication::setPalette(previousPalette);
        qApp->setStyleSheet(previousSheet);
        WidgetsFixture::TearDown();
    }
    QPalette previousPalette;
    QString previousSheet;
};

// Lays the given widgets side by side in a new row and returns it. Adding a widget to the layout
// makes the row its parent, so the parent a widget was constructed with holds just until this
// call. The row itself is a child of the given parent but is not in that parent's layout; the
// caller has to add it.
QWidget* galleryRow(std::initializer_list<QWidget*> widgets, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    // Without zero margins the row would be indented further than the widgets that go into the
    // column directly.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);
    for (QWidget* w : widgets) box->addWidget(w);
    // The stretch takes up the spare width, which packs the widgets to the left instead of
    // spreading them over the row.
    box->addStretch();
    return row;
}
}  // namespace

TEST_F(Gallery, EveryElementOnOnePage) {
    // Sized before the page is built, as the check on the secondary pane further down needs a
    // width at which the scaffold shows both panes.
    navigator->resize(1600, 1000);
    // Installed before any price widget exists, so the code is in place whether a widget asks for
    // it when built or when painted.
    sessionCurrencyHook() = [] { return QString("AED"); };
    auto* list = new QWidget;
    list->setObjectName("galleryList");
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    // Created without a parent, as are the two panes; all three are handed to the scaffold below.
    auto* appBar = new ActionAppBar("Reports", {{"filter", [] {}}, {"search", [] {}}, {"scan", [] {}}}, true);
    ButtonOptions chip;
    chip.shortcutLabel = "Ctrl + P";
    chip.currency = ButtonCurrencySymbol{"Pay", 120.5};
    ButtonOptions disabled;
    disabled.state = ButtonState::disabledState;
    ButtonOptions destructive;
    destructive.state = ButtonState::destructive;
    ButtonOptions withIcon;
    withIcon.iconName = "search";
    // Five buttons that differ in their options: a shortcut with a currency amount, the disabled
    // state, an icon, the destructive state, and plain defaults.
    column->addWidget(galleryRow({new PrimaryFilledButton("Pay", [] {}, chip, list),
                                  new PrimaryFilledButton("Disabled", [] {}, disabled, list),
                                  new PrimaryOutlineButton("Outline", [] {}, withIcon, list),
                                  new SecondaryButton("Dismiss", [] {}, destructive, list),
                                  new AccentButton("Cancel", [] {}, {}, list)},
                                 list));
    // QColor built from a single number ignores the top byte and is always opaque, so 0xFF2A6AB4
    // gives red 42, green 106, blue 180.
    column->addWidget(galleryRow({crossButton([] {}, list), deleteCartButton([] {}, list), filterButton([] {}, list),
                                  moreButton([] {}, list), scanButton([] {}, list),
                                  new ZtChoiceChip("Dine In", true, [](bool) {}, list),
                                  new ZtChoiceChip("Take Away", false, [](bool) {}, list),
                                  new CustomOutlinedButton("Outlined", [] {}, QColor(0xFF2A6AB4u), Qt::white,
                                                           QColor(0xFF2A6AB4u), list),
                                  new QuantityButton(3, QuantityButton::Form::cartLine, {[] {}, [] {}, [](double) {}},
                                                     true, false, list)},
                                 list));
    // The icon and the size stay the same along the row, so the status text alone accounts for any
    // difference between these chips. The texts mix underscores and blanks as word separators.
    column->addWidget(galleryRow({new StatusChip("PAID", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("KOT_DELIVERED", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("PENDING", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("CANCELLED", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("FOOD READY", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("RESERVED", 12, "assets/svg/currency_rupee.svg", list),
                                  new StatusChip("SYNCED", 12, "assets/svg/currency_rupee.svg", list)},
                                 list));
    column->addWidget(galleryRow({new ConnectionStatusChip(ConnectionStatus::connecting, 12, list),
                                  new ConnectionStatusChip(ConnectionStatus::connected, 12, list),
                                  new ConnectionStatusChip(ConnectionStatus::disconnected, 12, list)},
                                 list));
    // Goes to the second wrapper alone; the first is built with default options for comparison.
    PriceTextOptions struck;
    struck.strikeThrough = true;
    // The two wrappers are given no currency code, while PriceText is told "INR" outright,
    // although the session hook answers "AED".
    column->addWidget(galleryRow({new PriceTextWrapper(1250, {}, list), new PriceTextWrapper(99.5, struck, list),
                                  new PriceText(1234567.5, "INR", false, {}, list), foodTypeIcon(true, list),
                                  foodTypeIcon(false, list), new ZtShimmer(160, 20, 6, list),
                                  new HighlightText("12", list)},
                                 list));
    // The three optional controls are switched on together, so the field is shown at its most
    // crowded.
    SearchFieldOptions search;
    search.showClear = true;
    search.showFilter = true;
    search.showScan = true;
    search.onFilter = [] {};
    search.onScan = [] {};
    auto* searchField = new SearchField(search, list);
    // With text present, the clear option has something to act on.
    searchField->lineEdit()->setText("Paneer");
    column->addWidget(searchField);
    ObservableFlag visible(false);
    // Required mark, hint and error are set together to show the field in its failed state.
    InputField::Options input;
    input.required = true;
    input.hint = "Customer name";
    input.error = "Name is required";
    auto* inputField = new InputField("Name", input, list);
    auto* dropDown = new DropDown("Printer", {{"USB", 1}, {"LAN", 2}}, 1, nullptr, "", list);
    auto* radios = new RadioButtonGroup({{"Cash", 1}, {"Card", 2}, {"UPI", 3}}, 2, nullptr, list);
    column->addWidget(galleryRow({inputField, dropDown, radios}, list));
    // Entries here put the number before the label, the reverse of DropDown and RadioButtonGroup
    // above.
    column->addWidget(galleryRow({new VexalDropdown({{0, "Default Channel"}, {1, "Dine In"}}, 1, nullptr, "Select Channel",
                                                    std::nullopt, list),
                                  new BottomSheetHeader("Add customer", "Name and phone", [] {}, true, list),
                                  new SideSheetHeader("Order", "#INV-104", list)},
                                 list));
    column->addWidget(new FloatingPercentageLinearProgress(42.6, QColor(0xFFE2F4FFu), QColor(0xFF2A6AB4u), list));
    column->addWidget(new HorizontalDottedLine(-1, 6, 6, QColor(0xFFD1D5DBu), list));
    column->addWidget(new ListItemWidget({"#ORD-881", 560, "PIST_PENDING", "2026-12-16T10:30:00", " Zomato "}, true,
                                         [] {}, list));
    // Spare height collects below the last row, so the rows keep their natural height.
    column->addStretch();

    auto* detail = new QWidget;
    auto* detailColumn = new QVBoxLayout(detail);
    detailColumn->setContentsMargins(16, 16, 16, 16);
    // Has to exist before the numpad, which is given a pointer to it. Both are children of the
    // detail pane and go away with it.
    auto* amount = new QLineEdit("12.34", detail);
    detailColumn->addWidget(amount);
    Numpad::Options pad;
    pad.extraKeys = {"500", "1500", "2000"};
    detailColumn->addWidget(new Numpad(NumpadType::billing, amount, pad, detail));
    ObservablePayType payType(PayType::split);
    PayableAmountBannerOptions banner;
    // The figures agree with the payment below: 1000 in total less 300 in cash leaves 700.
    banner.totalAmount = 1000;
    banner.remainingAmount = 700;
    banner.payType = &payType;
    banner.selectedPayments = {{zt_core::Payment{2, "Cash", "PAYMENT_CASH", "Cash", false},
                                zt_core::AcceptPaymentModel::ofAmount(300), {}}};
    banner.payableAmountLabel = "Total Payable Amount";
    banner.refundAmountLabel = "Total Amount to Refund";
    banner.payInFullLabel = "Pay in Full";
    banner.splitPaymentLabel = "Split Payment";
    // Copied once the sale banner is complete, so labels, total and pay type carry over and just
    // the refund values change. Here 1000 less the 600 set on the first payment leaves 400.
    // Indexing that payment relies on the copy having brought it along.
    PayableAmountBannerOptions refundBanner = banner;
    refundBanner.isRefund = true;
    refundBanner.remainingAmount = 400;
    refundBanner.selectedPayments[0].acceptModel = zt_core::AcceptPaymentModel::ofAmount(600);
    detailColumn->addWidget(galleryRow({new PayableAmountBanner(banner, detail),
                                        new PayableAmountBanner(refundBanner, detail)},
                                       detail));
    // The second button is given an empty callback, so building and painting must work without a
    // handler.
    detailColumn->addWidget(galleryRow(
        {SavePrintSplitButton::build([](bool) {}, QColor(0xFF2A6AB4u), QColor(0xFFB0C4DEu), Qt::white, 48, 8,
                                     "Save & Print Bill", "Save Order", "dedoDodiLastSavePrintAction", detail),
         SavePrintSplitButton::build({}, QColor(0xFFF68E1Eu), QColor(0xFFB0C4DEu), Qt::white, 48, 8,
                                     "Save & Print KOT", "Save KOT", "dedoDodiLastSavePrintKotAction", detail)},
        detail));
    detailColumn->addWidget(CommonStates::empty({}, detail));
    detailColumn->addWidget(CommonStates::error("The list could not be loaded", detail));
    detailColumn->addStretch();

    auto* scaffold = new CustomAdaptiveScaffold(appBar, list, detail, 0.62);
    navigator->pushPage(scaffold);
    // Lets the pending show and layout events run, so that the check below sees the page at its
    // final size.
    QApplication::processEvents();
    EXPECT_TRUE(scaffold->showsSecondary());
    showVexalAlert(scaffold, "Order saved", AlertType::success, {.subtitle = "Invoice INV-104"});
    // qWait keeps the event loop running, unlike a plain sleep, so the alert can appear and be
    // painted before the picture is taken.
    QTest::qWait(400);
    // grab() renders the navigator and its child widgets, not separate windows, so what is to be
    // in the picture must live inside the navigator. save() returns false when the file can't be
    // written, and ASSERT then ends the test.
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery.png")));

    // Opened over the first page with the code already filled in and no callback.
    OtpDialog::open(scaffold, "98765 43210", nullptr, {.otp = "1234"});
    QTest::qWait(50);
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery_otp.png")));
    // Found by object name, as open() is called here for its effect alone. It is popped before the
    // confirm dialog opens, so that the next picture shows one dialog and not two.
    zt_core::AppNavigator::pop(find<QWidget>("otpDialog"));
    ConfirmDialog::open(scaffold, "Clear the cart?", "Every line of the sale will be removed.", [] {});
    QTest::qWait(50);
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery_confirm.png")));

    // Closes the last dialog before another page is pushed.
    zt_core::AppNavigator::pop(find<QWidget>("confirmDialog"));

    // Every result body, side by side.
    auto* results = new QWidget;
    auto* grid = new QGridLayout(results);
    // Fills just a few fields; the rest keep their defaults, so the page is also drawn from a
    // partly filled order.
    zt_core::OrderStatusModel order;
    order.orderSummary.orderID = QString("ORD-104");
    order.orderSummary.orderCreationTimeLocal = QString("2024-03-05T14:07");
    order.grossBill = 1250.5;
    order.paymentNames = {"Cash", "Card"};
    zt_core::RefundOrderSuccessParam refund;
    refund.totalRefunded = 600;
    refund.refundTime = "2024-03-05T14:07";
    refund.orderId = QString("ORD-104");
    refund.refundOrderId = QString("RF-1");
    // Nine different payload types are converted to the one type the page accepts, so a single
    // loop can build them all. A new result type belongs in this list to get into the picture.
    const zt_core::StatusScreenModel bodies[] = {
        order,
        zt_core::HoldOrderSuccessParam{420, "H-9"},
        refund,
        zt_core::PIStatusModel{},
        zt_core::CreditSettlementSuccessModel{120},
        zt_core::CustomerBalanceStatusModel{500},
        zt_core::CreatePurchaseOrderStatusModel{"Purchase order created", QString("PO-1"), "Acme", "Road", 3},
        zt_core::AddStockStatusModel{7, 1, 1, "Warehouse", ""},
        zt_core::RequestStockStatusModel{55, "WAREHOUSE", 4}};
    int cell = 0;
    for (const auto& m : bodies) {
        // Three to a row: cell 5 lands in row 1, column 2, and the ninth and last, cell 8, in row
        // 2, column 2.
        grid->addWidget(new OrderSuccessPageWidget(m, {}, results), cell / 3, cell % 3);
        ++cell;
    }
    // Enlarged before the push, to give the three rows of result pages more room than the first
    // page had.
    navigator->resize(1800, 1400);
    navigator->pushPage(results);
    QApplication::processEvents();
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery_results.png")));
    // The cart bar in each layout: retail, takeaway, fine dining, void.
    CartActionBarOptions retailBar;
    retailBar.options = {{"Discount", "sell"}, {"Hold", "back_hand"}, {"Void", "void_order"}};
    retailBar.amount = 1250.5;
    retailBar.onCharge = [] {};
    retailBar.onDeleteCart = [] {};
    // The variants start as copies of the retail bar, taken after its options, amount and
    // callbacks are set. Anything added to the retail bar further down would not reach them.
    CartActionBarOptions takeawayBar = retailBar;
    takeawayBar.situation.isTakeaway = true;
    takeawayBar.situation.showDeleteCart = true;
    CartActionBarOptions tableBar = retailBar;
    // The table layout depends on several fields at once: the mode flag, the table's status and
    // the print setting, plus the two callbacks that the other bars leave empty.
    tableBar.situation.isDedoDodi = true;
    tableBar.situation.tableStatus = zt_core::TableStatus::orderRunning;
    tableBar.situation.disableAutomaticPrint = true;
    tableBar.onKot = [](bool) {};
    tableBar.onPrintBill = [](bool) {};
    CartActionBarOptions voidBar = retailBar;
    voidBar.situation.isVoidMode = true;
    voidBar.onVoidCancel = [] {};
    voidBar.onVoidReprint = [] {};
    auto* bars = new QWidget;
    auto* barColumn = new QVBoxLayout(bars);
    barColumn->setSpacing(12);
    // The braces copy the four options into a temporary list, which lives until the loop ends.
    for (const auto& options : {retailBar, takeawayBar, tableBar, voidBar}) {
        barColumn->addWidget(new CartActionBar(options, bars));
    }
    // Holds the two addresses as one comma-separated text, which the email field below reads and
    // shows as chips.
    auto* emails = new QLineEdit("a@b.co,c@d.io", bars);
    barColumn->addWidget(new MultiEmailTextField(emails, "Add multiple emails", "Press enter to add multiple emails!", bars));
    // Hidden so that the picture shows the chips and not the raw text as well.
    emails->hide();
    // The amounts add up: the discounts 100 and 50 make 150, and 1000 - 150 + 42.5 = 892.5. Change
    // one and the others have to follow, or the picture shows a bill that does not add up.
    zt_core::AmountDetail::Fields priced;
    priced.subtotal = 1000;
    priced.totalDiscount = 150;
    priced.discounts = {zt_core::AppliedAmount{"Festive", 100, {}}, zt_core::AppliedAmount{"Staff", 50, {}}};
    priced.totalTax = 42.5;
    priced.total = 892.5;
    PaymentTypeTile::Options cashTile;
    cashTile.title = "Cash";
    cashTile.iconPath = tenders::icon("PAYMENT_CASH");
    cashTile.amountLabel = 600;
    cashTile.shortcutLabel = "Ctrl + 1";
    cashTile.isSelected = true;
    // Shown beside the selected tile, so the disabled look can be compared with the selected one.
    PaymentTypeTile::Options fadedTile;
    fadedTile.title = "No Charge";
    fadedTile.iconPath = tenders::icon("PAYMENT_NO_CHARGE");
    fadedTile.isEnabled = false;
    barColumn->addWidget(galleryRow({new PaymentTypeTile(cashTile, bars), new PaymentTypeTile(fadedTile, bars)}, bars));
    barColumn->addWidget(new PriceDetailWidget(zt_core::AmountDetail(priced), std::nullopt, {}, bars));
    barColumn->addStretch();
    // Removes the alert raised on the first page, in case it is still up, so that it can't cover
    // the cart bars.
    VexalAlertManager::removeAll();
    navigator->resize(1600, 1000);
    navigator->pushPage(bars);
    QApplication::processEvents();
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery_cart.png")));

    // The payment panel in a sale and in a refund, the cart footers, the
    // tender inputs, the more-options sheet and a report grid.
    auto* payments = new QWidget;
    auto* paymentGrid = new QGridLayout(payments);
    // The panels are given a pointer to this object and belong to a page that can outlive the test
    // body. Static storage keeps the pointer valid until after teardown.
    static ObservablePayType galleryPayType;
    PaymentWidgetOptions sale;
    sale.payType = &galleryPayType;
    // Same sums as on the banner: 1000 less the 300 in cash selected below leaves 700.
    sale.tenders.totalAmount = 1000;
    sale.tenders.remainingAmount = 700;
    sale.tenders.paymentModes = {zt_core::Payment{2, "Cash", "PAYMENT_CASH", "Cash", false},
                                 zt_core::Payment{3, "Card", "PAYMENT_CARD", "Card", false},
                                 zt_core::Payment{4, "UPI", "PAYMENT_UPI", "UPI", false},
                                 zt_core::Payment{11, "No Charge", "PAYMENT_NO_CHARGE", "No Charge", false}};
    // Index 0 is Cash, so the list of modes has to be filled before this line and before the
    // selected payment is set.
    sale.tenders.selectedPayments = {zt_core::SelectedPayment{sale.tenders.paymentModes[0],
                                                              zt_core::AcceptPaymentModel::ofAmount(300), {}}};
    sale.selectedPayment = sale.tenders.paymentModes[0];
    // Keyed by the payment's identifier string, not by its title or number.
    sale.shortcutLabels = {{"PAYMENT_CASH", "Ctrl + 1"}};
    sale.payableAmountLabel = "Total Payable Amount";
    sale.payInFullLabel = "Pay in Full";
    sale.splitPaymentLabel = "Split Payment";
    sale.windowWidth = 1000;
    // Starts from the finished sale panel. The selected payments are cleared, so the remaining
    // amount goes back up to the full 1000, and the modes shrink to Cash and Credit.
    PaymentWidgetOptions refundPanel = sale;
    refundPanel.tenders.isRefund = true;
    refundPanel.tenders.remainingAmount = 1000;
    refundPanel.tenders.selectedPayments.clear();
    refundPanel.tenders.paymentModes = {sale.tenders.paymentModes[0],
                                        zt_core::Payment{5, "Credit", "PAYMENT_CREDIT", "Credit", false}};
    // The two shares cover the whole refund, 600 + 400 = 1000, and their ids match the two modes
    // offered above.
    zt_core::PaymentSplit cashShare, creditShare;
    cashShare.paymentId = "PAYMENT_CASH";
    cashShare.amount = 600;
    creditShare.paymentId = "PAYMENT_CREDIT";
    creditShare.amount = 400;
    refundPanel.tenders.refundSplits = {cashShare, creditShare};
    refundPanel.tenders.showCashSettlement = refundPanel.tenders.showIssueCreditNote = true;
    refundPanel.refundAmountLabel = "Total Amount to Refund";
    // The grid has four columns. Both panels and the footers span rows 0 to 2 in the first three,
    // the fourth stacks three smaller widgets in those rows, and row 3 holds the report across the
    // full width.
    paymentGrid->addWidget(new PaymentWidget(sale, payments), 0, 0, 3, 1);
    paymentGrid->addWidget(new PaymentWidget(refundPanel, payments), 0, 1, 3, 1);
    auto* footers = new QWidget(payments);
    auto* footerColumn = new QVBoxLayout(footers);
    CartActionWidgetOptions retailFooter;
    // The amount is ready-made text, so the "AED" from the currency hook has no part in it.
    retailFooter.primaryButtonText = "Charge ₹1,250.50";
    retailFooter.headerText = "3 Items";
    retailFooter.onPrimary = [] {};
    retailFooter.options = {{"Discount", "sell"}, {"Hold", "back_hand"}};
    retailFooter.flags = {.showPrimary = true, .showViewCart = true, .showMoreOptions = true};
    retailFooter.situation.showDeleteCart = true;
    // Clearing the options affects this copy alone; the flags and the delete-cart setting are kept
    // from the retail footer.
    CartActionWidgetOptions tableFooter = retailFooter;
    tableFooter.options.clear();
    tableFooter.headerText = "Table 4";
    tableFooter.headerSuffix = "₹860.00";
    tableFooter.situation.isDedoDodi = true;
    tableFooter.situation.tableStatus = zt_core::TableStatus::billPrinted;
    tableFooter.onReOpen = [] {};
    // Copied from the table footer, not the retail one, so the table mode, the printed-bill status
    // and the amount after the header stay set beside the takeaway flag.
    CartActionWidgetOptions takeawayFooter = tableFooter;
    takeawayFooter.headerText = "Takeaway";
    takeawayFooter.situation.isTakeaway = true;
    for (const auto& options : {retailFooter, tableFooter, takeawayFooter}) footerColumn->addWidget(new CartActionWidget(options, footers));
    // Static for the same reason as the pay type: the widgets below are given pointers to these
    // values. They are initialised once, so a repeated run in the same process starts with
    // whatever they hold by then.
    static ObservableText galleryAmount(QString("700.00")), galleryTxn, galleryDigits(QString("4242")),
        galleryCardType(QString("Visa"));
    footerColumn->addWidget(new PayableAmount("Payable Amount", false, &galleryAmount, {}, footers));
    footerColumn->addWidget(new InputCardTransactionDetails(&galleryTxn, &galleryDigits, {{"Visa"}, {"Master"}},
                                                            &galleryCardType, std::nullopt, footers));
    footerColumn->addStretch();
    paymentGrid->addWidget(footers, 0, 2, 3, 1);
    auto* sheet = new MoreCartOptionsWidget({{"hold_order", "Hold Order", true, "back_hand"},
                                             {"split_bill", "Split Bill", true, "split_bill"}},
                                            [] {}, nullptr, [] {}, payments);
    paymentGrid->addWidget(sheet, 0, 3);
    auto* cheque = new InputChequeAdditionalDetails(payments);
    // A fixed date keeps the picture from changing from one day to the next.
    cheque->setChequeDate(QDate(2025, 3, 5));
    paymentGrid->addWidget(cheque, 1, 3);
    paymentGrid->addWidget(new InputWalletAdditionalDetails({{"Paytm"}}, payments), 2, 3);
    // Counted from zero, column 4 is "Net", the last of the five. The colour has no top byte here,
    // yet it is the same opaque blue as above, since QColor ignores that byte.
    ExcelTableView::Table report{.headers = {"Product", "Qty", "Gross", "Tax", "Net"}, .columnWidth = 150,
                                 .boldColumns = {4}, .columnColors = {{4, QColor(0x2A6AB4)}}};
    for (int r = 0; r < 12; ++r) {
        // Cells follow the order of the headers, and gross plus tax gives net. The first row reads
        // 1, 40.00, 2.00, 42.00 and the last, with r = 11, reads 12, 480.00, 24.00, 504.00.
        report.rows.push_back({QString("Masala Tea %1").arg(r), QString::number(r + 1), QString::number(40.0 * (r + 1), 'f', 2),
                               QString::number(2.0 * (r + 1), 'f', 2), QString::number(42.0 * (r + 1), 'f', 2)});
    }
    // The table is moved into the view, so the report variable must not be used after this.
    auto* grid2 = new ExcelTableView(std::move(report), payments);
    // Without a minimum height the tall panels above could squeeze the report row.
    grid2->setMinimumHeight(300);
    paymentGrid->addWidget(grid2, 3, 0, 1, 4);
    navigator->resize(2000, 1400);
    navigator->pushPage(payments);
    QApplication::processEvents();
    ASSERT_TRUE(navigator->grab().save(screenshotPath("widgets_gallery_payment.png")));
}
