#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/modifier_bundle_rows.h"

namespace zt_database {

// The three bundle tables: headers (this accessor's table), groups and
// members. The download goes through replaceFromNetwork; the inherited
// replaceAllFromNetwork would empty the headers only.
class BundleDao : public BaseDao<Bundles, zt_core::BundleDTO, BundlesEntityTable> {
public:
    explicit BundleDao(std::shared_ptr<AppDatabase> database) : BaseDao(database), database_(std::move(database)) {}

    BundlesEntityTable& table() override { return attachedDatabase().bundlesEntity(); }

    // The configuration of a bundle product: its header, its groups in stored
    // order (none stored: the one implicit group -1 "Bundle" of every member,
    // with the header's total quantity) and in each its members with their
    // catalogue products; a member whose product is not stored is left out,
    // its group kept. In grouped bundles a member of no stored group belongs
    // to none. None without a header; two headers for one bundle product
    // fail (DatabaseError). One worker job: header, groups, members and one
    // product read for all members.
    QCoro::Task<std::optional<zt_core::Bundle>> getBundleConfigByProduct(qint64 bundleProductId);
    // The header alone, upserted on (bundle id, bundle product id); remarks
    // and attributes are left out, so a stored text stays.
    QCoro::Task<qint64> insertDto(zt_core::BundleDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Bundles row) { return upsertOnWorker(std::move(row)); }

    // Each member adds a row (the id is the database's); the sum of the row
    // ids, 0 for none.
    QCoro::Task<qint64> insertBundleProductMap(std::vector<zt_core::BundleProductDTO> members, qint64 bundleId,
                                               qint64 bundleProductId);
    // Upserts on (bundle id, group id), every column replaced.
    QCoro::Task<qint64> insertBundleGroup(std::vector<zt_core::BundleGroupDTO> groups, qint64 bundleId,
                                          qint64 bundleProductId);
    // Members, groups, then headers; the number of headers deleted.
    QCoro::Task<int> clearTable();

    // The bundle download: the three tables emptied and every bundle written
    // (header, its groups when it has a group list, its members: those of
    // its groups in group order, else its own list) in one transaction, so a
    // failure keeps the stored bundles. The sum of the row ids written.
    QCoro::Task<qint64> replaceFromNetwork(std::vector<zt_core::BundleDTO> bundles);

    // Flags are true when the record's integer is greater than 0; the
    // member list counts as there when it is not empty or a group list came.
    static Bundles toEntity(const zt_core::BundleDTO& dto);
    static BundleGroups toGroupRow(const zt_core::BundleGroupDTO& dto, qint64 bundleId, qint64 bundleProductId);
    static BundleProductMapEntityCompanion toMemberCompanion(const zt_core::BundleProductDTO& dto, qint64 bundleId,
                                                             qint64 bundleProductId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::BundleDTO& dto) override {
        return upsertRow<BundlesEntityTable>(db, toEntity(dto));
    }

private:
    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
