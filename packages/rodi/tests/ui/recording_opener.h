#pragma once

#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "zt_core/services/platform_files.h"

// The system's opener of the help pages' tests: it records every address,
// contact link and file it is handed (with the file's bytes as they were),
// answers as `accept` says, and keeps the user's folders in the test's own.
class RecordingOpener : public zt_core::PlatformFiles {
public:
    explicit RecordingOpener(QString root) : root_(std::move(root)) {}
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return accept;
    }
    bool openContactLink(const QUrl& url) override {
        contacts << url;
        return accept;
    }
    std::optional<QString> openFile(const QString& path) override {
        QFile file(path);
        files << path;
        fileBytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        if (!accept) return QStringLiteral("No program opens this file");
        return std::nullopt;
    }
    QString downloadsFolder() const override { return root_; }
    QString documentsFolder() const override { return root_; }
    QString temporaryFolder() const override { return root_; }

    QStringList opened;
    QList<QUrl> contacts;
    QStringList files;
    QList<QByteArray> fileBytes;
    bool accept = true;

private:
    QString root_;
};
