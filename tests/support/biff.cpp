#include "biff.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFA;   // this and above end a chain

quint16 u16(const QByteArray& data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

quint32 u32(const QByteArray& data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : kEndOfChain;
}

// The "Workbook" stream of an OLE compound file.
class CompoundFile {
public:
    explicit CompoundFile(QByteArray data) : m_data(std::move(data))
    {
        if (!m_data.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            return;
        m_sector = 1 << u16(m_data, 30);
        m_miniSector = 1 << u16(m_data, 32);
        m_cutoff = u32(m_data, 56);
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors << u32(m_data, 76 + 4 * i);
        for (quint32 s = u32(m_data, 68); s < kEndOfChain;) {
            const QByteArray difat = sector(s);
            for (int i = 0; i + 1 < m_sector / 4; ++i)
                fatSectors << u32(difat, 4 * i);
            s = u32(difat, m_sector - 4);
        }
        for (quint32 s : fatSectors) {
            if (s >= kEndOfChain)
                continue;
            const QByteArray part = sector(s);
            for (int i = 0; i < m_sector / 4; ++i)
                m_fat << u32(part, 4 * i);
        }
        m_directory = chain(u32(m_data, 48));
        const QByteArray miniFat = chain(u32(m_data, 60));
        for (int i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat << u32(miniFat, i);
        m_miniStream = chain(u32(m_directory, 116));
    }

    QByteArray stream(const QString& name) const
    {
        for (qsizetype at = 0; at + 128 <= m_directory.size(); at += 128) {
            const int length = u16(m_directory, at + 64);
            const QString entry = QString::fromUtf16(reinterpret_cast<const char16_t*>(m_directory.constData() + at),
                                                     qMax(0, length / 2 - 1));
            if (entry != name)
                continue;
            const quint32 start = u32(m_directory, at + 116);
            const quint32 size = u32(m_directory, at + 120);
            return (size >= m_cutoff ? chain(start) : miniChain(start)).left(size);
        }
        return {};
    }

private:
    QByteArray sector(quint32 index) const { return m_data.mid(qsizetype(index + 1) * m_sector, m_sector); }

    QByteArray chain(quint32 start) const
    {
        QByteArray out;
        for (quint32 s = start, steps = 0; s < kEndOfChain && s < quint32(m_fat.size()) && steps < 1000000; ++steps) {
            out += sector(s);
            s = m_fat.at(s);
        }
        return out;
    }

    QByteArray miniChain(quint32 start) const
    {
        QByteArray out;
        for (quint32 s = start, steps = 0; s < kEndOfChain && s < quint32(m_miniFat.size()) && steps < 1000000; ++steps) {
            out += m_miniStream.mid(qsizetype(s) * m_miniSector, m_miniSector);
            s = m_miniFat.at(s);
        }
        return out;
    }

    QByteArray m_data;
    int m_sector = 512;
    int m_miniSector = 64;
    quint32 m_cutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

// A BIFF8 short string: length, flags (bit 0: two bytes a character), text.
QString biffString(const QByteArray& body, qsizetype lengthAt)
{
    const int length = quint8(body.at(lengthAt));
    const bool wide = quint8(body.at(lengthAt + 1)) & 1;
    const QByteArray text = body.mid(lengthAt + 2, wide ? 2 * length : length);
    return wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()), text.size() / 2)
                : QString::fromLatin1(text);
}

} // namespace

BiffLook readBiffLook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray workbook = CompoundFile(file.readAll()).stream(QStringLiteral("Workbook"));
    BiffLook look;
    for (qsizetype at = 0; at + 4 <= workbook.size();) {
        const quint16 type = u16(workbook, at);
        const quint16 length = u16(workbook, at + 2);
        const QByteArray body = workbook.mid(at + 4, length);
        switch (type) {
        case 0x31:   // FONT
            look.fonts << biffString(body, 14);
            break;
        case 0x85:   // BOUNDSHEET
            look.sheets << biffString(body, 6);
            break;
        case 0x7D:   // COLINFO
            for (int column = u16(body, 0); column <= qMin<int>(u16(body, 2), 255); ++column)
                look.columnWidths[column] = u16(body, 4) / 256.0;
            break;
        default:
            break;
        }
        at += 4 + length;
    }
    return look;
}

} // namespace testsupport
