/*
 * Checks the payment screen from its parts up to the whole panel: the amount banner, the price
 * breakup, the tender tiles, the settlement buttons and the input forms. Amounts and tenders go in
 * as plain input structs, and taps come back through callbacks that the tests record. The choice
 * between full and split payment lives in one observable of the fixture, which banners and panels
 * both read and the banner can write. Widgets are found by object name, and expected prices are
 * made with PriceText::textFor, so they follow the session currency.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_inputs.h"
#include "zt_widgets/payment/payment_type_tile.h"
#include "zt_widgets/payment/payment_widget.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"

using namespace zt_widgets;
using zt_core::AcceptPaymentModel;
using zt_core::Payment;
using zt_core::SelectedPayment;

namespace {

class PaymentElements : public zt_widgets::testing::WidgetsFixture {
protected:
    // Fills in the labels and the shared pay type, overwriting what the caller set there. Each
    // call adds a further banner below the earlier ones on the same page, so a test must search
    // inside the banner returned and not the whole page. Events are processed so that the layout
    // is done before a click.
    PayableAmountBanner* banner(PayableAmountBannerOptions o) {
        o.payType = &payType;
        o.payableAmountLabel = "Total Payable Amount";
        o.refundAmountLabel = "Total Amount to Refund";
        o.payInFullLabel = "Pay in Full";
        o.splitPaymentLabel = "Split Payment";
        auto* page = rootPage();
        if (!page->layout()) new QVBoxLayout(page);
        auto* b = new PayableAmountBanner(std::move(o), page);
        page->layout()->addWidget(b);
        QApplication::processEvents();
        return b;
    }
    // The id is 1 for each tender made here, so key and name are what tell two of them apart.
    static SelectedPayment tender(const char* name, const char* key, double amount) {
        return SelectedPayment{Payment{1, name, key, name, false}, AcceptPaymentModel::ofAmount(amount), {}};
    }
    // Copies into a std::vector, whose unsigned size compares with 1u without a sign warning. The
    // default T finds widgets of any class under that name.
    template <typename T = QWidget>
    std::vector<T*> all(QWidget* w, const char* name) {
        std::vector<T*> out;
        for (T* c : w->findChildren<T*>(name)) out.push_back(c);
        return out;
    }
    // Joins the non-empty labels in child order. The bar marks where a label ends, so a prefix
    // such as "Paid Via Cash|" proves the whole text of the first one.
    static QString labelTexts(QWidget* w) {
        QStringList texts;
        for (auto* l : w->findChildren<QLabel*>()) {
            if (!l->text().isEmpty()) texts << l->text();
        }
        return texts.join('|');
    }
    // GoogleTest builds a new fixture for each test, so a choice made in one test does not reach
    // the next. Widgets hold the address of this member.
    ObservablePayType payType;
};

}  // namespace

TEST_F(PaymentElements, TheBannerShowsTheTendersTakenAndWhatIsLeft) {
    PayableAmountBannerOptions sale;
    sale.totalAmount = 1000;
    sale.remainingAmount = 1000;
    auto* empty = banner(sale);
    EXPECT_EQ(empty->findChild<QLabel*>("bannerTitle")->text(), QString("Total Payable Amount"));
    EXPECT_TRUE(all(empty, "tenderRow").empty());
    EXPECT_EQ(empty->findChild<QWidget*>("remainingBalance"), nullptr);
    ASSERT_NE(empty->findChild<QWidget*>("payTypeSelector"), nullptr);
    EXPECT_TRUE(empty->isFullEnabled());

    // 300 in cash of 1000: the row, 700 left, "Pay in Full" faded and deaf.
    sale.remainingAmount = 700;
    std::vector<SelectedPayment> removed;
    sale.selectedPayments = {tender("Cash", "PAYMENT_CASH", 300)};
    sale.onRemovePayment = [&](const SelectedPayment& p) { removed.push_back(p); };
    // Set to split before the click on "Pay in Full": if the faded label still reacted, the value
    // would change to full and the check would see it.
    payType.setValue(PayType::split);
    auto* paid = banner(sale);
    ASSERT_EQ(all(paid, "tenderRow").size(), 1u);
    EXPECT_TRUE(labelTexts(all(paid, "tenderRow")[0]).startsWith("Paid Via Cash|"));
    EXPECT_EQ(paid->findChild<PriceTextWrapper*>("remainingAmount")->priceText()->text(),
              PriceText::textFor(700, sessionCurrencyCode(), false, ""));
    EXPECT_FALSE(paid->isFullEnabled());
    QTest::mouseClick(paid->findChild<QLabel*>("payInFull"), Qt::LeftButton);
    EXPECT_EQ(payType.value(), PayType::split);
    EXPECT_NE(paid->findChild<QWidget*>("bannerDivider"), nullptr);
    QTest::mouseClick(paid->findChild<QWidget*>("removeAmount"), Qt::LeftButton);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].payment.name, QString("Cash"));
    ASSERT_TRUE(navigator->grab().save(screenshotPath("payment_banner_sale.png")));
}

TEST_F(PaymentElements, TheBannerRoundsAndKnowsARefund) {
    const struct {
        double remaining;
        double shown;
    } rounding[] = {{699.999, 700}, {699.994, 699.99}, {0.005, 0.01}, {-0.005, -0.01}, {12.345, 12.35}};
    // Halves round away from zero on both sides: 0.005 gives 0.01 and -0.005 gives -0.01. 699.994
    // lies below the half and stays at 699.99.
    for (const auto& r : rounding) EXPECT_DOUBLE_EQ(roundedToCents(r.remaining), r.shown) << r.remaining;

    PayableAmountBannerOptions sale;
    sale.totalAmount = 1000;
    sale.remainingAmount = 699.999;
    sale.selectedPayments = {tender("Card", "PAYMENT_CARD", 300.001)};
    auto* b = banner(sale);
    EXPECT_EQ(b->findChild<PriceTextWrapper*>("remainingAmount")->priceText()->text(),
              PriceText::textFor(700, sessionCurrencyCode(), false, ""));

    // Paid up: no selector any more; a residue counts as paid up.
    for (double left : {0.0, -5.0, 1e-12}) {
        // An overpaid amount of -5 counts as paid up too. Comparing with exactly zero would keep
        // the selector for the 1e-12 that sums of doubles can leave behind.
        sale.remainingAmount = left;
        EXPECT_EQ(banner(sale)->findChild<QWidget*>("payTypeSelector"), nullptr) << left;
    }

    // A No Charge tender selected keeps the split option shut.
    sale.remainingAmount = 500;
    // The tenders taken are cleared, so the selected No Charge tender is what closes the split
    // option, with 500 still open.
    sale.selectedPayments.clear();
    sale.selectedPayment = Payment{11, "No Charge", "PAYMENT_NO_CHARGE", "No Charge", false};
    // Starts from full, so that a click getting through to the split label would show as a changed
    // value.
    payType.setValue(PayType::full);
    auto* noCharge = banner(sale);
    EXPECT_FALSE(noCharge->isSplitEnabled());
    QTest::mouseClick(noCharge->findChild<QLabel*>("splitPayment"), Qt::LeftButton);
    EXPECT_EQ(payType.value(), PayType::full);

    PayableAmountBannerOptions refund;
    refund.isRefund = true;
    refund.totalAmount = 1000;
    // 400 is still open here, yet a refund has neither selector nor divider; in a sale the same
    // state would show both.
    refund.remainingAmount = 400;
    refund.selectedPayments = {tender("Cash", "PAYMENT_CASH", 600)};
    auto* r = banner(refund);
    EXPECT_EQ(r->findChild<QLabel*>("bannerTitle")->text(), QString("Total Amount to Refund"));
    EXPECT_TRUE(labelTexts(all(r, "tenderRow")[0]).startsWith("Refund via Cash|"));
    EXPECT_EQ(r->findChild<QWidget*>("bannerDivider"), nullptr);
    EXPECT_EQ(r->findChild<QWidget*>("payTypeSelector"), nullptr);

    // A tender name from outside is text, never markup.
    refund.selectedPayments = {tender("<b>Bold</b>", "PAYMENT_CASH", 10)};
    auto* outside = banner(refund);
    for (auto* l : all(outside, "tenderRow")[0]->findChildren<QLabel*>()) {
        if (l->text().contains("Bold")) {
            // QLabel guesses the format by default and would draw the tags as bold text, so the
            // row has to set plain text itself.
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    }
    ASSERT_TRUE(navigator->grab().save(screenshotPath("payment_banner_refund.png")));
}

namespace {

// Builds amounts that agree with each other: two taxes of 22.5 make the 45, and the total is 1000
// plus 45 less the discounts. With 100 and 50 off, that is 1045 - 150 = 895.
zt_core::AmountDetail orderAmounts(std::vector<zt_core::AppliedAmount> discounts) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = 1000;
    f.totalTax = 45;
    // Below half a cent, so the rounding row is built but shows a price of 0.
    f.rounding = 0.004;
    double off = 0;
    // The sum has to be taken before the vector is moved into the fields below, because the
    // moved-from list can no longer be relied on.
    for (const auto& d : discounts) off += d.value;
    f.totalDiscount = off;
    f.discounts = std::move(discounts);
    zt_core::CalculatedTax cgst;
    cgst.nameOnBill = QString("CGST 2.5%");
    cgst.taxValue = 22.5;
    zt_core::CalculatedTax sgst = cgst;
    sgst.nameOnBill = QString("SGST 2.5%");
    f.taxes = {cgst, sgst};
    f.total = 1045 - off;
    return zt_core::AmountDetail(f);
}

zt_core::AppliedAmount offBy(const char* name, double value) {
    zt_core::AppliedAmount a;
    a.name = name;
    a.value = value;
    return a;
}

// A missing row gives the marker, but a row that exists must contain a priceRowLabel, since its
// text is read without a check.
QString rowLabel(QWidget* detail, const char* row) {
    auto* w = detail->findChild<QWidget*>(row);
    return w ? w->findChild<QLabel*>("priceRowLabel")->text() : QString("<none>");
}

}  // namespace

TEST_F(PaymentElements, ThePriceBreakupNamesOneDiscountAndListsSeveral) {
    auto* page = rootPage();
    if (!page->layout()) new QVBoxLayout(page);
    auto* none = new PriceDetailWidget(orderAmounts({}), std::nullopt, {}, page);
    auto* one = new PriceDetailWidget(orderAmounts({offBy("Festive", 100)}), std::nullopt, {}, page);
    auto* two = new PriceDetailWidget(orderAmounts({offBy("Festive", 100), offBy("<i>Staff</i>", 50)}),
                                      std::nullopt, {}, page);
    for (auto* w : {none, one, two}) page->layout()->addWidget(w);
    QApplication::processEvents();
    EXPECT_EQ(rowLabel(none, "discountRow"), QString("<none>"));
    EXPECT_EQ(rowLabel(one, "discountRow"), QString("Discount (Festive)"));
    EXPECT_EQ(one->findChild<QWidget*>("discountBreakup"), nullptr);
    // With two discounts the row names neither, and its label ends in the space after the word.
    // The names move to the breakup, which has one line for each discount.
    EXPECT_EQ(rowLabel(two, "discountRow"), QString("Discount "));
    ASSERT_NE(two->findChild<QWidget*>("discountBreakup"), nullptr);
    EXPECT_EQ(two->findChild<QWidget*>("discountBreakup")->findChildren<QLabel*>("priceRowLabel").size(), 2);
    EXPECT_EQ(none->findChild<QWidget*>("taxBreakup")->findChildren<QLabel*>("priceRowLabel").size(), 2);
    EXPECT_EQ(rowLabel(two, "payableRow"), QString("Payable Amount"));
    EXPECT_EQ(two->findChild<QWidget*>("roundingRow")->findChild<PriceTextWrapper*>()->priceText()->text(),
              PriceText::textFor(0, sessionCurrencyCode(), false, ""));
    ASSERT_TRUE(navigator->grab().save(screenshotPath("price_detail.png")));
}

TEST_F(PaymentElements, AFadedTileSaysWhyItTakesNoTap) {
    std::vector<QString> said;
    // The hook is shared by the whole process, and the tile reports through it instead of opening
    // a visible message. The lambda keeps just the title and ignores the other arguments.
    zt_core::snackBarAlertHook() = [&](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                       bool, int) { said.push_back(title); };
    int taps = 0;
    // A zero bill in split: the one No Charge tile is faded.
    TenderListInput zeroBill;
    zeroBill.paymentModes = {Payment{2, "Cash", "PAYMENT_CASH", "Cash", false}};
    zeroBill.payType = PayType::split;
    // The list holds Cash alone, but a bill of zero replaces it with a single No Charge mode,
    // which need not be among the modes passed in.
    const auto visible = tenders::visiblePaymentModes(zeroBill);
    ASSERT_EQ(visible.size(), 1u);
    auto* page = rootPage();
    if (!page->layout()) new QVBoxLayout(page);
    PaymentTypeTile::Options noCharge;
    noCharge.title = visible[0].name;
    noCharge.iconPath = tenders::icon(visible[0].key);
    // The panel's own rule decides this: under a split, No Charge is not enabled, so onTap must
    // stay silent.
    noCharge.isEnabled = tenders::isTileEnabled(zeroBill, visible[0]);
    noCharge.onTap = [&] { ++taps; };
    auto* faded = new PaymentTypeTile(noCharge, page);
    PaymentTypeTile::Options cash;
    cash.title = "<b>Cash</b>";
    cash.iconPath = tenders::icon("PAYMENT_CASH");
    cash.amountLabel = 600;
    cash.shortcutLabel = "Ctrl + 1";
    cash.isSelected = true;
    cash.onTap = [&] { ++taps; };
    auto* live = new PaymentTypeTile(cash, page);
    page->layout()->addWidget(faded);
    page->layout()->addWidget(live);
    QApplication::processEvents();
    // The faded tile still has to receive the click in order to explain itself. A QWidget switched
    // off with setEnabled(false) gets no mouse presses, so the fade is a state of the tile and not
    // of the widget.
    QTest::mouseClick(faded, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(said, std::vector<QString>{"This payment mode is currently inactive."});
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(live->findChild<QLabel*>("tileTitle")->textFormat(), Qt::PlainText);
    // A note from the caller is returned unchanged in place of the default sentence.
    EXPECT_EQ(PaymentTypeTile::disabledText(QString("Faded payment modes have no balance left to refund.")),
              QString("Faded payment modes have no balance left to refund."));
    ASSERT_TRUE(navigator->grab().save(screenshotPath("payment_tiles.png")));
    // The lambda refers to a local list, so it is removed before that list goes out of scope.
    zt_core::snackBarAlertHook() = nullptr;
}

namespace {

Payment panelMode(qint64 id, const char* name, const char* key) { return Payment{id, name, key, name, false}; }

// The share is linked to a payment mode by its key string, not by the numeric id that panelMode()
// takes.
zt_core::PaymentSplit panelShare(const char* key, double amount) {
    zt_core::PaymentSplit s;
    s.paymentId = key;
    s.amount = amount;
    return s;
}

// Adds a recorder to the shared fixture: taps are kept by key, settlements by source and amount,
// and confirmations by count.
class PaymentPanel : public PaymentElements {
protected:
    // Each call makes another panel on the root page, and a test that builds many deletes them
    // itself. The window width is fixed at 1280, so the grid class does not depend on the screen
    // or on the size given here. Events are processed so that tiles and buttons have their final
    // geometry before a test clicks or measures them.
    PaymentWidget* panel(TenderListInput in, QSize size = {560, 900}) {
        PaymentWidgetOptions o;
        o.tenders = std::move(in);
        o.payType = &payType;
        o.onPaymentTap = [this](const Payment& p) { tapped.push_back(p.key); };
        o.onConfirm = [this] { ++confirms; };
        // The prefix tells which of the three settlement callbacks ran, as they all write to the
        // same list.
        o.onCashSettlement = [this](const Payment& p, double a) { settled.push_back({"cash:" + p.key, a}); };
        o.onIssueCreditNote = [this](const Payment& p, double a) { settled.push_back({"note:" + p.key, a}); };
        o.onNectorWalletSettlement = [this](const Payment& p, double a) { settled.push_back({"nector:" + p.key, a}); };
        o.payableAmountLabel = "Total Payable Amount";
        o.refundAmountLabel = "Total Amount to Refund";
        o.payInFullLabel = "Pay in Full";
        o.splitPaymentLabel = "Split Payment";
        o.refundNoBalanceNote = "Faded payment modes have no balance left to refund.";
        o.windowWidth = 1280;
        auto* w = new PaymentWidget(std::move(o), rootPage());
        w->resize(size);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The starting refund: 600 paid in cash and 400 on credit make the 1000 still to give back.
    // The three settlement switches are on, so a button missing in a test is due to the splits or
    // to a switch that test turned off. Tests change their own copy.
    static TenderListInput cashAndCreditRefund() {
        TenderListInput in;
        in.totalAmount = 1000;
        in.remainingAmount = 1000;
        in.isRefund = true;
        in.paymentModes = {panelMode(40, "Cash", "PAYMENT_CASH"), panelMode(42, "Credit", "PAYMENT_CREDIT")};
        in.refundSplits = {panelShare("PAYMENT_CASH", 600), panelShare("PAYMENT_CREDIT", 400)};
        in.showCashSettlement = true;
        in.showIssueCreditNote = true;
        in.showNectorWalletSettlement = true;
        in.nectorPayment = panelMode(44, "Nector", "PAYMENT_NECTOR");
        return in;
    }
    // Reads the first price found inside the widget, and that price must exist, as nothing is
    // checked on the way.
    static QString amountOf(QWidget* w) { return w->findChild<PriceTextWrapper*>()->priceText()->text(); }
    static QString price(double amount) { return PriceText::textFor(amount, sessionCurrencyCode(), false, ""); }
    std::vector<QString> tapped;
    std::vector<std::pair<QString, double>> settled;
    int confirms = 0;
};

}  // namespace

TEST_F(PaymentPanel, AZeroBillShowsOneNoChargeTileThatASplitFades) {
    std::vector<QString> said;
    zt_core::snackBarAlertHook() = [&](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool, bool,
                                       int) { said.push_back(title); };
    TenderListInput zero;
    // Both totals stay at their defaults, which makes this a zero bill, and the two modes given
    // must not appear.
    zero.paymentModes = {panelMode(2, "Cash", "PAYMENT_CASH"), panelMode(3, "Card", "PAYMENT_CARD")};
    auto* w = panel(zero);
    auto tiles = w->findChildren<PaymentTypeTile*>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("tileTitle")->text(), "No Charge");  // id 11, the store has none
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    EXPECT_EQ(tapped, std::vector<QString>{"PAYMENT_NO_CHARGE"});

    // The selector's split redraws the grid in place: the tile is faded and says why.
    payType.setValue(PayType::split);
    QApplication::processEvents();
    // Looked up again because the redraw may have replaced the tiles, which would leave the
    // earlier pointers dangling.
    tiles = w->findChildren<PaymentTypeTile*>();
    ASSERT_EQ(tiles.size(), 1);
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    // Still the one tap from before the split: the second click reached the message and not the
    // callback.
    EXPECT_EQ(tapped.size(), 1u);
    EXPECT_EQ(said, std::vector<QString>{"This payment mode is currently inactive."});
    zt_core::snackBarAlertHook() = nullptr;
}

TEST_F(PaymentPanel, ARefundOffersItsSettlementsWithTheOpenAmounts) {
    auto* w = panel(cashAndCreditRefund());
    const auto tiles = w->findChildren<PaymentTypeTile*>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(amountOf(tiles[0]), price(600));
    EXPECT_EQ(amountOf(tiles[1]), price(400));
    auto* cash = w->findChild<SettlementButton*>("cashSettlementButton");
    auto* note = w->findChild<SettlementButton*>("issueCreditNoteButton");
    auto* nector = w->findChild<SettlementButton*>("nectorSettlementButton");
    ASSERT_TRUE(cash && note && nector);
    // Of the 1000 open, the 400 paid on credit is left out, so the settlements offer the remaining
    // 600.
    EXPECT_EQ(amountOf(cash), price(600));
    EXPECT_EQ(amountOf(note), price(600));
    w->grab().save(screenshotPath("payment_panel_refund.png"));
    QTest::mouseClick(cash, Qt::LeftButton);
    QTest::mouseClick(note, Qt::LeftButton);
    QTest::mouseClick(nector, Qt::LeftButton);
    // The order of the entries is the order of the clicks. The credit note arrives with its own
    // key although the input lists no such mode, so the panel supplies that payment.
    EXPECT_EQ(settled, (std::vector<std::pair<QString, double>>{
                           {"cash:PAYMENT_CASH", 600}, {"note:PAYMENT_CREDIT_NOTE", 600}, {"nector:PAYMENT_NECTOR", 600}}));
    // The refund is still open, and the confirm button belongs to a completed one.
    EXPECT_EQ(w->findChild<QWidget*>("confirmPaymentButton"), nullptr);

    // 200 in cash taken: 400 left on the cash tile and the buttons.
    auto taken = cashAndCreditRefund();
    // The remaining amount and the tender must agree, as nothing here derives one from the other:
    // 1000 - 200 = 800. The cash share then has 600 - 200 = 400 open.
    taken.remainingAmount = 800;
    taken.selectedPayments = {tender("Cash", "PAYMENT_CASH", 200)};
    auto* after = panel(taken);
    EXPECT_EQ(amountOf(after->findChildren<PaymentTypeTile*>()[0]), price(400));
    EXPECT_EQ(amountOf(after->findChild<SettlementButton*>("cashSettlementButton")), price(400));
}

// A column sized to the panel's own hint (the refund's) shows its last
// settlement whole, whichever of them comes last.
TEST_F(PaymentPanel, ThePanelsHintHoldsItsLastSettlementWhole) {
    struct Row {
        const char* name;
        bool note, nector;
        const char* last;
    };
    // The buttons stand in the order cash, credit note, wallet, so each row switches off those
    // after the one it names.
    for (const Row& row : {Row{"cash settlement last", false, false, "cashSettlementButton"},
                           Row{"credit note last", true, false, "issueCreditNoteButton"},
                           Row{"wallet last", true, true, "nectorSettlementButton"}}) {
        auto in = cashAndCreditRefund();
        in.showIssueCreditNote = row.note;
        in.showNectorWalletSettlement = row.nector;
        auto* w = panel(in);
        // Replaces the default height of 900, which would hide a hint that is too small. The hint
        // is read with the buttons already built, so it has to count them.
        w->resize(w->sizeHint());
        QApplication::processEvents();
        auto* last = w->findChild<SettlementButton*>(row.last);
        ASSERT_NE(last, nullptr) << row.name;
        EXPECT_LE(last->geometry().bottom(), w->rect().bottom()) << row.name;
        // A layout short of space can squeeze a button and still keep it inside the panel, so the
        // full height is checked as well.
        EXPECT_EQ(last->height(), 66) << row.name;
        // Removed at once, so that panels of earlier rows do not pile up on the root page.
        // Deleting a child also takes it off its parent's list.
        delete w;
    }
}

TEST_F(PaymentPanel, WhatTheRefundShowsByWhatTheOrderWasPaidWith) {
    // What was paid by credit or credit note gives nothing to settle, so those rows expect no
    // button. With loyalty points alone, 150 - 150 leaves nothing for cash or wallet, while the
    // credit note is still offered.
    const struct {
        const char* name;
        std::vector<zt_core::PaymentSplit> splits;
        double remaining;
        bool cash, note, nector;
    } rows[] = {
        {"credit only", {panelShare("PAYMENT_CREDIT", 400)}, 400, false, false, false},
        {"credit note only", {panelShare("PAYMENT_CREDIT_NOTE", 400)}, 400, false, false, false},
        {"credit and credit note", {panelShare("PAYMENT_CREDIT", 400), panelShare("PAYMENT_CREDIT_NOTE", 300)}, 700,
         false, false, false},
        // 150 of Nector loyalty goes back to the points: cash and wallet 150 lower.
        {"loyalty lowers cash", {panelShare("PAYMENT_CASH", 600), panelShare("PAYMENT_NECTOR_LOYALITY", 150)}, 750,
         true, true, true},
        {"loyalty only", {panelShare("PAYMENT_NECTOR_LOYALITY", 150)}, 150, false, true, false},
    };
    for (const auto& row : rows) {
        auto in = cashAndCreditRefund();
        in.refundSplits = row.splits;
        in.remainingAmount = row.remaining;
        auto* w = panel(in);
        EXPECT_EQ(w->findChild<QWidget*>("cashSettlementButton") != nullptr, row.cash) << row.name;
        EXPECT_EQ(w->findChild<QWidget*>("issueCreditNoteButton") != nullptr, row.note) << row.name;
        EXPECT_EQ(w->findChild<QWidget*>("nectorSettlementButton") != nullptr, row.nector) << row.name;
        // Amounts are read just where the buttons are expected, because amountOf() needs a widget.
        // In the loyalty row, cash and wallet offer 750 - 150 = 600, while the credit note keeps
        // the full 750.
        if (row.cash) {
            EXPECT_EQ(amountOf(w->findChild<QWidget*>("cashSettlementButton")), price(600)) << row.name;
            EXPECT_EQ(amountOf(w->findChild<QWidget*>("nectorSettlementButton")), price(600)) << row.name;
            EXPECT_EQ(amountOf(w->findChild<QWidget*>("issueCreditNoteButton")), price(750)) << row.name;
        }
        delete w;
    }
}

TEST_F(PaymentPanel, OnceCompleteOnlyTheBannerAndTheConfirmButtonRemain) {
    auto in = cashAndCreditRefund();
    in.remainingAmount = 0;
    // The two tenders cover the whole refund, 600 + 400 = 1000, but completion is a flag that the
    // input carries.
    in.selectedPayments = {tender("Cash", "PAYMENT_CASH", 600), tender("Credit", "PAYMENT_CREDIT", 400)};
    in.isPaymentComplete = true;
    auto* w = panel(in);
    EXPECT_TRUE(w->findChildren<PaymentTypeTile*>().isEmpty());
    EXPECT_TRUE(w->findChildren<SettlementButton*>().isEmpty());
    EXPECT_NE(w->findChild<PayableAmountBanner*>(), nullptr);
    auto* confirm = w->findChild<zt_core::PrimaryButton*>("confirmPaymentButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->caption(), "Confirm Refund");
    w->grab().save(screenshotPath("payment_panel_complete.png"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(confirms, 1);

    // isRefund is left at its default here, and that is what changes the caption from refund to
    // payment.
    TenderListInput sale;
    sale.totalAmount = 500;
    sale.selectedPayments = {tender("Cash", "PAYMENT_CASH", 500)};
    sale.isPaymentComplete = true;
    EXPECT_EQ(panel(sale)->findChild<zt_core::PrimaryButton*>("confirmPaymentButton")->caption(), "Confirm Payment");
}

TEST(PaymentPanelGrid, ColumnsByWindowClass) {
    // The widths sit on both sides of each border: two columns up to 599, four from 600 to 1199,
    // and two again from 1200. The panels in this file use 1280 and so get two.
    const std::pair<int, int> rows[] = {{599, 2}, {600, 4}, {839, 4}, {1000, 4}, {1199, 4}, {1200, 2}, {1600, 2}};
    for (const auto& [width, columns] : rows) EXPECT_EQ(PaymentWidget::gridColumns(width), columns) << width;
}

TEST_F(PaymentElements, TheAmountFieldKeepsTwoDecimalsAndDropsSignsAndLetters) {
    // The text is typed key by key, so the rule judges each step. In "12.345" the 5 is refused
    // once 12.34 stands, and in "-5" the sign is refused before the digit comes. An unfinished
    // "7." has to pass, or no decimals could follow.
    const struct {
        const char* typed;
        const char* kept;
    } rows[] = {
        {"12.345", "12.34"}, {"-5", "5"}, {"12a", "12"}, {"7.", "7."}, {".5", ".5"},
        {"1.2.3", "1.23"},  // the second point is dropped as it is typed
    };
    ObservableText amount;
    auto* row = new PayableAmount("Payable Amount", false, &amount, {}, rootPage());
    row->show();
    for (const auto& r : rows) {
        // Emptied first, because the rule works on the whole text and the last row's digits would
        // count.
        row->field()->clear();
        QTest::keyClicks(row->field(), r.typed);
        EXPECT_EQ(row->field()->text(), r.kept) << r.typed;
        EXPECT_EQ(amount.value().value_or(""), r.kept) << r.typed;
    }
    // The link runs both ways: a value set by the caller appears in the field, just as typed text
    // reaches the observable.
    amount.setValue("250.5");
    EXPECT_EQ(row->field()->text(), "250.5");
    // The caller's own filter comes after the amount rule.
    ObservableText limited;
    // The text passes the amount rule and then the limit of three characters, so 4 and 5 are
    // dropped.
    auto* refund = new PayableAmount("Refundable Amount", false, &limited,
                                     {std::make_shared<zt_core::LengthLimitingInputFormatter>(3)}, rootPage());
    QTest::keyClicks(refund->field(), "12345");
    EXPECT_EQ(refund->field()->text(), "123");
    // The temporary has no parent and lives until the end of this statement, long enough for its
    // field to be read.
    EXPECT_TRUE(PayableAmount("Payable Amount", true, &amount).field()->isReadOnly());
}

TEST_F(PaymentElements, TheCardInputsTakeFourDigitsAndACardType) {
    ObservableText number, digits, cardType(QString("Card Type"));
    auto* card = new InputCardTransactionDetails(&number, &digits, {{"Visa"}, {"Master"}}, &cardType, std::nullopt,
                                                 rootPage());
    card->show();
    auto* lastFour = card->findChild<QLineEdit*>("lastFourDigitsField");
    ASSERT_NE(lastFour, nullptr);
    // The letter is refused and the 5 comes after four digits, so both leave the text alone. The
    // observable must hold the kept text and not the keys typed.
    QTest::keyClicks(lastFour, "12a345");
    EXPECT_EQ(lastFour->text(), "1234");
    EXPECT_EQ(digits.value().value_or(""), "1234");
    // "Card Type" is the placeholder value: the hint shows, nothing is chosen.
    EXPECT_EQ(card->cardTypeBox()->currentIndex(), -1);
    EXPECT_EQ(card->cardTypeBox()->placeholderText(), "Select Card Type");
    cardType.setValue("Master");
    EXPECT_EQ(card->cardTypeBox()->currentText(), "Master");
    // QComboBox sends activated when the user picks an entry, and setCurrentIndex() does not.
    // Emitting it stands for that pick without opening the list: index 0 is Visa, though Master
    // was shown.
    emit card->cardTypeBox()->activated(0);
    EXPECT_EQ(cardType.value().value_or(""), "Visa");

    // With the store's terminals the device chosen stands for the digits.
    ObservableText device;
    // A list of terminals takes the place of the digits field, and the same argument now receives
    // the name of the chosen device. An index of -1 means that none is preselected.
    auto* tavoro = new InputCardTransactionDetails(&number, &device, {}, &cardType,
                                                   std::vector<QString>{"POS-1", "POS-2"}, rootPage());
    EXPECT_EQ(tavoro->findChild<QLineEdit*>("lastFourDigitsField"), nullptr);
    auto* devices = tavoro->findChild<QComboBox*>("posDeviceBox");
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->currentIndex(), -1);
    emit devices->activated(1);
    EXPECT_EQ(device.value().value_or(""), "POS-2");
}

// An input not yet filled reads as no value instead of an empty string, so the caller can tell
// that nothing was entered.
TEST_F(PaymentElements, TheChequeAndWalletInputsReadNothingUntilFilled) {
    auto* cheque = new InputChequeAdditionalDetails(rootPage());
    cheque->show();
    EXPECT_FALSE(cheque->chequeNumber());
    EXPECT_FALSE(cheque->bankName());
    EXPECT_FALSE(cheque->chequeDate());
    EXPECT_EQ(cheque->findChild<QLabel*>("chequeDateText")->text(), "Select Date");
    // The number is kept as text, so its leading zeros survive.
    QTest::keyClicks(cheque->findChild<QLineEdit*>("chequeNumberField"), "004512");
    EXPECT_EQ(cheque->chequeNumber().value_or(""), "004512");
    // A tap opens the picker; choosing 5 March 2025 shows 05/03/2025.
    QTest::mouseClick(cheque->findChild<QWidget*>("chequeDateBox"), Qt::LeftButton);
    QApplication::processEvents();
    auto* picker = find<QCalendarWidget>("chequeDatePicker");
    ASSERT_NE(picker, nullptr);
    // The range is worked out from today's year and runs from 1 January five years back to 1
    // January five years ahead, so the expected limits cannot be fixed dates.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(picker->minimumDate(), QDate(year - 5, 1, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(year + 5, 1, 1));
    EXPECT_EQ(picker->selectedDate(), QDate::currentDate());
    // QCalendarWidget sends this on a double click or Enter on a day. Emitting it picks the date
    // without depending on where the day is drawn.
    emit picker->activated(QDate(2025, 3, 5));
    QApplication::processEvents();
    EXPECT_EQ(cheque->findChild<QLabel*>("chequeDateText")->text(), "05/03/2025");
    // The label is for reading, day first, while the getter gives the ISO form with midnight as
    // its time.
    EXPECT_EQ(cheque->chequeDate().value_or(""), "2025-03-05T00:00:00");

    auto* wallet = new InputWalletAdditionalDetails({{"Paytm"}, {"PhonePe"}}, rootPage());
    EXPECT_FALSE(wallet->selectedWalletType());
    // Index 1 is the second entry, PhonePe; before this pick the wallet type had no value.
    emit wallet->walletTypeBox()->activated(1);
    EXPECT_EQ(wallet->selectedWalletType().value_or(""), "PhonePe");
}
