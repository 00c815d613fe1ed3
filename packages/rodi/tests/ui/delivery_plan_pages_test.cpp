// The delivery plan page, the plan timeline of a saved sales order and the
// sales transaction details page, offscreen in host windows, driven by keys
// and clicks as a new cashier would; the order made with the plan, fulfilled
// and read back from the back-office simulator on loopback, with the
// session in a real SQLite file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_delivery_plan_section.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "sales_order_lines.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_widgets/common/status_chip.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;

namespace {

using Plan = std::vector<zt_core::DeliveryPlanDetail>;

// The quantity is the line's total over all three packs, not the amount in one pack: Cashew at 9
// with an applied quantity of 3 makes 3 a pack. The lines built here carry the same bundleID and
// bundleSubID, and the page plans them together as one unit.
zt_core::NewOrderItem packLine(int subId, const char* name, double quantity) {
    zt_core::NewOrderItem line = rodi_testing::salesOrderLine(subId, name, quantity, 10);
    zt_core::OrderItemBundle pack;
    pack.bundleID = 9;
    pack.bundleSubID = 1;
    pack.bundleName = QStringLiteral("Festive pack");
    pack.bundlePrice = 120;
    pack.bundleAppliedQuantity = 3;
    line.bundle = pack;
    return line;
}

// Two plain lines (4 and 6) and three festive packs of Ghee (1 a pack),
// Jaggery (2) and Cashew (3): 13 to plan.
std::vector<zt_core::NewOrderItem> cartLines() {
    return {rodi_testing::salesOrderLine(1, "Basmati Rice", 4, 90), rodi_testing::salesOrderLine(2, "Toor Dal", 6, 140),
            packLine(3, "Ghee", 3), packLine(4, "Jaggery", 6), packLine(5, "Cashew", 9)};
}

// Unit keys as they end the page's object names, after the index of the delivery card:
// "fillAll_1_" + kDal is the dal's fill button on the second card. The three pack lines share
// kPack, since they are planned by the pack and not line by line.
const QString kRice = QStringLiteral("i:1.0");
const QString kDal = QStringLiteral("i:2.0");
const QString kPack = QStringLiteral("b:1.0");

}  // namespace

// Fixture shared by the tests below. Its helpers find widgets by object name and drive them with
// synthetic keys and clicks, so renaming an object on the pages breaks the tests even when nothing
// visible changes. Card and plan indexes in those names count from 0.
class DeliveryPlanPagesTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
    }
    // Shows a window with an empty page at the bottom of a fresh navigator and returns that page,
    // which the tests hand to navigate() as the place to open from. The width matters: the plan
    // page opens as a side sheet at 1280 and as a full page at 800.
    QWidget* hostWindow(int width, int height = 720) {
        auto* host = new QWidget();
        host->setObjectName(QStringLiteral("hostStandIn"));
        showScope({}, [host](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(host);
            return navigator;
        }, width, height);
        applyProgramTheme();
        settle();
        return host;
    }
    template <typename Page>
    Page* opened() {
        // Polls because navigate() returns before the page is on screen. A wait that runs out is
        // not reported here; a page that never appeared comes back as null, which the callers
        // catch with ASSERT_NE. The settle afterwards gives the opening time to finish before
        // geometry is read or keys are sent.
        Page* page = nullptr;
        spinUntil([&] { return (page = scope->findChild<Page*>()) != nullptr && page->isVisible(); });
        settle(200);
        return page;
    }
    static zt_core::RouteKind kindOf(QWidget* page) { return zt_core::Navigator::of(page)->routeOf(page)->kind(); }
    // Finds a widget by name but skips the ones hidden on the page, so null means "not shown" as
    // well as "does not exist". The tests lean on this to prove that a button, tile or hint has
    // gone. With several visible matches the first one found wins.
    template <typename W = QWidget>
    W* in(QWidget* page, const QString& name) {
        for (W* w : page->findChildren<W*>(name)) {
            if (w->isVisibleTo(page)) return w;
        }
        return nullptr;
    }
    QLabel* label(QWidget* page, const QString& name) { return in<QLabel>(page, name); }
    QPushButton* pushButton(QWidget* page, const QString& name) { return in<QPushButton>(page, name); }
    // Tab from where the focus is until `target` has it (at most 60 presses).
    bool tabTo(QWidget* target) {
        // The check comes before the press, so a target that already has the focus costs no Tab.
        // Each press goes to whichever widget holds the focus at that moment, or to the window
        // when none does. The limit ends the loop when the focus chain never reaches the target.
        for (int i = 0; i < 60; ++i) {
            if (QApplication::focusWidget() == target) return true;
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : target->window(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    // The control of that name on the page, reached by Tab and pressed by Enter.
    void pressByKeys(QWidget* page, const QString& name) {
        // The button is looked up again on each call, never kept from an earlier one, because a
        // change to the plan may replace the cards. The ASSERT macros need a void function and
        // leave only this helper: after a failure here the test body goes on with its next line.
        QPushButton* b = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (b = pushButton(page, name)) != nullptr; }, 3000)) << name.toStdString();
        ASSERT_TRUE(tabTo(b)) << name.toStdString() << " not reached by Tab";
        QTest::keyClick(b, Qt::Key_Return);
        settle(60);
    }
    // The quantity prompt answered by typing.
    void typeQuantity(const QString& typed) {
        QLineEdit* field = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (field = shown<QLineEdit>("qtyField", 300)) != nullptr; }, 3000));
        // Selecting everything first makes the typed digits replace the quantity shown, not extend
        // it: with 4 in the field, typing 3 must give 3 and not 43.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // Return may already have closed the prompt. Only if the update button is still there is
        // it clicked, so the helper works either way. It then waits for the field to go, or the
        // next Tab would be sent while the prompt still has the focus.
        QPushButton* update = shown<QPushButton>("qtyUpdate", 200);
        if (update) QTest::mouseClick(update, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([this] { return shown<QLineEdit>("qtyField", 0) == nullptr; }, 3000));
        settle(60);
    }
    // The date picker moved `days` ahead of where it opened by the arrow keys, then OK.
    QDate pickDateByKeys(int days) {
        // Returns the date it selected, or an invalid QDate when no picker opened. It uses EXPECT
        // with an early return because ASSERT cannot be used in a function that returns a value.
        QCalendarWidget* calendar = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (calendar = shown<QCalendarWidget>("datePickerCalendar", 300)) != nullptr; }, 3000));
        if (!calendar) return {};
        // The day grid is an inner view of QCalendarWidget, found by the object name Qt gives it;
        // the arrow keys have to reach that view to move the selection. If the name is not found,
        // the calendar itself gets the keys.
        QWidget* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
        for (int i = 0; i < days; ++i) QTest::keyClick(view ? view : calendar, Qt::Key_Right);
        // Read before OK is pressed, since the calendar may be destroyed once the picker closes.
        const QDate chosen = calendar->selectedDate();
        QPushButton* ok = shown<QPushButton>("pickerOk", 200);
        EXPECT_TRUE(ok && tabTo(ok));
        if (ok) QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_TRUE(spinUntil([this] { return shown<QCalendarWidget>("datePickerCalendar", 0) == nullptr; }, 3000));
        settle(60);
        return chosen;
    }
    // The time picker's opening time, then `typed` (HHmm) and OK.
    QTime pickTimeByKeys(const QString& typed) {
        QTimeEdit* edit = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (edit = shown<QTimeEdit>("timePickerEdit", 300)) != nullptr; }, 3000));
        if (!edit) return {};
        // Taken before any typing: this is the time the picker proposed, and it is what the helper
        // returns. The tests use it to check the default end time and whether earlier values are
        // remembered.
        const QTime opened = edit->time();
        edit->setFocus();
        // Each section is selected before its two digits are typed so that they overwrite it:
        // "1030" puts "10" into the hours and "30" into the minutes. The text must therefore be
        // four digits, with a leading zero as in "0900".
        edit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(edit, typed.left(2));
        edit->setSelectedSection(QDateTimeEdit::MinuteSection);
        QTest::keyClicks(edit, typed.mid(2));
        QPushButton* ok = shown<QPushButton>("pickerOk", 200);
        EXPECT_TRUE(ok && tabTo(ok));
        if (ok) QTest::keyClick(ok, Qt::Key_Space);
        // The slot's second picker may open at once under the same name.
        QPointer<QTimeEdit> closing(edit);
        // Waits for this one widget, not for the name, because a wait by name would find the
        // second picker and run out. The QPointer turns null on deletion, so both a hidden and a
        // destroyed picker end the wait.
        EXPECT_TRUE(spinUntil([&] { return !closing || !closing->isVisible(); }, 3000));
        settle(60);
        return opened;
    }
    // The plan page's own texts plain, and whole within the scrolled
    // column and the save bar.
    void expectPlainAndWhole(QWidget* page, const std::string& what) {
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("deliveryPlanScroll"));
        ASSERT_NE(scroll, nullptr);
        // The column is measured as the scroll area's inner widget, not its viewport, so cards
        // scrolled out of sight are checked too. The save bar is looked up by itself and checked
        // as a second box.
        for (QWidget* box : {scroll->widget(), page->findChild<QWidget*>(QStringLiteral("deliveryPlanSaveBar"))}) {
            // Cards made by the last change are laid out in a later turn.
            spinUntil([box] { return labelsTallEnough(box); }, 2000);
            for (QLabel* l : box->findChildren<QLabel*>()) {
                // With Qt::PlainText a label shows markup characters literally. Qt's default,
                // AutoText, would let a product name or a typed remark that looks like HTML be
                // rendered as rich text.
                if (l->isVisibleTo(box)) EXPECT_EQ(l->textFormat(), Qt::PlainText) << what << ": " << l->text().toStdString();
            }
            expectLabelsWhole(box, what);
        }
    }
    // The cart's lines made a paid sales order with that plan, as the order
    // creation sends it after the payment; the back office's id.
    QString createOrder(const Plan& plan) {
        // Goes through the real use case to the simulator, then reads the id from the last sales
        // order stored there, which is the one just made. An empty string means that the call
        // failed or the stored order has no id; the callers assert on it.
        zt_core::CreateSalesOrderRequest order;
        order.merchant.chainID = 3;
        order.merchant.storeID = 11;
        order.deviceID = QStringLiteral("7");
        order.channelID = 1;
        order.productsList = cartLines();
        order.amountDetail = zt_core::AmountDetail::amount(2040);
        order.posDate = QDate::currentDate().toString(Qt::ISODate);
        order.billingUsername = QStringLiteral("Anna");
        order.createdAt = QDateTime::currentDateTime();
        order.paymentStatus = QStringLiteral("PAID");
        order.deliveryPlanDetails = plan;
        if (!zt_core::isResult(await(use<CreateSalesOrderUseCase>()->call(order)))) return {};
        const Json& kept = office->state().documents[QStringLiteral("salesOrder")].back();
        return QString::fromStdString(kept.value("salesOrderID", std::string()));
    }
    void shootPage(const char* name) {
        // Gives pending layout and painting time to finish before the grab. Only the saving of the
        // picture is asserted; its content is not compared with anything here.
        settle(120);
        ASSERT_TRUE(scope->grab().save(screenshotPath(QString::fromLatin1(name)))) << name;
    }
};

// A new plan split over two deliveries by keyboard alone in the side sheet
// at 1280: the rules show on the cards and the save bar as they change.
TEST_F(DeliveryPlanPagesTest, ACartSplitOverTwoDeliveriesByKeyboard) {
    QWidget* host = hostWindow(1280);
    // Navigation starts here and the result stays pending while the test works on the page. It
    // becomes ready only when the page closes: with the plan after Save, or empty after going
    // back.
    auto result = DeliveryPlanPage::navigate(host, {}, cartLines());
    DeliveryPlanPage* page = opened<DeliveryPlanPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(kindOf(page), zt_core::RouteKind::sideSheet);

    // A new plan: one orange card, no date, nothing planned.
    QWidget* card = in(page, QStringLiteral("deliveryCard_0"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("outlineColour").toString(), QStringLiteral("#F68E1E"));
    EXPECT_EQ(label(page, QStringLiteral("deliveryDate_0"))->text(), QStringLiteral("Pick a date"));
    EXPECT_EQ(pushButton(page, QStringLiteral("dateChip_0"))->text(), QStringLiteral("Set date"));
    EXPECT_TRUE(pushButton(page, QStringLiteral("dateChip_0"))->property("warningLook").toBool());
    // With a single delivery there is nothing to remove, so its card has no remove button. The
    // buttons appear on both cards once a second delivery is added.
    EXPECT_EQ(pushButton(page, QStringLiteral("removeDelivery_0")), nullptr);
    QPushButton* save = pushButton(page, QStringLiteral("deliveryPlanSave"));
    // The count adds single items and whole packs: 4 rice + 6 dal + 3 packs = 13. The 18
    // components inside the packs are not counted one by one.
    EXPECT_EQ(save->text(), QStringLiteral("Save · 13 left"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(label(page, QStringLiteral("allocationLeft"))->text(), QStringLiteral("13 left to plan"));
    EXPECT_EQ(label(page, QStringLiteral("unitLeft_0_") + kPack)->text(), QStringLiteral("3 left"));
    expectPlainAndWhole(page, "new plan at 1280");
    shootPage("delivery_plan_1280_new.png");

    // Delivery 1: a date by the arrow keys, all the rice, 2 dal, 2 packs.
    pushButton(page, QStringLiteral("dateChip_0"))->setFocus();
    pressByKeys(page, QStringLiteral("dateChip_0"));
    const QDate first = pickDateByKeys(2);
    // Two presses of the right arrow give today plus two, which also shows that the picker of an
    // undated delivery opens on today.
    EXPECT_EQ(first, QDate::currentDate().addDays(2));
    EXPECT_EQ(pushButton(page, QStringLiteral("dateChip_0"))->text(), QStringLiteral("Change date"));
    EXPECT_EQ(in(page, QStringLiteral("deliveryCard_0"))->property("outlineColour").toString(), QStringLiteral("#BFDBFE"));
    pressByKeys(page, QStringLiteral("fillAll_0_") + kRice);
    EXPECT_EQ(label(page, QStringLiteral("unitLeft_0_") + kRice)->text(), QStringLiteral("All planned"));
    // The fill button is offered only while something is left of the unit, so it goes away with
    // the last of the rice.
    EXPECT_EQ(pushButton(page, QStringLiteral("fillAll_0_") + kRice), nullptr);
    pressByKeys(page, QStringLiteral("qtyBox_0_") + kDal);
    typeQuantity(QStringLiteral("2"));
    EXPECT_EQ(pushButton(page, QStringLiteral("qtyBox_0_") + kDal)->text(), QStringLiteral("2"));
    pressByKeys(page, QStringLiteral("qtyBox_0_") + kPack);
    typeQuantity(QStringLiteral("2"));
    // 2 packs of 3 cashews a pack.
    EXPECT_EQ(label(page, QStringLiteral("bundleChild_0_5"))->text(), QStringLiteral("6"));
    // These names end in the sub id of the cart line: 4 is Jaggery, at 2 a pack, so 2 packs make
    // 4. The component numbers follow from the packs and are not typed by the cashier.
    EXPECT_EQ(label(page, QStringLiteral("bundleChild_0_4"))->text(), QStringLiteral("4"));

    // Delivery 2: the rice, planned in full in delivery 1, has no tile there.
    pressByKeys(page, QStringLiteral("addDeliveryButton"));
    ASSERT_EQ(page->dropCount(), 2);
    EXPECT_NE(pushButton(page, QStringLiteral("removeDelivery_0")), nullptr);
    EXPECT_NE(pushButton(page, QStringLiteral("removeDelivery_1")), nullptr);
    EXPECT_EQ(in(page, QStringLiteral("unitTile_1_") + kRice), nullptr);
    EXPECT_NE(in(page, QStringLiteral("unitTile_1_") + kDal), nullptr);
    // "Fill all" takes what the other deliveries leave: 6 - 2 = 4 dal here, and 3 - 2 = 1 pack on
    // the next line.
    pressByKeys(page, QStringLiteral("fillAll_1_") + kDal);
    pressByKeys(page, QStringLiteral("fillAll_1_") + kPack);
    EXPECT_EQ(pushButton(page, QStringLiteral("qtyBox_1_") + kDal)->text(), QStringLiteral("4"));
    // All planned, delivery 2 undated: "Save", disabled, and the hint.
    save = pushButton(page, QStringLiteral("deliveryPlanSave"));
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_FALSE(save->isEnabled());
    QLabel* hint = label(page, QStringLiteral("deliveryPlanHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Allocate every item's full quantity and complete each delivery to save"));
    // The allocation text looks at quantities alone, while Save also wants every delivery
    // complete. That is why it can say all is planned next to a disabled Save.
    EXPECT_EQ(label(page, QStringLiteral("allocationLeft"))->text(), QStringLiteral("✓ All planned"));
    // Lowering the rice in delivery 1 brings it back on delivery 2.
    pressByKeys(page, QStringLiteral("qtyBox_0_") + kRice);
    typeQuantity(QStringLiteral("3"));
    // A tile is shown where some of the unit can still be planned. With 3 of the 4 rice in
    // delivery 1, one is free again and the tile that was missing on delivery 2 is back.
    EXPECT_NE(in(page, QStringLiteral("unitTile_1_") + kRice), nullptr);
    EXPECT_EQ(label(page, QStringLiteral("unitLeft_1_") + kRice)->text(), QStringLiteral("1 left"));
    pressByKeys(page, QStringLiteral("fillAll_1_") + kRice);
    pressByKeys(page, QStringLiteral("dateChip_1"));
    // Delivery 2 was undated, so its picker opens on today and not on the date of delivery 1. The
    // start time checked in the JSON further down depends on this being today plus five.
    pickDateByKeys(5);

    // The slot of delivery 1: 10:30 offers 11:30 as its end; 09:00 is refused.
    pressByKeys(page, QStringLiteral("slotChip_0"));
    // One press of the slot chip opens two pickers in a row, first the start and then the end, so
    // each press is followed by two calls of pickTimeByKeys. Leaving one out would keep a picker
    // open over the page.
    pickTimeByKeys(QStringLiteral("1030"));
    // The return value is the end the page proposed, one hour after the start just typed; the
    // 09:00 typed over it is what makes the slot invalid.
    const QTime offered = pickTimeByKeys(QStringLiteral("0900"));
    EXPECT_EQ(offered, QTime(11, 30));
    QLabel* invalid = label(page, QStringLiteral("invalidSlot_0"));
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->text(), QStringLiteral("End time must be after start time"));
    EXPECT_FALSE(pushButton(page, QStringLiteral("deliveryPlanSave"))->isEnabled());
    pressByKeys(page, QStringLiteral("slotChip_0"));
    // Opening the slot again starts from the stored values. The refused 09:00 was kept as the end,
    // so the second picker proposes it and not start plus one hour. Setting 12:00 then clears the
    // message.
    EXPECT_EQ(pickTimeByKeys(QStringLiteral("1030")), QTime(10, 30));
    EXPECT_EQ(pickTimeByKeys(QStringLiteral("1200")), QTime(9, 0)) << "the end opens on the one set before";
    EXPECT_EQ(label(page, QStringLiteral("invalidSlot_0")), nullptr);

    // Remarks, trimmed.
    pressByKeys(page, QStringLiteral("remarksChip_0"));
    QPlainTextEdit* remarks = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (remarks = shown<QPlainTextEdit>("itemInstructionField", 300)) != nullptr; }, 3000));
    // The blanks at both ends are typed on purpose: the label on the card must show the text
    // without them.
    QTest::keyClicks(remarks, QStringLiteral("  Gate 2, call first "));
    QTest::mouseClick(shown<QPushButton>("itemInstructionSave"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return label(page, QStringLiteral("deliveryRemarks_0")) != nullptr; }, 3000));
    EXPECT_EQ(label(page, QStringLiteral("deliveryRemarks_0"))->text(), QStringLiteral("Gate 2, call first"));
    EXPECT_TRUE(pushButton(page, QStringLiteral("remarksChip_0"))->property("activeLook").toBool());
    save = pushButton(page, QStringLiteral("deliveryPlanSave"));
    // Save becomes enabled only now that all the conditions hold together: every unit planned in
    // full, a date on both deliveries and an end after the start in the slot. The hint disappears
    // with it.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(label(page, QStringLiteral("deliveryPlanHint")));
    expectPlainAndWhole(page, "planned at 1280");
    shootPage("delivery_plan_1280_planned.png");

    pressByKeys(page, QStringLiteral("deliveryPlanSave"));
    ASSERT_TRUE(spinUntil([&] { return result.isReady(); }, 3000));
    const std::optional<Plan> plan = await(std::move(result));
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->size(), 2u);
    // The argument is the store id, which comes out as deliveryID in the body checked below, next
    // to the delivery type STORE.
    const Json one = (*plan)[0].toJson(11);
    EXPECT_EQ(one["deliveryDueDate"], first.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(one["deliverySlot"]["deliveryStartTime"], (first.toString(Qt::ISODate) + " 10:30:00").toStdString());
    EXPECT_EQ(one["deliverySlot"]["deliveryEndTime"], (first.toString(Qt::ISODate) + " 12:00:00").toStdString());
    EXPECT_EQ(one["planRemarks"], "Gate 2, call first");
    // Rice 3, dal 2, the packs' components for 2 packs.
    EXPECT_EQ(one["plannedQuantity"], 3.0 + 2.0 + 2.0 + 4.0 + 6.0) << one.dump();
    const Json two = (*plan)[1].toJson(11);
    // Delivery 2 holds 4 dal, one pack as 1 ghee, 2 jaggery and 3 cashew, and the last rice: 11.
    // With the 17 of delivery 1 that is 28, the same as the cart lines' 4 + 6 + 3 + 6 + 9.
    EXPECT_EQ(two["plannedQuantity"], 4.0 + 1.0 + 2.0 + 3.0 + 1.0) << two.dump();
    // A delivery without remarks leaves the key out altogether instead of sending an empty text.
    EXPECT_FALSE(two.contains("planRemarks"));
    // No slot was picked for delivery 2, so its start falls back to midnight of its own date.
    EXPECT_EQ(two["deliverySlot"]["deliveryStartTime"],
              (QDate::currentDate().addDays(5).toString(Qt::ISODate) + " 00:00:00").toStdString());

    // The order made with it carries both deliveries as the page built them.
    ASSERT_FALSE(createOrder(*plan).isEmpty());
    // Checks the body that reached the simulator, not the request object, so the serialising on
    // the way is covered too. The last match is taken as the order just posted.
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder"));
    ASSERT_FALSE(posted.empty());
    const Json body = Json::parse(posted.back().body.toStdString());
    ASSERT_EQ(body["deliveryPlanDetails"].size(), 2u) << body.dump();
    const Json& sent = body["deliveryPlanDetails"][0];
    EXPECT_EQ(sent["deliveryType"], "STORE");
    EXPECT_EQ(sent["deliveryID"], 11);
    // Rice, dal and the three pack components each have an entry of their own; the pack itself is
    // not sent as a product.
    EXPECT_EQ(sent["productsList"].size(), 5u);
    EXPECT_EQ(sent["planRemarks"], "Gate 2, call first");

    // Opened again at 800 on that plan it is a page; back returns nothing.
    QWidget* narrow = hostWindow(800);
    auto again = DeliveryPlanPage::navigate(narrow, *plan, cartLines());
    page = opened<DeliveryPlanPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(kindOf(page), zt_core::RouteKind::page);
    // A restored plan that is already complete can be saved straight away, without touching
    // anything.
    EXPECT_TRUE(pushButton(page, QStringLiteral("deliveryPlanSave"))->isEnabled());
    EXPECT_EQ(label(page, QStringLiteral("deliveryRemarks_0"))->text(), QStringLiteral("Gate 2, call first"));
    expectPlainAndWhole(page, "restored at 800");
    shootPage("delivery_plan_800.png");
    zt_core::AppNavigator::pop(page);
    ASSERT_TRUE(spinUntil([&] { return again.isReady(); }, 3000));
    // Leaving by pop gives an empty optional and not the plan the page was opened with, so a
    // caller can tell "backed out" from "saved unchanged".
    EXPECT_FALSE(await(std::move(again)).has_value());
}

// A plan restored over a cart that shrank: the bar goes red, the tile reads
// what is over, and "Fill all" takes the excess off.
TEST_F(DeliveryPlanPagesTest, AnOverPlannedUnitRestoredIsLoweredByFillAll) {
    zt_core::DeliveryPlanDetail first;
    first.deliveryDueDate = QDate::currentDate().addDays(1);
    first.deliverySlot = {QDateTime(first.deliveryDueDate, QTime(0, 0)), QDateTime(first.deliveryDueDate, QTime(23, 0))};
    // Each pair is the sub id of a cart line and a quantity. With 3 rice here and 3 in the second
    // delivery, 6 are planned against the 4 in the cart, while the dal fits exactly.
    first.productsList = {{1, 3}, {2, 6}};
    zt_core::DeliveryPlanDetail second = first;
    second.deliveryDueDate = QDate::currentDate().addDays(2);
    second.productsList = {{1, 3}};
    const std::vector<zt_core::NewOrderItem> lines{rodi_testing::salesOrderLine(1, "Basmati Rice", 4, 90),
                                                   rodi_testing::salesOrderLine(2, "Toor Dal", 6, 140)};
    QWidget* host = hostWindow(1280);
    auto result = DeliveryPlanPage::navigate(host, {first, second}, lines);
    DeliveryPlanPage* page = opened<DeliveryPlanPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(label(page, QStringLiteral("allocation_") + kRice)->text(), QStringLiteral("6 / 4"));
    EXPECT_TRUE(label(page, QStringLiteral("allocation_") + kRice)->styleSheet().contains(QStringLiteral("#DC2626")));
    // What is left is the cart quantity less the sum over all deliveries, 4 - 6 = -2. It goes
    // below zero instead of stopping there, so the cashier sees how much to take off.
    EXPECT_EQ(label(page, QStringLiteral("unitLeft_1_") + kRice)->text(), QStringLiteral("-2 left"));
    EXPECT_FALSE(pushButton(page, QStringLiteral("deliveryPlanSave"))->isEnabled());
    shootPage("delivery_plan_over_planned.png");
    pressByKeys(page, QStringLiteral("fillAll_1_") + kRice);
    // Filling sets the box to the cart quantity less what the other deliveries hold, 4 - 3 = 1. It
    // replaces the 3 that was there and does not add to it, so the same button can lower a
    // quantity.
    EXPECT_EQ(pushButton(page, QStringLiteral("qtyBox_1_") + kRice)->text(), QStringLiteral("1"));
    EXPECT_EQ(label(page, QStringLiteral("allocation_") + kRice)->text(), QStringLiteral("4 / 4"));
    EXPECT_TRUE(pushButton(page, QStringLiteral("deliveryPlanSave"))->isEnabled());
    // A start in the last hour: the end opens on 23:59, not past midnight.
    pressByKeys(page, QStringLiteral("slotChip_0"));
    pickTimeByKeys(QStringLiteral("2330"));
    // One hour after 23:30 would be 00:30, which as a time of day lies before the start and would
    // make the slot invalid. The proposal is held at 23:59 instead.
    EXPECT_EQ(pickTimeByKeys(QStringLiteral("2359")), QTime(23, 59));
    EXPECT_EQ(label(page, QStringLiteral("invalidSlot_0")), nullptr);
    EXPECT_TRUE(pushButton(page, QStringLiteral("deliveryPlanSave"))->isEnabled());
    // Read from the state behind the page, since the labels alone would not prove that both times
    // were stored.
    const PlannedDelivery late = page->cubit().state().deliveries[0];
    EXPECT_EQ(late.startTime, QTime(23, 30));
    EXPECT_EQ(late.endTime, QTime(23, 59));
    // Removing delivery 2 gives its rice back.
    pressByKeys(page, QStringLiteral("removeDelivery_1"));
    EXPECT_EQ(page->dropCount(), 1);
    EXPECT_EQ(pushButton(page, QStringLiteral("removeDelivery_0")), nullptr);
    // Delivery 2 held 1 rice after the fill, so with it gone delivery 1 has 3 of the 4. The remove
    // button goes as well, as only one delivery remains.
    EXPECT_EQ(label(page, QStringLiteral("unitLeft_0_") + kRice)->text(), QStringLiteral("1 left"));
    zt_core::AppNavigator::pop(page);
    // The page was left on purpose with an incomplete plan. Waiting for the result lets the
    // navigation finish before the test's locals are destroyed.
    ASSERT_TRUE(spinUntil([&] { return result.isReady(); }, 3000));
}

// A sales order made with three planned deliveries, kept by the simulator,
// part of the first one fulfilled: its detail's timeline lets only the first
// plan go out, holds every plan while a return is active, and counts what
// was delivered.
TEST_F(DeliveryPlanPagesTest, ASavedOrdersPlansGoOutInOrder) {
    const QDate day = QDate::currentDate().addDays(3);
    // Builds a saved delivery without the page. A missing start becomes midnight and the end is
    // 23:00 in each case; missing remarks stay unset.
    const auto planOf = [](QDate date, std::vector<zt_core::DeliveryPlanProduct> products, std::optional<QTime> start,
                           std::optional<QString> remarks) {
        zt_core::DeliveryPlanDetail d;
        d.deliveryDueDate = date;
        d.deliverySlot = {QDateTime(date, start.value_or(QTime(0, 0))), QDateTime(date, QTime(23, 0))};
        d.planRemarks = remarks;
        d.productsList = std::move(products);
        return d;
    };
    // Together the three plans use up the cart exactly: 4 rice, 2 dal and two packs first, then
    // the other 4 dal, then the last pack. The packs are given by component, 2, 4 and 6 for two
    // packs, as the back office stores them.
    const QString id = createOrder({planOf(day, {{1, 4}, {2, 2}, {3, 2}, {4, 4}, {5, 6}}, QTime(10, 0), QStringLiteral("Gate 2")),
                                    planOf(day.addDays(1), {{2, 4}}, std::nullopt, std::nullopt),
                                    planOf(day.addDays(2), {{3, 1}, {4, 2}, {5, 3}}, std::nullopt, std::nullopt)});
    ASSERT_FALSE(id.isEmpty());
    const Json& kept = office->state().documents[QStringLiteral("salesOrder")].back();
    ASSERT_EQ(kept["deliveryPlanDetails"].size(), 3u) << "the body's plan is kept";
    // Edits the simulator's stored order directly so that its detail has unit names to show.
    // Indexes 2 and 4 are Ghee and Cashew, following the order of cartLines().
    office->state().documents[QStringLiteral("salesOrder")].back()["productsList"][2]["displayUnitName"] = "pcs";
    office->state().documents[QStringLiteral("salesOrder")].back()["productsList"][4]["displayUnitName"] = "pcs";

    // Records a delivery of the given sub ids and quantities against one plan. It can be called
    // again for the same plan, which is how the test delivers the first one in two parts.
    const auto fulfil = [&](const QString& planId, std::vector<zt_core::FulfillSalesOrderProduct> lines) {
        zt_core::FulfillSalesOrderRequest request;
        request.storeID = 11;
        request.salesOrderID = id;
        request.deliveryPlanID = planId;
        request.productsList = std::move(lines);
        EXPECT_TRUE(zt_core::isResult(await(use<FulfillSalesOrderUseCase>()->call(request))));
    };
    // Asks the back office anew each time, so call it again after every fulfilment: a response
    // fetched earlier does not change. On failure it gives an empty response, which the size
    // checks then catch.
    const auto detail = [&] {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = id;
        const auto answer = await(use<GetSalesOrderDetailUseCase>()->call(request));
        EXPECT_TRUE(zt_core::isResult(answer));
        return zt_core::isResult(answer) ? std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data
                                         : zt_core::SalesOrderDetailResponse{};
    };
    zt_core::SalesOrderDetailResponse before = detail();
    ASSERT_EQ(before.deliveryPlans.size(), 3u);
    const QString firstPlan = before.deliveryPlans[0].deliveryPlanID;
    EXPECT_TRUE(firstPlan.endsWith(QStringLiteral("DP-1"))) << firstPlan.toStdString();
    EXPECT_EQ(before.deliveryPlans[0].planStatus, std::optional<QString>(QStringLiteral("PENDING")));
    // Delivers 4 + 2 + 2 = 8 of the 18 in the first plan. A part delivery counts towards the
    // fulfilled quantity but leaves the plan PENDING, so it still holds back the later ones.
    fulfil(firstPlan, {{1, 4}, {2, 2}, {5, 2}});
    zt_core::SalesOrderDetailResponse now = detail();
    ASSERT_EQ(now.deliveryPlans.size(), 3u);
    EXPECT_EQ(now.deliveryPlans[0].fulfilledQuantity, 8);
    EXPECT_EQ(now.deliveryPlans[0].planStatus, std::optional<QString>(QStringLiteral("PENDING")));

    // Counted across all the sections shown below and never reset, so the later expectations build
    // on the earlier taps. Both are declared before the windows because the callbacks hold
    // references to them.
    int blocked = 0;
    std::vector<QString> fulfilled;
    // Builds a new window and section for each case, so the buttons fetched from the section shown
    // before must not be used afterwards; each block looks its widgets up again.
    const auto show = [&](const zt_core::SalesOrderDetailResponse& d, bool returnActive, bool mayFulfil) {
        QWidget* host = hostWindow(1280);
        auto* column = new QVBoxLayout(host);
        SalesOrderDeliveryPlanSectionInput input;
        input.plans = d.deliveryPlans;
        input.deliveredPlanCount = d.deliveredPlanCount();
        input.mayFulfil = mayFulfil;
        input.returnActive = returnActive;
        input.onBlocked = [&blocked] { ++blocked; };
        input.onFulfil = [&fulfilled](const zt_core::SalesOrderDeliveryPlan& p) { fulfilled.push_back(p.deliveryPlanID); };
        // Captures the response by value, although d is a reference parameter: the callback is
        // stored in the section's input and may be called after this lambda has returned.
        input.lineFor = [d](const zt_core::SalesOrderDeliveryPlanItem& item) { return d.orderItemFor(item); };
        auto* section = new SalesOrderDeliveryPlanSection(input, host);
        column->addWidget(section, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        settle(150);
        return section;
    };
    SalesOrderDeliveryPlanSection* section = show(now, false, true);
    QPushButton* live = pushButton(section, QStringLiteral("fulfilPlan_0"));
    QPushButton* second = pushButton(section, QStringLiteral("fulfilPlan_1"));
    QPushButton* third = pushButton(section, QStringLiteral("fulfilPlan_2"));
    ASSERT_TRUE(live && second && third);
    EXPECT_EQ(live->text(), QStringLiteral("Fulfil Delivery"));
    EXPECT_FALSE(live->property("heldBack").toBool());
    for (QPushButton* held : {second, third}) {
        // Being held back is a property and not the disabled state. The button still takes clicks,
        // which is what lets a tap explain itself while a return is active; a disabled QPushButton
        // would swallow it.
        EXPECT_TRUE(held->property("heldBack").toBool());
        EXPECT_EQ(held->toolTip(), QStringLiteral("Fulfil the earlier delivery plan first"));
    }
    EXPECT_EQ(label(section, QStringLiteral("planDue_0"))->text(), zt_core::DateTimeUtils::displayOrderDate(QDateTime(day, QTime(0, 0))));
    // Only the first eight characters are compared, the length of "10:00 AM", so this checks the
    // start and leaves the rest of the slot text open.
    EXPECT_EQ(label(section, QStringLiteral("planSlot_0"))->text().left(8), QStringLiteral("10:00 AM"));
    EXPECT_EQ(label(section, QStringLiteral("planRemarks_0"))->text(), QStringLiteral("Gate 2"));
    // The name ends in the plan's index and the bundleSubID. The pack count is worked out from the
    // components: 2 ghee, 4 jaggery and 6 cashew make two packs in the first plan, and 1, 2 and 3
    // make one in the last.
    EXPECT_EQ(label(section, QStringLiteral("bundleCount_0_1"))->text(), QStringLiteral("×2"));
    EXPECT_EQ(label(section, QStringLiteral("bundleCount_2_1"))->text(), QStringLiteral("×1"));
    // These names carry the sub id but no plan index, and the third plan has cashews too, 3 of
    // them. The lookup returns the first visible match, which is the 6 of the first plan.
    EXPECT_EQ(label(section, QStringLiteral("planItemQty_5"))->text(), QStringLiteral("6 pcs"));
    EXPECT_EQ(label(section, QStringLiteral("planItemFulfilled_5"))->text(), QStringLiteral("Fulfilled: 2 pcs"));
    EXPECT_EQ(label(section, QStringLiteral("planItemFulfilled_1")), nullptr) << "all of it: no second line";
    // The delivered summary stays away until at least one plan is complete; the 8 items already
    // handed over do not make it appear.
    EXPECT_EQ(label(section, QStringLiteral("deliveriesDelivered")), nullptr);
    EXPECT_EQ(label(section, QStringLiteral("deliveryPlanCount"))->text(), QStringLiteral("3"));
    // A held-back tap without a return does nothing; the live one fulfils, by Enter.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(blocked, 0);
    EXPECT_TRUE(fulfilled.empty());
    live->setFocus();
    QTest::keyClick(live, Qt::Key_Return);
    ASSERT_EQ(fulfilled.size(), 1u);
    EXPECT_EQ(fulfilled[0], firstPlan);
    for (QLabel* l : section->findChildren<QLabel*>()) {
        // The status chip's own label is the shared chip's business.
        bool inChip = false;
        // Walks up from the label to the section; a StatusChip anywhere in between exempts the
        // label from the plain text check.
        for (QWidget* w = l->parentWidget(); w && w != section; w = w->parentWidget()) {
            inChip = inChip || qobject_cast<zt_widgets::StatusChip*>(w) != nullptr;
        }
        if (!inChip && !l->text().isEmpty()) EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    expectLabelsWhole(section, "plan timeline");
    shootPage("delivery_plan_section.png");

    // With a return active every button is held back, and a tap says so.
    section = show(now, true, true);
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = pushButton(section, QStringLiteral("fulfilPlan_%1").arg(i));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->property("heldBack").toBool());
    }
    QTest::mouseClick(pushButton(section, QStringLiteral("fulfilPlan_0")), Qt::LeftButton);
    // The active return outranks the order of the plans: even the first plan, which was live a
    // moment ago, now reports a blocked tap. The fulfilled list keeps its single entry from the
    // Enter press above.
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(fulfilled.size(), 1u);
    // Fully returned, or plans off for the store: no button at all.
    section = show(now, false, false);
    EXPECT_TRUE(section->findChildren<QPushButton*>().isEmpty());

    // The rest of the first plan delivered: it is fulfilled, the second is next.
    fulfil(firstPlan, {{3, 2}, {4, 4}, {5, 4}});
    now = detail();
    EXPECT_EQ(now.deliveryPlans[0].planStatus, std::optional<QString>(QStringLiteral("FULFILLED")));
    section = show(now, false, true);
    // A fulfilled plan loses its button, and the hold moves on by one: the second plan is now the
    // earliest open one, while the third still has to wait.
    EXPECT_EQ(pushButton(section, QStringLiteral("fulfilPlan_0")), nullptr);
    EXPECT_FALSE(pushButton(section, QStringLiteral("fulfilPlan_1"))->property("heldBack").toBool());
    EXPECT_TRUE(pushButton(section, QStringLiteral("fulfilPlan_2"))->property("heldBack").toBool());
    EXPECT_EQ(label(section, QStringLiteral("deliveriesDelivered"))->text(), QStringLiteral("1 of 3 delivered"));
    EXPECT_EQ(section->findChild<QWidget*>(QStringLiteral("planRail_0"))->property("dotColour").toString(),
              QStringLiteral("#16A34A"));
    shootPage("delivery_plan_section_one_delivered.png");
}

namespace {

// Order lines that arrive when the test says so.
struct HeldLines {
    // Serves as a gate, not as a clock: it is not started until open(), and its timeout is the
    // signal the builder waits for.
    QTimer release;
    OrderLinesBuilder builder() {
        QTimer* gate = &release;
        return [gate](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                      zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
            // The captures belong to the lambda object and not to the coroutine frame, so the
            // pointer is copied into a local before the first suspension. QPointer also turns null
            // if the timer is destroyed before the builder runs, and the wait is then skipped.
            QPointer<QTimer> g(gate);
            // The property covers a builder called after open(): the single timeout may have fired
            // by then, and waiting for it would never end.
            if (g && !g->property("released").toBool()) co_await qCoro(g.data(), &QTimer::timeout);
            co_return cartLines();
        };
    }
    void open() {
        // Set before the timer starts, so later calls pass straight through. Builders already
        // waiting are woken by the timeout, which comes from the event loop and not from inside
        // this call; the test has to spin before the lines arrive.
        release.setProperty("released", true);
        release.setSingleShot(true);
        release.start(0);
    }
};

// Stands in for the store and configuration lookups with fixed answers, the same whatever the
// arguments. The tests vary two things: whether the delivery plan policy is enabled, which decides
// the page a sales order opens, and when the order lines arrive.
SalesTransactionDetailsSources detailsSources(bool plansEnabled, OrderLinesBuilder lines) {
    SalesTransactionDetailsSources s;
    s.storeId = [] { return std::optional<qint64>(11); };
    s.config = [plansEnabled](QString, zt_core::SalesOrderConfigEventCode,
                              zt_core::SalesOrderConfigScope) -> QCoro::Task<zt_core::ResolvedOperationConfig> {
        co_return zt_core::ResolvedOperationConfig(Json{{"DELIVERY_PLAN_POLICY", {{"enabled", plansEnabled}}}}, nullptr,
                                                   nullptr);
    };
    s.orderLines = std::move(lines);
    return s;
}

}  // namespace

// The details step of a sales order and of a quotation: its titles, the date
// picked by keys before Save, the note checked only on Save and kept as typed.
TEST_F(DeliveryPlanPagesTest, TheDetailsPageAsksADateAndAnOptionalNote) {
    QWidget* host = hostWindow(1280);
    // The gate is closed at first, so the page opens while its lines are still being built. Plans
    // are off in the sources below, as the sales order would otherwise go to the plan page.
    HeldLines held;
    auto result = SalesTransactionDetailsPage::navigate(host, zt_core::AmountDetail::amount(2040), {}, {}, {},
                                                        OrderTransactionType::salesOrder, {}, std::nullopt, std::nullopt,
                                                        detailsSources(false, held.builder()));
    SalesTransactionDetailsPage* page = opened<SalesTransactionDetailsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->findChildren<QLabel*>().size() > 0);
    bool titled = false;
    for (QLabel* l : page->findChildren<QLabel*>()) titled = titled || l->text() == QStringLiteral("Create Sales Order");
    EXPECT_TRUE(titled);
    EXPECT_EQ(page->dateLabel()->text(), QStringLiteral("Expected Delivery Date"));
    EXPECT_TRUE(page->dateField()->text().isEmpty());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // The date by keys: the field has the focus, Enter opens the picker.
    page->dateField()->setFocus();
    QTest::keyClick(page->dateField(), Qt::Key_Return);
    const QDate picked = pickDateByKeys(1);
    EXPECT_EQ(page->referenceDate(), picked);
    EXPECT_EQ(page->dateField()->text(), zt_core::DateTimeUtils::displayOrderDate(QDateTime(picked, QTime(0, 0))));
    // The date alone enables Save; the missing lines do not disable it. They are dealt with on the
    // tap, which answers with "Please wait..." and leaves the page open.
    EXPECT_TRUE(page->saveButton()->isEnabled());
    // Saved before the lines are built: wait.
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Please wait...")); }, 2000))
        << snackBars().join('|').toStdString();
    held.open();
    // Must hold before the next Save, or the tap would again end in the waiting message and the
    // note would not be the thing under test.
    ASSERT_TRUE(spinUntil([&] { return page->linesReady(); }, 3000));
    // One letter is refused under the field; the page stays.
    page->notesField()->setFocus();
    QTest::keyClicks(page->notesField(), QStringLiteral("a"));
    EXPECT_FALSE(page->noteError()->isVisible()) << "no check while typing";
    ASSERT_TRUE(tabTo(page->saveButton()));
    QTest::keyClick(page->saveButton(), Qt::Key_Return);
    settle(60);
    EXPECT_TRUE(page->noteError()->isVisible());
    EXPECT_EQ(page->noteError()->text(), QStringLiteral("Note must be at least 2 characters long"));
    // The refused note leaves the navigation pending, so the cashier can correct the text on the
    // same page.
    EXPECT_FALSE(result.isReady());
    expectLabelsWhole(page, "details with a refused note");
    shootPage("sales_details_order_1280.png");
    page->notesField()->clear();
    QTest::keyClicks(page->notesField(), QStringLiteral(" ab "));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return result.isReady(); }, 3000));
    const std::optional<SalesTransactionDraft> draft = await(std::move(result));
    ASSERT_TRUE(draft.has_value());
    // Unlike the remarks of a delivery plan, which are trimmed, this note keeps its blanks: the
    // draft has all four characters that were typed.
    EXPECT_EQ(draft->remark, QStringLiteral(" ab ")) << "kept as typed";
    EXPECT_EQ(draft->expectedDate, picked);
    // The five lines are the ones the held builder delivered from cartLines(). The plan is empty
    // because this page does not ask for one.
    EXPECT_EQ(draft->orderItems.size(), 5u);
    EXPECT_TRUE(draft->deliveryPlan.empty());

    // An edited quotation at 800: its date and note, Save at once, "Valid Until".
    QWidget* narrow = hostWindow(800);
    HeldLines ready;
    // Opened before navigating, so the builder finds the property set and does not wait at all.
    ready.open();
    const QDateTime until(QDate::currentDate().addDays(9), QTime(0, 0));
    auto quote = SalesTransactionDetailsPage::navigate(narrow, zt_core::AmountDetail::amount(2040), {}, {}, {},
                                                       OrderTransactionType::salesQuotation, {}, QStringLiteral("first draft"),
                                                       until, detailsSources(true, ready.builder()));
    page = opened<SalesTransactionDetailsPage>();
    ASSERT_NE(page, nullptr) << "a quotation asks its details, plans or not";
    EXPECT_EQ(page->dateLabel()->text(), QStringLiteral("Valid Until"));
    EXPECT_EQ(page->referenceDate(), until.date());
    EXPECT_EQ(page->notesField()->toPlainText(), QStringLiteral("first draft"));
    // The date passed in fills the field from the start, so nothing has to be picked before
    // saving. Plans are enabled here and the page still opens, because the policy diverts sales
    // orders only.
    EXPECT_TRUE(page->saveButton()->isEnabled());
    titled = false;
    for (QLabel* l : page->findChildren<QLabel*>()) titled = titled || l->text() == QStringLiteral("Create Sales Quotation");
    EXPECT_TRUE(titled);
    expectLabelsWhole(page, "quotation at 800");
    shootPage("sales_details_quotation_800.png");
    // Save is enabled before the lines are there, so the test waits for them itself; a tap too
    // early would only bring up the waiting message.
    ASSERT_TRUE(spinUntil([&] { return page->linesReady(); }, 3000));
    // Clearing replaces the "first draft" passed in. The minimum of two characters applies only to
    // a note that has text, so an empty one goes through.
    page->notesField()->clear();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return quote.isReady(); }, 3000));
    const auto quoted = await(std::move(quote));
    ASSERT_TRUE(quoted.has_value()) << "an empty note is accepted";
    EXPECT_TRUE(quoted->remark.isEmpty());

    // Plans enabled: a sales order never shows this page, only the plan.
    HeldLines planned;
    planned.open();
    auto order = SalesTransactionDetailsPage::navigate(narrow, zt_core::AmountDetail::amount(2040), {}, {}, {},
                                                       OrderTransactionType::salesOrder, {}, std::nullopt, std::nullopt,
                                                       detailsSources(true, planned.builder()));
    DeliveryPlanPage* plan = opened<DeliveryPlanPage>();
    ASSERT_NE(plan, nullptr);
    // Only the plan page may be in the window: the quotation's page has to be gone by now, and the
    // sales order must not have put a details page underneath.
    EXPECT_EQ(scope->findChild<SalesTransactionDetailsPage*>(), nullptr);
    zt_core::AppNavigator::pop(plan);
    ASSERT_TRUE(spinUntil([&] { return order.isReady(); }, 3000));
    // The empty answer of the plan page is passed on as the answer of the details step, so the
    // caller sees one cancelled step whichever page was shown.
    EXPECT_FALSE(await(std::move(order)).has_value()) << "backed out: nothing is made";
}
