// Report layout templates applied to a small built-in layout.

#include "fuzztarget.h"

#include <QByteArray>
#include <QRectF>

#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::report;
    Report report("fuzz");
    report.pageHeader->addLabel("lblTitulo", QRectF(0, 0, 100, 5), "T");
    report.detail->addDataText("txtNome", QRectF(0, 0, 80, 5), "NOME");
    try {
        applyLayoutXml(report, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const platform::Error&) {
    }
    return 0;
}
