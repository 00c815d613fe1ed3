#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/dao_clock.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/weighing_scale_rows.h"

namespace zt_database {

// The scales saved from the scale settings. At most one is the default:
// saveScale and setDefaultScale clear the old flag and set the new one in
// one transaction, so watchers never see a list without the default between.
class WeighingScaleDao : public BaseDao<SavedWeighingScale, SavedWeighingScale, WeighingScaleEntityTable> {
public:
    using Rows = std::vector<SavedWeighingScale>;

    explicit WeighingScaleDao(std::shared_ptr<AppDatabase> database, DaoClock clock = systemDaoClock())
        : BaseDao(std::move(database)), clock_(std::move(clock)) {}

    WeighingScaleEntityTable& table() override { return attachedDatabase().weighingScaleEntity(); }

    // The default first, then display name, then system name (case-sensitive);
    // a failed read goes to onError.
    std::unique_ptr<WatchQuery> watchAll(std::function<void(const Rows&)> onData,
                                         WatchQuery::ErrorHandler onError = {});
    QCoro::Task<Rows> getAll();
    QCoro::Task<std::optional<SavedWeighingScale>> getByScaleId(QString id);
    // Upserts the row alone; another default is left as it is.
    QCoro::Task<qint64> insert(SavedWeighingScale row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(SavedWeighingScale row) override { return insert(std::move(row)); }
    QCoro::Task<void> saveScale(SavedWeighingScale row);
    // An unknown id leaves no default at all.
    QCoro::Task<void> setDefaultScale(QString id);
    QCoro::Task<int> updateDisplayName(QString id, QString displayName);
    QCoro::Task<int> deleteById(QString id);

private:
    qint64 nowMillis() const { return clock_().toMSecsSinceEpoch(); }

    DaoClock clock_;
};

}  // namespace zt_database
