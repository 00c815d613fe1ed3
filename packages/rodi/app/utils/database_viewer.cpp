/*
 * Lets a developer look at the tables of the local SQLite database and decides how that viewer
 * gets opened. The open functions fetch the shared database, some of them behind a password
 * dialog, and lead to pushViewer, which pushes the widget and then starts load(). load() fills the
 * name list and may show one table; later selections in the list call showTable, which reads rows
 * through the database's run() and fills the grid. showTable accepts just the names held in
 * tables_, so load() has to store them first. The widget or screen can vanish while a coroutine is
 * suspended, so a QPointer is tested after the wait before either is touched again.
 */
#include "rodi/app/utils/database_viewer.h"

#include <stdexcept>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/entities/table_info.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

// Plain values copied out of the query, so nothing here depends on the statement once the callback
// has returned. Each row holds one cell per entry in columns, in the same order.
struct TableRows {
    QStringList columns;
    std::vector<QStringList> rows;
};

// A name the database listed, quoted as an identifier.
QString quotedName(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

// Builds the widgets without querying anything; the list stays empty until load() runs.
SpecificSqlDbViewer::SpecificSqlDbViewer(std::shared_ptr<zt_database::AppDatabase> database, QString tableName,
                                         QWidget* parent)
    : QWidget(parent), database_(std::move(database)), initialTable_(std::move(tableName)) {
    setObjectName(QStringLiteral("databaseViewer"));
    auto* row = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("databaseViewerTables"));
    list_->setMaximumWidth(280);
    row->addWidget(list_);
    auto* column = new QVBoxLayout;
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("databaseViewerCaption"));
    // Table names come from the file, which another program may have written.
    caption_->setTextFormat(Qt::PlainText);
    column->addWidget(caption_);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("databaseViewerRows"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(grid_, 1);
    row->addLayout(column, 1);
    // Fires for mouse and keyboard selection alike. Nobody awaits the task started here, so it is
    // handed to runGuarded.
    connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        zt_logging::runGuarded(showTable(name), QStringLiteral("SpecificSqlDbViewer"));
    });
}

QCoro::Task<void> SpecificSqlDbViewer::load() {
    QPointer<SpecificSqlDbViewer> self(this);
    // The coroutine holds its own share of the database, which therefore outlives the widget if
    // that is deleted during the wait.
    auto database = database_;
    auto listing = listTables(database);
    const QStringList names = co_await std::move(listing);
    if (!self) co_return;
    // Must come before the showTable call below, which returns at once for a name missing from
    // tables_.
    tables_ = names;
    // With signals on, setCurrentRow would emit currentTextChanged and start a second showTable
    // beside the one awaited below.
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(names);
    if (names.contains(initialTable_)) {
        list_->setCurrentRow(static_cast<int>(names.indexOf(initialTable_)));
        auto shown = showTable(initialTable_);
        co_await std::move(shown);
    }
}

// Static, so openFirstExistingTable can ask for the names before a viewer exists. Views and
// indexes are left out by the type filter.
QCoro::Task<QStringList> SpecificSqlDbViewer::listTables(std::shared_ptr<zt_database::AppDatabase> database) {
    auto listing = database->run([](SQLite::Database& db) {
        QStringList names;
        SQLite::Statement query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (query.executeStep()) names << QString::fromStdString(query.getColumn(0).getString());
        return names;
    });
    co_return co_await std::move(listing);
}

// The name is taken by value because the coroutine still needs it after suspending, when a
// caller's string could be gone.
QCoro::Task<void> SpecificSqlDbViewer::showTable(QString tableName) {
    // SQL cannot bind a table name as a parameter, so the name becomes part of the query text.
    // Admitting listed names alone, and quoting them, keeps it a single identifier: a table called
    // a"b gives SELECT * FROM "a""b" LIMIT 200.
    if (!tables_.contains(tableName)) co_return;
    QPointer<SpecificSqlDbViewer> self(this);
    auto database = database_;
    const std::string sql =
        (QStringLiteral("SELECT * FROM ") + quotedName(tableName) + QStringLiteral(" LIMIT ") + QString::number(kRowLimit))
            .toStdString();
    // The callback captures the query text and not the widget, so it can run whether or not the
    // viewer still exists.
    auto reading = database->run([sql](SQLite::Database& db) {
        TableRows out;
        SQLite::Statement query(db, sql);
        // Column names are known before the first step, so an empty table still gets its headers.
        for (int i = 0; i < query.getColumnCount(); ++i) out.columns << QString::fromUtf8(query.getColumnName(i));
        while (query.executeStep()) {
            QStringList cells;
            for (int i = 0; i < query.getColumnCount(); ++i) {
                const SQLite::Column cell = query.getColumn(i);
                // SQL NULL becomes the text "NULL", the same spelling the masking test below
                // compares with; change both together.
                cells << (cell.isNull() ? QStringLiteral("NULL") : QString::fromStdString(cell.getString()));
            }
            out.rows.push_back(std::move(cells));
        }
        return out;
    });
    const TableRows rows = co_await std::move(reading);
    if (!self) co_return;
    // Secret columns (passwords, keys, identity numbers) are never shown.
    QSet<int> hidden;
    // Collects the positions of secret columns within this result, not their names, so the grid
    // loop can test by index. A result column the declared table does not know gives null and is
    // not added.
    for (zt_database::TableInfo* table : database->allTables()) {
        if (table->actualTableName() != tableName) continue;
        for (int c = 0; c < static_cast<int>(rows.columns.size()); ++c) {
            const zt_database::Column* column = table->column(rows.columns[c]);
            if (column && column->isSecret()) hidden.insert(c);
        }
    }
    // The count is of rows fetched, not of rows in the table: with 1000 stored rows the caption
    // says "(200 rows shown)".
    caption_->setText(tableName + QStringLiteral(" (") + QString::number(rows.rows.size()) + QStringLiteral(" rows shown)"));
    // Drops the previous table's items and headers before the new dimensions are set.
    grid_->clear();
    grid_->setColumnCount(static_cast<int>(rows.columns.size()));
    grid_->setHorizontalHeaderLabels(rows.columns);
    grid_->setRowCount(static_cast<int>(rows.rows.size()));
    for (int r = 0; r < static_cast<int>(rows.rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows.rows[r].size()); ++c) {
            // A NULL in a secret column stays readable as NULL; other values there are replaced by
            // dots. The grid takes ownership of each item.
            const bool masked = hidden.contains(c) && rows.rows[r][c] != QLatin1String("NULL");
            grid_->setItem(r, c, new QTableWidgetItem(masked ? QStringLiteral("••••") : rows.rows[r][c]));
        }
    }
}

namespace {

// Throws instead of returning null, so callers can use the result unchecked. openDatabaseBrowser
// and openSyncStepTableViewer turn the exception into a snack bar; the other two openers let it
// pass to their caller.
std::shared_ptr<zt_database::AppDatabase> openedDatabase() {
    if (!zt_database::DbHelper::instance().hasDatabase()) {
        throw std::logic_error("AppDatabase not initialized. Call DbHelper.instance.init() first.");
    }
    return zt_database::DbHelper::instance().db();
}

// An empty tableName opens the browser with no table preselected.
void pushViewer(QWidget* screen, std::shared_ptr<zt_database::AppDatabase> database, const QString& tableName) {
    auto* viewer = new SpecificSqlDbViewer(std::move(database), tableName);
    zt_core::AppNavigator::openPush(screen, viewer);
    zt_logging::runGuarded(viewer->load(), QStringLiteral("SpecificSqlDbViewer"));
}

QCoro::Task<void> openFirstExistingTable(QPointer<QWidget> screen, std::shared_ptr<zt_database::AppDatabase> database,
                                         QStringList tableNames) {
    auto listing = SpecificSqlDbViewer::listTables(database);
    const QStringList tables = co_await std::move(listing);
    if (!screen) co_return;
    if (const std::optional<QString> message = missingTablesMessage(tableNames, tables)) {
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::warning;
        zt_core::showSnackBar(screen, *message, options);
        pushViewer(screen, database, QString());
        co_return;
    }
    // The caller's order decides, not the database's: for names b, a and tables a, b this opens b.
    // A match is certain here, since the message above was absent.
    for (const QString& name : tableNames) {
        if (tables.contains(name)) {
            pushViewer(screen, database, name);
            co_return;
        }
    }
}

}  // namespace

std::optional<QString> missingTablesMessage(const QStringList& tableNames, const QStringList& tables) {
    // Matching is exact and case-sensitive. Names x, y against a database with just z give "No
    // exact table found for: x, y. Opening database viewer." An empty name list also yields a
    // message.
    for (const QString& name : tableNames) {
        if (tables.contains(name)) return std::nullopt;
    }
    return QStringLiteral("No exact table found for: ") + tableNames.join(QStringLiteral(", ")) +
           QStringLiteral(". Opening database viewer.");
}

void openDatabaseViewerImpl(QWidget* context) {
    // Fetched before the dialog, so a missing database throws before a password is asked for.
    std::shared_ptr<zt_database::AppDatabase> database = openedDatabase();
    QPointer<QWidget> screen(context);
    zt_core::DeveloperPasswordDialog::show(context, [screen, database] {
        if (screen) pushViewer(screen, database, QString());
    });
}

void openDatabaseBrowser(QWidget* context) {
    std::shared_ptr<zt_database::AppDatabase> database;
    try {
        database = openedDatabase();
    } catch (const std::exception& e) {
        zt_core::showSnackBar(context, QString::fromUtf8(e.what()));
        return;
    }
    pushViewer(context, database, QString());
}

void openSyncTablesViewer(QWidget* context, QStringList tableNames) {
    std::shared_ptr<zt_database::AppDatabase> database = openedDatabase();
    QPointer<QWidget> screen(context);
    // The callback may run after this function has returned, so it owns its copies of the names
    // and the database and checks the screen again.
    zt_core::DeveloperPasswordDialog::show(context, [screen, database, names = std::move(tableNames)] {
        if (screen) zt_logging::runGuarded(openFirstExistingTable(screen, database, names), QStringLiteral("SpecificSqlDbViewer"));
    });
}

QCoro::Task<void> openSyncStepTableViewer(QWidget* context, QStringList tableNames) {
    QPointer<QWidget> screen(context);
    std::shared_ptr<zt_database::AppDatabase> database;
    try {
        database = openedDatabase();
    } catch (const std::exception& e) {
        if (screen) zt_core::showSnackBar(screen, QString::fromUtf8(e.what()));
        co_return;
    }
    auto opening = openFirstExistingTable(screen, std::move(database), std::move(tableNames));
    co_await std::move(opening);
}

}  // namespace rodi

#include "moc_database_viewer.cpp"
