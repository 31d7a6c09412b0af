// A macro row as a recording test compares it: key, press or release, delay in milliseconds.
#pragma once

#include "model/KeyTypes.h"

#include <cstdint>
#include <ostream>

struct Row {
    KeyCode key;
    uint16_t release;
    uint32_t delay;

    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row)
    {
        return out << std::hex << "0x" << row.key << (row.release ? " up " : " down ") << std::dec << row.delay;
    }
};
