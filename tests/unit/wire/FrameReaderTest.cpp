// Frames as they come off a stream socket: a read may end anywhere, inside the length, right after it,
// inside the payload, so the reader must hand out the same frames wherever the stream was cut.
#include "wire/Frame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using tx90::EncodeFrame;
using tx90::Frame;
using tx90::FrameReader;
using tx90::FrameType;

constexpr std::size_t kMaxBody = 1 + tx90::kMaxControlPayload;

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

std::vector<uint8_t> Filled(std::size_t size, uint8_t value)
{
    return std::vector<uint8_t>(size, value);
}

// A reader taken back into use after a broken stream, as the library's is when it reconnects: the broken
// stream's bytes (0xEE, no known frame type) are still in the memory its buffer keeps, so a reader that
// looks past what has arrived sees them and fails, rather than passing by luck.
FrameReader ReusedReader()
{
    FrameReader reader(kMaxBody);
    const std::vector<uint8_t> broken = Filled(512, 0xEE);
    reader.Append(broken);
    Frame ignored;
    EXPECT_EQ(reader.Next(ignored), FrameReader::Result::Error);
    reader.Clear();
    return reader;
}

struct Drained {
    std::vector<Frame> frames;
    bool error = false;
};

void Drain(FrameReader& reader, Drained& into)
{
    Frame frame;
    while (!into.error) {
        const FrameReader::Result result = reader.Next(frame);
        if (result == FrameReader::Result::NeedMore)
            return;
        if (result == FrameReader::Result::Error)
            into.error = true;
        else
            into.frames.push_back(frame);
    }
}

TEST(FrameReaderTest, SameFramesWhereverTheStreamIsCut)
{
    const std::vector<uint8_t> report = Filled(4 + tx90::kReportSize, 0x5A);
    const std::vector<uint8_t> control = {'d', 'u', 'm', 'p', 0};
    const struct {
        const char* name;
        FrameType type;
        std::vector<uint8_t> payload;
    } rows[] = {
        {"hello, the shortest frame", FrameType::Hello, {tx90::kProtocolVersion}},
        {"command report", FrameType::Report, report},
        {"event", FrameType::Event, Bytes({0xFF, 0x02})},
        {"control run", FrameType::Control, control},
    };
    for (const auto& row : rows) {
        // The frame twice, so that cuts also fall inside the second one's header after a whole frame.
        std::vector<uint8_t> stream = EncodeFrame(row.type, row.payload);
        const std::size_t frameSize = stream.size();
        stream.insert(stream.end(), stream.begin(), stream.end());
        for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
            SCOPED_TRACE(std::string(row.name) + ", cut at byte " + std::to_string(cut) + " of a " +
                         std::to_string(frameSize) + "-byte frame");
            FrameReader reader = ReusedReader();
            Drained drained;
            reader.Append(std::span(stream).first(cut));
            Drain(reader, drained);
            EXPECT_EQ(drained.frames.size(), cut / frameSize);
            reader.Append(std::span(stream).subspan(cut));
            Drain(reader, drained);
            ASSERT_FALSE(drained.error);
            ASSERT_EQ(drained.frames.size(), 2u);
            for (const Frame& frame : drained.frames) {
                EXPECT_EQ(frame.type, row.type);
                EXPECT_EQ(frame.payload, row.payload);
            }
        }
    }
}

TEST(FrameReaderTest, ByteByByteAsFastAsItCanBeJudged)
{
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        std::size_t judgedAfter;  // bytes fed when Next first stops answering NeedMore
        FrameReader::Result verdict;
    } rows[] = {
        {"a whole event", Bytes({3, 0, 0, 0, 'E', 0xFF, 0x02}), 7, FrameReader::Result::Frame},
        {"empty body, known from the length alone", Bytes({0, 0, 0, 0, 'H'}), 4, FrameReader::Result::Error},
        {"body above the limit", Bytes({0xFF, 0xFF, 0, 0, 'C'}), 4, FrameReader::Result::Error},
        {"unknown type, before its payload", Bytes({3, 0, 0, 0, 'Z', 0, 0}), 5, FrameReader::Result::Error},
        {"payload of the wrong size for its type", Bytes({3, 0, 0, 0, 'H', 1, 1}), 7, FrameReader::Result::Error},
        {"control words without their end", Bytes({3, 0, 0, 0, 'C', 'a', 'b'}), 7, FrameReader::Result::Error},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FrameReader reader = ReusedReader();
        Frame frame;
        std::size_t fed = 0;
        FrameReader::Result result = FrameReader::Result::NeedMore;
        while (result == FrameReader::Result::NeedMore && fed < row.stream.size()) {
            reader.Append(std::span(row.stream).subspan(fed++, 1));
            result = reader.Next(frame);
        }
        EXPECT_EQ(fed, row.judgedAfter);
        EXPECT_EQ(result, row.verdict);
    }
}

}  // namespace
