/*
 * Client side of the emulator's control socket. AskEmulator connects over a Unix socket, sends the
 * words as one Control frame with each word followed by a zero byte, and waits up to 10 s for a
 * ControlResult frame. It splits that frame into a status byte and text. RunControl prints the
 * text to stdout on code 0, or to stderr with a prefix otherwise, and returns the code.
 */
#include "emu/ControlClient.h"

#include "wire/Frame.h"
#include "wire/UnixSocket.h"

#include <chrono>
#include <iostream>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tx90 {

namespace {

// A dump of the largest macro memory is well below this.
constexpr std::size_t kMaxResultBody = 8u << 20;
constexpr auto kAnswerTimeout = std::chrono::seconds(10);

struct Answer {
    bool received = false;
    Frame frame;
};

// Appends whatever arrives to the frame reader and returns at the first whole frame. received is
// true only when that frame is a ControlResult; a timeout, a closed socket or a framing error
// leaves it false.
Answer AwaitAnswer(int fd)
{
    FrameReader reader(kMaxResultBody);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    std::vector<uint8_t> chunk(64u << 10);
    Answer answer;
    for (;;) {
        // The time left is recomputed on each pass, so several partial reads together never wait
        // past the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return answer;
        const ssize_t received = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (received <= 0)
            return answer;
        reader.Append(std::span(chunk).first(static_cast<std::size_t>(received)));
        const FrameReader::Result result = reader.Next(answer.frame);
        if (result == FrameReader::Result::Error)
            return answer;
        if (result == FrameReader::Result::Frame) {
            answer.received = answer.frame.type == FrameType::ControlResult;
            return answer;
        }
    }
}

}  // namespace

ControlAnswer AskEmulator(const std::string& socketPath, const std::vector<std::string>& words)
{
    const int fd = ConnectUnix(socketPath);
    if (fd < 0)
        return {1, "no emulator answers at " + socketPath};
    std::vector<uint8_t> request;
    for (const std::string& word : words) {
        request.insert(request.end(), word.begin(), word.end());
        request.push_back(0);
    }
    Answer answer;
    // A request larger than kMaxControlPayload is never sent and ends as "did not answer".
    if (request.size() <= kMaxControlPayload && SendAll(fd, EncodeFrame(FrameType::Control, request)))
        answer = AwaitAnswer(fd);
    ::close(fd);
    if (!answer.received)
        return {1, "the emulator at " + socketPath + " did not answer"};
    const uint8_t code = answer.frame.payload[0];
    // Status bytes above 2 are reported as 1, so 7 becomes 1.
    return {code <= 2 ? code : 1, std::string(answer.frame.payload.begin() + 1, answer.frame.payload.end())};
}

int RunControl(const std::string& socketPath, const std::vector<std::string>& words)
{
    const ControlAnswer answer = AskEmulator(socketPath, words);
    if (answer.code == 0)
        std::cout << answer.text << std::flush;
    else
        std::cerr << "tx90-emu: " << answer.text << '\n';
    return answer.code;
}

}  // namespace tx90
