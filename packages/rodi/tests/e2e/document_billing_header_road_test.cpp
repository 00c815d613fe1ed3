// The billing page of each kind of document after the real sign-in, at
// 1280 px: its header names the document for the cashier and never shows
// the held orders' filter code ("PROFORMA_INVOICEID"). Pictures
// "retail_road_document_header_<kind>.png".

#include <gtest/gtest.h>

#include "retail_road_fixture.h"
#include "rodi/domain/models/billing_param.h"

using namespace rodi;

class DocumentBillingHeaderRoadTest : public RetailRoadTest {
protected:
    // The document's billing page over the home, as its entry opens it.
    BillingPage* openBillingAs(std::shared_ptr<const BillingParam> param) {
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
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The sale's page through the home's tile and the counter; the
        // documents' pages then as their entries open them.
        BillingPage* page = c.title ? openBillingAs(c.param()) : openBillingThroughCounter();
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
            // The title, with the counter after it once one is chosen.
            const bool titled = std::any_of(shown.begin(), shown.end(),
                                            [&](const QString& t) { return t.startsWith(QString::fromLatin1(c.title)); });
            EXPECT_TRUE(titled) << shown.join(u'|').toStdString();
        }
        EXPECT_EQ(roadShown<zt_core::CounterSelectionWidget>(), nullptr) << "the counter is chosen";
        roadShot(QStringLiteral("document_header_") + QString::fromLatin1(c.kind));
        const QPointer<BillingPage> gone(page);
        ASSERT_TRUE(navigator().pop());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return gone.isNull() || !gone->isVisible(); })) << roadTrace();
    }
}
