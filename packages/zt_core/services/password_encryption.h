#pragma once

#include <QString>

namespace zt_core {

// The staff password digest the back office stores and sends for every
// employee: MD5, SHA-1, MD5, SHA-1, SHA-1, each over the lower-case hex text
// of the step before. The terminal compares it with the stored verifier and
// never keeps a typed password; the format is the back office's, not ours to
// strengthen.
struct PasswordEncryption {
    static QString password(const QString& typed);
};

}  // namespace zt_core
