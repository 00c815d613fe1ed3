#include <gtest/gtest.h>

#include "rodi/domain/models/use_case_params.h"

using namespace rodi;

TEST(EWayBillFormDetails, EveryTextIsTrimmedAndOnlyTheSupplyTypeUpperCased) {
    EWayBillFormDetails typed;
    typed.supplyType = QStringLiteral("  outward ");
    typed.subSupplyType = QStringLiteral(" Supply ");
    typed.documentNumber = QStringLiteral("\tINV-42 ");
    typed.vehicleNumber = QStringLiteral(" ka01ab1234");
    typed.transporterGstin = QStringLiteral("29ABCDE1234F1Z5  ");
    typed.shippingPinCode = QStringLiteral(" 560001 ");
    typed.shippingState = QStringLiteral("Karnataka\n");
    const EWayBillFormDetails form = typed.normalised();
    EXPECT_EQ(form.supplyType, "OUTWARD");
    EXPECT_EQ(form.subSupplyType, "Supply");  // only the supply type changes case
    EXPECT_EQ(form.documentNumber, "INV-42");
    EXPECT_EQ(form.vehicleNumber, "ka01ab1234");
    EXPECT_EQ(form.transporterGstin, "29ABCDE1234F1Z5");
    EXPECT_EQ(form.shippingPinCode, "560001");
    EXPECT_EQ(form.shippingState, "Karnataka");
    EXPECT_EQ(form.transportMode, "");
    EXPECT_EQ(typed.supplyType, "  outward ");  // the typed form is kept as typed
}
