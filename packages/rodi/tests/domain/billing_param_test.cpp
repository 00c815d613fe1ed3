#include <memory>

#include <gtest/gtest.h>

#include "rodi/domain/models/billing_param.h"

using namespace rodi;

TEST(DocumentModeBillingParam, EachModeHasItsTitleAndModeAndTheBaseAnswersOtherwise) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        const char* title;
        BillingMode mode;
    };
    const Row rows[] = {
        {std::make_shared<ProformaModeBillingParam>(), "Create Proforma Invoice", BillingMode::proformaInvoice},
        {std::make_shared<SalesOrderModeBillingParam>(), "Create Sales Order", BillingMode::salesOrder},
        {std::make_shared<SalesQuotationModeBillingParam>(), "Create Sales Quotation", BillingMode::salesQuotation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.param->title(), row.title);
        EXPECT_EQ(row.param->billingMode(), row.mode);
        EXPECT_EQ(row.param->headerSvgIcon(), std::nullopt);
        EXPECT_FALSE(row.param->showHeaderIcon());
        EXPECT_FALSE(row.param->isDineIn());
        EXPECT_FALSE(row.param->isTakeaway());
        EXPECT_FALSE(row.param->isRestaurantOrder());
    }
}
