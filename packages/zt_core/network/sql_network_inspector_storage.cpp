#include "zt_core/network/sql_network_inspector_storage.h"

#include <atomic>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <qcoro/qcorofuture.h>

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/network/network_error.h"

namespace zt_core {

struct SqlNetworkInspectorStorage::Worker {
    std::unique_ptr<SQLite::Database> db;
    QThreadPool pool;
    // The write-ahead log is copied into the file by a connection of its
    // own, beside the writer: run by the saving connection (SQLite's
    // automatic checkpoint), the copy and its sync made every hundredth save
    // some 15 ms instead of under 1. The log starts again only once a copy
    // caught up with the writer, so under saves without a pause the writer
    // copies it itself when it passes kWalLimitFrames pages.
    std::string path;
    std::unique_ptr<SQLite::Database> checkpointDb;
    QThreadPool checkpointPool;
    int savesSinceCheckpoint = 0;
    static constexpr int kSavesPerCheckpoint = 50;
    static constexpr int kWalLimitFrames = 1000;  // SQLite's own automatic checkpoint size
    std::atomic<int> walFrames{0};
    std::atomic<bool> caughtUp{false};

    Worker() {
        // One thread: statements run one after another, in the order given.
        pool.setMaxThreadCount(1);
        checkpointPool.setMaxThreadCount(1);
    }
    ~Worker() {
        pool.waitForDone();
        checkpointPool.waitForDone();
    }
    // On the worker's thread, after a save.
    void checkpointNowAndThen() {
        // The copy caught up: the writer's own checkpoint finds nothing left
        // to copy (no sync) and lets the log start again at the next save.
        if (caughtUp.exchange(false)) db->exec("PRAGMA wal_checkpoint(PASSIVE)");
        if (++savesSinceCheckpoint < kSavesPerCheckpoint) return;
        savesSinceCheckpoint = 0;
        if (walFrames.load() > kWalLimitFrames) {
            db->exec("PRAGMA wal_checkpoint(PASSIVE)");
            return;
        }
        if (checkpointPool.activeThreadCount() > 0) return;  // one still runs
        checkpointPool.start([this] {
            try {
                if (!checkpointDb) checkpointDb = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
                // Passive: it never waits for the writer, nor the writer for
                // it. Again while the writer added frames meanwhile: the log
                // starts again only after a copy of all of it.
                for (int pass = 0; pass < 5; ++pass) {
                    SQLite::Statement q(*checkpointDb, "PRAGMA wal_checkpoint(PASSIVE)");
                    if (!q.executeStep()) break;
                    const int frames = q.getColumn(1).getInt();
                    const int copied = q.getColumn(2).getInt();
                    if (frames <= 0 || copied >= frames) {
                        caughtUp.store(true);
                        break;
                    }
                }
            } catch (...) {
                // The log is copied at the next one, or by SQLite when the file closes.
            }
        });
    }
    void closeCheckpointer() {
        checkpointPool.waitForDone();
        checkpointDb.reset();
    }
};

namespace {

template <typename R>
struct Outcome {
    std::optional<R> value;
    std::optional<std::string> error;
};
struct Nothing {};

template <typename R>
QCoro::Task<R> awaitOutcome(QFuture<Outcome<R>> future, std::shared_ptr<SqlNetworkInspectorStorage::Worker> keep) {
    Outcome<R> out = co_await future;
    keep.reset();
    if (out.error) throw NetworkError("Network inspector storage: " + *out.error);
    co_return std::move(*out.value);
}

// Runs `work` on the storage's thread and hands its result back to the caller's
// thread; a failure there is rethrown here. Not a coroutine itself: the work
// is handed to the pool at once and only the future is awaited.
template <typename R, typename F>
QCoro::Task<R> onWorker(std::shared_ptr<SqlNetworkInspectorStorage::Worker> worker, F work) {
    // The worker outlives every task: its destructor waits for the pool.
    QFuture<Outcome<R>> future = QtConcurrent::run(&worker->pool, [w = worker.get(), work = std::move(work)]() {
        Outcome<R> out;
        try {
            out.value.emplace(work(*w));
        } catch (const std::exception& e) {
            out.error = e.what();
        } catch (...) {
            out.error = "unknown failure";
        }
        return out;
    });
    return awaitOutcome<R>(std::move(future), std::move(worker));
}

QCoro::Task<void> discard(QCoro::Task<Nothing> task) { co_await std::move(task); }

SQLite::Database& openedDb(SqlNetworkInspectorStorage::Worker& w) {
    if (!w.db) throw std::runtime_error("the file is closed");
    return *w.db;
}

// Request headers as the JSON object of each name to its value; a name sent
// twice keeps its last value.
std::string requestHeadersText(const HttpHeaders& headers) {
    Json object = Json::object();
    for (const auto& [k, v] : headers) object[k.toStdString()] = v.toStdString();
    return object.dump();
}

// Answer headers as the JSON object of each name to the list of its values.
std::string responseHeadersText(const HttpHeaders& headers) {
    Json object = Json::object();
    for (const auto& [k, v] : headers) {
        Json& values = object[k.toStdString()];
        if (!values.is_array()) values = Json::array();
        values.push_back(v.toStdString());
    }
    return object.dump();
}

QString scalarText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// A stored header text that is not a JSON object (a list, not JSON at all)
// reads as no headers. A list of values gives one header per value.
HttpHeaders headersFromText(const std::string& text) {
    HttpHeaders out;
    if (text.empty()) return out;
    const Json object = parseJsonText(text);
    if (!object.is_object()) return out;
    for (const auto& [name, value] : object.items()) {
        const QString key = QString::fromStdString(name);
        if (value.is_array()) {
            for (const Json& item : value) out.emplace_back(key, scalarText(item));
        } else {
            out.emplace_back(key, scalarText(value));
        }
    }
    return out;
}

void bindOptionalText(SQLite::Statement& q, int index, const std::optional<QString>& value) {
    if (value) {
        q.bind(index, value->toStdString());
    } else {
        q.bind(index);
    }
}

std::optional<QString> optionalText(const SQLite::Column& c) {
    if (c.isNull()) return std::nullopt;
    return QString::fromStdString(c.getString());
}

}  // namespace

SqlNetworkInspectorStorage::SqlNetworkInspectorStorage(std::shared_ptr<Worker> worker, QString filePath)
    : worker_(std::move(worker)), filePath_(std::move(filePath)) {}

SqlNetworkInspectorStorage::~SqlNetworkInspectorStorage() = default;

QString SqlNetworkInspectorStorage::legacyFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromLatin1(kFileName));
}

bool SqlNetworkInspectorStorage::removeLegacyFile() {
    const QString file = legacyFilePath();
    bool removed = false;
    for (const QString& part : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        if (QFileInfo::exists(part) && QFile::remove(part)) removed = true;
    }
    return removed;
}

QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> SqlNetworkInspectorStorage::open(QString filePath) {
    if (filePath.isEmpty()) throw NetworkError("Network inspector storage: no file path");
    auto worker = std::make_shared<Worker>();
    // (The storage's operations hand their lambdas to the pool without a
    // coroutine frame in between: GCC 12 destroys lambda temporaries of a
    // co_await expression twice.)
    auto opening = onWorker<int>(worker, [path = filePath.toStdString()](Worker& w) {
        const QString file = QString::fromStdString(path);
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot make the folder of " + path);
        // The calls' bodies are recorded: the file is its owner's only, made
        // so before SQLite opens it (its journal files take the file's
        // rights), and a file of an older version is narrowed.
        constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!QFileInfo::exists(file)) {
            QFile created(file);
            if (!created.open(QIODevice::WriteOnly)) {
                throw std::runtime_error("Cannot create the network inspector file " + path);
            }
        }
        for (const QString& part : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
            if (QFileInfo::exists(part)) QFile::setPermissions(part, ownerOnly);
        }
        w.db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // A developer aid: losing the last call in a power cut is acceptable,
        // an fsync per recorded call is not.
        w.db->exec("PRAGMA journal_mode=WAL");
        w.db->exec("PRAGMA synchronous=NORMAL");
        w.db->exec("PRAGMA wal_autocheckpoint=0");
        // A log that started again is cut back to this on disk.
        w.db->exec("PRAGMA journal_size_limit=4194304");
        // Told the log's length in pages after every commit (this takes the
        // place of SQLite's automatic checkpoint, switched off above).
        sqlite3_wal_hook(
            w.db->getHandle(),
            [](void* worker, sqlite3*, const char*, int frames) {
                static_cast<Worker*>(worker)->walFrames.store(frames);
                return SQLITE_OK;
            },
            &w);
        w.path = path;
        w.db->exec(
            "CREATE TABLE IF NOT EXISTS network_call_entity ("
            " id TEXT NOT NULL PRIMARY KEY, method TEXT NOT NULL, base_url TEXT NOT NULL, path TEXT NOT NULL,"
            " request_headers TEXT NOT NULL DEFAULT '{}', request_body TEXT, request_time INTEGER NOT NULL,"
            " status_code INTEGER, response_headers TEXT NOT NULL DEFAULT '{}', response_body TEXT,"
            " response_time INTEGER, error TEXT)");
        // The prune after every save orders by the request time.
        w.db->exec(
            "CREATE INDEX IF NOT EXISTS network_call_entity_request_time ON network_call_entity (request_time)");
        // The journal files exist now; they take the owner-only rights too.
        for (const QString& part : {file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
            if (QFileInfo::exists(part)) QFile::setPermissions(part, ownerOnly);
        }
        return 0;
    });
    return whenOpened(std::move(opening), std::move(worker), std::move(filePath));
}

QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> SqlNetworkInspectorStorage::whenOpened(
    QCoro::Task<int> opening, std::shared_ptr<Worker> worker, QString filePath) {
    co_await std::move(opening);
    co_return std::shared_ptr<SqlNetworkInspectorStorage>(
        new SqlNetworkInspectorStorage(std::move(worker), std::move(filePath)));
}

QCoro::Task<void> SqlNetworkInspectorStorage::save(NetworkCall call) {
    return discard(onWorker<Nothing>(worker_, [call = std::move(call)](Worker& w) {
        SQLite::Database& db = openedDb(w);
        // An upsert on the id: a second save of one call replaces its row.
        SQLite::Statement q(db,
                            "INSERT INTO network_call_entity (id, method, base_url, path, request_headers,"
                            " request_body, request_time, status_code, response_headers, response_body,"
                            " response_time, error) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                            " ON CONFLICT(id) DO UPDATE SET method = excluded.method, base_url = excluded.base_url,"
                            " path = excluded.path, request_headers = excluded.request_headers,"
                            " request_body = excluded.request_body, request_time = excluded.request_time,"
                            " status_code = excluded.status_code, response_headers = excluded.response_headers,"
                            " response_body = excluded.response_body, response_time = excluded.response_time,"
                            " error = excluded.error");
        q.bind(1, call.id.toStdString());
        q.bind(2, call.method.toStdString());
        q.bind(3, call.baseUrl.toStdString());
        q.bind(4, call.path.toStdString());
        q.bind(5, requestHeadersText(call.requestHeaders));
        bindOptionalText(q, 6, call.requestBody);
        q.bind(7, static_cast<int64_t>(call.requestTime.toMSecsSinceEpoch()));
        if (call.statusCode) {
            q.bind(8, *call.statusCode);
        } else {
            q.bind(8);
        }
        q.bind(9, responseHeadersText(call.responseHeaders));
        bindOptionalText(q, 10, call.responseBody);
        if (call.responseTime) {
            q.bind(11, static_cast<int64_t>(call.responseTime->toMSecsSinceEpoch()));
        } else {
            q.bind(11);
        }
        bindOptionalText(q, 12, call.error);
        q.exec();
        w.checkpointNowAndThen();
        return Nothing{};
    }));
}

QCoro::Task<void> SqlNetworkInspectorStorage::prune(int keep) {
    return discard(onWorker<Nothing>(worker_, [keep](Worker& w) {
        SQLite::Database& db = openedDb(w);
        SQLite::Statement q(db,
                            "DELETE FROM network_call_entity WHERE id NOT IN (SELECT id FROM network_call_entity"
                            " ORDER BY request_time DESC, rowid DESC LIMIT ?)");
        q.bind(1, keep < 0 ? 0 : keep);
        q.exec();
        return Nothing{};
    }));
}

QCoro::Task<int> SqlNetworkInspectorStorage::count() {
    return onWorker<int>(worker_, [](Worker& w) {
        SQLite::Database& db = openedDb(w);
        SQLite::Statement q(db, "SELECT COUNT(id) FROM network_call_entity");
        if (!q.executeStep() || q.getColumn(0).isNull()) return 0;
        return q.getColumn(0).getInt();
    });
}

QCoro::Task<std::vector<NetworkCall>> SqlNetworkInspectorStorage::query(int limit, std::optional<QString> search) {
    std::optional<std::string> pattern;
    if (search) {
        const QString trimmed = search->trimmed();
        // Bound, never spliced; "%" and "_" typed in it stay wildcards.
        if (!trimmed.isEmpty()) pattern = (QLatin1Char('%') + trimmed + QLatin1Char('%')).toStdString();
    }
    return onWorker<std::vector<NetworkCall>>(worker_, [limit, pattern](Worker& w) {
        SQLite::Database& db = openedDb(w);
        // SQLite refuses a LIKE pattern past its length limit (50,000 bytes;
        // a pasted text of 17,000 non-Latin letters): such a search matches
        // none of the methods, addresses, paths and codes, far shorter, and
        // finds nothing rather than failing.
        if (pattern && static_cast<long long>(pattern->size()) >
                           sqlite3_limit(db.getHandle(), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
            return std::vector<NetworkCall>{};
        }
        std::string sql =
            "SELECT id, method, base_url, path, request_headers, request_body, request_time,"
            " status_code, response_headers, response_body, response_time, error FROM network_call_entity";
        if (pattern) {
            sql += " WHERE method LIKE ?2 OR base_url LIKE ?2 OR path LIKE ?2 OR CAST(status_code AS TEXT) LIKE ?2";
        }
        sql += " ORDER BY request_time DESC, rowid DESC LIMIT ?1";
        SQLite::Statement q(db, sql);
        q.bind(1, limit < 0 ? 0 : limit);
        if (pattern) q.bind(2, *pattern);
        std::vector<NetworkCall> out;
        while (q.executeStep()) {
            NetworkCall c;
            c.id = QString::fromStdString(q.getColumn(0).getString());
            c.method = QString::fromStdString(q.getColumn(1).getString());
            c.baseUrl = QString::fromStdString(q.getColumn(2).getString());
            c.path = QString::fromStdString(q.getColumn(3).getString());
            c.requestHeaders = headersFromText(q.getColumn(4).getString());
            c.requestBody = optionalText(q.getColumn(5));
            c.requestTime = QDateTime::fromMSecsSinceEpoch(q.getColumn(6).getInt64());
            if (!q.getColumn(7).isNull()) c.statusCode = q.getColumn(7).getInt();
            c.responseHeaders = headersFromText(q.getColumn(8).getString());
            c.responseBody = optionalText(q.getColumn(9));
            if (!q.getColumn(10).isNull()) c.responseTime = QDateTime::fromMSecsSinceEpoch(q.getColumn(10).getInt64());
            c.error = optionalText(q.getColumn(11));
            out.push_back(std::move(c));
        }
        return out;
    });
}

QCoro::Task<void> SqlNetworkInspectorStorage::clear() {
    return discard(onWorker<Nothing>(worker_, [](Worker& w) {
        openedDb(w).exec("DELETE FROM network_call_entity");
        return Nothing{};
    }));
}

QCoro::Task<void> SqlNetworkInspectorStorage::close() {
    return discard(onWorker<Nothing>(worker_, [](Worker& w) {
        w.closeCheckpointer();
        w.db.reset();
        return Nothing{};
    }));
}

}  // namespace zt_core
