#pragma once

// The sales documents' roads: a sale's billing page opened in a document's
// mode from the drawer, its customer chosen by phone, the delivery plan and
// the date pickers answered by keys, the tenders of the payment page.

#include <QApplication>
#include <QCalendarWidget>
#include <QListWidget>
#include <QScrollArea>

#include "retail_road_fixture.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "zt_widgets/payment/payable_amount_banner.h"

class ManagerRoadDocumentsTest : public RetailRoadTest {
protected:
    // The drawer's "Billing" entry of that title; the billing page in its
    // document mode once its grid is read, or null.
    rodi::BillingPage* openDocumentBilling(const QString& entry) {
        roadDrawerEntry("homeMenuButton", "Billing", entry);
        if (HasFatalFailure()) return nullptr;
        rodi::BillingPage* page = nullptr;
        // A counter chosen on the way is set up before the page is the
        // cashier's: its catalogue and customers are cleared and downloaded
        // again behind "Setting up your counter". Until that has ended the
        // page is not in front, and a search typed into it reads the
        // emptied tables.
        bool counterChosen = false;
        bool counterSetUp = false;
        QObject listening;
        QObject::connect(&rodi::SyncRefreshBus::instance(), &rodi::SyncRefreshBus::refreshed, &listening,
                         [&] { counterSetUp = counterChosen; });
        const bool read = zt_testing::spinUntil([&] {
            // A till not yet at a counter asks for one on the way: the
            // administrator's own.
            if (auto* counters = roadShown<zt_core::CounterSelectionWidget>()) {
                if (auto* own = counters->findChild<QPushButton*>(QStringLiteral("counterTile_113"))) {
                    QTest::mouseClick(own, Qt::LeftButton);
                    if (auto* go = counters->findChild<QPushButton*>(QStringLiteral("counterContinue")); go && go->isEnabled()) {
                        go->click();
                        counterChosen = true;
                    }
                }
            }
            if (roadShownNamed<QWidget>(QStringLiteral("counterSyncProgress"))) return false;
            if (counterChosen && !counterSetUp) return false;
            page = roadShown<rodi::BillingPage>();
            return page && std::holds_alternative<rodi::BillingProductResult>(page->pageState().holders().products().state());
        }, 60000);
        if (!read) roadShot(QStringLiteral("manager_documents_no_billing"));
        return read ? page : nullptr;
    }
    // The ids of the grid's first `count` products that one tap adds at a
    // price (no picker, no pack, no add-ons).
    static std::vector<qint64> oneTapProducts(rodi::BillingPage* page, std::size_t count) {
        std::vector<qint64> ids;
        for (const zt_core::Product& p : *page->pageState().holders().products().products()) {
            if (ids.size() == count) break;
            if (p.price <= 0 || p.hasModifier.value_or(false) || p.isProductGroupEnabled.value_or(false)) continue;
            if (p.productType.value_or(QString()) == QLatin1String("BUNDLE")) continue;
            ids.push_back(p.id);
        }
        return ids;
    }
    // The grid's product tile of that id tapped `times` times; the cart's lines after it.
    void tapProduct(rodi::BillingPage* page, qint64 id, int times = 1) {
        auto* tile = page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(id));
        ASSERT_NE(tile, nullptr) << id;
        for (int i = 0; i < times; ++i) {
            const double before = quantityOf(page, id);
            QTest::mouseClick(tile, Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, id) > before; })) << roadTrace();
        }
        ASSERT_TRUE(zt_testing::spinUntil(
            [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    }
    static double quantityOf(rodi::BillingPage* page, qint64 id) {
        double qty = 0;
        if (const auto* lines = page->pageState().holders().cart().itemState()) {
            for (const auto& line : lines->cartItems()) {
                if (line->productId == id) qty += line->qty;
            }
        }
        return qty;
    }
    // The customer of that phone typed into the sale's customer field by
    // hand and its row of the answer tapped.
    void chooseCustomerByPhone(rodi::BillingPage* page, const QString& phone) {
        rodi::cart::CustomerSearchField* search = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (search = roadShown<rodi::cart::CustomerSearchField>()) != nullptr; }))
            << roadTrace();
        // The first sync's customers come down behind the home screen: the
        // search reads them from the till.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return roadCount(QStringLiteral("SELECT COUNT(*) FROM customer_entity WHERE phone = '%1'").arg(phone).toStdString()) > 0;
        }, 30000)) << "the customers are not downloaded";
        QLineEdit* field = search->searchField()->lineEdit();
        QWidget* row = nullptr;
        field->setFocus();
        for (QChar c : phone) {
            QTest::keyClick(field, c.toLatin1());
            scanNow += 200;
        }
        if (!zt_testing::spinUntil([&] { return (row = roadShownNamed<QWidget>("customerResultRow")) != nullptr; }, 15000)) {
            roadShot(QStringLiteral("manager_documents_no_customer"));
            FAIL() << "no customer row for " << phone.toStdString() << "\n" << roadTrace();
        }
        QWidget* viewport = row->parentWidget();
        auto* list = viewport ? qobject_cast<QListWidget*>(viewport->parentWidget()) : nullptr;
        if (list) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->geometry().center());
        else QTest::mouseClick(row, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().holders().selectedCustomer().state().has_value(); }))
            << roadTrace();
        EXPECT_EQ(page->pageState().holders().selectedCustomer().state()->phone, phone);
    }

    // -- keys --
    // Tab from where the focus is until `target` has it (at most 80 presses).
    static bool tabTo(QWidget* target) {
        for (int i = 0; i < 80; ++i) {
            if (QApplication::focusWidget() == target) return true;
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : target->window(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    // The shown button of that name inside `in`, reached by Tab and pressed by Enter.
    void pressByKeys(QWidget* in, const QString& name) {
        QPushButton* button = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (button = shownIn<QPushButton>(in, name)) != nullptr; }, 5000))
            << name.toStdString() << "\n" << roadTrace();
        if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != button->window()) {
            button->window()->activateWindow();
            button->setFocus(Qt::TabFocusReason);
        }
        ASSERT_TRUE(tabTo(button)) << name.toStdString() << " not reached by Tab";
        QTest::keyClick(button, Qt::Key_Return);
        settle(60);
    }
    template <typename W>
    static W* shownIn(QWidget* in, const QString& name) {
        for (W* w : in->findChildren<W*>(name)) {
            if (w->isVisibleTo(in)) return w;
        }
        return nullptr;
    }
    // The open date picker moved `days` ahead by the arrow keys, then OK by Space.
    QDate pickDateByKeys(int days) {
        QCalendarWidget* calendar = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil(
            [&] { return (calendar = roadShownNamed<QCalendarWidget>(QStringLiteral("datePickerCalendar"))) != nullptr; }))
            << roadTrace();
        if (!calendar) return {};
        QWidget* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
        for (int i = 0; i < days; ++i) QTest::keyClick(view ? view : calendar, Qt::Key_Right);
        const QDate chosen = calendar->selectedDate();
        QPushButton* ok = roadShownNamed<QPushButton>(QStringLiteral("pickerOk"));
        EXPECT_TRUE(ok && tabTo(ok));
        if (ok) QTest::keyClick(ok, Qt::Key_Space);
        const QPointer<QCalendarWidget> closing(calendar);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !closing || !closing->isVisible(); }));
        settle(60);
        return chosen;
    }

    // -- tenders --
    static bool tapTenderTile(rodi::PaymentPage* payment, const char* caption) {
        QLabel* tile = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
                if (label->text() == QLatin1String(caption) && label->isVisible()) tile = label;
            }
            return tile != nullptr;
        });
        if (tile) QTest::mouseClick(tile->parentWidget(), Qt::LeftButton);
        return tile != nullptr;
    }
    static QString tenderTitles(rodi::PaymentPage* payment) {
        QStringList titles;
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) titles << label->text();
        return titles.join(QStringLiteral(", "));
    }
    // The tender of that caption tapped; `amount` typed on its sheet when
    // given (else what it offers), and its accept.
    void payWith(rodi::PaymentPage* payment, const char* caption, const QString& amount = {}) {
        ASSERT_TRUE(tapTenderTile(payment, caption)) << caption << " among " << tenderTitles(payment).toStdString();
        rodi::AcceptPayment* sheet = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            sheet = payment->embeddedSheet();
            if (!sheet) sheet = roadShown<rodi::AcceptPayment>();
            return sheet != nullptr;
        })) << roadTrace();
        settle(100);
        if (!amount.isEmpty()) {
            auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            field->selectAll();
            for (QChar c : amount) {
                QTest::keyClick(field, c.toLatin1());
                scanNow += 200;
            }
        }
        const std::size_t tendersAfter = payment->tenders().size() + 1;
        auto* accept = sheet->findChild<QPushButton*>(QStringLiteral("acceptButton"));
        ASSERT_NE(accept, nullptr) << caption;
        QTest::mouseClick(accept, Qt::LeftButton);
        if (payment->payType()->value() == zt_widgets::PayType::split) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->tenders().size() == tendersAfter; })) << roadTrace();
        }
        QCoreApplication::processEvents();
    }
    // The page's "Split Payment", for tenders of parts.
    void splitPayment(rodi::PaymentPage* payment) {
        QWidget* split = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (split = roadShownNamed<QWidget>(QStringLiteral("splitPayment"))) != nullptr; }))
            << roadTrace();
        QTest::mouseClick(split, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->payType()->value() == zt_widgets::PayType::split; }));
    }

    // The shown confirm dialog's confirming button, or null when none comes.
    QPushButton* confirmButton() const {
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) found = b;
            }
            return found != nullptr;
        });
        return found;
    }

    // -- the simulator's records --
    std::vector<zt_core::Json> posted(const char* path) const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString(), nullptr, false));
        }
        return bodies;
    }
    std::vector<zt_core::Json>& kept(const char* kind) { return office->state().documents[QString::fromLatin1(kind)]; }
    // A picture of the window as it is, the key labels inside `box` whole
    // across it.
    void shotWhole(const QString& name, QWidget* box) {
        settle(200);
        if (box) {
            zt_testing::spinUntil([box] { return labelsTallEnough(box); }, 2000);
            roadExpectLabelsWholeAcross(box, name.toStdString() + QStringLiteral(" at %1").arg(scope->width()).toStdString());
        }
        roadShot(name);
    }
};
