#pragma once

#include <QByteArray>
#include <QString>

namespace zt_core {

// Replaces the file atomically, readable and writable by its owner only; the
// folder is made when missing. Gives the error text, empty on success.
QString writeOwnerOnlyFile(const QString& path, const QByteArray& bytes);

}  // namespace zt_core
