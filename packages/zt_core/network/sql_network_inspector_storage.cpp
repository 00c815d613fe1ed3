#include "zt_core/network/sql_network_inspector_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <SQLiteCpp/SQLiteCpp.h>
#include <qcoro/qcorofuture.h>

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/network/network_error.h"

namespace zt_core {

struct SqlNetworkInspectorStorage::Worker {
    std::unique_ptr<SQLite::Database> db;
    QThreadPool pool;

    Worker() {
        // One thread: statements run one after another, in the order given.
        pool.setMaxThreadCount(1);
    }
    ~Worker() { pool.waitForDone(); }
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

std::string headersText(const HttpHeaders& headers) {
    Json list = Json::array();
    for (const auto& [k, v] : headers) list.push_back(Json::array({k, v}));
    return list.dump();
}

HttpHeaders headersFromText(const std::string& text) {
    HttpHeaders out;
    Json list = parseJsonText(text);
    if (!list.is_array()) return out;
    for (const Json& pair : list) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            out.emplace_back(QString::fromStdString(pair[0].get<std::string>()),
                             QString::fromStdString(pair[1].get<std::string>()));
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

SqlNetworkInspectorStorage::SqlNetworkInspectorStorage(std::shared_ptr<Worker> worker) : worker_(std::move(worker)) {}

SqlNetworkInspectorStorage::~SqlNetworkInspectorStorage() = default;

QString SqlNetworkInspectorStorage::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QString::fromLatin1(kFileName));
}

QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> SqlNetworkInspectorStorage::open(QString filePath) {
    if (filePath.isEmpty()) filePath = defaultFilePath();
    auto worker = std::make_shared<Worker>();
    // (The storage's operations hand their lambdas to the pool without a
    // coroutine frame in between: GCC 12 destroys lambda temporaries of a
    // co_await expression twice.)
    auto opening = onWorker<int>(worker, [path = filePath.toStdString()](Worker& w) {
        const QString file = QString::fromStdString(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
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
        w.db->exec(
            "CREATE TABLE IF NOT EXISTS network_calls ("
            " id TEXT PRIMARY KEY NOT NULL, method TEXT NOT NULL, base_url TEXT NOT NULL, path TEXT NOT NULL,"
            " request_headers TEXT NOT NULL, request_body TEXT, request_time INTEGER NOT NULL,"
            " status_code INTEGER, response_headers TEXT NOT NULL, response_body TEXT, response_time INTEGER,"
            " error TEXT)");
        w.db->exec(
            "CREATE INDEX IF NOT EXISTS network_calls_request_time ON network_calls (request_time)");
        return 0;
    });
    return whenOpened(std::move(opening), std::move(worker));
}

QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> SqlNetworkInspectorStorage::whenOpened(
    QCoro::Task<int> opening, std::shared_ptr<Worker> worker) {
    co_await std::move(opening);
    co_return std::shared_ptr<SqlNetworkInspectorStorage>(new SqlNetworkInspectorStorage(std::move(worker)));
}

QCoro::Task<void> SqlNetworkInspectorStorage::save(NetworkCall call) {
    return discard(onWorker<Nothing>(worker_, [call = std::move(call)](Worker& w) {
        SQLite::Database& db = *w.db;
        SQLite::Statement q(db,
                            "INSERT OR REPLACE INTO network_calls (id, method, base_url, path, request_headers,"
                            " request_body, request_time, status_code, response_headers, response_body,"
                            " response_time, error) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, call.id.toStdString());
        q.bind(2, call.method.toStdString());
        q.bind(3, call.baseUrl.toStdString());
        q.bind(4, call.path.toStdString());
        q.bind(5, headersText(call.requestHeaders));
        bindOptionalText(q, 6, call.requestBody);
        q.bind(7, static_cast<int64_t>(call.requestTime.toMSecsSinceEpoch()));
        if (call.statusCode) {
            q.bind(8, *call.statusCode);
        } else {
            q.bind(8);
        }
        q.bind(9, headersText(call.responseHeaders));
        bindOptionalText(q, 10, call.responseBody);
        if (call.responseTime) {
            q.bind(11, static_cast<int64_t>(call.responseTime->toMSecsSinceEpoch()));
        } else {
            q.bind(11);
        }
        bindOptionalText(q, 12, call.error);
        q.exec();
        return Nothing{};
    }));
}

QCoro::Task<void> SqlNetworkInspectorStorage::prune(int keep) {
    return discard(onWorker<Nothing>(worker_, [keep](Worker& w) {
        SQLite::Database& db = *w.db;
        SQLite::Statement q(db,
                            "DELETE FROM network_calls WHERE id NOT IN (SELECT id FROM network_calls"
                            " ORDER BY request_time DESC, rowid DESC LIMIT ?)");
        q.bind(1, keep < 0 ? 0 : keep);
        q.exec();
        return Nothing{};
    }));
}

QCoro::Task<int> SqlNetworkInspectorStorage::count() {
    return onWorker<int>(worker_, [](Worker& w) {
        SQLite::Database& db = *w.db;
        SQLite::Statement q(db, "SELECT COUNT(*) FROM network_calls");
        q.executeStep();
        return q.getColumn(0).getInt();
    });
}

QCoro::Task<std::vector<NetworkCall>> SqlNetworkInspectorStorage::calls(int limit) {
    return onWorker<std::vector<NetworkCall>>(worker_, [limit](Worker& w) {
        SQLite::Database& db = *w.db;
        SQLite::Statement q(db,
                            "SELECT id, method, base_url, path, request_headers, request_body, request_time,"
                            " status_code, response_headers, response_body, response_time, error"
                            " FROM network_calls ORDER BY request_time DESC, rowid DESC LIMIT ?");
        q.bind(1, limit);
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
        SQLite::Database& db = *w.db;
        db.exec("DELETE FROM network_calls");
        return Nothing{};
    }));
}

}  // namespace zt_core
