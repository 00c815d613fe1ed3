#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zt_sync {

// The headings the manual sync page lists steps under, by their integer id.
enum class SyncGroupEnum { uncategorized, master, discount, user, setting, customer };

int groupIdOf(SyncGroupEnum group);
// The first member with that id; `uncategorized` for any other.
SyncGroupEnum syncGroupFromId(int id);
// "SyncGroupEnum.master".
QString toString(SyncGroupEnum group);

// What the plan knows of a step by its type name: its group, the store
// setting that gates it, whether it reports pages, and the names the
// developer tools look its replies and tables up by (empty: the defaults
// derived from the name).
struct SyncStepInfo {
    const char* typeName;
    int groupId;
    const char* settingName;  // null: not gated
    bool hasSubProgress;
    QStringList debugApiEndpoints;
    QStringList debugTableNames;
};
// Every step of the download, in the order the plan's table gives them.
const std::vector<SyncStepInfo>& syncStepCatalogue();

// The type name with every "Sync" removed: "CounterUseCase", "HSNTaxSlab".
QString syncStepDisplayName(const QString& typeName);
// "_" (or "-") before an upper-case letter that follows a lower-case letter
// or a digit, or that follows a letter or digit and precedes a lower-case
// letter; then lower-cased: "HSNTaxSlab" gives "hsn_tax_slab".
QString syncSnakeCase(const QString& name);
QString syncKebabCase(const QString& name);
QStringList defaultDebugApiEndpoints(const QString& typeName);
QStringList defaultDebugTableNames(const QString& typeName);

// One master-data download step. Steps are factories of the service locator,
// so each plan holds fresh objects and a progress callback set by one run
// never reaches another.
class SyncUseCase {
public:
    // (pages announced, pages in all); set by the runner, called only by the
    // steps that download page by page.
    using ProgressCallback = std::function<void(int done, int total)>;

    virtual ~SyncUseCase() = default;

    // Downloads and writes; fails with the error of the request or the write.
    virtual QCoro::Task<void> call() = 0;

    const QString& typeName() const { return typeName_; }
    QString displayName() const { return syncStepDisplayName(typeName_); }
    virtual int groupId() const { return info_->groupId; }
    virtual bool requiresSetting() const { return info_->settingName != nullptr; }
    virtual std::optional<QString> settingName() const;
    virtual bool hasSubProgress() const { return info_->hasSubProgress; }
    virtual QStringList debugApiEndpoints() const;
    virtual QStringList debugTableNames() const;

    ProgressCallback onProgress;

protected:
    // Throws std::logic_error for a name the catalogue does not hold.
    explicit SyncUseCase(const char* typeName);

    void reportPage(int done, int total) const {
        if (onProgress) onProgress(done, total);
    }

private:
    QString typeName_;
    const SyncStepInfo* info_;
};

}  // namespace zt_sync
