#include <QLabel>

#include "home_page_fixture.h"

// The chain's name in the large home's header keeps to its cap: a short one
// on its one line, a long one wrapped onto as many lines as it needs, each
// shown whole, and the chain id under it.
TEST_F(HomePageTest, ALongChainNameWrapsWithinItsCapAndShowsWhole) {
    storeSessionRecords();
    const struct {
        const char* what;
        const char* name;
        int lines;
    } cases[] = {
        {"the demo chain's name", "Sellory Demo Chain", 1},
        {"a name of two lines", "Sellory Demo Chain of Fine Stores and Groceries", 2},
        {"a name of three lines",
         "The Sellory Demo Chain of Fine Stores, Groceries, Bakeries, Pharmacies and Household Goods of Karnataka", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql(std::string("UPDATE chain_entity SET company_name = '") + c.name + "'");
        zt_testing::await(zt_auth::SessionManager::instance().getMeta());
        showHome(1280, 800);
        ASSERT_TRUE(waitVisible(QStringLiteral("homeChainName")));
        auto* name = static_cast<QLabel*>(visibleNamed(QStringLiteral("homeChainName")));
        auto* id = static_cast<QLabel*>(visibleNamed(QStringLiteral("homeChainId")));
        ASSERT_NE(id, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
        EXPECT_LE(name->width(), 320) << "its cap";
        // Whole: as tall as its text needs at the width it was given, and the
        // id below it, not over it.
        EXPECT_GE(name->height(), name->heightForWidth(name->width()));
        const int lineHeight = name->fontMetrics().lineSpacing();
        EXPECT_EQ((name->heightForWidth(name->width()) + lineHeight / 2) / lineHeight, c.lines)
            << name->heightForWidth(name->width()) << " at " << name->width();
        EXPECT_GE(id->mapTo(scope, QPoint(0, 0)).y(), name->mapTo(scope, QPoint(0, name->height())).y());
        EXPECT_TRUE(id->text().startsWith(QStringLiteral("Chain ID: ")));
        shoot(QStringLiteral("home_chain_name_%1_lines.png").arg(c.lines));
    }
}
