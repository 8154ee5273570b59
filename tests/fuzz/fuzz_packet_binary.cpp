// Binary data packets: read, then written and read again.

#include "fuzztarget.h"

#include <QByteArray>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::DataPacket packet;
    try {
        packet = platform::readBinaryPacket(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const platform::Error&) {
        return 0;
    }
    try {
        const platform::DataPacket again = platform::readBinaryPacket(platform::writeBinaryPacket(packet));
        if (again.fields.size() != packet.fields.size() || again.rows.size() != packet.rows.size())
            std::abort();
    } catch (const platform::Error&) {
    }
    return 0;
}
