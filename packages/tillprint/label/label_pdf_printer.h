#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tillprint {

// One job for the system's print dialog.
struct LabelPrintJob {
    QString name;            // "Shipping Label"
    QPageLayout pageLayout;  // the label size, margins 0
    // The document to print; the dialog asks again whenever it changes the
    // layout, and gets the same bytes.
    std::function<QByteArray(const QPageLayout&)> document;
    bool dynamicLayout = true;
    bool usePrinterSettings = false;
    bool forceCustomPaper = false;
};

// The operating system's print dialog. Answers what the dialog answered
// (false when the person cancelled); throws when it could not be shown.
class LabelPrintDialog {
public:
    virtual ~LabelPrintDialog() = default;
    virtual QCoro::Task<bool> print(LabelPrintJob job) = 0;
};

// The system's share facility for a file of bytes.
class LabelShareFacility {
public:
    virtual ~LabelShareFacility() = default;
    virtual QCoro::Task<void> share(QByteArray bytes, QString fileName) = 0;
};

// Shipping labels of online orders: a PDF of any page size, re-laid onto the
// chosen label (4 inches wide, 6, 5, 4 or 3 tall) and printed through the
// system's print dialog, or shared as a file. The dialog and the share
// facility are the program's (set at start-up from the UI tier); none set
// fails the print (false) or the share (thrown).
class LabelPdfPrinter {
public:
    // The caller passes the label height first, then its width.
    static QCoro::Task<bool> printViaOs(QByteArray pdf, double heightInches, double widthInches);
    // The bytes under the file name reduced to a safe base name.
    static QCoro::Task<void> share(QByteArray pdf, QString fileName);

    // Every page rasterised at 300 dpi, placed centred and scaled to fit on a
    // page of `widthPoints` x `heightPoints` with no margins. A source that
    // cannot be read comes back unchanged (with a console line), one without
    // pages too.
    static QByteArray relayout(const QByteArray& pdf, int widthPoints, int heightPoints);
    // "../../a.pdf" gives "a.pdf": the last path part, separators and control
    // characters dropped; "label.pdf" when nothing is left.
    static QString safeFileName(const QString& fileName);

    static void setPrintDialog(std::shared_ptr<LabelPrintDialog> dialog);
    static void setShareFacility(std::shared_ptr<LabelShareFacility> facility);
    static std::shared_ptr<LabelPrintDialog> printDialog();
    static std::shared_ptr<LabelShareFacility> shareFacility();
};

}  // namespace tillprint
