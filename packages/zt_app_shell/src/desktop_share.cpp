#include "zt_app_shell/src/desktop_share.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

namespace zt_app_shell {

QString DesktopShare::suggestedFileName(const QString& subject) {
    QString name = subject;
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
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
        QFile::remove(path);
        throw std::runtime_error(("Cannot make " + path + " its owner's only").toStdString());
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    }
}

QCoro::Task<bool> DesktopShare::shareText(QObject* context, QString text, QString subject) {
    auto* widget = qobject_cast<QWidget*>(context);
    QPointer<QFileDialog> dialog = new QFileDialog(widget ? widget->window() : nullptr, subject);
    dialog->setObjectName(QStringLiteral("shareSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Text (*.txt)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(suggestedFileName(subject));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (result != QDialog::Accepted || !dialog) co_return false;
    const QString path = dialog->selectedFiles().value(0);
    if (path.isEmpty()) co_return false;
    writeOwnerOnly(path, text);
    co_return true;
}

}  // namespace zt_app_shell
