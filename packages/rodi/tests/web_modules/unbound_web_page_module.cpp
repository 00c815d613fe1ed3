// A browser page module whose maker calls a function that no library
// defines, as a module built against a program that left the function out.
// Bound lazily it would load, and the program would end at its first page.
#include "zt_widgets/widgets/web_page.h"

void zt_unbound_function_no_library_defines();

namespace {

zt_widgets::WebPage* makeUnboundWebPage(const QString&, QWidget*) {
    zt_unbound_function_no_library_defines();
    return nullptr;
}

}  // namespace

extern "C" Q_DECL_EXPORT zt_widgets::WebPageMaker zt_web_page_maker() { return &makeUnboundWebPage; }
