#pragma once

#include "zt_core/services/platform_share.h"

namespace zt_app_shell {

// The desktop's share: a save dialog (non-blocking) over the window of the
// context; the text is written to the chosen file, readable by its owner
// only, since what is shared (a recorded call, a report) may name the store
// and its devices.
class DesktopShare : public zt_core::PlatformShare {
public:
    QCoro::Task<bool> shareText(QObject* context, QString text, QString subject) override;
    // The same dialog, suggesting the file's own name; the copy is its
    // owner's only too. The text and subject name the dialog only: a desktop
    // has no share sheet to carry them.
    QCoro::Task<bool> shareFile(QObject* context, QString path, QString text, QString subject) override;
    // Writes the file with the owner's rights only (set before the text goes
    // in); throws when it cannot.
    static void writeOwnerOnly(const QString& path, const QString& text);
    // "Network call http://x/a?b" gives "Network call http___x_a_b.txt".
    static QString suggestedFileName(const QString& subject);
};

}  // namespace zt_app_shell
