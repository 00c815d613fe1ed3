#pragma once

#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/print_helper/print_helper.h"

namespace rodi {

// The program's cash declaration printer, installed at start-up: the slip's
// header comes from the session's loaded store and chain, its bill number
// from the session's device id, and each print loads the printers afresh
// into a printer state holder of its own. Without a loaded session meta
// nothing prints and the outcome is a failure without a message.
CashDeclarationPrinter sessionCashDeclarationPrinter(PrintHelperOptions options = {});

// The same print, answered as the print job's response (a session error when
// the meta is not loaded), for screens that report it themselves.
QCoro::Task<GenericPrintResponse> printSessionCashDeclaration(PrintHelperOptions options, bool opening,
                                                              zt_auth::CashDeclarationResult result, QString userName);

}  // namespace rodi
