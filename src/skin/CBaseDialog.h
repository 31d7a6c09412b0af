// The base of every skinned dialog: no frame, its face a background picture, its shape cut from a mask
// picture, dragged by a press anywhere on it. Background and mask are named in the "SCREEN" section of
// the dialog's layout INI file.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <chrono>

class CBaseDialog : public QDialog {
    Q_OBJECT
public:
    CBaseDialog(QWidget* parent, QString iniPath, QString skinDir);

    const QString& IniPath() const { return m_iniPath; }
    const QString& SkinDir() const { return m_skinDir; }

    void setVisible(bool visible) override;
    void done(int result) override;

    // Once hidden this long the dialog lets go of its decoded skin, and its next show decodes it again:
    // for a window that lives all day and is rarely open. By default the skin is kept.
    void ReleaseSkinWhenHiddenFor(std::chrono::milliseconds delay);
    bool SkinDecoded() const { return !m_background.isNull(); }

protected:
    // Runs each time the dialog is about to show after it was closed; derived dialogs place their
    // controls here after calling the base, which loads the skin.
    virtual void OnInitDialog();
    // FindSkin, then DecodeSkin. A background or mask that cannot be read ends the process: the program
    // cannot show anything without its skin.
    void LoadSkin();
    // Finds background and mask and sizes the dialog to the background from its file's header, without
    // decoding either: a window that may never show checks its skin at start and pays for it later.
    void FindSkin();
    // Decodes background and mask and cuts the dialog's shape; runs before the dialog shows whenever
    // they are not held. Dialogs with pictures of their own that follow the skin extend it.
    virtual void DecodeSkin();
    // Drops what DecodeSkin made; the shape stays cut.
    virtual void ReleaseSkin();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class CBaseDialogTestPeer;

    QString m_iniPath;
    QString m_skinDir;
    QString m_backgroundPath;
    QString m_maskPath;
    QImage m_background;
    bool m_initialised = false;
    bool m_paintedSinceShow = false;
    bool m_releaseAfterHiding = false;
    QTimer m_releaseTimer{this};  // one-shot, only while hidden
    bool m_dragging = false;
    QPoint m_dragOffset;
};
