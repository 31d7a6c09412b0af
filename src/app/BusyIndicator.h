// The busy picture of the main window while the keyboard worker sends a series: its ten frames turn from
// the moment the job is handed over, and it goes a little after the job ended. A series that takes longer
// than half a second also shows how far it got, as reports sent of reports planned. Nobody sees it while
// the window is hidden, so then neither timer runs and no frame is decoded.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QTimer>

#include <array>

class QLabel;
class QProgressBar;
class QWidget;

class BusyIndicator final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 10;

    BusyIndicator(QLabel& picture, const QString& skinDir);

    // A job was handed to the worker / a job has ended. Calls nest: the picture goes with the last End.
    void Begin();
    void End();
    // Reports sent of reports planned by the running job.
    void ShowProgress(int sent, int planned);

    int Frame() const { return m_frame; }
    // The progress bar under the picture; hidden unless a long series is running.
    const QProgressBar& Progress() const { return *m_progress; }

protected:
    // The window's showing and hiding starts and stops the turning.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BusyIndicatorTestPeer;

    bool Showing() const;

    bool WindowShown() const;
    void StartTurning();
    void NextFrame();
    void HideNow();

    QLabel& m_picture;
    QString m_skinDir;
    QProgressBar* m_progress;                   // owned by the picture's window
    std::array<QPixmap, kFrameCount> m_frames;  // decoded the first time they turn
    bool m_framesDecoded = false;
    int m_frame = 0;
    int m_depth = 0;
    QElapsedTimer m_since;
    QTimer m_frameTimer{this};  // 50 ms while the picture shows in the shown window
    QTimer m_hideTimer{this};   // the picture stays a moment after the job, so a short one is still seen
};
