// An X server of the test's own (Xvfb), for the tests that need the desktop's real key path.
#pragma once

#include <QString>

#include <sys/types.h>

class OwnXServer {
public:
    // The Xvfb on the PATH; empty when it is not installed.
    [[nodiscard]] static QString Program();

    // Xvfb writes the display it chose to a pipe once it takes clients.
    explicit OwnXServer(const QString& program);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server did not start.
    [[nodiscard]] const QString& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    QString display_;
};
