// The calling interface of the HID service library "Korvid", as this program and the stand-in library
// (emulator/) both see it. This header is the only thing the two sides share: the twelve exports, the
// callback records, the three channel identifiers and the signing table.
//
// Every request names its channel by a 16-byte UnitId and carries a 32-bit signing sum: the seed 0 plus
// kSigningTable[b] over, in order, the UnitId, the callback word, the code word and the request's data
// bytes (32-bit arithmetic that wraps). The callback word is the low 32 bits of the callback's address,
// least significant byte first (four zero bytes when no callback is passed); the code word is the request
// code, least significant byte first (four zero bytes when there is none). A request signed wrongly is
// refused by the library.
#pragma once

#include <cstdint>

extern "C" {

// Request codes: 32-bit numbers whose bytes, most significant first, spell the letters.
inline constexpr uint32_t kKorvidCodeCons = 0x434F4E53;  // 'CONS': keyboard events (event channel)
inline constexpr uint32_t kKorvidCodeCtrl = 0x4354524C;  // 'CTRL': command replies and status changes
inline constexpr uint32_t kKorvidCodeLed = 0x004C4544;   // 'LED': the two status bytes (status channel)

inline constexpr uint32_t kKorvidKindStatusChange = 0;
inline constexpr uint32_t kKorvidKindData = 1;

struct KorvidUnitId {
    uint8_t bytes[16];
};

// Describes one transfer of the event channel. Only `data` is read by the program.
struct KorvidTransfer {
    uint32_t length;       // bytes received
    uint32_t reserved[6];  // zero
    const uint8_t* data;   // the received bytes; for 'CONS' the event code, little-endian
};

// The standing request a notification belongs to.
struct KorvidRequest {
    uint32_t code;             // 'CTRL' or 'CONS'
    uint32_t value;            // status change: number of keyboards; data on 'CTRL': bytes received
    const uint8_t* data;       // data on 'CTRL': the received report
    uint32_t handle;           // the request's handle (not read by the program)
    KorvidTransfer* transfer;  // data on 'CONS': the transfer record
};

struct KorvidNotification {
    uint32_t kind;  // kKorvidKindStatusChange or kKorvidKindData; others are ignored
    uint32_t reserved;
    KorvidRequest* request;
};

// Called on a thread of the library's; always returns 1. Records are valid only during the call.
typedef int32_t (*KorvidCallback)(KorvidNotification* notification);

// The twelve exports. The program calls only the first six; all twelve must resolve.
typedef int32_t (*KorvidInitFn)(uint32_t reserved);  // called with 0; > 0 = ready
typedef int32_t (*KorvidRequestGetDeviceCountFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                                 uint32_t signingSum, uint32_t* handle);
typedef int32_t (*KorvidDeleteRequestFromUnitIdFn)(uint32_t handle);
typedef int32_t (*KorvidRequestAsyncReadFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                            uint32_t signingSum, uint32_t* handle);
typedef int32_t (*KorvidRequestStatusWriteFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                              const uint8_t* data, uint32_t length, uint32_t signingSum,
                                              uint32_t* handle);
typedef int32_t (*KorvidRequestWriteOneFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                           const uint8_t* data, uint32_t length, uint32_t signingSum, uint32_t* handle);
typedef int32_t (*KorvidEndFn)(void);
typedef int32_t (*KorvidDebugFn)(uint32_t level);
typedef int32_t (*KorvidDeleteRequestFromHandleFn)(uint32_t handle);
typedef int32_t (*KorvidRequestWriteFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                        const uint8_t* data, uint32_t length, uint32_t signingSum, uint32_t* handle);
typedef int32_t (*KorvidRequestStatusGetFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                            uint8_t* data, uint32_t capacity, uint32_t signingSum, uint32_t* handle);
typedef int32_t (*KorvidRequestStatusSetFeatureFn)(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code,
                                                   const uint8_t* data, uint32_t length, uint32_t signingSum,
                                                   uint32_t* handle);

}  // extern "C"

inline constexpr const char* kKorvidExportNames[12] = {
    "Init",
    "RequestGetDeviceCount",
    "DeleteRequestFromUnitId",
    "RequestAsyncRead",
    "RequestStatusWrite",
    "RequestWriteOne",
    "End",
    "Debug",
    "DeleteRequestFromHandle",
    "RequestWrite",
    "RequestStatusGet",
    "RequestStatusSetFeature",
};

// Channel identifiers.
inline constexpr KorvidUnitId kCommandUnitId = {
    {0xE1, 0x88, 0x40, 0x19, 0x3A, 0xE6, 0x9E, 0xF8, 0x21, 0x23, 0x67, 0x9A, 0x2A, 0x43, 0xF7, 0xD3}};
inline constexpr KorvidUnitId kEventUnitId = {
    {0xFD, 0x9A, 0x19, 0x93, 0x98, 0x35, 0x6B, 0x7E, 0x44, 0x4C, 0x42, 0x62, 0x63, 0x25, 0x81, 0x8D}};
inline constexpr KorvidUnitId kStatusUnitId = {
    {0xAF, 0xE6, 0x29, 0xF2, 0xA3, 0xF4, 0x63, 0x0C, 0x27, 0xFC, 0x40, 0x97, 0x42, 0xB7, 0x10, 0x26}};

// A fixed permutation of 0-255; both sides sign with it.
inline constexpr uint8_t kSigningTable[256] = {
    0x72, 0x04, 0xD8, 0xE0, 0x5F, 0x05, 0x1C, 0x4E, 0x00, 0xFC, 0x9F, 0x88, 0xAE, 0x0F, 0xE5, 0xDD, 0x41, 0xA6, 0x5B,
    0xCC, 0x11, 0xD2, 0xA0, 0xE1, 0x10, 0x71, 0x6F, 0xFF, 0x6B, 0xAC, 0x5D, 0x75, 0xD5, 0x42, 0x2B, 0x54, 0xCB, 0x85,
    0x74, 0x3E, 0x34, 0xE7, 0xF9, 0x70, 0x07, 0x63, 0xCA, 0xDF, 0xEC, 0x9C, 0xF7, 0xB2, 0x98, 0x84, 0x76, 0x86, 0x87,
    0x8C, 0x23, 0x43, 0xB7, 0xF8, 0xF6, 0xC3, 0xC5, 0x7C, 0x3F, 0xEF, 0x96, 0x68, 0xD1, 0x49, 0xDB, 0xE6, 0x78, 0xEB,
    0x93, 0xAD, 0x89, 0x79, 0x14, 0x09, 0x0B, 0x1E, 0x53, 0x0D, 0x2C, 0x31, 0x7A, 0xC1, 0x8D, 0x64, 0x50, 0xEA, 0x80,
    0x9A, 0xD7, 0x73, 0xD9, 0x29, 0xC6, 0x69, 0xB6, 0xD4, 0x26, 0x92, 0xA7, 0x90, 0xAF, 0xF4, 0xA1, 0x7D, 0x38, 0x28,
    0x52, 0xB3, 0x95, 0xB0, 0xCF, 0x2F, 0x4F, 0xBC, 0x45, 0x3B, 0x08, 0x13, 0x3A, 0x36, 0x4A, 0x22, 0x46, 0xB5, 0xFB,
    0x51, 0x1D, 0xC4, 0x0C, 0x59, 0x48, 0x77, 0x4B, 0x66, 0xB9, 0xD6, 0xD0, 0xE9, 0xBE, 0xBB, 0xFE, 0x06, 0xC7, 0x37,
    0x9D, 0x2A, 0x97, 0xC0, 0x7F, 0x8E, 0xBD, 0x91, 0x94, 0x7E, 0x40, 0x17, 0x1F, 0xD3, 0x32, 0x6E, 0xED, 0x4D, 0xC2,
    0x16, 0x99, 0x6D, 0x47, 0x9E, 0x18, 0x67, 0x8A, 0x83, 0x3C, 0x33, 0xA3, 0xA8, 0x82, 0xB8, 0x15, 0x60, 0xFA, 0xCD,
    0x21, 0x55, 0x35, 0xDA, 0x56, 0x57, 0x20, 0x62, 0xFD, 0xBF, 0x0A, 0xAA, 0x27, 0x8F, 0x4C, 0x2E, 0x58, 0x1B, 0xE8,
    0x6A, 0xC8, 0x2D, 0xF3, 0x44, 0x7B, 0xBA, 0xE2, 0xA2, 0x12, 0xF5, 0x01, 0xA9, 0x3D, 0x5A, 0x02, 0xE4, 0xB4, 0x8B,
    0x61, 0xDC, 0x6C, 0x03, 0xF0, 0xC9, 0xF2, 0x65, 0x19, 0x0E, 0xE3, 0x25, 0x1A, 0x30, 0xA4, 0xCE, 0xEE, 0x81, 0xF1,
    0x9B, 0xB1, 0x39, 0xA5, 0x5E, 0x24, 0xDE, 0x5C, 0xAB,
};
