#pragma once
// Field definitions for the data packets that tests write as fixtures.

#include <QString>

#include "platform/packet.h"

namespace testsupport {

inline platform::PacketField packetField(const QString& name, platform::FieldType type, int size = 0,
                                         int scale = 0)
{
    platform::PacketField f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.scale = scale;
    return f;
}

// A text field of `size` characters.
inline platform::PacketField textField(const char* name, int size)
{
    return packetField(QString::fromLatin1(name), platform::FieldType::String, size);
}

} // namespace testsupport
