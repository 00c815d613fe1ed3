// The billing page of each kind of document on a till made ready the short
// way, at 1280 px: its header names the document for the cashier and never
// shows the held orders' filter code ("PROFORMA_INVOICEID"). Pictures
// "retail_road_document_header_<kind>.png".

#include <gtest/gtest.h>

#include "retail_road_fixture.h"
#include "rodi/domain/models/billing_param.h"

using namespace rodi;

class DocumentBillingHeaderRoadTest : public RetailRoadFaultTest {
protected:
    BillingPage* openBillingAs(std::shared_ptr<const BillingParam> param) {
        showProgramRoot(1280, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = BillingPage::withBlocProvider(std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
        }, 20000));
        settle(100);
        return page;
    }
};

TEST_F(DocumentBillingHeaderRoadTest, EachDocumentsHeaderNamesItAndShowsNoCode) {
    struct Case {
        const char* kind;
        std::function<std::shared_ptr<const BillingParam>()> param;
        const char* title;
    };
    const Case cases[] = {
            {"sale", [] { return std::shared_ptr<const BillingParam>(); }, nullptr},
            {"sales_order", [] { return std::make_shared<SalesOrderModeBillingParam>(); }, "Create Sales Order"},
            {"quotation", [] { return std::make_shared<SalesQuotationModeBillingParam>(); }, "Create Sales Quotation"},
            {"proforma", [] { return std::make_shared<ProformaModeBillingParam>(); }, "Create Proforma Invoice"},
    };
    const QStringList codes{"ORDER", "SALES_ORDER", "SALES_QUOTATION", "PROFORMA_INVOICEID"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BillingPage* page = openBillingAs(c.param());
        ASSERT_NE(page, nullptr) << roadTrace();
        QWidget* header = roadShownNamed<QWidget>(QStringLiteral("billingHeaderLarge"));
        ASSERT_NE(header, nullptr) << roadTrace();
        QStringList shown;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible()) shown << label->text();
        }
        for (const QString& code : codes) EXPECT_FALSE(shown.contains(code)) << code.toStdString();
        EXPECT_NE(roadShownNamed<QWidget>(QStringLiteral("holdPill")), nullptr) << "the header's own pills stay";
        if (c.title) {
            EXPECT_TRUE(shown.contains(QString::fromLatin1(c.title))) << shown.join(u'|').toStdString();
        }
        roadShot(QStringLiteral("document_header_") + QString::fromLatin1(c.kind));
        closeRoot();
    }
}
