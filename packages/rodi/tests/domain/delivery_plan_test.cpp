// The delivery plan without widgets: units from the order lines, the
// allocation rules of the editor, the plan it builds and reads back, and
// the rules of the plan timeline on a saved sales order.

#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/delivery_plan_cubit.h"
#include "rodi/domain/sales_documents/sales_order/delivery_plan_section_rules.h"

using namespace rodi;
using zt_core::Json;

namespace {

// A line without a bundle; the plan treats it as a unit of its own, known by its orderSubID.
zt_core::NewOrderItem planLine(double subId, double qty, const char* name) {
    zt_core::NewOrderItem line;
    line.orderSubID = subId;
    line.quantity = qty;
    line.productName = QString::fromUtf8(name);
    return line;
}

// qty is the component's total over all bundles, not the amount in one: 6 with 2 bundles means 3
// in each. bundleSub tells one bundle instance on the order from another, while bundleId names the
// bundle product and may repeat.
zt_core::NewOrderItem bundleLine(double subId, double qty, double bundleSub, double bundles, const char* name,
                                 qint64 bundleId = 77) {
    zt_core::NewOrderItem line = planLine(subId, qty, name);
    zt_core::OrderItemBundle b;
    b.bundleID = bundleId;
    b.bundleSubID = bundleSub;
    b.bundleAppliedQuantity = bundles;
    b.bundleName = QStringLiteral("Party box");
    line.bundle = b;
    return line;
}

// Two plain lines (4 and 6) and a bundle of two boxes of three components.
std::vector<zt_core::NewOrderItem> twoLinesAndABundle() {
    return {planLine(1, 4, "Basmati"), planLine(2, 6, "Toor dal"), bundleLine(3, 2, 10, 2, "Ghee"),
            bundleLine(4, 6, 10, 2, "Jaggery"), bundleLine(5, 4, 10, 2, "Cashew")};
}

}  // namespace

TEST(DeliveryPlanUnits, PlainLinesAndBundlesBecomeUnits) {
    // Five lines give three units: the last three share bundleSubID 10 and collapse into one,
    // placed after the plain lines as on the order.
    const std::vector<DeliveryPlanUnit> units = DeliveryPlanUnit::fromOrderItems(twoLinesAndABundle());
    ASSERT_EQ(units.size(), 3u);
    // The key is a prefix, i for a plain line or b for a bundle, and the sub id written as a
    // decimal number, so 1 appears as 1.0. The tests below address units by these exact strings.
    EXPECT_EQ(units[0].key, QStringLiteral("i:1.0"));
    EXPECT_EQ(units[0].label, QStringLiteral("Basmati"));
    EXPECT_FALSE(units[0].isBundle);
    // A plain unit has its own line as its single child with a factor of 1, so plain lines and
    // bundles can be handled the same way.
    ASSERT_EQ(units[0].children.size(), 1u);
    EXPECT_EQ(units[0].children[0].perUnitQuantity, 1);
    // The bundle counts in bundles; its components per bundle.
    EXPECT_EQ(units[2].key, QStringLiteral("b:10.0"));
    EXPECT_EQ(units[2].label, QStringLiteral("Party box"));
    EXPECT_TRUE(units[2].isBundle);
    // 2 is the number of boxes; the 2 + 6 + 4 = 12 components don't count towards the unit.
    EXPECT_EQ(units[2].orderedQuantity, 2);
    ASSERT_EQ(units[2].children.size(), 3u);
    EXPECT_EQ(units[2].children[0].perUnitQuantity, 1);
    // 6 ordered over 2 boxes makes 3 per box.
    EXPECT_EQ(units[2].children[1].perUnitQuantity, 3);
    EXPECT_EQ(units[2].children[2].name, QStringLiteral("Cashew"));

    // A second instance of the same bundle product is a unit of its own.
    const auto twice = DeliveryPlanUnit::fromOrderItems(
        {bundleLine(1, 2, 1, 1, "Ghee"), bundleLine(2, 1, 1, 1, "Jaggery"), bundleLine(3, 2, 2, 1, "Ghee")});
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].children.size(), 2u);
    EXPECT_EQ(twice[1].key, QStringLiteral("b:2.0"));

    // A bundle applied 0 times: per unit 0, and a restored plan stores nothing for it.
    const std::vector<zt_core::NewOrderItem> none{bundleLine(1, 3, 5, 0, "Ghee")};
    // 3 components over 0 bundles gives 0, not infinity.
    EXPECT_EQ(DeliveryPlanUnit::fromOrderItems(none)[0].children[0].perUnitQuantity, 0);
    zt_core::DeliveryPlanDetail saved;
    saved.deliveryDueDate = QDate(2027, 1, 4);
    // Each pair is an orderSubID and its planned quantity. These 3 components can't be turned back
    // into a number of bundles, because the bundle holds 0 of them.
    saved.productsList = {{1, 3}};
    const DeliveryPlanState restored = DeliveryPlanState::initial(none, {saved});
    EXPECT_TRUE(restored.deliveries[0].quantities.empty());
}

TEST(DeliveryPlanCubitRules, QuantitiesStayWithinWhatWasOrdered) {
    // Ordered 10 with 6 in the other delivery.
    DeliveryPlanCubit plan({planLine(1, 10, "Rice"), bundleLine(2, 6, 4, 3, "Ghee")}, {});
    const QString rice = QStringLiteral("i:1.0");
    const QString box = QStringLiteral("b:4.0");
    // With no saved plan the editor still starts with one empty delivery, so index 0 can be used
    // at once.
    EXPECT_EQ(plan.state().deliveries.size(), 1u);
    EXPECT_FALSE(plan.state().canSave());
    // Counted in units: 10 of the plain line and 3 bundles, not the 6 components in them.
    EXPECT_EQ(plan.state().totalRemaining(), 10 + 3);
    plan.addDelivery();
    // Takes 6 of the 10, so delivery 0 can hold 4 at most in the cases below.
    plan.setQuantity(1, rice, 6);
    struct Case {
        const char* name;
        QString key;
        double value;
        double stored;
    };
    // The cases run one after another on the same plan, so a delivery's own amount must not count
    // against it. Before the last one, delivery 0 holds 2 bundles and 1 is free; asking for 7
    // gives 2 + 1 = 3.
    const Case cases[] = {
        {"capped at what is left", rice, 9, 4},
        {"negative removes it", rice, -2, 0},
        {"zero removes it", rice, 0, 0},
        {"a bundle rounds half up", box, 2.5, 3},
        {"a bundle rounds down", box, 2.4, 2},
        {"a bundle never past what is left", box, 7, 3},
    };
    for (const Case& c : cases) {
        plan.setQuantity(0, c.key, c.value);
        EXPECT_EQ(plan.state().deliveries[0].quantityOf(c.key), c.stored) << c.name;
        if (c.stored == 0) {
            // quantityOf() gives 0 for an absent unit as well, so the list itself is searched: a
            // zero quantity must leave no entry behind.
            for (const auto& entry : plan.state().deliveries[0].quantities) EXPECT_NE(entry.first, c.key) << c.name;
        }
    }
    // Removing a delivery gives its quantities back.
    EXPECT_EQ(plan.state().remainingFor(rice), 4);
    plan.removeDelivery(1);
    EXPECT_EQ(plan.state().remainingFor(rice), 10);
    // A key that matches no unit is a programming error and throws, rather than giving an empty
    // unit.
    EXPECT_THROW((void)plan.state().unitByKey(QStringLiteral("i:9.0")), std::logic_error);
    try {
        (void)plan.state().orderedFor(QStringLiteral("i:9.0"));
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "unknown unit i:9.0");
    }
}

TEST(DeliveryPlanCubitRules, FillAllCompletesOrLowersAnOverPlannedUnit) {
    // Planned 6 + 6 of a line now ordered 10: over by 2.
    zt_core::DeliveryPlanDetail first;
    first.deliveryDueDate = QDate(2027, 1, 4);
    first.productsList = {{1, 6}};
    zt_core::DeliveryPlanDetail second = first;
    second.deliveryDueDate = QDate(2027, 1, 5);
    // A saved plan is loaded as it is, even where it exceeds the order; the cap applies when a
    // quantity is set.
    DeliveryPlanCubit plan({planLine(1, 10, "Rice"), planLine(2, 3, "Dal")}, {first, second});
    const QString rice = QStringLiteral("i:1.0");
    // 10 - 12 = -2: the excess stays visible as a negative remainder, and the unit doesn't count
    // as fully allocated.
    EXPECT_EQ(plan.state().remainingFor(rice), -2);
    EXPECT_FALSE(plan.state().isUnitFullyAllocated(rice));
    // Rice adds 0 instead of -2, so the total is the 3 of Dal; a plain sum would say 1 and hide
    // part of what is still to be planned.
    EXPECT_EQ(plan.state().totalRemaining(), 3);  // the excess counts nothing
    // Sets the delivery to what the others leave: 10 - 6 = 4. That lowers the 6 planned here, so
    // the same call also repairs an excess.
    plan.fillRemaining(1, rice);
    EXPECT_EQ(plan.state().deliveries[1].quantityOf(rice), 4);
    EXPECT_TRUE(plan.state().isUnitFullyAllocated(rice));
    plan.fillRemaining(0, QStringLiteral("i:2.0"));
    EXPECT_EQ(plan.state().deliveries[0].quantityOf(QStringLiteral("i:2.0")), 3);
    // Both deliveries bring their dates from the saved plan, and both units now add up exactly.
    EXPECT_TRUE(plan.state().canSave());

    // What is left below 0.0001 counts as planned.
    for (const auto& [left, allocated] : {std::pair{0.00005, true}, std::pair{0.0002, false}}) {
        DeliveryPlanCubit fine({planLine(1, 1, "Saffron")}, {});
        // Planning 0.99995 of 1 leaves 0.00005 and passes; 0.9998 leaves 0.0002 and doesn't. The
        // tolerance absorbs rounding residue from fractional quantities.
        fine.setQuantity(0, QStringLiteral("i:1.0"), 1 - left);
        EXPECT_EQ(fine.state().isUnitFullyAllocated(QStringLiteral("i:1.0")), allocated) << left;
        EXPECT_EQ(fine.state().allUnitsAllocated(), allocated) << left;
    }
}

TEST(DeliveryPlanCubitRules, SlotsRemarksAndTheWireForm) {
    struct SlotCase {
        const char* name;
        std::optional<QTime> start;
        std::optional<QTime> end;
        bool valid;
    };
    // A slot is valid with neither time, or with both and the end strictly later. One minute is
    // the shortest window, since times are kept to the minute.
    const SlotCase slotCases[] = {
        {"none", std::nullopt, std::nullopt, true},
        {"a start alone", QTime(10, 0), std::nullopt, false},
        {"an end alone", std::nullopt, QTime(10, 0), false},
        {"end before start", QTime(10, 0), QTime(9, 0), false},
        {"end at start", QTime(10, 0), QTime(10, 0), false},
        {"a window", QTime(10, 0), QTime(10, 1), true},
    };
    for (const SlotCase& c : slotCases) {
        PlannedDelivery d;
        d.startTime = c.start;
        d.endTime = c.end;
        EXPECT_EQ(d.isSlotValid(), c.valid) << c.name;
    }

    DeliveryPlanCubit plan(twoLinesAndABundle(), {});
    plan.addDelivery();
    plan.setDate(0, QDate(2027, 1, 4));
    plan.setStartTime(0, QTime(10, 30, 42));  // kept to the minute
    plan.setEndTime(0, QTime(12, 0));
    plan.setRemarks(0, QStringLiteral("  gate 2 "));
    // The bundle is set before the plain line on purpose: the products list below has to start
    // with the bundle's components although Basmati comes first on the order.
    plan.setQuantity(0, QStringLiteral("b:10.0"), 1);
    plan.setQuantity(0, QStringLiteral("i:1.0"), 4);
    plan.setDate(1, QDate(2027, 1, 6));
    plan.setRemarks(1, QStringLiteral("   "));
    plan.fillRemaining(1, QStringLiteral("i:2.0"));
    // One of the two boxes is already in delivery 0, so this puts the other one here.
    plan.fillRemaining(1, QStringLiteral("b:10.0"));
    // All units add up: 4 of Basmati, 6 of Toor dal and 1 + 1 boxes, and each delivery has a date.
    ASSERT_TRUE(plan.state().canSave());
    const std::vector<zt_core::DeliveryPlanDetail> built = plan.buildPlan();
    ASSERT_EQ(built.size(), 2u);
    // In the order the quantities were first set; a bundle by its components.
    EXPECT_EQ(built[0].toJson(11).dump(),
              Json({{"deliveryType", "STORE"},
                    {"deliveryID", 11},
                    {"deliveryDueDate", "2027-01-04"},
                    {"plannedQuantity", 1.0 + 3.0 + 2.0 + 4.0},
                    {"productsList", Json::array({{{"orderSubID", 3.0}, {"plannedQuantity", 1.0}},
                                                  {{"orderSubID", 4.0}, {"plannedQuantity", 3.0}},
                                                  {{"orderSubID", 5.0}, {"plannedQuantity", 2.0}},
                                                  {{"orderSubID", 1.0}, {"plannedQuantity", 4.0}}})},
                    {"deliverySlot",
                     {{"deliveryStartTime", "2027-01-04 10:30:00"}, {"deliveryEndTime", "2027-01-04 12:00:00"}}},
                    {"planRemarks", "gate 2"}})
                  .dump());
    // No slot is the whole day to 23:00; blank remarks are none.
    const Json second = built[1].toJson(11);
    EXPECT_EQ(second["deliverySlot"]["deliveryStartTime"], "2027-01-06 00:00:00");
    EXPECT_EQ(second["deliverySlot"]["deliveryEndTime"], "2027-01-06 23:00:00");
    // The key is left out altogether, not written as null or an empty text.
    EXPECT_FALSE(second.contains("planRemarks"));

    // Read back: the same deliveries; no slot stays none.
    const DeliveryPlanState again = DeliveryPlanState::initial(twoLinesAndABundle(), built);
    ASSERT_EQ(again.deliveries.size(), 2u);
    EXPECT_EQ(again.deliveries[0].startTime, QTime(10, 30));
    // The components 1, 3 and 2 are divided by their amounts per box and become 1 box again.
    EXPECT_EQ(again.deliveries[0].quantityOf(QStringLiteral("b:10.0")), 1);
    EXPECT_EQ(again.deliveries[0].remarks, QStringLiteral("gate 2"));
    // The 00:00 to 23:00 written for a missing slot is recognised on reading, so it doesn't turn
    // into a slot the user never chose.
    EXPECT_FALSE(again.deliveries[1].startTime.has_value());
    EXPECT_FALSE(again.deliveries[1].endTime.has_value());
    EXPECT_EQ(again.deliveries[1].quantityOf(QStringLiteral("b:10.0")), 1);
    EXPECT_TRUE(again.canSave());

    // A slot chosen as exactly 00:00 to 23:00 is what no slot writes: it reads back as none.
    DeliveryPlanCubit whole({planLine(1, 1, "Rice")}, {});
    whole.setDate(0, QDate(2027, 1, 4));
    whole.setStartTime(0, QTime(0, 0));
    whole.setEndTime(0, QTime(23, 0));
    whole.fillRemaining(0, QStringLiteral("i:1.0"));
    const DeliveryPlanState read = DeliveryPlanState::initial({planLine(1, 1, "Rice")}, whole.buildPlan());
    EXPECT_FALSE(read.deliveries[0].startTime.has_value());
}

TEST(DeliveryPlanCubitRules, QuantityTextsAndTheLastPickableDate) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values show no decimals. 1.5 - 1.2 isn't exactly 0.3 in binary, and the text must not
    // show the tail.
    for (const Case& c : {Case{3.0, "3"}, Case{2.5, "2.5"}, Case{-2, "-2"}, Case{1.5 - 1.2, "0.3"}, Case{0, "0"}}) {
        EXPECT_EQ(deliveryQtyText(c.value), QString::fromLatin1(c.text)) << c.value;
    }
    // Until the end of 2030 at least, and never less than five years ahead.
    EXPECT_EQ(salesDocumentLastDate(QDate(2024, 3, 2)), QDate(2030, 12, 31));
    EXPECT_EQ(salesDocumentLastDate(QDate(2026, 12, 30)), QDate(2031, 12, 30));
    EXPECT_EQ(salesDocumentLastDate(QDate(2031, 3, 2)), QDate(2036, 3, 2));
}

namespace {

// Built from JSON rather than by setting fields, so the plan goes through the same parsing of
// status and quantities as one that was received.
zt_core::SalesOrderDeliveryPlan sectionPlan(const char* status, double planned, double fulfilled) {
    return zt_core::SalesOrderDeliveryPlan::fromJson(
        Json{{"deliveryPlanID", "DP"}, {"planStatus", status}, {"plannedQuantity", planned}, {"fulfilledQuantity", fulfilled}});
}

}  // namespace

TEST(DeliveryPlanSection, PlansGoOutInOrder) {
    // Three plans, the first partly fulfilled.
    std::vector<zt_core::SalesOrderDeliveryPlan> plans{sectionPlan("PARTIALLY_FULFILLED", 4, 1),
                                                       sectionPlan("PENDING", 3, 0), sectionPlan("PENDING", 2, 0)};
    // Each entry says whether some plan before it is still unfinished, so the first is always
    // false and the later ones are held back by the partly fulfilled first.
    EXPECT_EQ(DeliveryPlanSectionRules::earlierPlanPending(plans), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(DeliveryPlanSectionRules::dotColour(plans[0]), DeliveryPlanSectionRules::kPartial);
    EXPECT_EQ(DeliveryPlanSectionRules::dotColour(plans[1]), DeliveryPlanSectionRules::kOpen);
    // Once the first is fulfilled (done, or nothing remaining), the second is next.
    plans[0] = sectionPlan("FULFILLED", 4, 4);
    EXPECT_EQ(DeliveryPlanSectionRules::dotColour(plans[0]), DeliveryPlanSectionRules::kDone);
    EXPECT_EQ(DeliveryPlanSectionRules::earlierPlanPending(plans), (std::vector<bool>{false, false, true}));
    // The status still says PENDING, but 4 of 4 leaves nothing, and that is enough to release the
    // next plan.
    plans[0] = sectionPlan("PENDING", 4, 4);
    EXPECT_EQ(DeliveryPlanSectionRules::earlierPlanPending(plans)[1], false);
    // A cancelled plan with units left holds nothing back: it is done.
    plans[0] = sectionPlan("cancelled", 4, 0);
    EXPECT_EQ(DeliveryPlanSectionRules::dotColour(plans[0]), DeliveryPlanSectionRules::kCancelled);
    EXPECT_EQ(DeliveryPlanSectionRules::earlierPlanPending(plans)[1], false);

    struct Case {
        const char* name;
        zt_core::SalesOrderDeliveryPlan plan;
        bool mayFulfil;
        bool returnActive;
        bool earlier;
        PlanFulfilButton button;
    };
    // heldBack is for a plan that could be fulfilled but has to wait, for an earlier plan or an
    // active return. hidden is for one with nothing to do: fulfilment not allowed, a finished
    // status even with 0 of 3 fulfilled, or no quantity left. A partly fulfilled plan stays live.
    const Case cases[] = {
        {"first open plan", sectionPlan("PENDING", 3, 1), true, false, false, PlanFulfilButton::live},
        {"an earlier plan pending", sectionPlan("PENDING", 3, 0), true, false, true, PlanFulfilButton::heldBack},
        {"a return active", sectionPlan("PENDING", 3, 0), true, true, false, PlanFulfilButton::heldBack},
        {"fully returned or plans off", sectionPlan("PENDING", 3, 0), false, false, false, PlanFulfilButton::hidden},
        {"done", sectionPlan("DELIVERED", 3, 0), true, false, false, PlanFulfilButton::hidden},
        {"nothing left", sectionPlan("PENDING", 3, 3), true, false, false, PlanFulfilButton::hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeliveryPlanSectionRules::fulfilButton(c.plan, c.mayFulfil, c.returnActive, c.earlier), c.button)
            << c.name;
    }
}

TEST(DeliveryPlanSection, CardTexts) {
    EXPECT_EQ(DeliveryPlanSectionRules::dueDateText(QStringLiteral("2027-01-04")), QStringLiteral("04 Jan 2027"));
    // Text that isn't a date is shown unchanged instead of being dropped; only an empty or missing
    // value gives an empty text.
    EXPECT_EQ(DeliveryPlanSectionRules::dueDateText(QStringLiteral("next week")), QStringLiteral("next week"));
    EXPECT_TRUE(DeliveryPlanSectionRules::dueDateText(QString()).isEmpty());
    EXPECT_TRUE(DeliveryPlanSectionRules::dueDateText(std::nullopt).isEmpty());

    // A null argument leaves the key out of the JSON, so a missing time is tested rather than an
    // empty one.
    const auto slot = [](const char* start, const char* end) {
        Json j = Json::object();
        if (start) j["deliveryStartTime"] = start;
        if (end) j["deliveryEndTime"] = end;
        return std::optional(zt_core::SalesOrderDeliverySlot::fromJson(j));
    };
    EXPECT_EQ(DeliveryPlanSectionRules::slotText(slot("2027-01-04 10:00:00", "2027-01-04 12:30:00")),
              QStringLiteral("10:00 AM – 12:30 PM"));
    // Without an end there is no dash, only the start.
    EXPECT_EQ(DeliveryPlanSectionRules::slotText(slot("2027-01-04 10:00:00", nullptr)), QStringLiteral("10:00 AM"));
    EXPECT_EQ(DeliveryPlanSectionRules::slotText(slot("soon", nullptr)), QStringLiteral("soon"));
    EXPECT_TRUE(DeliveryPlanSectionRules::slotText(slot(nullptr, nullptr)).isEmpty());

    // 6 ordered over 2 bundles is 3 a bundle: a plan item of 6 is 2 bundles.
    const zt_core::SalesOrderDetailResponse detail = zt_core::SalesOrderDetailResponse::fromJson(
        Json{{"data",
              {{"detail", Json::array({{{"orderSubID", 3}, {"productName", "Jaggery"}, {"quantityOrdered", 6},
                                        {"bundleAppliedQuantity", 2}, {"bundleSubID", 10}, {"displayUnitName", " pcs "}},
                                       {{"orderSubID", 1}, {"productName", "Rice"}, {"quantityOrdered", 4},
                                        {"soldIn", "kg"}}})}}}});
    // Holds detail by reference, so the response has to outlive the lookup and every rule called
    // with it.
    const PlanLineLookup lookup = [&detail](const zt_core::SalesOrderDeliveryPlanItem& item) {
        return detail.orderItemFor(item);
    };
    const auto item = [](qint64 sub, double planned, double fulfilled) {
        return zt_core::SalesOrderDeliveryPlanItem::fromJson(Json{{"orderSubID", sub},
                                                                  {"productID", 900 + sub},
                                                                  {"plannedQuantity", planned},
                                                                  {"fulfilledQuantity", fulfilled},
                                                                  {"bundleSubID", sub == 3 ? 10 : 0}});
    };
    zt_core::SalesOrderDeliveryPlanItemGroup group;
    group.bundleSubID = 10;
    group.lines = {item(3, 6, 0)};
    EXPECT_EQ(DeliveryPlanSectionRules::bundleCountFor(group, lookup), std::optional<qint64>(2));
    group.lines = {item(8, 6, 0)};  // no order line
    // Without the order line the amount per bundle is unknown, so there is no count at all rather
    // than 0 or the raw 6.
    EXPECT_FALSE(DeliveryPlanSectionRules::bundleCountFor(group, lookup).has_value());

    EXPECT_EQ(DeliveryPlanSectionRules::unitFor(item(3, 6, 0), lookup), QStringLiteral("pcs"));
    EXPECT_EQ(DeliveryPlanSectionRules::unitFor(item(1, 2, 0), lookup), QStringLiteral("kg"));
    EXPECT_TRUE(DeliveryPlanSectionRules::unitFor(item(8, 2, 0), lookup).isEmpty());
    EXPECT_EQ(DeliveryPlanSectionRules::plannedText(item(3, 6, 0), QStringLiteral("pcs")), QStringLiteral("6 pcs"));
    // Shown only for a part: 2 of 6 gives the line, while 0 of 6 and 6 of 6 give none.
    EXPECT_EQ(DeliveryPlanSectionRules::fulfilledLine(item(3, 6, 2), QStringLiteral("pcs")),
              std::optional<QString>(QStringLiteral("Fulfilled: 2 pcs")));
    EXPECT_FALSE(DeliveryPlanSectionRules::fulfilledLine(item(3, 6, 6), QStringLiteral("pcs")).has_value());
    EXPECT_FALSE(DeliveryPlanSectionRules::fulfilledLine(item(3, 6, 0), QStringLiteral("pcs")).has_value());
}
