/*
 * Shares by saving: the person picks a file in a dialog, and the text or a copy of a file is
 * written there with the owner's rights only. Both share methods wait for askSavePath(), where an
 * empty path means cancelled and gives false; a read or write that fails throws instead.
 */
#include "zt_app_shell/src/desktop_share.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

#include "zt_core/utils/owner_only_file.h"

namespace zt_app_shell {

QString DesktopShare::suggestedFileName(const QString& subject) {
    QString name = subject;
    // Each character outside the list becomes one underscore, letters beyond A to Z included. The
    // cut to 80 comes before the trim, so a blank left at the cut goes too.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ._-]")), QStringLiteral("_"));
    name = name.left(80).trimmed();
    if (name.isEmpty()) name = QStringLiteral("shared");
    return name + QStringLiteral(".txt");
}

void DesktopShare::writeOwnerOnly(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    }
    // The file is still empty at this point; if the rights cannot be set it is removed and no text
    // is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
        QFile::remove(path);
        throw std::runtime_error(("Cannot make " + path + " its owner's only").toStdString());
    }
    const QByteArray bytes = text.toUtf8();
    // write() may only fill a buffer, so flush() is checked too: a full disk may show itself there
    // first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    }
}

namespace {

// The chosen path; empty when the person cancelled.
QCoro::Task<QString> askSavePath(QObject* context, QString title, QString suggestedName) {
    // A context that is no widget gives a dialog without a parent.
    auto* widget = qobject_cast<QWidget*>(context);
    QPointer<QFileDialog> dialog = new QFileDialog(widget ? widget->window() : nullptr, title);
    dialog->setObjectName(QStringLiteral("shareSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Text (*.txt)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(suggestedName);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (result != QDialog::Accepted || !dialog) co_return QString();
    // value(0) gives an empty path for an empty selection, which reads as cancelled.
    co_return dialog->selectedFiles().value(0);
}

}  // namespace

QCoro::Task<bool> DesktopShare::shareText(QObject* context, QString text, QString subject) {
    auto asking = askSavePath(context, subject, suggestedFileName(subject));
    const QString path = co_await std::move(asking);
    if (path.isEmpty()) co_return false;
    writeOwnerOnly(path, text);
    co_return true;
}

QCoro::Task<bool> DesktopShare::shareFile(QObject* context, QString path, QString, QString subject) {
    // Opened before the question, so an unreadable source fails before anyone picks a target.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(("Cannot read " + path + ": " + source.errorString()).toStdString());
    }
    auto asking = askSavePath(context, subject, QFileInfo(path).fileName());
    const QString target = co_await std::move(asking);
    if (target.isEmpty()) co_return false;
    // The bytes as they are: a log line in another encoding stays as written.
    if (const QString error = zt_core::writeOwnerOnlyFile(target, source.readAll()); !error.isEmpty()) {
        throw std::runtime_error(("Cannot write " + target + ": " + error).toStdString());
    }
    co_return true;
}

}  // namespace zt_app_shell
