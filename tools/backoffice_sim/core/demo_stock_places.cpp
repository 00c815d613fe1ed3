/*
 * Supplies the fixed warehouse and vendor records as JSON literals, independent of the data set's
 * seed and product count.
 */
#include "tools/backoffice_sim/core/demo_data.h"

namespace backoffice_sim {

// Every key of the warehouse download is given: its "users" list must be
// there (an empty one will do) or the terminal refuses the whole download.
Json DemoData::demoWarehouse() {
    // Keys without a value are given as "" or 0 rather than dropped, which keeps the record
    // complete. The pincode is a number, while the phone and its code are strings.
    return Json{{"warehouseID", kDemoWarehouse},
                {"chainID", kChainId},
                {"warehouseName", "Demo Warehouse"},
                {"shortCode", "DWH"},
                {"warehouseAddLine1", "Plot 7, Industrial Area"},
                {"warehouseAddLine2", ""},
                {"warehouseAddCity", "Bengaluru"},
                {"warehouseAddState", "Karnataka"},
                {"warehouseAddCountry", "India"},
                {"warehouseAddPincode", 560058},
                {"warehousePhoneCode", "91"},
                {"warehousePhone", "9000000031"},
                {"warehouseEmail", "warehouse@demo.sellory.example"},
                {"startDate", "2024-01-01"},
                {"endDate", ""},
                {"timezone", "Asia/Kolkata"},
                {"tags", ""},
                {"remarks", ""},
                {"stockRequestRecipients", "warehouse@demo.sellory.example"},
                {"isTrial", 0},
                {"isActive", 1},
                {"isDeactivated", 0},
                {"gstNumber", ""},
                {"users", Json::array({1})}};
}

// Each account id repeats its vendor id (41 gives "VND-41") and the account name repeats the
// vendor name. The literals are not derived from each other, so change both places together.
Json DemoData::demoVendors() {
    return Json::array({{{"vendorID", 41}, {"vendorName", "Hill Farms Supplies"}, {"vendorAccountID", "VND-41"},
                         {"vendorAccountName", "Hill Farms Supplies"}},
                        {{"vendorID", 42}, {"vendorName", "Sunrise Packaging"}, {"vendorAccountID", "VND-42"},
                         {"vendorAccountName", "Sunrise Packaging"}}});
}

}  // namespace backoffice_sim
