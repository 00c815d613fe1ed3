/*
 * Keeps the credentials in an in-memory map that mirrors one JSON file. The constructor loads the
 * file once, reads are answered from the map alone, and each change rewrites the whole file
 * through save. One process-wide store sits behind a function-local pointer, which open replaces
 * and shared fills on first use.
 */
#include "zt_auth/session/session_secret_store.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/owner_only_file.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_auth {

namespace {

const QString kSecretStoreTag = QStringLiteral("SessionSecretStore");

// Being a local static, the pointer is created at first use and so does not depend on the order in
// which globals are initialized.
std::shared_ptr<SessionSecretStore>& current() {
    static std::shared_ptr<SessionSecretStore> store;
    return store;
}

}  // namespace

const QStringList& SessionSecretStore::keys() {
    static const QStringList list{QString::fromLatin1(tokenKey), QString::fromLatin1(clientSecretKey),
                                  QString::fromLatin1(tavoroTokenKey), QString::fromLatin1(refreshTokenKey)};
    return list;
}

void SessionSecretStore::open(const QString& filePath) {
    // The new store loads before the assignment, so when its constructor throws, the previous
    // store stays current. Whoever already holds the old pointer keeps the old object and its
    // values.
    current() = std::make_shared<SessionSecretStore>(filePath.isEmpty() ? defaultFilePath() : filePath);
}

std::shared_ptr<SessionSecretStore> SessionSecretStore::shared() {
    // When open throws, the pointer stays null and the next call tries again.
    if (!current()) open();
    return current();
}

QString SessionSecretStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("session_secrets.json"));
}

SessionSecretStore::SessionSecretStore(QString filePath) : path_(std::move(filePath)) { load(); }

void SessionSecretStore::load() {
    // Only a file that is not there is a first start; one whose folder or
    // rights hide it is a file that cannot be opened.
    std::error_code statusError;
    const auto status = std::filesystem::status(path_.toStdString(), statusError);
    // The type is tested before the error code, because a missing file can set the code as well.
    if (status.type() == std::filesystem::file_type::not_found) return;
    QFile file(path_);
    if (statusError || !file.open(QIODevice::ReadOnly)) {
        const QString reason = statusError ? QString::fromStdString(statusError.message()) : file.errorString();
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The session secret file %1 cannot be opened; it is kept as it is").arg(path_),
            kSecretStoreTag, zt_logging::LogContext::object(), reason);
        throw SessionSecretStoreError("Cannot open the session secret file " + path_.toStdString() + ": " +
                                      reason.toStdString());
    }
    const QByteArray bytes = file.readAll();
    const zt_core::Json doc =
        zt_core::parseJsonText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // Valid JSON that is not an object, such as an array, is handled like unreadable text.
    if (!doc.is_object()) {
        file.close();
        // QFile::rename does not overwrite an existing target, so an earlier copy has to go first.
        QFile::remove(path_ + QStringLiteral(".corrupt"));
        QFile::rename(path_, path_ + QStringLiteral(".corrupt"));
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The session secret file %1 is unreadable; set aside as .corrupt").arg(path_), kSecretStoreTag);
        return;
    }
    for (const auto& [key, v] : doc.items()) {
        // Entries that are not strings are skipped, and as save writes only the map, they
        // disappear from the file at the next change.
        if (v.is_string()) values_.emplace(QString::fromStdString(key), QString::fromStdString(v.get<std::string>()));
    }
}

// A failed write is logged rather than thrown, so callers carry on with the value held in memory.
void SessionSecretStore::save() const {
    zt_core::Json doc = zt_core::Json::object();
    for (const auto& [key, value] : values_) doc[key.toStdString()] = value.toStdString();
    // Only the path and the reason are logged, never a value.
    if (const QString error = zt_core::writeOwnerOnlyFile(path_, QByteArray::fromStdString(doc.dump()));
        !error.isEmpty()) {
        zt_logging::LogEngine::instance().error(QStringLiteral("Session secrets could not be written to ") + path_,
                                                kSecretStoreTag, zt_logging::LogContext::object(), error);
    }
}

std::optional<QString> SessionSecretStore::value(const QString& key) const {
    const auto it = values_.find(key);
    // After put(key, "") this gives none, while contains(key) is still true.
    if (it == values_.end() || it->second.isEmpty()) return std::nullopt;
    return it->second;
}

bool SessionSecretStore::contains(const QString& key) const { return values_.count(key) > 0; }

void SessionSecretStore::put(const QString& key, const QString& value) {
    values_.insert_or_assign(key, value);
    save();
}

void SessionSecretStore::remove(const QString& key) {
    // Removing an absent key leaves the file unwritten.
    if (values_.erase(key) > 0) save();
}

void SessionSecretStore::clear() {
    values_.clear();
    // Saving the empty map leaves a file holding {} rather than deleting it.
    save();
    // A copy set aside as unreadable still holds the secrets in the clear.
    QFile::remove(path_ + QStringLiteral(".corrupt"));
}

std::optional<QString> SessionSecretStore::accessToken() const { return value(QString::fromLatin1(tokenKey)); }
std::optional<QString> SessionSecretStore::tavoroToken() const { return value(QString::fromLatin1(tavoroTokenKey)); }
std::optional<QString> SessionSecretStore::tavoroRefreshToken() const {
    return value(QString::fromLatin1(refreshTokenKey));
}
std::optional<QString> SessionSecretStore::clientSecret() const {
    return value(QString::fromLatin1(clientSecretKey));
}

}  // namespace zt_auth
