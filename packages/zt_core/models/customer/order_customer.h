#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/company_info.h"
#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_info.h"

namespace zt_core {

struct CustomerDetail;

// The customer of a sale as the order payload carries it.
struct OrderCustomer {
    CustomerInfo customer;
    std::optional<CompanyInfo> companyInfo;
    std::optional<Json> loyaltyPointsRedeemed;  // as the caller gave it
    std::vector<CustomerAddress> customerAddress;

    // The customer read for the sale, with the loyalty points used in it.
    static OrderCustomer fromDetail(const CustomerDetail& detail, std::optional<Json> loyaltyPointsRedeemed);

    // The customer's order form with the company, phone, GST number,
    // addresses and loyalty points of the sale filled in; keys the form
    // already has keep their place.
    Json toJson() const;
};

}  // namespace zt_core
