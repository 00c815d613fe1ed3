/*
 * Chains five digests, each over the text the step before returned; reordering or dropping one
 * changes the result, and stored verifiers stop matching.
 */
#include "zt_core/services/password_encryption.h"

#include "zt_core/services/hash_generator.h"

namespace zt_core {

QString PasswordEncryption::password(const QString& typed) {
    QString step = HashGenerator::generateMD5(typed);
    step = HashGenerator::generateSHA1(step);
    step = HashGenerator::generateMD5(step);
    step = HashGenerator::generateSHA1(step);
    return HashGenerator::generateSHA1(step);
}

}  // namespace zt_core
