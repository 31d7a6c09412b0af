#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The library, the control runs and the emulator talk over a Unix stream socket in frames: a 32-bit body
// length (least significant byte first), then the body, one type byte and its payload. Every type has a
// fixed payload size or a bounded one, so a reader can refuse anything else before acting on it.
namespace tx90 {

enum class FrameType : uint8_t {
    Hello = 'H',          // library -> emulator: protocol version (1 byte)
    Presence = 'P',       // emulator -> library: keyboard on the bus (1 byte, 0 or 1)
    Report = 'R',         // library -> emulator: sequence (u32) + the 64-byte command report
    Ack = 'A',            // emulator -> library: sequence (u32) + accepted (1 byte)
    Reply = 'Y',          // emulator -> library: the 64-byte reply report
    Event = 'E',          // emulator -> library: the 2-byte event code, least significant byte first
    Status = 'S',         // library -> emulator: the 2 status bytes
    Control = 'C',        // control run -> emulator: its words, each NUL-terminated
    ControlResult = 'c',  // emulator -> control run: exit code (1 byte) + text
};

inline constexpr uint8_t kProtocolVersion = 1;
inline constexpr std::size_t kReportSize = 64;
inline constexpr std::size_t kMaxControlPayload = 4096;

struct Frame {
    FrameType type = FrameType::Hello;
    std::vector<uint8_t> payload;
};

std::vector<uint8_t> EncodeFrame(FrameType type, std::span<const uint8_t> payload);

uint32_t ReadLe32(std::span<const uint8_t, 4> bytes);
void AppendLe32(std::vector<uint8_t>& out, uint32_t value);

// Cuts a byte stream into frames. A body above the reader's limit, an unknown type or a payload whose
// size does not fit its type is an error; the peer is then closed, the bytes are never acted on.
class FrameReader {
public:
    enum class Result { Frame, NeedMore, Error };

    explicit FrameReader(std::size_t maxBody) : m_maxBody(maxBody) {}

    void Append(std::span<const uint8_t> bytes);
    Result Next(Frame& frame);
    void Clear();

private:
    std::size_t m_maxBody;
    std::vector<uint8_t> m_buffer;
    std::size_t m_start = 0;
};

}  // namespace tx90
