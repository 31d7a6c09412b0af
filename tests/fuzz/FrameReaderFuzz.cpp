// Bytes from a peer of the emulator's socket: the frame reader must never read past what has arrived, and
// how the stream was cut into reads must not change what it makes of it. The same stream is read whole
// and in pieces; both must give the same frames and end the same way, and every frame must be exactly
// the bytes it was read from.
//
// Input: one byte choosing the reader's body limit, one seeding the sizes of the pieces, then the stream.
#include "wire/Frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace {

using tx90::Frame;
using tx90::FrameReader;

constexpr std::size_t kBodyLimits[] = {1 + 4 + tx90::kReportSize, 1 + tx90::kMaxControlPayload, 64 * 1024};

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Reading {
    std::vector<Frame> frames;
    FrameReader::Result end = FrameReader::Result::NeedMore;
};

// Feeds the stream in pieces of 1 to 8 bytes (seed 0: all at once), taking every frame as it completes.
Reading Read(std::span<const uint8_t> stream, std::size_t bodyLimit, uint8_t seed)
{
    FrameReader reader(bodyLimit);
    Reading reading;
    uint32_t state = seed;
    std::size_t at = 0;
    while (at < stream.size() && reading.end != FrameReader::Result::Error) {
        state = state * 1103515245u + 12345u;
        const std::size_t piece = seed == 0 ? stream.size() : 1 + (state >> 16) % 8;
        const std::span<const uint8_t> next = stream.subspan(at, std::min(piece, stream.size() - at));
        at += next.size();
        reader.Append(next);
        Frame frame;
        while ((reading.end = reader.Next(frame)) == FrameReader::Result::Frame)
            reading.frames.push_back(frame);
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t bodyLimit = kBodyLimits[data[0] % std::size(kBodyLimits)];
    const std::span<const uint8_t> stream(data + 2, size - 2);

    const Reading whole = Read(stream, bodyLimit, 0);
    const Reading pieces = Read(stream, bodyLimit, static_cast<uint8_t>(data[1] | 1));
    Require(whole.end == pieces.end);
    Require(whole.frames.size() == pieces.frames.size());

    std::size_t consumed = 0;
    for (std::size_t i = 0; i < whole.frames.size(); ++i) {
        const Frame& frame = whole.frames[i];
        Require(pieces.frames[i].type == frame.type && pieces.frames[i].payload == frame.payload);
        const std::vector<uint8_t> encoded = tx90::EncodeFrame(frame.type, frame.payload);
        Require(encoded.size() <= stream.size() - consumed);
        Require(std::equal(encoded.begin(), encoded.end(), stream.begin() + static_cast<std::ptrdiff_t>(consumed)));
        consumed += encoded.size();
    }
    return 0;
}
