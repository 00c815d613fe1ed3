/*
 * Stands in for the platform's file services by noting what it is asked to open and answering
 * folder questions with paths under one root.
 */
#pragma once

#include <optional>

#include <QDir>
#include <QStringList>
#include <QUrl>

#include "zt_core/services/platform_files.h"

// The platform's folders in a temporary tree; opening is only recorded.
class RecordingPlatformFiles : public zt_core::PlatformFiles {
public:
    explicit RecordingPlatformFiles(QString root) : root_(std::move(root)) {}
    bool openUrl(const QUrl& url) override {
        // A refused address leaves no entry.
        if (!zt_core::isWebAddress(url)) return false;
        openedUrls << url.toString();
        return true;
    }
    std::optional<QString> openFile(const QString& path) override {
        // The empty optional returned below means success.
        openedFiles << path;
        return std::nullopt;
    }
    // filePath() only joins the names; no folder is created.
    QString downloadsFolder() const override { return QDir(root_).filePath(QStringLiteral("Downloads")); }
    QString documentsFolder() const override { return QDir(root_).filePath(QStringLiteral("Documents")); }
    QString temporaryFolder() const override { return QDir(root_).filePath(QStringLiteral("tmp")); }

    QStringList openedUrls;
    QStringList openedFiles;

private:
    QString root_;
};
