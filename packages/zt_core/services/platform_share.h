#pragma once

#include <memory>

#include <QString>

#include <qcoro/qcorotask.h>

class QObject;

namespace zt_core {

// The system's share facility for a text: a share sheet where there is one;
// the desktop's saves it to a file the person picks. One process-wide
// instance, installed by the program at start; tests install a recorder, so
// no dialog opens from a test.
class PlatformShare {
public:
    virtual ~PlatformShare() = default;

    // Offers the text under the subject. True when it was shared, false when
    // the person cancelled; throws when it could not be.
    virtual QCoro::Task<bool> shareText(QObject* context, QString text, QString subject) = 0;
    // Offers the file at `path` with a text and a subject beside it (the
    // desktop's saves a copy where the person picks). The same answers; this
    // base refuses with "Sharing files is not available".
    virtual QCoro::Task<bool> shareFile(QObject* context, QString path, QString text, QString subject);

    // The installed instance; without one, an instance whose every share
    // throws "Sharing is not available".
    static PlatformShare& instance();
    static bool isInstalled();
    // Replaces the instance (none removes it).
    static void install(std::shared_ptr<PlatformShare> share);
};

}  // namespace zt_core
