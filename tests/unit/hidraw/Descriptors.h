#pragma once

// Report descriptors written out item by item in the USB HID item encoding (version 1.11), shaped as real
// devices ship them.
#include <cstdint>
#include <vector>

namespace descriptors {

// The tables below are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
// The boot keyboard of HID 1.11 appendix B.1: an 8-byte input report and a 1-byte LED output report,
// no report ids.
inline const std::vector<uint8_t> kBootKeyboard = {
    0x05, 0x01,        // Usage Page (Generic Desktop)
    0x09, 0x06,        // Usage (Keyboard)
    0xA1, 0x01,        // Collection (Application)
    0x05, 0x07,        //   Usage Page (Keyboard/Keypad)
    0x19, 0xE0,        //   Usage Minimum (Left Control)
    0x29, 0xE7,        //   Usage Maximum (Right GUI)
    0x15, 0x00,        //   Logical Minimum (0)
    0x25, 0x01,        //   Logical Maximum (1)
    0x75, 0x01,        //   Report Size (1)
    0x95, 0x08,        //   Report Count (8)
    0x81, 0x02,        //   Input (Data, Variable, Absolute): modifier byte
    0x95, 0x01,        //   Report Count (1)
    0x75, 0x08,        //   Report Size (8)
    0x81, 0x01,        //   Input (Constant): reserved byte
    0x95, 0x05,        //   Report Count (5)
    0x75, 0x01,        //   Report Size (1)
    0x05, 0x08,        //   Usage Page (LEDs)
    0x19, 0x01,        //   Usage Minimum (Num Lock)
    0x29, 0x05,        //   Usage Maximum (Kana)
    0x91, 0x02,        //   Output (Data, Variable, Absolute): LED report
    0x95, 0x01,        //   Report Count (1)
    0x75, 0x03,        //   Report Size (3)
    0x91, 0x01,        //   Output (Constant): LED report padding
    0x95, 0x06,        //   Report Count (6)
    0x75, 0x08,        //   Report Size (8)
    0x15, 0x00,        //   Logical Minimum (0)
    0x25, 0x65,        //   Logical Maximum (101)
    0x05, 0x07,        //   Usage Page (Keyboard/Keypad)
    0x19, 0x00,        //   Usage Minimum (0)
    0x29, 0x65,        //   Usage Maximum (101)
    0x81, 0x00,        //   Input (Data, Array): key array
    0xC0,              // End Collection
};

// A second interface as gaming keyboards have one: consumer keys (report id 2, one 16-bit usage) and a
// vendor command channel (report id 4, 63 bytes each way after the id).
inline const std::vector<uint8_t> kConsumerAndVendor = {
    0x05, 0x0C,              // Usage Page (Consumer)
    0x09, 0x01,              // Usage (Consumer Control)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x02,              //   Report ID (2)
    0x19, 0x00,              //   Usage Minimum (0)
    0x2A, 0xFF, 0x7F,        //   Usage Maximum (0x7FFF)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x7F,        //   Logical Maximum (0x7FFF)
    0x75, 0x10,              //   Report Size (16)
    0x95, 0x01,              //   Report Count (1)
    0x81, 0x00,              //   Input (Data, Array)
    0xC0,                    // End Collection
    0x06, 0x00, 0xFF,        // Usage Page (Vendor 0xFF00)
    0x09, 0x01,              // Usage (1)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x04,              //   Report ID (4)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x00,        //   Logical Maximum (255)
    0x75, 0x08,              //   Report Size (8)
    0x95, 0x3F,              //   Report Count (63)
    0x09, 0x02,              //   Usage (2)
    0x81, 0x02,              //   Input (Data, Variable, Absolute)
    0x09, 0x03,              //   Usage (3)
    0x91, 0x02,              //   Output (Data, Variable, Absolute)
    0xC0,                    // End Collection
};

// A mouse-like interface with Push/Pop and a four-byte usage that names its own page.
inline const std::vector<uint8_t> kPushPopAndExtendedUsage = {
    0x05, 0x01,                    // Usage Page (Generic Desktop)
    0x09, 0x02,                    // Usage (Mouse)
    0xA1, 0x01,                    // Collection (Application)
    0x85, 0x01,                    //   Report ID (1)
    0x75, 0x08,                    //   Report Size (8)
    0x95, 0x02,                    //   Report Count (2)
    0xA4,                          //   Push
    0x75, 0x10,                    //     Report Size (16)
    0x95, 0x01,                    //     Report Count (1)
    0x0B, 0x38, 0x02, 0x0C, 0x00,  //     Usage (Consumer: AC Pan), four bytes
    0x81, 0x06,                    //     Input (Data, Variable, Relative): 16 bits
    0xB4,                          //   Pop: back to 8 x 2
    0x09, 0x30,                    //   Usage (X)
    0x09, 0x31,                    //   Usage (Y)
    0x81, 0x06,                    //   Input (Data, Variable, Relative): 16 bits
    0xFE, 0x02, 0x10, 0xAA, 0xBB,  //   a long item, skipped
    0xC0,                          // End Collection
};
// clang-format on

}  // namespace descriptors
