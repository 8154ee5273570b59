// XML data packets: read, and what was read is written and read again with
// the same number of fields and rows.

#include "fuzztarget.h"

#include <QByteArray>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::DataPacket packet;
    try {
        packet = platform::readXmlPacket(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const platform::Error&) {
        return 0;
    }
    // Whatever was read, written again, reads with the same shape.
    try {
        const platform::DataPacket again = platform::readXmlPacket(platform::writeXmlPacket(packet));
        if (again.fields.size() != packet.fields.size() || again.rows.size() != packet.rows.size())
            std::abort();
    } catch (const platform::Error&) {
        std::abort();
    }
    return 0;
}
