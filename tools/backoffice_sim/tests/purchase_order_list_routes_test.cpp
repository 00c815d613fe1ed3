/*
 * Asks the simulator for one device's purchase orders over a range of days counted back from today
 * and checks their ids, order and contents. A fixture built on the shared one has the office
 * generate three orders, which are listed beside its demo orders. The tests push further orders
 * straight into the state's documents before listing, so they cover the reading side and not the
 * call that saves an order.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

using namespace backoffice_sim;
namespace sim = backoffice_sim::testing;

namespace {

// Wraps the list call and the reading of its ids. Dates are worked out from the current day,
// because the expected demo orders move along with it.
class PurchaseOrderListRoutes : public sim::SimFixture {
protected:
    // The three orders asked for here are the ones listed as GPO-1 to GPO-3.
    BackOfficeOptions options() override {
        BackOfficeOptions o;
        o.purchaseOrders = 3;
        return o;
    }
    // Both ends count in days before today and are inclusive: 3 and 3 ask for the single day three
    // days ago, 3 and 0 for that day up to today. The first number must not be the smaller one.
    sim::Answer list(const char* device, int fromDaysBack, int toDaysBack) {
        const QDate today = QDate::currentDate();
        const Json body{{"deviceID", device},
                        {"fromDate", today.addDays(-fromDaysBack).toString("yyyy-MM-dd").toStdString()},
                        {"toDate", today.addDays(-toDaysBack).toString("yyyy-MM-dd").toStdString()}};
        return client->call("POST", QStringLiteral("v1/merchant/%1/oldPurchaseOrderDetail").arg(DemoData::kChainId),
                            &body);
    }
    static QStringList idsOf(const sim::Answer& answer) {
        QStringList ids;
        // An answer without the list yields no ids, because the default is an empty array. value()
        // returns a copy, which the loop keeps alive after the parsed answer is gone.
        for (const Json& order : answer.json().value("purchaseOrder", Json::array())) {
            ids << QString::fromStdString(order["purchaseOrderSummary"][0]["purchaseOrderID"].get<std::string>());
        }
        return ids;
    }
};

TEST_F(PurchaseOrderListRoutes, ADevicesOrdersOfTheRangeComeNewestFirstUnderTheListsKeys) {
    client->signIn();
    // The time of 23:59 puts this order ahead of the day's others. It has an "ID" but no
    // "purchaseOrderID", so the list is expected to name it "1".
    Json posted{{"ID", 1}, {"deviceID", "7"}, {"orderCreationTimeLocal",
                                                QDate::currentDate().toString("yyyy-MM-dd 23:59:00").toStdString()},
                {"grossBill", 55.5}, {"vendorName", "Acme"},
                {"productsList", Json::array({{{"productID", 101}, {"productName", "Tea"}, {"quantity", 2.0},
                                               {"productActualPrice", 20.0}, {"productValue", 40.0}}})}};
    office->state().documents["purchaseOrder"].push_back(posted);
    const sim::Answer today = list("7", 0, 0);
    ASSERT_EQ(today.status, 200) << today.body.toStdString();
    EXPECT_EQ(idsOf(today), (QStringList{"1", "PO-1203", "PO-1202", "PO-1201", "GPO-3", "GPO-2", "GPO-1"}))
        << "the posted order, the demo ones and the generated ones, newest first";
    const Json first = today.json()["purchaseOrder"][0];
    EXPECT_EQ(first["purchaseOrderSummary"][0]["vendorName"], "Acme");
    EXPECT_EQ(first["purchaseOrderDetail"][0]["productName"], "Tea");
    // Index 1 is PO-1203, the newest demo order, right after the posted one.
    const Json demo = today.json()["purchaseOrder"][1];
    EXPECT_FALSE(demo["purchaseOrderDetail"][1].contains("productActualPrice")) << "a line priced by its sales alone";
    // The gap between the commas is kept, so a discount without a name does not shift the ones
    // after it.
    EXPECT_EQ(demo["purchaseOrderDetail"][0]["discountNames"], "Festive,,Bulk");
    EXPECT_EQ(demo["purchaseOrderPayment"].size(), 4u);

    EXPECT_EQ(idsOf(list("7", 3, 3)), QStringList{"PO-1188"}) << "only the range's days";
    // Finding nothing is still HTTP 200; the refusal is in the body's "status". The default of
    // true below makes a missing "status" fail the check.
    const sim::Answer other = list("8", 3, 0);
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(other.json().value("status", true), false) << "another device has none";
    EXPECT_EQ(other.json().value("message", ""), "No data found");
    // The first date is not written year first, which has to end in a 400 and not in the "No data
    // found" answer.
    const Json wrong{{"deviceID", "7"}, {"fromDate", "01-03-2024"}, {"toDate", "2024-03-03"}};
    EXPECT_EQ(client->call("POST", QStringLiteral("v1/merchant/%1/oldPurchaseOrderDetail").arg(DemoData::kChainId), &wrong)
                  .status,
              400);
}

TEST_F(PurchaseOrderListRoutes, AnUpdatedOrderIsListedOnceAsLastSaved) {
    client->signIn();
    // As "updatePurchaseOrder" keeps it: the body under its next number.
    office->state().documents["purchaseOrder"].push_back(
        Json{{"ID", 1}, {"deviceID", "7"}, {"purchaseOrderID", "PO-1203"},
             {"orderCreationTimeLocal", QDate::currentDate().toString("yyyy-MM-dd 11:40:00").toStdString()},
             {"orderRemarks", "Changed on the second terminal"}, {"grossBill", 2500.0}});
    const sim::Answer today = list("7", 0, 0);
    EXPECT_EQ(idsOf(today), (QStringList{"PO-1203", "PO-1202", "PO-1201", "GPO-3", "GPO-2", "GPO-1"}))
        << "the update replaces the order it updates";
    const Json summary = today.json()["purchaseOrder"][0]["purchaseOrderSummary"][0];
    EXPECT_EQ(summary["orderRemarks"], "Changed on the second terminal");
    EXPECT_EQ(summary["grossBill"], 2500.0);
}

}  // namespace
