// The first sale of a new terminal, end to end on the real pages against the
// simulator on loopback and a real database file: sign-in, store, first
// sync, staff login, day and shift; billing by tile, search and scan through
// the add flows; the automatic discount, charge, coupon and customer; a
// payment split between the card terminal and cash; the saved, posted and
// printed order; its history; the shift's and the day's close. Each numbered
// step leaves a screenshot "retail_road_<n>_<what>.png" beside the binary.

#include <gtest/gtest.h>

#include <QScrollArea>

#include "retail_road_fixture.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/tests/widgets_fixture.h"

using namespace rodi;

TEST_F(RetailRoadTest, TheFirstSaleOfANewTerminalFromSignInToTheDaysClose) {
    // 1. Sign in, the store, the first sync, the staff login, the day and the shift.
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift(QStringLiteral("1")));
    const qsizetype paperBeforeSale = roadPrintedText().size();
    auto& session = zt_auth::SessionManager::instance();

    // 2. Home -> billing.
    BillingPage* billing = openBillingThroughCounter(QStringLiteral("2"));
    ASSERT_NE(billing, nullptr) << roadTrace();
    BillingStateHolders& holders = billing->pageState().holders();
    const auto quantityOf = [&](qint64 productId) {
        double qty = 0;
        for (const auto& line : holders.cart().getCartItems()) {
            if (line->productId == productId) qty += line->qty;
        }
        return qty;
    };
    const auto lineOf = [&](qint64 productId) -> std::optional<zt_core::CartItem> {
        for (const auto& line : holders.cart().getCartItems()) {
            if (line->productId == productId) return *line;
        }
        return std::nullopt;
    };
    const auto tile = [&](qint64 id) { return roadShownNamed<ProductTile>(QStringLiteral("productTile_%1").arg(id)); };
    const auto tap = [&](qint64 id) {
        ProductTile* found = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] { return (found = tile(id)) != nullptr; })) << id;
        if (found) QTest::mouseClick(found, Qt::LeftButton);
    };

    // By a category tile: Apparel, then its first product.
    QTest::mouseClick(billing->findChild<CategoryTile*>(QStringLiteral("categoryTile_2")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& selected = billing->pageState().categorySelection.state().selected;
        const auto shown = holders.products().products();
        return selected && selected->id == 2 && shown && !shown->empty() && shown->front().categoryId == 2;
    })) << roadTrace();
    const zt_core::Product apparel = holders.products().products()->front();
    tap(apparel.id);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(apparel.id) == 1; })) << roadTrace();
    roadShot("2b_category");
    QTest::mouseClick(billing->findChild<CategoryTile*>(QStringLiteral("categoryTile_-1")), Qt::LeftButton);

    // By the search: typed by hand, a product's row chosen.
    QLineEdit* search = billing->scaffold()->searchField()->lineEdit();
    const auto pickBySearch = [&](const QString& text, const char* shot) {
        search->setFocus();
        for (QChar c : text) {
            QTest::keyClick(search, c.toLatin1());
            scanNow += 200;
        }
        QListWidget* suggestions = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            suggestions = roadShownNamed<QListWidget>(QStringLiteral("searchSuggestions"));
            return suggestions && suggestions->count() > 0;
        })) << roadTrace();
        if (shot) roadShot(QString::fromLatin1(shot));
        QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {},
                          suggestions->visualItemRect(suggestions->item(0)).center());
    };
    pickBySearch(QStringLiteral("lemonade"), "2c_search");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(9104) == 1; })) << roadTrace();

    // By a wedge scanner: 10 ms a key and Enter, into whatever has the focus.
    const auto wedge = [&](const QString& code) { roadWedge(search, code); };
    wedge(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100005) == 1; })) << roadTrace();
    EXPECT_TRUE(search->text().isEmpty()) << "the scan's keys were taken back from the field";
    // A weighed item from a label with its weight: 500 g.
    wedge(QStringLiteral("DG1001400500"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100014) > 0; })) << roadTrace();
    EXPECT_DOUBLE_EQ(quantityOf(100014), 500) << "500 g in grams";

    // A product with batch variants: its picker.
    tap(9001);
    auto* batches = roadWaitFor<BatchVariantPage>();
    ASSERT_NE(batches, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>("batchTile_52") != nullptr; }));
    roadClick("batchAdd_52");
    roadShot("2d_variants");
    roadClick("batchDone");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lineOf(9001).has_value(); })) << roadTrace();
    EXPECT_EQ(lineOf(9001)->batchVariantId, 52);
    wedge(QStringLiteral("8900000000005"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100005) == 2; })) << "after the picker " << roadTrace();

    // A product with modifiers is not on this road: a retail store's first
    // sync downloads no modifier groups (only a food store's does, with
    // add-ons on). The restaurant road orders one.

    // A bundle: the lunch combo, one main and one drink.
    tap(9100);
    auto* bundle = roadWaitFor<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == 1; }));
    roadClick("memberAdd_9101");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->bundleCart()->getCartItems().size() == 1; }));
    roadClick("bundleGroup_2");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == 2; }));
    roadClick("memberAdd_9103");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->addItemButton()->isEnabled(); }));
    roadShot("2f_bundle");
    roadClick("bundleAddItem");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lineOf(9100).has_value(); })) << roadTrace();
    ASSERT_TRUE(lineOf(9100)->bundle);
    // The scanner is billing's again once the pages over it have closed.
    wedge(QStringLiteral("8900000000005"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100005) == 3; })) << "after the bundle " << roadTrace();

    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::size_t(holders.calculateCart().state().lineAmountDetails.size()) ==
               std::size_t(holders.cart().getCartItems().size());
    }));
    roadShot("2g_cart");
    int bars = 0;
    for (QWidget* bar : scope->findChildren<QWidget*>(QStringLiteral("billingCartActions"))) bars += bar->isVisible() ? 1 : 0;
    EXPECT_EQ(bars, 1) << "one cart bar, however often the cart changed";
    EXPECT_EQ(holders.cart().getCartItems().size(), 6u);
    const auto cents = [](double value) { return zt_core::toMinorUnits(value); };

    // 3. The catalogue's automatic discount is on the lemonade already, before
    // the cashier does anything: 10 % off its line.
    const zt_core::CartItem lemonade = *lineOf(9104);
    const auto lemonadeDiscount = [&] {
        return holders.calculateCart().state().lineAmountDetails.value(zt_core::lineItemKey(lemonade)).totalDiscount();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lemonadeDiscount() > 0; })) << roadTrace();
    EXPECT_EQ(cents(lemonadeDiscount()), cents(lemonade.price * lemonade.qty * 0.10)) << lemonadeDiscount();
    EXPECT_EQ(cents(holders.calculateCart().state().amountDetail.totalDiscount()), cents(lemonadeDiscount()))
        << "no other line is discounted";
    const double goods = holders.calculateCart().state().amountDetail.total();

    // The order charge, the coupon, the customer by phone.
    const auto option = [&](const QString& caption) { roadTapCartOption(caption); };
    option(QStringLiteral("+Charges"));
    auto* charges = roadWaitFor<ChargesListPage>();
    ASSERT_NE(charges, nullptr) << roadTrace();
    QWidget* serviceTile = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (serviceTile = roadShownNamed<QWidget>("chargeTile_1")) != nullptr; }));
    QTest::mouseClick(serviceTile->findChild<QCheckBox*>(), Qt::LeftButton);
    roadShot("3a_charges");
    roadClick("applyChargesButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return holders.cart().itemState() && holders.cart().itemState()->chargeAppliedManually &&
               holders.calculateCart().state().amountDetail.total() > goods;
    })) << roadTrace();
    option(QStringLiteral("Discount"));
    auto* discounts = roadWaitFor<DiscountListPage>();
    ASSERT_NE(discounts, nullptr) << roadTrace();
    roadClick("discountApplyCoupon");
    auto* coupon = roadWaitFor<CouponDialog>();
    ASSERT_NE(coupon, nullptr) << roadTrace();
    coupon->codeField()->setFocus();
    for (QChar c : QStringLiteral("WELCOME10")) {  // by hand: billing's scanner takes a burst
        QTest::keyClick(coupon->codeField(), c.toLatin1());
        scanNow += 200;
    }
    roadShot("3b_coupon");
    QTest::keyClick(coupon->codeField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = holders.cart().itemState();
        return cart && cart->appliedDiscounts2 && !cart->appliedDiscounts2->empty() &&
               holders.calculateCart().state().amountDetail.totalDiscount() > 0;
    })) << roadTrace();
    EXPECT_TRUE(office->state().blockedCoupons.count(QStringLiteral("WELCOME10")));
    EXPECT_GT(holders.calculateCart().state().lineAmountDetails.value(zt_core::lineItemKey(lemonade)).totalDiscount(), 0)
        << "the coupon keeps the automatic discount";
    // The customer: the phone typed by hand into the cart's customer field.
    const QString phone = QStringLiteral("9800000002");
    cart::CustomerSearchField* customerField = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (customerField = roadShown<cart::CustomerSearchField>()) != nullptr; }))
        << roadTrace();
    QLineEdit* phoneField = customerField->searchField()->lineEdit();
    phoneField->setFocus();
    for (QChar c : phone) {
        QTest::keyClick(phoneField, c.toLatin1());
        scanNow += 200;
    }
    QWidget* found = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        found = roadShownNamed<QWidget>(QStringLiteral("customerResultRow"));
        if (!found) found = roadShownNamed<QWidget>(QStringLiteral("customerSearchOnline"));
        return found != nullptr;
    })) << roadTrace();
    roadShot("3c_customer_search");
    // A row of the suggestions is chosen where a person taps it.
    const auto choose = [](QWidget* row) {
        QWidget* viewport = row->parentWidget();
        auto* list = viewport ? qobject_cast<QListWidget*>(viewport->parentWidget()) : nullptr;
        if (!list) {
            QTest::mouseClick(row, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->geometry().center());
    };
    const bool onTheServer = found->objectName() == QLatin1String("customerSearchOnline");
    if (onTheServer) {
        // Not on the device yet: the server's customer of that phone.
        QTest::mouseClick(found, Qt::LeftButton);
        QWidget* row = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (row = roadShownNamed<QWidget>(QStringLiteral("customerResultRow"))) != nullptr ||
                                                        holders.selectedCustomer().state().has_value(); }))
            << roadTrace();
        if (!holders.selectedCustomer().state()) choose(row);
    } else {
        choose(found);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.selectedCustomer().state().has_value(); })) << roadTrace();
    EXPECT_EQ(holders.selectedCustomer().state()->phone, phone);
    const QString customerName = holders.selectedCustomer().state()->firstName;
    roadShot("3d_priced_cart");
    const zt_core::AmountDetail priced = holders.calculateCart().state().amountDetail;
    const double total = priced.total();

    // 4. Payment, split: part by card on the store's terminal (approved on
    // its second status check), the rest in cash with change.
    PaymentPage* payment = roadProceedToPayment(billing);
    ASSERT_NE(payment, nullptr) << roadTrace();
    EXPECT_DOUBLE_EQ(payment->total(), total);
    settle(100);
    QWidget* split = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (split = roadShownNamed<QWidget>(QStringLiteral("splitPayment"))) != nullptr; }))
        << roadTrace();
    QTest::mouseClick(split, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->payType()->value() == zt_widgets::PayType::split; }));
    const auto tapTender = [&](const char* name) {
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String(name) && label->isVisible()) {
                QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
                break;
            }
        }
    };
    const auto tileTitles = [&] {
        QStringList titles;
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            titles << label->text() + (label->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        }
        return titles.join(QStringLiteral(", "));
    };
    const auto typeAmount = [&](const QString& amount) { roadTypeAmount(payment, amount); };
    const double cardPart = std::floor(total / 2);
    const double cashDue = total - cardPart;
    // The terminal's status checks wait on these timers while the card is taken.
    auto terminalTimers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    zt_widgets::setUiTimersForTesting(terminalTimers);
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 1});
    ASSERT_FALSE(payment->paymentConfigs().empty()) << "the store's card terminal came with the first sync";
    // The cart's summary beside the tenders: each line at its unit price and
    // its total, the weighed one in kilograms at its price a kilogram.
    const zt_core::CartItem weighed = *lineOf(100014);
    QStringList summary;
    for (auto* row : payment->findChildren<QLabel*>(QStringLiteral("cartItemSummary"))) summary << row->text();
    EXPECT_EQ(summary.size(), static_cast<qsizetype>(holders.cart().getCartItems().size())) << summary.join('|').toStdString();
    EXPECT_TRUE(summary.filter(weighed.name).join(' ').contains(QStringLiteral("  ") + QString::number(weighed.baseQuantity()) + QStringLiteral(" ")))
        << summary.join('|').toStdString();
    EXPECT_TRUE(summary.filter(weighed.name).join(' ').endsWith(zt_core::NumberFormatter::price(
        weighed.price * weighed.baseQuantity(), zt_auth::SessionManager::instance().currencyCode())))
        << summary.join('|').toStdString();
    EXPECT_TRUE(summary.filter(weighed.name).join(' ').contains(zt_core::NumberFormatter::price(weighed.price, zt_auth::SessionManager::instance().currencyCode())))
        << summary.join('|').toStdString();
    roadShot("4_payment");
    tapTender("Card");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; }))
        << tileTitles().toStdString() << "\n" << roadTrace();
    typeAmount(QString::number(cardPart, 'f', 2));
    settle(400);
    roadShot("4a_card_part");
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ExternalPaymentPage* terminal = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        terminal = roadShownNamed<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
        return terminal != nullptr;
    })) << roadTrace();
    roadClick("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->isAuthorizationView(); })) << roadTrace();
    roadShot("4b_card_terminal");
    const auto statusChecks = [&] {
        return office->requests("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus")).size();
    };
    const std::size_t checksBefore = statusChecks();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (terminalTimers->pendingCount() > 0) terminalTimers->advance(3000);
        return payment->tenders().size() == 1;
    }, 20000)) << roadTrace();
    zt_widgets::setUiTimersForTesting(nullptr);
    EXPECT_GE(statusChecks() - checksBefore, 2u) << "pending once, then approved";
    EXPECT_EQ(payment->remainingMinor(), cents(cashDue));
    // The cash: a round note over what is left, the change shown.
    tapTender("Cash");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
    const double tendered = std::ceil((cashDue + 0.01) / 100) * 100;
    const double change = tendered - cashDue;
    typeAmount(QString::number(tendered, 'f', 0));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !payment->embeddedSheet()->changeLine().isEmpty(); })) << roadTrace();
    EXPECT_TRUE(payment->embeddedSheet()->changeLine().contains(QString::number(change, 'f', 2)))
        << payment->embeddedSheet()->changeLine().toStdString() << " for " << change;
    settle(400);
    roadShot("4c_cash_change");
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    // Both tenders cover the bill: the cashier confirms the payment.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->tenders().size() == 2 && payment->remainingMinor() == 0; }))
        << roadTrace();
    settle(400);
    roadShot("4d_paid");
    roadClick("confirmPaymentButton");

    // 5. Saved and posted, the receipt printed, the success page.
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_EQ(office->state().orders.size(), 1u);
    auto* success = roadWaitFor<OrderSuccessPage>();
    ASSERT_NE(success, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().mid(paperBeforeSale).contains("Tax Invoice"); }, 15000))
        << roadPrintedText().toStdString();
    roadShot("5_success");
    // The success page says when the sale was made.
    QWidget* timeTile = roadShownNamed<QWidget>(QStringLiteral("tileTime"));
    ASSERT_NE(timeTile, nullptr);
    QStringList timeTexts;
    for (QLabel* label : timeTile->findChildren<QLabel*>()) timeTexts << label->text();
    EXPECT_FALSE(timeTexts.contains(QStringLiteral("-"))) << timeTexts.join('|').toStdString();
    // The receipt's job ends before the road goes on (its kitchen part too).
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    settle(300);
    const QString receipt = roadPrintedText().mid(paperBeforeSale);
    // The order as the back office stored it: the cart's priced view to the cent.
    const zt_core::Json stored = office->state().orders.begin()->second.body;
    const QString orderId = QString::fromStdString(stored.value("orderID", std::string()));
    EXPECT_EQ(cents(stored.value("grossBill", 0.0)), cents(priced.total()));
    EXPECT_EQ(cents(stored.value("taxes", 0.0)), cents(priced.totalTax()));
    EXPECT_EQ(cents(stored.value("discountValue", 0.0)), cents(priced.totalDiscount()));
    EXPECT_EQ(cents(stored.value("totalChargeValue", 0.0) + stored.value("totalProductLevelAdditionalCharges", 0.0)),
              cents(priced.totalCharge()));
    ASSERT_EQ(stored["paymentList"].size(), 2u);
    EXPECT_EQ(stored["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CARD");
    EXPECT_EQ(cents(stored["paymentList"][0].value("amount", 0.0)), cents(cardPart));
    EXPECT_EQ(stored["paymentList"][1].value("paymentType", std::string()), "PAYMENT_CASH");
    EXPECT_EQ(cents(stored["paymentList"][1].value("amount", 0.0)), cents(cashDue));
    EXPECT_EQ(cents(stored.value("changeAmount", 0.0)), cents(change));
    EXPECT_EQ(stored.value("paymentStatus", std::string()), "PAID");
    ASSERT_TRUE(stored.contains("customers") && stored["customers"].size() == 1u) << stored.dump();
    EXPECT_EQ(QString::fromStdString(stored["customers"][0].value("phone", std::string())), phone);
    // Every line goes, the bundle's members beside it.
    EXPECT_GT(stored["productsList"].size(), holders.cart().getCartItems().size());
    // The receipt shows the same figures: the total, each tender, and the
    // discounts line by line, adding up to the cart's. (The demo store's
    // receipt settings print no tax summary; the taxes are inside the total.)
    const QString totalText = QString::number(priced.total(), 'f', 2);
    for (const double figure : {priced.total(), cardPart, cashDue}) {
        const QString text = QString::number(figure, 'f', 2);
        EXPECT_TRUE(receipt.contains(text)) << text.toStdString() << "\n" << receipt.toStdString();
    }
    qint64 printedDiscounts = 0;
    for (const QString& line : receipt.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("(-)"))) printedDiscounts += cents(line.section(QStringLiteral("(-)"), 1).trimmed().toDouble());
    }
    EXPECT_EQ(printedDiscounts, cents(priced.totalDiscount())) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Lemonade 10% auto"))) << receipt.toStdString();

    // The cashier starts the next sale: a fresh billing page with an empty cart.
    const QPointer<BillingPage> soldOn(billing);
    roadClick("orderSuccessMainButton");
    BillingPage* nextSale = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        nextSale = roadShown<BillingPage>();
        return soldOn.isNull() && nextSale && nextSale->pageState().holders().cart().itemState() == nullptr;
    }, 10000)) << roadTrace();
    settle(500);
    roadShot("5b_new_sale");
    EXPECT_EQ(nextSale->pageState().holders().cart().itemState(), nullptr) << "the sold lines stay with the sale";
    EXPECT_FALSE(nextSale->pageState().holders().selectedCustomer().state().has_value());

    // 6. Order history lists it; its detail matches; a reprint prints the same text.
    auto* history = OrdersPage::withBlocProvider(std::nullopt, true);
    navigator().pushPage(history, QStringLiteral("/orders"));
    std::vector<OrderHistoryTile*> listed;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        listed.clear();
        for (auto* t : history->findChildren<OrderHistoryTile*>()) {
            if (t->isVisible()) listed.push_back(t);
        }
        return listed.size() == 1;
    }, 10000)) << roadTrace();
    EXPECT_EQ(listed.front()->property("orderID").toString(), orderId);
    QTest::mouseClick(listed.front(), Qt::LeftButton);
    OrderDetailWidget* detail = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        detail = roadShown<OrderDetailWidget>();
        return detail && detail->detail().summary.orderID == orderId;
    }, 10000)) << roadTrace();
    roadShot("6a_history");
    // The detail to the cent: the total, the subtotal, the charges, the taxes,
    // the discounts, the tenders.
    const zt_core::OrderDetail& shown = detail->detail();
    EXPECT_EQ(cents(shown.summary.grossBill), cents(priced.total()));
    const zt_core::AmountDetail rebuilt = shown.buildAmountDetail();
    EXPECT_EQ(cents(rebuilt.subtotal()), cents(priced.subtotal()));
    EXPECT_EQ(cents(rebuilt.totalCharge()), cents(priced.totalCharge()));
    EXPECT_EQ(cents(rebuilt.totalTax()), cents(priced.totalTax()));
    EXPECT_EQ(cents(rebuilt.totalDiscount()), cents(priced.totalDiscount()));
    // And as the page shows them: the charges on a row of their own, as the
    // payment page showed them, not inside the subtotal.
    QWidget* amounts = detail->findChild<QWidget*>(QStringLiteral("orderDetailAmounts"));
    ASSERT_NE(amounts, nullptr);
    const auto rowAmount = [&](const char* row) {
        auto* tile = amounts->findChild<QWidget*>(QLatin1String(row));
        auto* price = tile ? tile->findChild<QWidget*>(QStringLiteral("priceRowAmount")) : nullptr;
        QString text;
        if (price) {
            for (QLabel* l : price->findChildren<QLabel*>()) text += l->text();
        }
        return text;
    };
    EXPECT_EQ(rowAmount("subtotalRow"), zt_core::NumberFormatter::price(priced.subtotal(), QStringLiteral("INR")));
    ASSERT_GT(priced.totalCharge(), 0) << "the road's sale carries the store's service charge";
    EXPECT_EQ(rowAmount("chargesRow"), zt_core::NumberFormatter::price(priced.totalCharge(), QStringLiteral("INR")));
    for (auto* scroll : detail->findChildren<QScrollArea*>()) {
        if (scroll->isAncestorOf(amounts)) scroll->ensureWidgetVisible(amounts);
    }
    roadShot("6a_history_amounts");
    ASSERT_EQ(shown.payments.size(), 2u);
    EXPECT_EQ(cents(shown.payments[0].amount + shown.payments[1].amount), cents(priced.total()));
    const qsizetype paperBeforeReprint = roadPrintedText().size();
    QTest::mouseClick(detail->invoiceActionsButton(), Qt::LeftButton);
    roadClick("printInvoiceAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().mid(paperBeforeReprint).contains("Tax Invoice"); }, 15000))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    settle(300);
    const QString reprint = roadPrintedText().mid(paperBeforeReprint);
    EXPECT_TRUE(reprint.contains(totalText)) << reprint.toStdString();
    const QString billLine = receipt.section(QStringLiteral("Bill No.:"), 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(reprint.contains(QStringLiteral("Bill No.:") + billLine)) << reprint.toStdString();
    roadShot("6b_reprint");

    // 7. The shift closes with its declaration, then the day.
    navigator().popRoute(navigator().routeOf(history));
    settle(300);
    roadShot("6c_back_to_sale");
    EXPECT_EQ(topPage(), nextSale) << "back on the new sale";
    EXPECT_EQ(nextSale->pageState().holders().cart().itemState(), nullptr) << "the sold lines stay with the sale";
    auto* entry = new ShiftInfoWidget(topPage());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &press);
    auto* closing = roadWaitFor<ShiftOpenCloseDialog>();
    ASSERT_NE(closing, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(closing->shifts().state()); }));
    EXPECT_FALSE(closing->isOpenMode());
    roadType(closing, "shiftDialogPassword", "1234");
    roadPress(closing, "shiftDialogDone");
    auto* counted = roadWaitFor<CashDeclarationDialog>();
    ASSERT_NE(counted, nullptr) << roadTrace();
    // The float and the sale's cash are in the drawer (the card part is not).
    const double drawer = 3500 + cashDue;
    roadType(counted, "cashDeclarationAmount", QString::number(drawer, 'f', 2));
    roadShot("7a_closing_cash");
    roadPress(counted, "cashDeclarationDone");
    roadPress(roadWaitNamed("cashConfirmDialog"), "cashConfirmDone");
    if (QWidget* remarks = roadWaitNamed("varianceRemarksDialog", 3000)) {
        remarks->findChild<QPlainTextEdit*>("varianceRemarks")->setPlainText("counted at close");
        roadPress(remarks, "varianceSave");
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session.batchId().isEmpty(); }, 10000)) << roadTrace();
    EXPECT_EQ(office->state().openShifts.count(11), 0u);
    QWidget* prompt = roadWaitNamed("closeDayPrompt");
    ASSERT_NE(prompt, nullptr) << roadTrace();
    roadPress(prompt, "closeDayPromptCloseDay");
    auto* closeDay = roadWaitFor<DayOpenCloseDialog>();
    ASSERT_NE(closeDay, nullptr) << roadTrace();
    auto* closer = closeDay->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closeDay->isCloseSituation() && closer->count() > 0; }));
    const int closingAdmin = closer->findText(QStringLiteral("Admin"));
    ASSERT_GE(closingAdmin, 0);
    closer->setCurrentIndex(closingAdmin);
    emit closer->activated(closingAdmin);
    roadType(closeDay, "dayDialogPassword", "1234");
    roadShot("7b_close_day");
    roadPress(closeDay, "dayDialogAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session.posDate().isEmpty(); }, 10000)) << roadTrace();
    EXPECT_EQ(office->state().openDays.count(11), 0u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    settle(300);
    roadShot("7c_after_close");

    // The terminal's own file: one order, the copy parked before the card was
    // taken (a sale paid without a terminal is posted as it is made and keeps
    // no local copy); no card payment left to settle, nothing left to send.
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), 1);
    EXPECT_EQ(roadCount(QStringLiteral("SELECT COUNT(*) FROM order_entity WHERE order_i_d = '%1'").arg(orderId).toStdString()), 1);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
}

// The printer is off: the sale is saved and posted all the same, the cashier
// is told, and once the printer is back the receipt prints from the history.
TEST_F(RetailRoadFaultTest, WithThePrinterOffTheSaleIsSavedTheCashierToldAndTheReceiptReprintable) {
    printer.reset();  // nothing listens on the counter printer's address
    BillingPage* page = openTill();
    sellForCash(page);
    ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
        << roadSaveFailure(page->pageState().holders().createOrder());
    ASSERT_EQ(office->state().orders.size(), 1u) << "saved and posted without its receipt";
    const QString orderId = office->state().orders.begin()->first;
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().join(QLatin1Char(' ')).contains(QStringLiteral("printer"), Qt::CaseInsensitive);
    }, 20000)) << "the cashier is told: " << shownTexts().toStdString();
    roadShot("fault_printer_off");

    // The printer is back: the history's reprint prints the sale's receipt.
    printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(printerHost), printerPort);
    QString error;
    ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    auto* history = OrdersPage::withBlocProvider(orderId, false);
    navigator().pushPage(history, QStringLiteral("/orders"));
    OrderDetailWidget* detail = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        detail = roadShown<OrderDetailWidget>();
        return detail && detail->detail().summary.orderID == orderId;
    }, 10000)) << roadTrace();
    QTest::mouseClick(detail->invoiceActionsButton(), Qt::LeftButton);
    roadClick("printInvoiceAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().contains("Tax Invoice"); }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    settle(300);
    EXPECT_EQ(office->state().orders.size(), 1u) << "a reprint books nothing";
}

// The network drops while the cash is taken: the sale is kept (the failure
// dialog holds it), and once the network is back it is sent, and booked once.
TEST_F(RetailRoadFaultTest, ASaleWhoseNetworkDroppedIsKeptAndSentOnceWhenItIsBack) {
    BillingPage* page = openTill();
    sellForCash(page, [this] { setOnline(false); });
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = roadShown<OrderCreationErrorDialog>()) != nullptr; }, 20000))
        << roadTrace();
    EXPECT_TRUE(office->state().orders.empty());
    roadShot("fault_network_down");
    auto* retry = dialog->findChild<QPushButton*>(QStringLiteral("Retry"));
    ASSERT_NE(retry, nullptr);
    setOnline(true);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
        << roadSaveFailure(page->pageState().holders().createOrder());
    // The receipt and the kitchen ticket after it, each on its own connection.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadPrintedText().contains("Tax Invoice") && printer->closedCount() >= 3 &&
               printer->closedCount() == static_cast<int>(printer->connections().size());
    }, 15000)) << roadPrintedText().toStdString();
    settle(300);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u) << "nothing posted while offline";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
}
