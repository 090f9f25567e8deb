#pragma once

// Devices that fail the way disks do, for the readers and writers that take a QIODevice.

#include <QIODevice>
#include <QString>

#include <algorithm>

// A device that takes only so many bytes, like a full disk: a write that does not fit takes
// what fits and says "No space left on device"; the next one fails outright. With no room at
// all every write fails.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        if (m_room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = std::min(len, m_room);
        if (n < len)
            setErrorString(QStringLiteral("No space left on device"));
        m_room -= n;
        return n;
    }

private:
    qint64 m_room;
};
