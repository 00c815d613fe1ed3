#include "tillprint/ui/system_label_dialog.h"

#include <stdexcept>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace tillprint {

QCoro::Task<bool> SystemLabelPrintDialog::print(LabelPrintJob job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.name);
    printer.setFullPage(true);
    if (!job.usePrinterSettings) printer.setPageLayout(job.pageLayout);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(job.name);
    if (dialog.exec() != QDialog::Accepted) co_return false;
    const QByteArray bytes = job.document(printer.pageLayout());
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) throw std::runtime_error("label not staged");
    QPdfDocument document;
    document.load(file.fileName());
    if (document.status() != QPdfDocument::Status::Ready) throw std::runtime_error("label document not readable");
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("printer not ready");
    const QRect page = painter.viewport();
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) printer.newPage();
        const QImage image = document.render(i, page.size());
        painter.drawImage(page, image);
    }
    painter.end();
    co_return true;
}

QCoro::Task<void> SystemLabelShareFacility::share(QByteArray bytes, QString fileName) {
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath(QStringLiteral("SELLORY/labels"));
    if (!QDir().mkpath(folder)) throw std::runtime_error("the labels folder could not be made");
    // The name arrives reduced to a base name; the path is built here only.
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("the label could not be written");
    }
    file.close();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) throw std::runtime_error("no program to share the label");
    co_return;
}

void installSystemLabelFacilities() {
    LabelPdfPrinter::setPrintDialog(std::make_shared<SystemLabelPrintDialog>());
    LabelPdfPrinter::setShareFacility(std::make_shared<SystemLabelShareFacility>());
}

}  // namespace tillprint
