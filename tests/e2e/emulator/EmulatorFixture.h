#pragma once

#include "EmulatorProcess.h"
#include "KorvidBackend.h"
#include "KorvidClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>

namespace emutest {

// A running emulator of the test's own and one library instance connected to it.
class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(client.Open());
    }

    EmulatorProcess emulator;
    KorvidClient client;
};

// `length` bytes of a hex field of the dump from byte `offset`; `index` picks one of the three strings
// of a per-profile field (-1: a plain string field).
inline std::string DumpBytes(const QJsonObject& dump, const char* field, int index, int offset, int length)
{
    const QJsonValue value = index < 0 ? dump.value(field) : dump.value(field).toArray().at(index);
    return value.toString().mid(offset * 2, length * 2).toStdString();
}

// The whole dump but the report counter, to show that a command changed nothing.
inline QJsonObject KeyboardState(QJsonObject dump)
{
    dump.remove("reports");
    return dump;
}

}  // namespace emutest
