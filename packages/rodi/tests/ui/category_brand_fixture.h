#pragma once

#include "catalog_fixture.h"
#include "zt_database/daos/catalogue_group_daos.h"

namespace rodi::catalog_test {

// The demo catalogue with its brands, and what a back office could send
// besides: more categories (active or not) through the category table's
// accessor, and product rows changed in the product table.
class CategoryBrandTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        download<zt_sync::SyncBrand>();
    }
    // Categories `first`, `first + 1`, ... named "Group <id>", after the demo's five.
    static void addCategories(int count, qint64 first, bool active) {
        auto dao = use<zt_database::CategoryDao>();
        for (qint64 id = first; id < first + count; ++id)
            zt_testing::await(dao->insert(zt_database::Categories{id, QStringLiteral("Group %1").arg(id), QString(),
                                                                  QStringLiteral("Regular"), std::nullopt, active, id}));
    }
    static qint64 firstProductOf(const std::string& where) {
        return count("SELECT product_i_d FROM product_entity WHERE " + where + " ORDER BY product_i_d LIMIT 1");
    }
};

}  // namespace rodi::catalog_test
