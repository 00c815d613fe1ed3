#include "zt_testing/database/test_database.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/entities/row_support.h"
#include "zt_testing/test_support.h"

namespace zt_testing {

using namespace zt_database;

void useTestDatabase(const QString& documents, const QString& environment) {
    await(zt_core::CoreDependencyInjection::reset());
    zt_core::CoreDependencyInjection::registerSingleton<DatabaseEnvironment>(std::make_shared<FixedDatabaseEnvironment>(
        QStringLiteral("Sellory"), environment, documents, documents + QStringLiteral("/tmp")));
}

CategoryEntityTable& TestCategoryDao::table() { return attachedDatabase().categoryEntity(); }

qint64 TestCategoryDao::writeOnWorker(SQLite::Database& db, const TestCategory& dto) {
    const auto& t = declarationOf<CategoryEntityTable>();
    const std::vector<SqlValue> values{dto.id, dto.name, QString(), QStringLiteral("T"), SqlValue(), true, 0};
    return upsertColumns(db, t, t.rowColumns(values), [&t, &values] { return t.rowText(values); });
}

QCoro::Task<std::vector<QString>> TestCategoryDao::names() {
    auto read = attachedDatabase().run([](SQLite::Database& d) {
        std::vector<QString> out;
        for (const auto& row : selectRows(d, "SELECT category_name FROM category_entity ORDER BY category_i_d"))
            out.push_back(row.value("category_name").toString());
        return out;
    });
    co_return co_await std::move(read);
}

}  // namespace zt_testing
