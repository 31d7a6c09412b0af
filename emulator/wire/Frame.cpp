/*
 * Encodes frames and cuts a received byte stream back into them. EncodeFrame writes the body
 * length, then the type byte and payload. FrameReader keeps one buffer with a start offset; Next
 * checks the length limit, then the type, then completeness, then the payload size for the type.
 * An oversized body or an unknown type is therefore refused as soon as its header arrives, before
 * its body is waited for.
 */
#include "wire/Frame.h"

namespace tx90 {

namespace {

// Bytes in the length prefix that precedes every body.
constexpr std::size_t kLengthSize = 4;
// The length and the type byte: a read may end between the two.
constexpr std::size_t kHeaderSize = kLengthSize + 1;

bool PayloadFits(FrameType type, std::span<const uint8_t> payload)
{
    switch (type) {
    case FrameType::Hello:
    case FrameType::Presence:
        return payload.size() == 1;
    case FrameType::Report:
        return payload.size() == 4 + kReportSize;
    case FrameType::Ack:
        return payload.size() == 5;
    case FrameType::Reply:
        return payload.size() == kReportSize;
    case FrameType::Event:
    case FrameType::Status:
        return payload.size() == 2;
    case FrameType::Control:
        // A control payload must end in a zero byte, so its last word is terminated.
        return !payload.empty() && payload.size() <= kMaxControlPayload && payload.back() == 0;
    case FrameType::ControlResult:
        return !payload.empty();
    }
    return false;
}

bool KnownType(uint8_t type)
{
    // Any byte may be cast here; values outside the listed types fall through to false.
    switch (static_cast<FrameType>(type)) {
    case FrameType::Hello:
    case FrameType::Presence:
    case FrameType::Report:
    case FrameType::Ack:
    case FrameType::Reply:
    case FrameType::Event:
    case FrameType::Status:
    case FrameType::Control:
    case FrameType::ControlResult:
        return true;
    }
    return false;
}

}  // namespace

uint32_t ReadLe32(std::span<const uint8_t, 4> bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void AppendLe32(std::vector<uint8_t>& out, uint32_t value)
{
    // Least significant byte first: 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> EncodeFrame(FrameType type, std::span<const uint8_t> payload)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + payload.size());
    // The length counts the type byte too: a 68-byte payload gives a body length of 69.
    AppendLe32(out, static_cast<uint32_t>(payload.size() + 1));
    out.push_back(static_cast<uint8_t>(type));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

void FrameReader::Append(std::span<const uint8_t> bytes)
{
    // Consumed bytes are dropped only now, so a burst of small frames does not shift the buffer each time.
    if (m_start > 0) {
        // Erasing here keeps m_start valid for the spans Next returns, since those spans end
        // before this call.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

FrameReader::Result FrameReader::Next(Frame& frame)
{
    const std::span<const uint8_t> pending = std::span(m_buffer).subspan(m_start);
    if (pending.size() < kLengthSize)
        return Result::NeedMore;
    const uint32_t bodySize = ReadLe32(pending.first<kLengthSize>());
    // A body of 0 would lack even the type byte; with the Link's limit of 65, an incoming Report
    // body of 69 is refused.
    if (bodySize == 0 || bodySize > m_maxBody)
        return Result::Error;
    if (pending.size() < kHeaderSize)
        return Result::NeedMore;
    // The type is checked as soon as its byte is in, before the rest of the body arrives.
    if (!KnownType(pending[kLengthSize]))
        return Result::Error;
    // Everything after the length prefix must cover the whole body, type byte included.
    if (pending.size() - kLengthSize < bodySize)
        return Result::NeedMore;
    const auto type = static_cast<FrameType>(pending[kLengthSize]);
    const std::span<const uint8_t> payload = pending.subspan(kHeaderSize, bodySize - 1);
    if (!PayloadFits(type, payload))
        return Result::Error;
    frame.type = type;
    frame.payload.assign(payload.begin(), payload.end());
    // The frame is only skipped here; its bytes are dropped on the next Append.
    m_start += kLengthSize + bodySize;
    return Result::Frame;
}

void FrameReader::Clear()
{
    m_buffer.clear();
    m_start = 0;
}

}  // namespace tx90
