#pragma once

#include <memory>
#include <optional>

#include <QSslConfiguration>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// Keeps the chain's receipt logo as a local file for the printers:
// "SELLORY/receipt_image.webp" in the documents folder, its path stored under
// "ChainReceiptImagePath". The address comes from the back office, so only an
// https download of a bounded size that decodes as an image replaces the file,
// and the replacement is atomic: a failed download keeps the earlier logo.
class DownloadHelper {
public:
    struct Options {
        QString documentsFolder;                 // empty: the platform's documents folder (in test mode
                                                 // a temporary one of the process)
        qint64 maxBytes = 5 * 1024 * 1024;       // a receipt logo is small; anything larger is refused
        int timeoutMs = 30000;
        std::optional<QSslConfiguration> tls;    // extra trusted authorities (tests); checks stay on
    };

    explicit DownloadHelper(std::shared_ptr<AppPreference> prefs);
    DownloadHelper(std::shared_ptr<AppPreference> prefs, Options options);

    // Never fails to the caller; failures are reported to the log.
    QCoro::Task<void> saveImage(QString imageUrl);
    QCoro::Task<void> clearImage();

    QString logoFilePath() const;

private:
    std::shared_ptr<AppPreference> prefs_;
    Options options_;
};

}  // namespace zt_core
