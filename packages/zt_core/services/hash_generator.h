#pragma once

#include <QString>

namespace zt_core {

// Lower-case hexadecimal digests of a text's UTF-8 bytes.
struct HashGenerator {
    static QString generateMD5(const QString& text);
    static QString generateSHA1(const QString& text);
};

}  // namespace zt_core
