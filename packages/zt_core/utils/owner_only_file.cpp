#include "zt_core/utils/owner_only_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zt_core {

QString writeOwnerOnlyFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The rights go on the temporary file before a byte is written, so the
    // renamed file is never readable by others, not even for a moment.
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        return file.errorString().isEmpty() ? QStringLiteral("write failed") : file.errorString();
    }
    return {};
}

}  // namespace zt_core
