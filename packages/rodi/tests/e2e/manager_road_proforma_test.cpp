// Two proforma invoices made from the sale's cart, end to end on the real
// pages against the simulator on loopback and a real database file, after
// the real sign-in: each names the store that fulfils it (its stock checked
// there), the first is reached by "View Details", printed once on the
// loopback printer and billed by "Settle Order" (one sale, paid once in
// cash); the second is deleted from the list. Each step leaves a screenshot
// "retail_road_manager_2p<step>.png".

#include <gtest/gtest.h>

#include <QComboBox>

#include "manager_road_documents_fixture.h"
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_detail_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/utils/number_formatter.h"

using namespace rodi;
using zt_core::Json;

class ManagerRoadProformaTest : public ManagerRoadDocumentsTest {
protected:
    // The cart bar's "Proforma Invoice" on the sale's billing page; the form
    // filled as a person fills it: Save refused without a store, the retail
    // store picked by the arrow keys (its stock checked), a note typed,
    // Save by Tab and Enter. The new invoice's number, once the office keeps it.
    QString makeProforma(const QString& note, const QString& shots) {
        // The cart bar's captions whole, "Proforma Invoice" among them.
        QWidget* caption = nullptr;
        zt_testing::spinUntil([&] {
            for (QWidget* w : scope->findChildren<QWidget*>(QStringLiteral("cartOption"))) {
                if (w->isVisible()) caption = w;
            }
            return caption != nullptr;
        });
        EXPECT_NE(caption, nullptr) << roadTrace();
        if (caption) roadExpectLabelsWholeAcross(caption->parentWidget()->parentWidget(), "the cart bar");
        roadShot(shots + QStringLiteral("a_cart"));
        const std::size_t keptBefore = kept("proforma").size();
        roadTapCartOption(QStringLiteral("Proforma Invoice"));
        if (HasFatalFailure()) return {};
        NewProformaInvoicePage* form = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            form = roadShown<NewProformaInvoicePage>();
            return form && !form->loading() && form->storePicker() && form->storePicker()->isVisible();
        }, 20000)) << "the store card shows\n" << roadTrace();
        if (!form || !form->storePicker()) {
            roadShot(shots + QStringLiteral("_no_form"));
            return {};
        }
        // No store yet: refused with its message, nothing posted.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
        settle(60);
        EXPECT_EQ(form->fieldError(QStringLiteral("store")), QStringLiteral("A fulfilment store is required for this order."));
        EXPECT_EQ(kept("proforma").size(), keptBefore);
        QComboBox* picker = form->storePicker();
        const int store = picker->findData(QVariant::fromValue<qint64>(backoffice_sim::DemoData::kRetailStore));
        EXPECT_GE(store, 0) << "the signed-in store is listed";
        picker->setFocus();
        for (int step = 0; step < 10 && picker->currentIndex() != store; ++step) QTest::keyClick(picker, Qt::Key_Down);
        EXPECT_EQ(picker->currentIndex(), store);
        EXPECT_TRUE(zt_testing::spinUntil(
            [&] { return std::holds_alternative<InventoryInvoiceStatusAvailable>(form->stock().state()); }, 20000))
            << "the store's stock is checked";
        auto* field = form->findChild<QLineEdit*>(QStringLiteral("proformaNote"));
        if (!field) {
            if (auto* box = form->findChild<QWidget*>(QStringLiteral("proformaNote"))) field = box->findChild<QLineEdit*>();
        }
        EXPECT_NE(field, nullptr);
        if (field) {
            field->setFocus();
            for (QChar c : note) {
                QTest::keyClick(field, c.toLatin1());
                scanNow += 200;
            }
        }
        shotWhole(shots + QStringLiteral("b_form"), form);
        pressByKeys(form, QStringLiteral("proformaSave"));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return kept("proforma").size() == keptBefore + 1; }, 20000)) << roadTrace();
        if (kept("proforma").size() != keptBefore + 1) return {};
        const Json& made = kept("proforma").back();
        EXPECT_EQ(made.value("PIRemarks", std::string()), note.toStdString());
        EXPECT_EQ(made["productsList"].size(), 2u) << made.dump();
        EXPECT_TRUE(made.value("PIPayment", Json::array()).empty()) << "the cart's proforma collects no payment";
        EXPECT_TRUE(zt_testing::spinUntil([] { return roadShownNamedStatic("successActions") != nullptr; }, 20000))
            << roadTrace();
        // The success page names the total the invoice was made with, never
        // "Total : ₹0.00" for a reply that carries no summary of it.
        const QString totalLine =
            QStringLiteral("Total : ") + zt_core::NumberFormatter::price(made.value("grossBill", 0.0), QStringLiteral("INR"));
        EXPECT_GT(made.value("grossBill", 0.0), 0.0) << made.dump();
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QLabel* label : top->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->text() == totalLine) return true;
                }
            }
            return false;
        }, 5000)) << totalLine.toStdString() << "\n" << roadTrace();
        roadShot(shots + QStringLiteral("c_made"));
        return QString::fromStdString(made.value("proformaInvoiceID", std::string()));
    }
    static QWidget* roadShownNamedStatic(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QWidget* w : top->findChildren<QWidget*>(QString::fromLatin1(name))) {
                if (w->isVisible()) return w;
            }
        }
        return nullptr;
    }
    // The success page's action of that caption, pressed.
    void successAction(const char* caption) {
        QLabel* found = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (QWidget* bar = roadShownNamedStatic("successActions")) {
                for (QLabel* label : bar->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->text() == QLatin1String(caption)) found = label;
                }
            }
            return found != nullptr;
        })) << caption << "\n" << roadTrace();
        QTest::mouseClick(found, Qt::LeftButton);
    }
    static ProformaInvoiceSummaryTile* tileOf(QWidget* in, const QString& id) {
        for (auto* tile : in->findChildren<ProformaInvoiceSummaryTile*>()) {
            if (tile->isVisible() && tile->proformaInvoiceId() == id) return tile;
        }
        return nullptr;
    }
    // The list page in view whose detail shows that invoice; null when none comes.
    ProformaInvoicePage* listOn(const QString& id) {
        ProformaInvoicePage* list = nullptr;
        zt_testing::spinUntil([&] {
            list = roadShown<ProformaInvoicePage>();
            return list && list->detailBody() && list->detailBody()->isVisible() &&
                   list->detailBody()->proforma().summary.proformaInvoiceID == id;
        }, 20000);
        return list && list->detailBody() && list->detailBody()->proforma().summary.proformaInvoiceID == id ? list : nullptr;
    }
    // The printed slips that name the invoice.
    int slipsOf(const QString& id) const {
        int count = 0;
        for (const QStringList& lines : roadPrinted()) {
            if (lines.join(u'\n').contains(id)) ++count;
        }
        return count;
    }
};

TEST_F(ManagerRoadProformaTest, AProformaMadeFromTheCartPrintedAndSettledAndAnotherDeleted) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    const std::size_t salesBefore = office->state().orders.size();
    BillingPage* page = openBillingThroughCounter();
    ASSERT_NE(page, nullptr) << roadTrace();
    const std::vector<qint64> products = oneTapProducts(page, 2);
    ASSERT_EQ(products.size(), 2u);

    // 1. The one to delete: made and left by "Done" for the next cart.
    ASSERT_NO_FATAL_FAILURE(tapProduct(page, products[0]));
    ASSERT_NO_FATAL_FAILURE(tapProduct(page, products[1]));
    const QString spare = makeProforma(QStringLiteral("Spare estimate"), QStringLiteral("manager_2p1"));
    ASSERT_FALSE(spare.isEmpty()) << roadTrace();
    page = nextSale(page);
    ASSERT_NE(page, nullptr) << "the cart is empty again\n" << roadTrace();

    // 2. The one billed: two units of the first product and one of the second.
    ASSERT_NO_FATAL_FAILURE(tapProduct(page, products[0], 2));
    ASSERT_NO_FATAL_FAILURE(tapProduct(page, products[1]));
    const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
    const QString billed = makeProforma(QStringLiteral("For the wedding order"), QStringLiteral("manager_2p2"));
    ASSERT_FALSE(billed.isEmpty()) << roadTrace();
    ASSERT_NE(billed, spare);
    EXPECT_EQ(posted("v1/merchant/*/PI").size(), 2u) << "each sent once";

    // 3. "View Details": the list on it, its detail beside it at 1280.
    ASSERT_NO_FATAL_FAILURE(successAction("View Details"));
    ProformaInvoicePage* list = listOn(billed);
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_NE(tileOf(list, spare), nullptr) << "both are listed";
    ProformaDetailBody* detail = list->detailBody();
    EXPECT_NEAR(detail->proforma().summary.grossBill, total, 0.01);
    shotWhole(QStringLiteral("manager_2p3_detail_1280"), detail);

    // 4. Printed once on the loopback printer, by keys.
    const int slipsBefore = slipsOf(billed);
    ASSERT_NO_FATAL_FAILURE(pressByKeys(detail, QStringLiteral("proformaPrint")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return slipsOf(billed) > slipsBefore; }, 20000))
        << "the invoice prints\n" << roadPrintedText().toStdString();
    ASSERT_TRUE(zt_testing::spinWithin([] { return PrintHelper::jobsInFlight() == 0; }, 15000));
    settle(300);
    EXPECT_EQ(slipsOf(billed), slipsBefore + 1) << "printed once\n" << roadPrintedText().toStdString();
    EXPECT_EQ(office->state().orders.size(), salesBefore) << "a proforma books no sale";

    // 5. The spare deleted from the list: asked first, sent once, gone.
    QTest::mouseClick(tileOf(list, spare), Qt::LeftButton);
    list = listOn(spare);
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(pressByKeys(list->detailBody(), QStringLiteral("proformaDelete")));
    QPushButton* yes = confirmButton();
    ASSERT_NE(yes, nullptr) << roadTrace();
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tileOf(list, spare) == nullptr; }, 20000)) << roadTrace();
    const auto deletes = posted("v1/merchant/*/deletePI");
    ASSERT_EQ(deletes.size(), 1u) << "sent once";
    EXPECT_EQ(deletes[0].value("proformaInvoiceID", std::string()), spare.toStdString());
    ASSERT_EQ(kept("proforma").size(), 1u);
    EXPECT_EQ(kept("proforma")[0].value("proformaInvoiceID", std::string()), billed.toStdString());
    EXPECT_TRUE(snackBars().join(u'|').contains(spare)) << snackBars().join(u'|').toStdString();
    roadShot(QStringLiteral("manager_2p4_deleted_1280"));

    // 6. "Settle Order": the billing screen with the invoice's lines goes
    // straight to the payment; paid in cash, one sale booked.
    QTest::mouseClick(tileOf(list, billed), Qt::LeftButton);
    list = listOn(billed);
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(pressByKeys(list->detailBody(), QStringLiteral("proformaSettle")));
    PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] {
            payment = roadShown<PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        }, 20000)) {
        roadShot(QStringLiteral("manager_2p5_no_payment"));
        FAIL() << "no payment page\n" << roadTrace();
    }
    roadShot(QStringLiteral("manager_2p5_settle_payment"));
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == salesBefore + 1; }, 20000))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessMainButton")); }, 20000))
        << roadTrace();
    settle(300);
    EXPECT_EQ(office->state().orders.size(), salesBefore + 1) << "booked once";
    const Json& sale = std::prev(office->state().orders.end())->second.body;
    ASSERT_EQ(sale["paymentList"].size(), 1u) << sale.dump();
    EXPECT_EQ(sale["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    EXPECT_NEAR(sale.value("grossBill", 0.0), total, 0.01);
    double units = 0;
    for (const Json& line : sale["productsList"]) units += line.value("quantity", 0.0);
    EXPECT_DOUBLE_EQ(units, 3.0) << "the invoice's three units";
    // The sale books the taxes the invoice carried (its lines read back name
    // them in their "taxes", not in "taxIDs"), not a sale without tax.
    const double invoiceTax = kept("proforma")[0].value("taxes", 0.0);
    double lineTax = 0;
    for (const Json& line : sale["productsList"]) {
        for (const Json& tax : line.value("taxes", Json::array())) lineTax += tax.value("taxValue", 0.0);
    }
    EXPECT_GT(invoiceTax, 0.0) << "the demo products carry taxes";
    EXPECT_NEAR(lineTax, invoiceTax, 0.02) << sale.dump();
    EXPECT_NEAR(sale.value("taxes", 0.0), invoiceTax, 0.02) << sale.dump();
    EXPECT_EQ(sale.value("PINumber", std::string()), billed.toStdString()) << "the sale names the invoice it bills";
    EXPECT_EQ(posted("v1/merchant/*/PI").size(), 2u) << "no proforma made again";
    roadShot(QStringLiteral("manager_2p6_settled"));

    // 7. The next sale's page, then "Transactions" → "Proforma Invoice": the
    // invoice stays listed; at 800 px the transactions are a menu, its card,
    // the list a page of its own, the detail another.
    roadClick("orderSuccessMainButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QAbstractButton>(QStringLiteral("billingDrawerButton")); },
                                      20000))
        << roadTrace();
    roadDrawerEntry("billingDrawerButton", "Transactions", QStringLiteral("Proforma Invoice"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (list = roadShown<ProformaInvoicePage>()) && tileOf(list, billed); }, 20000))
        << roadTrace();
    scope->resize(800, 800);
    QPushButton* card = nullptr;
    ProformaInvoicePage* narrow = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        card = roadShownNamed<QPushButton>(QStringLiteral("transactionMenuEntry_proformaInvoice"));
        narrow = roadShown<ProformaInvoicePage>();
        return card || (narrow && tileOf(narrow, billed));
    }, 20000)) << roadTrace();
    if (card) {
        QTest::mouseClick(card, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (narrow = roadShown<ProformaInvoicePage>()) && tileOf(narrow, billed); },
                                          20000))
            << roadTrace();
    }
    settle(200);
    EXPECT_LE(scope->width(), 800) << "the page fits 800 px";
    shotWhole(QStringLiteral("manager_2p7_list_800"), tileOf(narrow, billed));
    QTest::mouseClick(tileOf(narrow, billed), Qt::LeftButton);
    ProformaDetailPage* own = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (own = roadShown<ProformaDetailPage>()) && own->body(); }, 20000))
        << roadTrace();
    shotWhole(QStringLiteral("manager_2p8_detail_800"), own->body());
    backoffice_sim::testing::expectNoFindings(*office);
}
