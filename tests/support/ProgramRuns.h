#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

// Runs of one of the project's programs started as a user starts them, each with its diagnostics (stderr)
// going to a log file the test reads: the end-to-end tests wait for a line to appear there, or for the run
// to end. Runs still going when this is destroyed are ended.
class ProgramRuns {
public:
    explicit ProgramRuns(QString program);
    ~ProgramRuns();
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    // Its pid, or 0 when it could not be started.
    pid_t Start(const QString& log, const QStringList& arguments = {});

    static QString Log(const QString& log);
    // Until the log holds `text`; false when the run ended first or the text never came.
    bool WaitForLog(pid_t pid, const QString& log, const QString& text) const;
    // The exit code once it ended; -1 when it was killed or did not end in time.
    int WaitForExit(pid_t pid);

    const QString& Program() const { return m_program; }

    // How long a run may take to reach what a test waits for before the test gives up on it.
    static constexpr int kHangGuardMs = 30000;

private:
    QString m_program;
    std::vector<pid_t> m_started;
};
