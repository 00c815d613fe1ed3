/*
 * Each digest is made by encoding, hashing and hex-encoding, giving 32 characters for MD5 and 40
 * for SHA-1, also for an empty text.
 */
#include "zt_core/services/hash_generator.h"

#include <QCryptographicHash>

namespace zt_core {

QString HashGenerator::generateMD5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString HashGenerator::generateSHA1(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace zt_core
