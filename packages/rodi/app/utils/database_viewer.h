#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QListWidget;
class QTableWidget;
class QLabel;

namespace zt_database {
class AppDatabase;
}

namespace rodi {

// The developer's browser of the local tables: the table names on the left,
// the first rows of the chosen one on the right. Read-only: it issues SELECTs
// alone, the cells cannot be edited, and a table name is only ever one the
// database itself listed. Columns declared secret show "••••".
class SpecificSqlDbViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowLimit = 200;

    // Opens on `tableName` once shown (the whole browser when it is empty or
    // not a table of the database).
    SpecificSqlDbViewer(std::shared_ptr<zt_database::AppDatabase> database, QString tableName,
                        QWidget* parent = nullptr);

    // Lists the tables, then shows the named one; done when both are in.
    QCoro::Task<void> load();
    QCoro::Task<void> showTable(QString tableName);

    QStringList tables() const { return tables_; }
    // The database's own table names, in name order.
    static QCoro::Task<QStringList> listTables(std::shared_ptr<zt_database::AppDatabase> database);

private:
    std::shared_ptr<zt_database::AppDatabase> database_;
    QString initialTable_;
    QStringList tables_;
    QListWidget* list_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* caption_ = nullptr;
};

// From the billing screen's developer option: the local database must be
// open ("AppDatabase not initialized. Call DbHelper.instance.init() first."
// otherwise), and the browser opens only after the developer access code.
void openDatabaseViewerImpl(QWidget* context);

// From the developer page, which the access code already opened: the whole
// browser over the open database, or its failure text as a snack bar.
void openDatabaseBrowser(QWidget* context);

// From a sync item's debug action, behind the same access code: the first of
// its table names the database has, else the whole browser after "No exact
// table found for: …".
void openSyncTablesViewer(QWidget* context, QStringList tableNames);
// From the manual sync sheet's "View Table" (offered only while the
// developer switches are on, which only the developer page sets): the first
// of the names the database has, else the whole browser after "No exact
// table found for: …". Without an open database its failure text is shown
// as a snackbar.
QCoro::Task<void> openSyncStepTableViewer(QWidget* context, QStringList tableNames);
// The message when none of the names is a table; none when one is.
std::optional<QString> missingTablesMessage(const QStringList& tableNames, const QStringList& tables);

}  // namespace rodi
