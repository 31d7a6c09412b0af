#pragma once

// The report descriptors of the keyboard's three HID interfaces, as its virtual hidraw device presents them.
#include <array>
#include <cstdint>

namespace tx90::hid {

// Interface 0: the keys (input report 1: modifiers, reserved, six key codes) and the LED output report 5,
// which carries the status bytes: report id 5 first, then the LED bits.
inline constexpr std::array<uint8_t, 63> kKeysAndLeds = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,                          // Generic Desktop, Keyboard, Application collection
    0x85, 0x01,                                                  //   Report ID (1)
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,                          //   Keyboard page, modifiers E0-E7
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,  // 8 x 1 bit, Input (Data, Variable)
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                          //   1 x 8 bits, Input (Constant)
    0x85, 0x05,                                                  //   Report ID (5)
    0x05, 0x08, 0x19, 0x01, 0x29, 0x08,                          //   LED page, LEDs 1-8
    0x95, 0x08, 0x75, 0x01, 0x91, 0x02,                          //   8 x 1 bit, Output (Data, Variable)
    0x85, 0x01,                                                  //   Report ID (1)
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65,              // 6 x 8 bits, 0-101
    0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00,              //   Keyboard page, Input (Data, Array)
    0xC0,
};

// Interface 1: keyboard events, report id 2 carrying one 16-bit code, least significant byte first.
inline constexpr std::array<uint8_t, 27> kConsumer = {
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,        // Consumer, Consumer Control, Application collection
    0x85, 0x02,                                //   Report ID (2)
    0x19, 0x00, 0x2A, 0xFF, 0xFF,              //   Usages 0-0xFFFF
    0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00,  // Logical 0-0xFFFF
    0x75, 0x10, 0x95, 0x01, 0x81, 0x00,        //   1 x 16 bits, Input (Data, Array)
    0xC0,
};

// Interface 2: the command channel, report id 4, 63 bytes each way after the id.
inline constexpr std::array<uint8_t, 27> kCommands = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,              // Vendor page 0xFF00, usage 1, Application collection
    0x85, 0x04,                                            //   Report ID (4)
    0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x3F,  // 63 x 8 bits, 0-255
    0x09, 0x02, 0x81, 0x02,                                //   Input (Data, Variable)
    0x09, 0x03, 0x91, 0x02,                                //   Output (Data, Variable)
    0xC0,
};

inline constexpr uint8_t kConsumerReportId = 2;
inline constexpr std::size_t kConsumerReportLength = 3;
inline constexpr std::size_t kStatusReportLength = 2;

}  // namespace tx90::hid
