/*
 * Checks two conversions of the domain models: an e-way bill form into its normalised copy, and a
 * parsed invoice document into the data shown for a proforma. The tests build their input in
 * memory, convert it and compare the fields of the result. The proforma test keeps one complete
 * JSON invoice and cuts parts out of copies of it to reach the cases without a customer and
 * without a summary.
 */
#include <gtest/gtest.h>

#include "rodi/domain/models/proforma_data.h"
#include "rodi/domain/models/use_case_params.h"

using namespace rodi;

TEST(EWayBillFormDetails, EveryTextIsTrimmedAndOnlyTheSupplyTypeUpperCased) {
    EWayBillFormDetails typed;
    typed.supplyType = QStringLiteral("  outward ");
    typed.subSupplyType = QStringLiteral(" Supply ");
    typed.documentNumber = QStringLiteral("\tINV-42 ");
    typed.vehicleNumber = QStringLiteral(" ka01ab1234");
    typed.transporterGstn = QStringLiteral("29ABCDE1234F1Z5  ");
    typed.shippingPinCode = QStringLiteral(" 560001 ");
    typed.shippingState = QStringLiteral("Karnataka\n");
    const EWayBillFormDetails form = typed.normalised();
    EXPECT_EQ(form.supplyType, "OUTWARD");
    EXPECT_EQ(form.subSupplyType, "Supply");  // only the supply type changes case
    EXPECT_EQ(form.documentNumber, "INV-42");
    EXPECT_EQ(form.vehicleNumber, "ka01ab1234");
    EXPECT_EQ(form.transporterGstn, "29ABCDE1234F1Z5");
    EXPECT_EQ(form.shippingPinCode, "560001");
    EXPECT_EQ(form.shippingState, "Karnataka");
    // transportMode was not set above, so this also holds that an unset text comes through as
    // empty.
    EXPECT_EQ(form.transportMode, "");
    EXPECT_EQ(typed.supplyType, "  outward ");  // the typed form is kept as typed
}

TEST(ProformaData, TheFirstSummaryAndCustomerStandForTheInvoiceAndNoSummaryShowsNothing) {
    const zt_core::Json invoice = zt_core::Json::parse(R"({
        "PISummary": [{"proformaInvoiceID": "PI-7-1", "netBill": 200}, {"proformaInvoiceID": "PI-7-2"}],
        "PIDetail": [{"ID": 1, "proformaInvoiceID": "PI-7-1", "productName": "Tea", "quantityOrdered": 2,
                      "productValue": 120},
                     {"ID": 2, "proformaInvoiceID": "PI-7-1", "productName": "Cake", "quantityOrdered": 1,
                      "productValue": 80}],
        "customerInfo": [{"customerID": 4, "firstName": "Anna", "address": [], "orders": []},
                         {"customerID": 5, "firstName": "Ravi", "address": [], "orders": []}]})");
    const zt_core::PiData document = zt_core::PiData::fromJson(invoice);
    const std::optional<ProformaData> data = ProformaData::of(document);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->summary.proformaInvoiceID, "PI-7-1");
    ASSERT_EQ(data->items.size(), 2u);
    EXPECT_EQ(data->items[1].productName, "Cake");
    // Compared with the document's own total and not with a literal, so the check holds whatever
    // rule computes the amounts.
    EXPECT_EQ(data->amountDetail.total(), document.amountDetail().total());
    ASSERT_TRUE(data->customer.has_value());
    EXPECT_EQ(data->customer->info.customerID, 4);

    // Works on a copy because the full invoice is needed again below. Without a customer there is
    // still a result, just with an empty customer.
    zt_core::Json withoutCustomer = invoice;
    withoutCustomer.erase("customerInfo");
    EXPECT_FALSE(ProformaData::of(zt_core::PiData::fromJson(withoutCustomer))->customer.has_value());

    // The items and customers are still there; the empty summary list alone makes of() return
    // nothing.
    zt_core::Json withoutSummary = invoice;
    withoutSummary["PISummary"] = zt_core::Json::array();
    EXPECT_FALSE(ProformaData::of(zt_core::PiData::fromJson(withoutSummary)).has_value());
}
