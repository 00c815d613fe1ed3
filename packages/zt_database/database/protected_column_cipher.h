#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "zt_database/entities/sql_types.h"
#include "zt_database/entities/table_info.h"

// The one cipher of the columns that hold payment-integration credentials
// (the columns declared `sealed`): AES-256-GCM under a data key that a
// SecretKeyStore keeps. A sealed value is "enc1:" + base64(nonce, ciphertext,
// tag); the column's name is bound in as associated data, so a value copied
// into another column does not open.

namespace zt_database {

// A stored sealed value that does not open: the data key differs (the key
// file went missing or was replaced) or the value was changed. The message
// names the column, never the value.
class ProtectedValueError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Where the 32-byte data key lives.
class SecretKeyStore {
public:
    virtual ~SecretKeyStore() = default;
    // The data key, made on first use. Throws DatabaseError when it can be
    // neither read nor made.
    virtual QByteArray dataKey() const = 0;
};

// The key as the file "secret.key" in the given folder (the data folder).
// On Windows the file holds the key wrapped by DPAPI for the signed-in user;
// elsewhere it holds the key itself, readable by the owner only (0600). That
// protects copies of the database file and of the folder's other files, not
// the terminal against someone who can read the owner's files.
class FileSecretKeyStore : public SecretKeyStore {
public:
    explicit FileSecretKeyStore(QString folder);
    QByteArray dataKey() const override;
    QString keyFilePath() const;

private:
    QString folder_;
};

class ProtectedColumnCipher {
public:
    static constexpr int keyBytes = 32;
    static constexpr int nonceBytes = 12;
    static constexpr int tagBytes = 16;

    // Throws DatabaseError for a key that is not 32 bytes.
    explicit ProtectedColumnCipher(QByteArray key);
    // The cipher of the database whose handle `db` is: the key file beside
    // its file. Runs on the worker, so it asks nothing of the service locator.
    static ProtectedColumnCipher forDatabase(SQLite::Database& db);

    // A fresh nonce each call, so one value sealed twice gives two texts.
    // `column` names the column ("table.column"), bound in as associated data.
    QString seal(const QString& clear, const QString& column) const;
    // The clear value of a sealed text; a text without the "enc1:" prefix was
    // stored before the column was sealed and is returned as it is. Throws
    // ProtectedValueError when a sealed text does not open.
    QString open(const QString& stored, const QString& column) const;

    static bool isSealed(const QString& stored);
    // The length of the sealed text of a clear value of `utf8Bytes` bytes.
    static int sealedLength(int utf8Bytes);

private:
    QByteArray key_;
};

// The columns of a write with every sealed column's text sealed (the
// current key is read only when there is one to seal). Writes call it before
// the check, so a length bound holds for the stored form.
ColumnMap sealColumns(SQLite::Database& db, const TableInfo& table, ColumnMap columns);
// A read row's values (in column order) with every sealed text opened.
void openSealedValues(SQLite::Database& db, const TableInfo& table, std::vector<SqlValue>& values);

}  // namespace zt_database
