// The command reports an emulated keyboard received, as short rows a test can compare: "CC LL AAAA" (command,
// length, address), followed by " DATA" where the test wants a report's data.
#pragma once

#include "EmulatorProcess.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <functional>

// Only the reports `kept` takes, with their data where `withData` says so.
inline QStringList TraceRows(const EmulatorProcess& emulator, const std::function<bool(int command)>& kept,
                             const std::function<bool(int command, int length)>& withData)
{
    QStringList rows;
    for (const QJsonObject& line : emulator.Trace()) {
        const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
        if (line.value("kind").toString() != u"out" || report.size() != 64 || !kept(report[3]))
            continue;
        const int length = static_cast<uint8_t>(report[4]);
        QString row = QString::fromLatin1(report.mid(3, 2).toHex(' ')) + u' ' +
                      QString::fromLatin1(report.mid(6, 1).toHex() + report.mid(5, 1).toHex());
        if (withData(report[3], length))
            row += u' ' + QString::fromLatin1(report.mid(8, length).toHex());
        rows << row;
    }
    return rows;
}
