#pragma once

#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_database/daos/base_dao.h"

namespace zt_testing {

// Points the database holder at a fresh documents folder: the service locator
// is reset and holds a FixedDatabaseEnvironment for the app "Sellory" in
// `environment`, with its temporary files under `documents`/tmp. The file
// itself is made by the first statement.
void useTestDatabase(const QString& documents, const QString& environment = QStringLiteral("Prod"));

// A category as the database tests write it: the id and the name; the other
// columns of category_entity take fixed values.
struct TestCategory {
    qint64 id;
    QString name;
};

// A small accessor over category_entity. Its writes go through BaseDao, so a
// test or benchmark runs the very path a download takes.
class TestCategoryDao : public zt_database::BaseDao<std::vector<zt_database::SqlValue>, TestCategory,
                                                    zt_database::CategoryEntityTable> {
public:
    using BaseDao::BaseDao;
    zt_database::CategoryEntityTable& table() override;
    QCoro::Task<qint64> insertDto(TestCategory dto) override { return insertOnWorker(std::move(dto)); }
    // The stored names, by id.
    QCoro::Task<std::vector<QString>> names();

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const TestCategory& dto) override;
};

}  // namespace zt_testing
