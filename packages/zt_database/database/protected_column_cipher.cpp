/*
 * Encrypts the text of sealed columns on its way into the database and decrypts it on its way out.
 * Writes pass through sealColumns and read rows through openSealedValues; both build a cipher only
 * once a value needs it, from the key file in the folder of the open database. That key is made at
 * first use and must outlive the values sealed under it, since nothing else can open them. Sealing
 * and opening have to agree on the prefix, the byte layout and the column name.
 */
#include "zt_database/database/protected_column_cipher.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <SQLiteCpp/Database.h>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dpapi.h>
#endif

namespace zt_database {

namespace {

// Tells a sealed text from one stored in clear. If it changed, values already stored would pass
// for clear text and be returned still encrypted.
constexpr const char* kSealedPrefix = "enc1:";
constexpr const char* kKeyFileName = "secret.key";

const QFileDevice::Permissions kKeyFolderRights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const QFileDevice::Permissions kKeyFileRights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Wipes a byte array that held key material before it is released.
void wipeBytes(QByteArray& bytes) {
    // Volatile keeps the compiler from dropping these writes, which nothing reads before the array
    // is released.
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) p[i] = 0;
    bytes.clear();
}

#ifdef Q_OS_WIN
QByteArray wrapKey(const QByteArray& key) {
    // DATA_BLOB has no const form, hence the const_cast on an input that is only read. The flag
    // makes the call fail rather than show a prompt.
    DATA_BLOB in{static_cast<DWORD>(key.size()), reinterpret_cast<BYTE*>(const_cast<char*>(key.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        throw DatabaseError("The data key cannot be protected");
    }
    QByteArray wrapped(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    // The output buffer was allocated by the system and is freed here, after its bytes were
    // copied.
    LocalFree(out.pbData);
    return wrapped;
}
QByteArray unwrapKey(const QByteArray& stored) {
    DATA_BLOB in{static_cast<DWORD>(stored.size()), reinterpret_cast<BYTE*>(const_cast<char*>(stored.data()))};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        throw DatabaseError("The data key cannot be read");
    }
    QByteArray key(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    // This buffer holds the key in clear, so it is zeroed before it is freed; the wrapped form in
    // wrapKey needs no such step.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return key;
}
#else
QByteArray wrapKey(const QByteArray& key) { return key; }
QByteArray unwrapKey(const QByteArray& stored) { return stored; }
#endif

QByteArray readKeyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw DatabaseError("The data key file cannot be read");
    QByteArray stored = file.readAll();
    QByteArray key = unwrapKey(stored);
    wipeBytes(stored);
    // Checked after unwrapping, because a wrapped key is longer than 32 bytes. A damaged file is
    // reported and never replaced: a new key would leave the stored sealed values unopenable.
    if (key.size() != ProtectedColumnCipher::keyBytes) {
        wipeBytes(key);
        throw DatabaseError("The data key file is damaged");
    }
    return key;
}

// Frees the context on each way out, a throw included. Copying is barred because two owners would
// free it twice.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    CipherContext() {
        if (!ctx) throw DatabaseError("No cipher context");
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

const unsigned char* bytesOf(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytesOf(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

}  // namespace

FileSecretKeyStore::FileSecretKeyStore(QString folder) : folder_(std::move(folder)) {}

QString FileSecretKeyStore::keyFilePath() const { return QDir(folder_).filePath(QString::fromLatin1(kKeyFileName)); }

QByteArray FileSecretKeyStore::dataKey() const {
    const QString path = keyFilePath();
    // An existing file is final: when it cannot be read the error goes to the caller, and no
    // second key is made.
    if (QFileInfo::exists(path)) return readKeyFile(path);
    if (!QDir().mkpath(folder_)) throw DatabaseError("The data key folder cannot be made");
    QFile::setPermissions(folder_, kKeyFolderRights);

    QByteArray key(ProtectedColumnCipher::keyBytes, '\0');
    if (RAND_bytes(bytesOf(key), static_cast<int>(key.size())) != 1) throw DatabaseError("No random data key");
    // Written whole under a name of its own, then renamed without replacing:
    // of two first uses at once, one key wins and both go on with it.
    const QString draft = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    {
        QFile file(draft);
        // Truncate clears a draft left behind by an earlier process that had the same id.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kKeyFileRights)) {
            wipeBytes(key);
            throw DatabaseError("The data key file cannot be written");
        }
        QByteArray wrapped = wrapKey(key);
        // QFile buffers, so write() may accept all the bytes before the disk refuses them; only
        // the flush shows that.
        const bool written = file.write(wrapped) == wrapped.size() && file.flush();
        wipeBytes(wrapped);
        // Closed before the rename, as Windows does not rename an open file.
        file.close();
        if (!written) {
            QFile::remove(draft);
            wipeBytes(key);
            throw DatabaseError("The data key file cannot be written");
        }
    }
    // QFile::rename fails when the target exists. If processes 410 and 522 both start without a
    // key and 410 renames first, 522 drops its draft and key and reads the one 410 stored. After
    // another kind of failure there is no file, and readKeyFile throws.
    if (!QFile::rename(draft, path)) {
        QFile::remove(draft);
        wipeBytes(key);
        return readKeyFile(path);
    }
    return key;
}

ProtectedColumnCipher::ProtectedColumnCipher(QByteArray key) : key_(std::move(key)) {
    if (key_.size() != keyBytes) throw DatabaseError("The data key is not 32 bytes");
}

ProtectedColumnCipher ProtectedColumnCipher::forDatabase(SQLite::Database& db) {
    const std::string file = db.getFilename();
    // The key is looked up by the file's folder, so a database without a file name has nowhere to
    // keep one.
    if (file.empty()) throw DatabaseError("Protected columns need a database file for their key");
    return ProtectedColumnCipher(FileSecretKeyStore(QFileInfo(QString::fromStdString(file)).absolutePath()).dataKey());
}

bool ProtectedColumnCipher::isSealed(const QString& stored) { return stored.startsWith(QLatin1String(kSealedPrefix)); }

// Base64 turns each started group of 3 bytes into 4 characters. For 20 bytes of text: 12 + 20 + 16
// = 48 raw bytes, 16 groups, 64 characters, plus 5 for the prefix makes 69. An empty text gives
// 45.
int ProtectedColumnCipher::sealedLength(int utf8Bytes) {
    const int raw = nonceBytes + utf8Bytes + tagBytes;
    return static_cast<int>(qstrlen(kSealedPrefix)) + 4 * ((raw + 2) / 3);
}

QString ProtectedColumnCipher::seal(const QString& clear, const QString& column) const {
    const QByteArray plain = clear.toUtf8();
    const QByteArray aad = column.toUtf8();
    // One buffer holds nonce, ciphertext and tag in that order. With 20 bytes of text the
    // ciphertext starts at 12 and the tag at 32; open() cuts at the same offsets.
    QByteArray out(nonceBytes + plain.size() + tagBytes, '\0');
    unsigned char* nonce = bytesOf(out);
    // GCM loses its protection when a nonce repeats under the same key, so a failed draw must stop
    // the sealing.
    if (RAND_bytes(nonce, nonceBytes) != 1) throw DatabaseError("No random nonce");
    CipherContext c;
    int len = 0;
    // The cipher is chosen first, since the nonce length has to be set before key and nonce go in.
    // The null output marks the column name as associated data: authenticated but not stored.
    bool ok = EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key_), nonce) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &len, bytesOf(aad), static_cast<int>(aad.size())) == 1;
    if (ok && !plain.isEmpty()) {
        ok = EVP_EncryptUpdate(c.ctx, nonce + nonceBytes, &len, bytesOf(plain), static_cast<int>(plain.size())) == 1;
    }
    // The tag exists only after the final call, which itself adds no bytes in GCM.
    ok = ok && EVP_EncryptFinal_ex(c.ctx, nonce + nonceBytes + plain.size(), &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, tagBytes, nonce + nonceBytes + plain.size()) == 1;
    if (!ok) throw DatabaseError(("The value of " + column + " cannot be sealed").toStdString());
    return QString::fromLatin1(kSealedPrefix) + QString::fromLatin1(out.toBase64());
}

QString ProtectedColumnCipher::open(const QString& stored, const QString& column) const {
    if (!isSealed(stored)) return stored;
    const auto refused = [&column] {
        return ProtectedValueError(("The protected value of " + column +
                                    " does not open: the data key differs or the value was changed")
                                       .toStdString());
    };
    // Without the abort option, Qt would skip invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(qstrlen(kSealedPrefix)).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes, nonce and tag alone, is the shortest valid form: an empty text.
    if (!decoded || decoded.decoded.size() < nonceBytes + tagBytes) throw refused();
    QByteArray sealed = decoded.decoded;
    const int textBytes = static_cast<int>(sealed.size()) - nonceBytes - tagBytes;
    const unsigned char* nonce = bytesOf(std::as_const(sealed));
    QByteArray tag = sealed.right(tagBytes);
    const QByteArray aad = column.toUtf8();
    QByteArray plain(textBytes, '\0');
    CipherContext c;
    int len = 0;
    bool ok = EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key_), nonce) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &len, bytesOf(aad), static_cast<int>(aad.size())) == 1;
    if (ok && textBytes > 0) {
        ok = EVP_DecryptUpdate(c.ctx, bytesOf(plain), &len, nonce + nonceBytes, textBytes) == 1;
    }
    // The tag must be set before the final call, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so a failure wipes them and returns nothing.
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, tagBytes, bytesOf(tag)) == 1 &&
         EVP_DecryptFinal_ex(c.ctx, bytesOf(plain) + textBytes, &len) == 1;
    if (!ok) {
        wipeBytes(plain);
        throw refused();
    }
    QString clear = QString::fromUtf8(plain);
    wipeBytes(plain);
    return clear;
}

namespace {

// Bound into each sealed value, so renaming a table or column makes its stored values refuse to
// open unless they are sealed again.
QString sealedColumnName(const TableInfo& table, const QString& column) {
    return table.actualTableName() + QLatin1Char('.') + column;
}

bool holdsText(const SqlValue& v) { return v.isValid() && !v.isNull(); }

}  // namespace

ColumnMap sealColumns(SQLite::Database& db, const TableInfo& table, ColumnMap columns) {
    if (!table.hasSealedColumns()) return columns;
    std::optional<ProtectedColumnCipher> cipher;
    for (ColumnValue& c : columns) {
        const Column* column = table.column(c.column);
        // NULL stays NULL. A text that already starts with the prefix is not spared but sealed
        // once more, so callers must pass clear values.
        if (!column || !column->isSealed() || !holdsText(c.value)) continue;
        if (!cipher) cipher.emplace(ProtectedColumnCipher::forDatabase(db));
        c.value = cipher->seal(c.value.toString(), sealedColumnName(table, c.column));
    }
    return columns;
}

void openSealedValues(SQLite::Database& db, const TableInfo& table, std::vector<SqlValue>& values) {
    if (!table.hasSealedColumns()) return;
    std::optional<ProtectedColumnCipher> cipher;
    const auto& columns = table.columns();
    // Values are matched to columns by position, so the row has to be read in the table's column
    // order.
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        if (!columns[i].isSealed() || !holdsText(values[i])) continue;
        const QString stored = values[i].toString();
        // Clear text from before the column was sealed is left as it is, and a row holding only
        // such text neither reads nor creates the key file.
        if (!ProtectedColumnCipher::isSealed(stored)) continue;
        if (!cipher) cipher.emplace(ProtectedColumnCipher::forDatabase(db));
        values[i] = cipher->open(stored, sealedColumnName(table, columns[i].sqlName()));
    }
}

}  // namespace zt_database
