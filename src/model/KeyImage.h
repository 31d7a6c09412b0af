#pragma once

#include "model/KeyAction.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The key part of a profile image, byte for byte the first 32832 bytes of a profile file: a 32-byte
// header, a 32-byte descriptor block, then the 2048 key records.

struct KeyImageHeader {
    uint16_t magic;
    uint16_t headerLength;
    uint16_t profileCount;
    uint16_t formatVersion;
    uint32_t totalLength;  // key image + macros + text pool
    uint16_t keyRecordCount;
    uint16_t macroCount;
    uint32_t textPoolLength;
    uint32_t reserved20;
    uint32_t reserved24;
    uint16_t reserved28;
    uint8_t flag;
    uint8_t checkByte;  // sum of bytes 0-30, modulo 256
};
static_assert(sizeof(KeyImageHeader) == 32);
static_assert(offsetof(KeyImageHeader, totalLength) == 8);
static_assert(offsetof(KeyImageHeader, keyRecordCount) == 12);
static_assert(offsetof(KeyImageHeader, macroCount) == 14);
static_assert(offsetof(KeyImageHeader, textPoolLength) == 16);
static_assert(offsetof(KeyImageHeader, reserved28) == 28);
static_assert(offsetof(KeyImageHeader, flag) == 30);
static_assert(offsetof(KeyImageHeader, checkByte) == 31);

inline constexpr uint16_t kKeyImageMagic = 0x4446;
inline constexpr uint16_t kKeyImageFormatVersion = 1;

// What a new image carries; an image read from a file keeps its own block.
inline constexpr std::array<uint32_t, 8> kNewDescriptorBlock = {
    0x0020484B, 0x00008020, 0x02000004, 0, 0x50040C45, 0x000E1C4F, 0, 0,
};

struct KeyImage {
    KeyImageHeader header;
    std::array<uint32_t, 8> descriptorBlock;
    std::array<KeyAction, kKeyRecordCount> records;

    // bank: 0-3; the caller keeps it in range.
    KeyBank Bank(int bank) { return KeyBank(records.data() + bank * kBankSize, kBankSize); }
    ConstKeyBank Bank(int bank) const { return ConstKeyBank(records.data() + bank * kBankSize, kBankSize); }
};
static_assert(sizeof(KeyImage) == 32832);
static_assert(offsetof(KeyImage, descriptorBlock) == 32);
static_assert(offsetof(KeyImage, records) == 64);

// All records zero, then the G-key parameters of bank 0 (a new model: the editors give the other banks'
// G keys theirs when they assign them, and read-backs reset each bank).
void InitKeyRecords(KeyImage& image);

// Fills every header field for an image followed by `macroCount` macros and a text pool of
// `textPoolLength` bytes, flag 0, with its check byte.
void RebuildKeyImageHeader(KeyImage& image, int macroCount, uint32_t textPoolLength);
uint8_t HeaderCheckByte(const KeyImageHeader& header);
