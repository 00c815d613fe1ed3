#pragma once

#include "tillprint/label/label_pdf_printer.h"

namespace tillprint {

// The desktop's print dialog for labels: the person picks the printer, the
// pages of the label document are painted on it.
class SystemLabelPrintDialog : public LabelPrintDialog {
public:
    QCoro::Task<bool> print(LabelPrintJob job) override;
};

// Shares a label as a file the desktop opens: written under the documents
// folder's "SELLORY/labels", then handed to the desktop's default viewer.
class SystemLabelShareFacility : public LabelShareFacility {
public:
    QCoro::Task<void> share(QByteArray bytes, QString fileName) override;
};

// Installs both as the label printer's facilities.
void installSystemLabelFacilities();

}  // namespace tillprint
